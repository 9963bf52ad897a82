#pragma once
// Small sound fixtures shared by the audio, sound-slot and MIDI tests: wave files built
// byte by byte, a short MIDI file, and a scratch folder.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace audio_test {

inline void Put16(std::vector<uint8_t>& o, uint16_t v) {
  o.push_back(uint8_t(v));
  o.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& o, uint32_t v) {
  for (int s = 0; s < 32; s += 8) o.push_back(uint8_t(v >> s));
}

struct WaveLayout {
  const char* riff = "RIFF";
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 44100;
  uint16_t bits = 16;
  int16_t blockAlign = -1;      // -1: channels * bits / 8
  uint32_t fmtSize = 18;        // 16 leaves out the extra-size field; more adds padding
  int64_t dataSizeField = -1;   // -1: the real size of `samples`
  std::vector<uint8_t> samples;
};

inline std::vector<uint8_t> WaveBytes(const WaveLayout& w) {
  std::vector<uint8_t> o(w.riff, w.riff + 4);
  Put32(o, 0);  // RIFF size, not used
  o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(o, w.fmtSize);
  std::vector<uint8_t> rec;
  const uint16_t align = w.blockAlign >= 0 ? uint16_t(w.blockAlign) : uint16_t(w.channels * w.bits / 8);
  Put16(rec, w.tag);
  Put16(rec, w.channels);
  Put32(rec, w.rate);
  Put32(rec, w.rate * align);
  Put16(rec, align);
  Put16(rec, w.bits);
  Put16(rec, 0);
  rec.resize(w.fmtSize, 0xEE);  // cut to 16, or padded with bytes that must be skipped
  o.insert(o.end(), rec.begin(), rec.end());
  o.insert(o.end(), {'d', 'a', 't', 'a'});
  Put32(o, w.dataSizeField >= 0 ? uint32_t(w.dataSizeField) : uint32_t(w.samples.size()));
  o.insert(o.end(), w.samples.begin(), w.samples.end());
  return o;
}

// 16-bit mono samples.
inline std::vector<uint8_t> Pcm16(const std::vector<int16_t>& s) {
  std::vector<uint8_t> o;
  for (int16_t v : s) Put16(o, uint16_t(v));
  return o;
}

// A ramp of `frames` 16-bit samples: sample i = (i + 1) * step.
inline std::vector<int16_t> Ramp(int frames, int step = 100) {
  std::vector<int16_t> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[size_t(i)] = int16_t(((i + 1) * step) % 32000);
  return s;
}

inline void WriteFile(const std::filesystem::path& p, const std::vector<uint8_t>& b) {
  std::ofstream f(p, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A format-0 MIDI file at 120 bpm (division 480): `notes` quarter notes of middle C and
// its neighbours one after another, so it lasts notes * 0.5 seconds.
inline std::vector<uint8_t> ShortMidi(int notes = 1, uint8_t program = 0) {
  std::vector<uint8_t> trk = {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500000 us per quarter
                              0x00, 0xC0, program};
  for (int i = 0; i < notes; ++i) {
    const uint8_t key = uint8_t(60 + (i % 12));
    trk.insert(trk.end(), {0x00, 0x90, key, 100, 0x83, 0x60, 0x80, key, 0x00});  // 480 ticks
  }
  trk.insert(trk.end(), {0x00, 0xFF, 0x2F, 0x00});
  std::vector<uint8_t> o = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,
                            'M', 'T', 'r', 'k'};
  const uint32_t len = uint32_t(trk.size());
  for (int s = 24; s >= 0; s -= 8) o.push_back(uint8_t(len >> s));
  o.insert(o.end(), trk.begin(), trk.end());
  return o;
}

// A fresh scratch folder, removed at the end of the test.
class ScratchDir : public ScratchFolder {
 public:
  ScratchDir() : ScratchFolder("tamrisk_audio") {}
};

inline float Peak(const std::vector<float>& v) {
  float m = 0;
  for (float x : v) m = std::max(m, x < 0 ? -x : x);
  return m;
}

}  // namespace audio_test
