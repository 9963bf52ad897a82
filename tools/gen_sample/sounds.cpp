// The sample sounds: the ten slot waves (Wave/sword.wav ... Wave/unhit.wav) and the four
// music pieces as looping waves and MIDI files (Wave/bgm0.wav ... Wave/bgm3.mid). Every
// effect is synthesised here from a short recipe; the music comes from sounds/music.inc.
#include <cmath>
#include <functional>
#include <string>

#include "contributors.h"
#include "sample_io.h"
#include "sounds_music.h"
#include "sounds_wave.h"

namespace sample {

namespace {

// A sound of `seconds` whose i-th sample is f(i, n, t).
Signal Make(double seconds, const std::function<float(int, int, double)>& f) {
  const int n = Samples(seconds);
  Signal s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) s[size_t(i)] = f(i, n, double(i) / kSoundRate);
  return s;
}

// Sword swing: a burst of noise through a low-pass whose cut-off sweeps up and back.
Signal Sword() {
  Noise noise(11);
  float lp = 0;
  return Make(0.18, [&](int i, int n, double t) {
    const double x = t / 0.18;
    const float k = float(0.05 + 0.5 * std::sin(3.14159 * x));
    lp += k * (noise.Next() - lp);
    return lp * Envelope(i, n, 0.01, 0.05, 0.6, 0.08);
  });
}

// Death: a falling square glide with a slow wobble.
Signal Death() {
  double ph = 0;
  return Make(0.9, [&](int i, int n, double t) {
    const double hz = 600.0 * std::pow(80.0 / 600.0, t / 0.9) * (1.0 + 0.03 * std::sin(40 * t));
    ph += hz / kSoundRate;
    return 0.6f * Square(ph) * Envelope(i, n, 0.005, 0.2, 0.8, 0.25);
  });
}

// Fire: a low rumble of filtered noise with crackles on top.
Signal Fire() {
  Noise noise(23), crackle(29);
  float lp = 0;
  return Make(0.5, [&](int i, int n, double) {
    lp += 0.08f * (noise.Next() - lp);
    const float c = crackle.Next();
    const float pop = std::fabs(c) > 0.985f ? c : 0.0f;
    return (2.2f * lp + 0.6f * pop) * Envelope(i, n, 0.02, 0.15, 0.7, 0.2);
  });
}

// Menu blip: two short square tones, the second a fifth higher.
Signal Soundb() {
  return Make(0.15, [](int i, int n, double t) {
    const double hz = t < 0.07 ? 880.0 : 1320.0;
    const int half = Samples(0.07);
    const float env = i < half ? Envelope(i, half, 0.002, 0.02, 0.7, 0.01)
                               : Envelope(i - half, n - half, 0.002, 0.02, 0.7, 0.02);
    return 0.5f * Square(hz * t, 0.5) * env;
  });
}

// Gauge filling: eight quick ticks climbing in pitch.
Signal Meter() {
  const int tick = Samples(0.05);
  return Make(0.4, [tick](int i, int, double t) {
    const int k = i / tick;
    const double hz = 600.0 * std::pow(2.0, k / 8.0);
    return 0.45f * Square(hz * t, 0.3) * Envelope(i % tick, tick, 0.001, 0.01, 0.5, 0.02);
  });
}

// Door: a low thud, then a creak of a wobbling sawtooth.
Signal Door() {
  double ph = 0;
  return Make(0.5, [&](int i, int n, double t) {
    const float thud = 0.8f * Sine(90.0 * t) * float(std::exp(-t * 18.0));
    ph += (300.0 + 60.0 * std::sin(70.0 * t)) / kSoundRate;
    const float creak = t > 0.08 ? 0.25f * Saw(ph) * float(std::sin(3.14159 * (t - 0.08) / 0.42)) : 0.0f;
    return (thud + creak) * Envelope(i, n, 0.002, 0.1, 0.9, 0.05);
  });
}

// Heal: a rising major arpeggio of sine bells with a shimmer.
Signal Heal() {
  const int keys[] = {84, 88, 91, 96};
  const int step = Samples(0.12);
  return Make(0.7, [&, step](int i, int n, double t) {
    float v = 0;
    for (int k = 0; k < 4; ++k) {
      const int at = i - k * step;
      if (at < 0) continue;
      const double lt = double(at) / kSoundRate;
      v += 0.3f * Sine(KeyHz(keys[k]) * lt) * float(std::exp(-lt * 5.0)) *
           (1.0f + 0.2f * Sine(12.0 * t));
    }
    return v * Envelope(i, n, 0.005, 0.1, 1.0, 0.1);
  });
}

// Item get: three quick rising notes (G5, C6, E6), the last one held.
Signal Get() {
  const int step = Samples(0.07);
  return Make(0.35, [step](int i, int n, double t) {
    const int k = i / step < 2 ? i / step : 2;
    const int keys[] = {79, 84, 88};
    const int start = k * step;
    const int len = k < 2 ? step : n - start;
    return 0.5f * (0.6f * Triangle(KeyHz(keys[k]) * t) + 0.4f * Square(KeyHz(keys[k]) * t, 0.25)) *
           Envelope(i - start, len, 0.002, 0.03, 0.6, 0.02);
  });
}

// Blocked hit: a short metallic clink of inharmonic partials.
Signal Unhit() {
  return Make(0.2, [](int i, int n, double t) {
    const float v = 0.4f * Sine(1800.0 * t) * float(std::exp(-t * 25.0)) +
                    0.3f * Sine(2650.0 * t) * float(std::exp(-t * 35.0)) +
                    0.2f * Sine(4100.0 * t) * float(std::exp(-t * 50.0));
    return v * Envelope(i, n, 0.001, 0.02, 1.0, 0.03);
  });
}

// Square-wave sounds are scaled lower so that every effect is about as loud as the others.
void Write(const std::filesystem::path& wave, const std::string& name, Signal s, float peak = 0.8f) {
  Normalize(s, peak);
  WriteIfChanged(wave / (name + ".wav"), EncodeWave16(s));
}

}  // namespace

}  // namespace sample

void WriteSampleSounds(const std::filesystem::path& gameDir) {
  using namespace sample;
  const std::filesystem::path wave = gameDir / "Wave";
  std::filesystem::create_directories(wave);
  Write(wave, "sword", Sword());
  Write(wave, "death", Death(), 0.45f);
  Write(wave, "fire", Fire());
  Write(wave, "soundb", Soundb(), 0.5f);
  Write(wave, "meter", Meter(), 0.6f);
  Write(wave, "door", Door());
  Write(wave, "heal", Heal());
  Write(wave, "get", Get());
  Write(wave, "unhit", Unhit());
  // The music pieces; bgm0.wav is also the slot wave loaded at start.
  for (const MusicPiece& p : SampleMusic()) {
    WriteIfChanged(wave / (std::string(p.name) + ".wav"), EncodeWave16(RenderPieceWave(p)));
    WriteIfChanged(wave / (std::string(p.name) + ".mid"), RenderPieceMidi(p));
  }
}
