#pragma once
// Reads a RIFF wave file the way the sound slots load it: the header fields at fixed
// offsets, no chunk search, and only the first identifier checked.
//
//   0  "RIFF"   4 RIFF size   8 form type   12 format chunk id   16 N (format size)
//   20 the format record (at most 18 bytes of it are taken, the rest is skipped)
//   20+N data chunk id   24+N D (sample bytes)   28+N the D sample bytes
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/wave_format.h"

namespace plat {

enum class WaveReadStatus : uint8_t {
  Ok = 0,
  NotOpened = 1,   // the file does not open
  NotRiff = 2,     // the first four bytes are not the upper-case letters RIFF
  Unplayable = 3,  // no buffer can be made: truncated header, a format that is not
                   // plain PCM, a data size of 0..3 or above kBufferBytesMax, or more
                   // sample bytes claimed than the file holds
};

struct WaveFileData {
  WaveFormat Format;
  uint32_t FormatSize = 0;  // N as the file gives it
  uint32_t DataOffset = 0;  // where the samples start (28 + N)
  std::vector<uint8_t> Samples;
};

// The file is looked up without regard to case when the exact spelling does not exist.
WaveReadStatus ReadWaveFile(const std::filesystem::path& path, WaveFileData& out);

// Same reading over bytes in memory (the file's whole contents).
WaveReadStatus ParseWave(const uint8_t* bytes, size_t size, WaveFileData& out);

}  // namespace plat
