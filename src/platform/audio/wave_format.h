#pragma once
// The PCM wave format the sound buffers take, as it stands in a wave file's format chunk.
#include <cstdint>

namespace plat {

constexpr uint16_t kWaveFormatPcm = 1;

struct WaveFormat {
  uint16_t FormatTag = 0;
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BlockAlign = 0;
  uint16_t BitsPerSample = 0;
  uint16_t ExtraSize = 0;  // only present when the record is 18 bytes or longer
};

// Limits of a static buffer: its size in bytes and its playback frequency in Hz.
constexpr uint32_t kBufferBytesMin = 4;
constexpr uint32_t kBufferBytesMax = 0x0FFFFFFF;
constexpr uint32_t kFrequencyMin = 100;
constexpr uint32_t kFrequencyMax = 200000;

// Plain integer PCM the mixer can play: one or two channels of 8 or 16 bits, a block
// alignment that matches, and a rate inside the buffer limits.
inline bool IsPlayablePcm(const WaveFormat& f) {
  if (f.FormatTag != kWaveFormatPcm) return false;
  if (f.Channels != 1 && f.Channels != 2) return false;
  if (f.BitsPerSample != 8 && f.BitsPerSample != 16) return false;
  if (f.BlockAlign != f.Channels * (f.BitsPerSample / 8)) return false;
  return f.SamplesPerSec >= kFrequencyMin && f.SamplesPerSec <= kFrequencyMax;
}

}  // namespace plat
