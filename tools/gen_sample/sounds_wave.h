#pragma once
// Building blocks of the synthesised sample sounds: a mono float signal at a fixed rate,
// a few oscillators and envelopes, and the writer of 16-bit PCM wave files.
#include <cstdint>
#include <vector>

namespace sample {

constexpr int kSoundRate = 22050;

using Signal = std::vector<float>;

// Deterministic noise, so every run writes the same files.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(int32_t(state_)) / 2147483648.0f;
  }

 private:
  uint32_t state_;
};

inline int Samples(double seconds) { return int(seconds * kSoundRate + 0.5); }

// Oscillators at phase p (in cycles).
float Sine(double p);
float Square(double p, double duty = 0.5);
float Triangle(double p);
float Saw(double p);

// Attack-decay-sustain-release envelope over n samples; the release ends at 0 on the
// last sample, so a note never clicks and never spills into the next one.
float Envelope(int i, int n, double attack, double decay, double sustain, double release);

// Frequency of a MIDI key.
double KeyHz(int key);

// Adds `src` into `dst` from sample `at`, growing `dst` as needed.
void MixInto(Signal& dst, const Signal& src, int at, float gain = 1.0f);
// Scales to the given peak (no change for silence).
void Normalize(Signal& s, float peak);
// 16-bit mono PCM wave file: RIFF header, 16-byte format chunk, data chunk.
std::vector<uint8_t> EncodeWave16(const Signal& s, int rate = kSoundRate);

}  // namespace sample
