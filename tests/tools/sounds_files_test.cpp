/*
 * Checks the .wav and .mid files in the sample game's Wave folder by decoding them and measuring
 * the result. Load reads a wave and passes it through Samples, which turns it into floats; the
 * tests then judge length, loudness by Rms, likeness between effects and the ends of the music
 * loops. MIDI files are checked by WalkMidi here and by the platform's own check. Two of them are
 * then played through the sequencer and timed against the wave of the same name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/midi_sequencer.h"
#include "platform/audio/wave_reader.h"

namespace fs = std::filesystem;

namespace {

const fs::path kWave = fs::path(TAMRISK_GAME_DIR) / "Wave";

const char* const kSlotWaves[] = {"sword", "death", "fire",  "soundb", "meter",
                                  "door",  "heal",  "get",   "bgm0",   "unhit"};
const char* const kMusic[] = {"bgm0", "bgm1", "bgm2", "bgm3"};

// Joins each byte pair, low byte first, into a signed 16-bit sample and scales it into -1 up to
// just under 1: the bytes 00 C0 make 0xC000, which is -16384 and so -0.5.
std::vector<float> Samples(const plat::WaveFileData& w) {
  std::vector<float> s(w.Samples.size() / 2);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = float(int16_t(uint16_t(w.Samples[2 * i] | w.Samples[2 * i + 1] << 8))) / 32768.0f;
  return s;
}

std::vector<float> Load(const std::string& name) {
  plat::WaveFileData w;
  // The ASSERT macros need a function returning void, so a bad file is only recorded here and the
  // caller still gets its samples, perhaps none.
  EXPECT_EQ(plat::ReadWaveFile(kWave / (name + ".wav"), w), plat::WaveReadStatus::Ok) << name;
  EXPECT_EQ(w.Format.Channels, 1) << name;
  EXPECT_EQ(w.Format.BitsPerSample, 16) << name;
  return Samples(w);
}

double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

TEST(SampleSounds, EverySlotWaveLoadsAndIsHeard) {
  for (const char* n : kSlotWaves) {
    const auto s = Load(n);
    EXPECT_GT(s.size(), 2000u) << n;
    EXPECT_GT(Rms(s), 0.05) << n;
  }
}

TEST(SampleSounds, TheEffectsDifferFromEachOther) {
  // Different lengths, or little in common where they overlap.
  std::vector<std::vector<float>> all;
  for (const char* n : kSlotWaves) all.push_back(Load(n));
  for (size_t a = 0; a < all.size(); ++a)
    for (size_t b = a + 1; b < all.size(); ++b) {
      const size_t n = std::min(all[a].size(), all[b].size());
      double dot = 0, ea = 0, eb = 0;
      for (size_t i = 0; i < n; ++i) {
        dot += double(all[a][i]) * all[b][i];
        ea += double(all[a][i]) * all[a][i];
        eb += double(all[b][i]) * all[b][i];
      }
      // Normalised correlation: near 1 for the same shape at any volume, near 0 for unrelated
      // sounds, negative for an inverted one, hence fabs below. The tiny term keeps a silent or
      // empty wave from dividing by zero.
      const double corr = dot / std::sqrt(ea * eb + 1e-12);
      const bool sameLength = all[a].size() == all[b].size();
      // Equal lengths make a copied effect likelier, so the limit is stricter there: a correlation
      // of 0.7 fails for equal lengths but passes for different ones.
      EXPECT_TRUE(!sameLength || std::fabs(corr) < 0.5)
          << kSlotWaves[a] << " and " << kSlotWaves[b] << " sound alike (" << corr << ")";
      EXPECT_LT(std::fabs(corr), 0.9) << kSlotWaves[a] << " and " << kSlotWaves[b];
    }
}

TEST(SampleSounds, MusicWavesLoopWithoutAClick) {
  for (const char* n : kMusic) {
    const auto s = Load(n);
    // Stops the test on a short or empty wave, because front() and back() below need at least one
    // sample.
    ASSERT_GT(s.size(), size_t(3 * 22050)) << n << " lasts a few seconds";
    EXPECT_LT(s.size(), size_t(12 * 22050)) << n;
    // The end runs into the start: both ends are silent, so the jump is inaudible.
    EXPECT_LT(std::fabs(s.front()), 0.01f) << n;
    EXPECT_LT(std::fabs(s.back()), 0.01f) << n;
    // Both ends may pass alone and still jump too far: 0.008 and -0.008 are each under 0.01, but
    // 0.016 apart.
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.01f) << n;
    EXPECT_GT(Rms(s), 0.05) << n;
  }
}

// Walks every event of a MIDI file; false on anything malformed.
bool WalkMidi(const std::vector<uint8_t>& b, int& noteOns, uint32_t& lastTick) {
  if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd") return false;
  const unsigned tracks = unsigned(b[10]) << 8 | b[11];
  size_t at = 14;
  noteOns = 0;
  lastTick = 0;
  for (unsigned t = 0; t < tracks; ++t) {
    if (at + 8 > b.size() || std::string(b.begin() + long(at), b.begin() + long(at) + 4) != "MTrk")
      return false;
    const uint32_t len = uint32_t(b[at + 4]) << 24 | uint32_t(b[at + 5]) << 16 |
                         uint32_t(b[at + 6]) << 8 | b[at + 7];
    size_t p = at + 8;
    const size_t end = p + len;
    if (end > b.size()) return false;
    uint32_t tick = 0;
    bool ended = false;
    while (p < end) {
      uint32_t delta = 0;
      // A delta time holds seven bits per byte, and a set high bit says another byte follows: 81
      // 48 gives 1 * 128 + 72 = 200. A fifth byte is refused.
      for (int k = 0;; ++k) {
        if (p >= end || k > 3) return false;
        const uint8_t c = b[p++];
        delta = delta << 7 | (c & 0x7F);
        if (!(c & 0x80)) break;
      }
      tick += delta;
      if (p >= end) return false;
      const uint8_t status = b[p++];
      if (status == 0xFF) {
        if (p + 2 > end) return false;
        const uint8_t type = b[p], mlen = b[p + 1];
        p += 2 + mlen;
        if (type == 0x2F) {
          ended = true;
          if (p != end) return false;  // end of track is the last event
        }
      } else if ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) {
        p += 1;
      } else if (status >= 0x80 && status < 0xF0) {
        // A note-on with velocity 0 means note-off, so it is not counted.
        if ((status & 0xF0) == 0x90 && p + 1 < end && b[p + 1] > 0) ++noteOns;
        p += 2;
      } else {
        return false;  // no running status or system messages in these files
      }
    }
    // An event whose data overruns the chunk leaves p beyond end; the loop stops and this check
    // refuses the file.
    if (!ended || p != end) return false;
    lastTick = std::max(lastTick, tick);
    at = end;
  }
  return at == b.size();
}

TEST(SampleSounds, MidiFilesAreWellFormedAndPlayToTheirEnd) {
  for (const char* n : kMusic) {
    std::ifstream f(kWave / (std::string(n) + ".mid"), std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
    int notes = 0;
    uint32_t ticks = 0;
    // A file that can't be opened reads as no bytes and fails here on the header size.
    ASSERT_TRUE(WalkMidi(bytes, notes, ticks)) << n;
    EXPECT_TRUE(plat::IsWellFormedMidi(bytes)) << n;
    EXPECT_GT(notes, 12) << n;
    EXPECT_GT(ticks, 0u) << n;
  }
}

TEST(SampleSounds, MidiMusicSoundsAndEndsWithTheLengthOfItsWave) {
  if (plat::FindSoundFont().empty()) GTEST_SKIP() << "no soundfont";
  constexpr int kRate = 22050;
  for (const char* n : {"bgm0", "bgm3"}) {
    const double waveSeconds = double(Load(n).size()) / 22050.0;
    plat::MidiSequencer seq(false, kRate);
    uint16_t id = 0;
    ASSERT_TRUE(seq.Open(kWave / (std::string(n) + ".mid"), id)) << n;
    plat::SetMidiNotifySink([] {});
    ASSERT_EQ(seq.Play(id), 0u);
    std::vector<float> out(2 * 1024);
    float peak = 0;
    int frames = 0;
    // The cap of 20 seconds makes a tune that never ends fail the length check instead of hanging
    // the test.
    while (seq.Mode(id) == plat::kSeqModePlaying && frames < 20 * kRate) {
      std::fill(out.begin(), out.end(), 0.0f);
      seq.RenderAdd(out.data(), 1024, kRate);
      for (float v : out) peak = std::max(peak, std::fabs(v));
      frames += 1024;
    }
    plat::SetMidiNotifySink({});
    EXPECT_GT(peak, 0.05f) << n;
    // Time is counted in whole blocks of 1024 frames, about 0.046 s each, so the tolerance has to
    // be wider than one block.
    EXPECT_NEAR(double(frames) / kRate, waveSeconds, 0.1) << n;
    seq.Close(id);
  }
}

}  // namespace
