/*
 * Synthesises mono float sound and packs it as a wave file. Oscillators map a phase in cycles to a
 * level, an envelope shapes one note, and the mixer adds notes into a shared signal. Sums can pass
 * 1, so scale to a peak after the last mix and before encoding, which clips whatever is still out
 * of range. No function here keeps state between calls.
 */
#include "sounds_wave.h"

#include <algorithm>
#include <cmath>

namespace sample {

namespace {
constexpr double kTau = 6.283185307179586;
// Floor rounds down, so negative phases wrap too: -0.25 gives 0.75.
double Frac(double p) { return p - std::floor(p); }
void Put16(std::vector<uint8_t>& o, uint16_t v) {
  o.push_back(uint8_t(v));
  o.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& o, uint32_t v) {
  for (int s = 0; s < 32; s += 8) o.push_back(uint8_t(v >> s));
}
}  // namespace

float Sine(double p) { return float(std::sin(kTau * p)); }
float Square(double p, double duty) { return Frac(p) < duty ? 1.0f : -1.0f; }
float Triangle(double p) {
  const double f = Frac(p);
  return float(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
}
float Saw(double p) { return float(2.0 * Frac(p) - 1.0); }

float Envelope(int i, int n, double attack, double decay, double sustain, double release) {
  if (n <= 1 || i < 0 || i >= n) return 0.0f;
  const double t = double(i) / kSoundRate;
  const double total = double(n - 1) / kSoundRate;
  double level;
  if (t < attack) level = t / attack;
  else if (t < attack + decay) level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
  else level = sustain;
  // The release scales whatever level the note has reached, so a short note fades even from its
  // attack.
  const double untilEnd = total - t;
  if (untilEnd < release) level *= untilEnd / release;
  return float(std::max(0.0, level));
}

double KeyHz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

void MixInto(Signal& dst, const Signal& src, int at, float gain) {
  if (at < 0) return;
  if (dst.size() < size_t(at) + src.size()) dst.resize(size_t(at) + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[size_t(at) + i] += src[i] * gain;
}

void Normalize(Signal& s, float peak) {
  float m = 0.0f;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0.0f) return;
  const float k = peak / m;
  for (float& v : s) v *= k;
}

std::vector<uint8_t> EncodeWave16(const Signal& s, int rate) {
  const uint32_t dataBytes = uint32_t(s.size() * 2);
  std::vector<uint8_t> o;
  o.reserve(44 + dataBytes);
  o.insert(o.end(), {'R', 'I', 'F', 'F'});
  // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk and 8 for the data
  // chunk header.
  Put32(o, 36 + dataBytes);
  o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(o, 16);
  Put16(o, 1);                    // PCM
  Put16(o, 1);                    // mono
  Put32(o, uint32_t(rate));
  Put32(o, uint32_t(rate) * 2);   // bytes per second
  Put16(o, 2);                    // block alignment
  Put16(o, 16);                   // bits per sample
  o.insert(o.end(), {'d', 'a', 't', 'a'});
  Put32(o, dataBytes);
  for (float v : s) {
    // Without the clamp, a sample above 1 would wrap to a negative 16-bit value.
    const float c = std::clamp(v, -1.0f, 1.0f);
    Put16(o, uint16_t(int16_t(std::lround(c * 32767.0f))));
  }
  return o;
}

}  // namespace sample
