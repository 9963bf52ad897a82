#include "platform/audio/wave_reader.h"

#include <cstring>
#include <fstream>
#include <functional>

#include "platform/files/files.h"

namespace plat {

namespace {

// Reads `n` bytes at `offset` into `dst`; false when the source holds fewer.
using ReadAt = std::function<bool(uint64_t offset, uint8_t* dst, size_t n)>;

uint16_t Le16(const uint8_t* b) { return uint16_t(b[0] | b[1] << 8); }
uint32_t Le32(const uint8_t* b) {
  return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

// The fixed-offset reading shared by files and memory. Nothing is allocated for the
// samples before the header has been checked against the size of the source, so a
// corrupt size field can neither make a huge buffer nor leave part of one unwritten.
WaveReadStatus Parse(uint64_t size, const ReadAt& read, WaveFileData& out) {
  out = WaveFileData{};
  uint8_t head[20] = {};
  if (size < 4 || !read(0, head, 4) || std::memcmp(head, "RIFF", 4) != 0)
    return WaveReadStatus::NotRiff;
  if (!read(0, head, sizeof head)) return WaveReadStatus::Unplayable;
  const uint32_t n = Le32(head + 16);

  // At most 18 bytes of the format record are taken; a shorter record leaves the
  // missing fields 0, which no playable format has.
  uint8_t rec[18] = {};
  const size_t taken = n < sizeof rec ? size_t(n) : sizeof rec;
  if (!read(20, rec, taken)) return WaveReadStatus::Unplayable;
  out.FormatSize = n;
  out.Format.FormatTag = Le16(rec);
  out.Format.Channels = Le16(rec + 2);
  out.Format.SamplesPerSec = Le32(rec + 4);
  out.Format.AvgBytesPerSec = Le32(rec + 8);
  out.Format.BlockAlign = Le16(rec + 12);
  out.Format.BitsPerSample = Le16(rec + 14);
  out.Format.ExtraSize = Le16(rec + 16);

  uint8_t data[8] = {};
  const uint64_t dataHeader = 20 + uint64_t(n);
  if (!read(dataHeader, data, sizeof data)) return WaveReadStatus::Unplayable;
  const uint32_t d = Le32(data + 4);
  if (!IsPlayablePcm(out.Format)) return WaveReadStatus::Unplayable;
  if (d < kBufferBytesMin || d > kBufferBytesMax) return WaveReadStatus::Unplayable;
  const uint64_t start = dataHeader + 8;
  if (start > size || d > size - start) return WaveReadStatus::Unplayable;
  out.DataOffset = uint32_t(start);
  out.Samples.resize(d);
  if (!read(start, out.Samples.data(), d)) {
    out.Samples.clear();
    return WaveReadStatus::Unplayable;
  }
  return WaveReadStatus::Ok;
}

std::filesystem::path FindIgnoringCase(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) return path;
  const auto folder = path.parent_path();
  if (folder.empty()) return ResolveName(".", path.filename().string());
  const auto base = folder.parent_path();
  return ResolvePath(base.empty() ? std::filesystem::path(".") : base,
                     {folder.filename().string(), path.filename().string()});
}

}  // namespace

WaveReadStatus ParseWave(const uint8_t* bytes, size_t size, WaveFileData& out) {
  return Parse(size, [&](uint64_t offset, uint8_t* dst, size_t n) {
    if (offset > size || n > size - offset) return false;
    if (n) std::memcpy(dst, bytes + offset, n);
    return true;
  }, out);
}

WaveReadStatus ReadWaveFile(const std::filesystem::path& path, WaveFileData& out) {
  out = WaveFileData{};
  std::error_code ec;
  const auto real = FindIgnoringCase(path);
  if (std::filesystem::is_directory(real, ec)) return WaveReadStatus::NotOpened;
  std::ifstream f(real, std::ios::binary);
  if (!f) return WaveReadStatus::NotOpened;
  f.seekg(0, std::ios::end);
  const std::streamoff len = f.tellg();
  if (len < 0) return WaveReadStatus::NotOpened;
  return Parse(uint64_t(len), [&](uint64_t offset, uint8_t* dst, size_t n) {
    if (offset > uint64_t(len) || n > uint64_t(len) - offset) return false;
    f.clear();
    f.seekg(std::streamoff(offset));
    f.read(reinterpret_cast<char*>(dst), std::streamsize(n));
    return size_t(f.gcount()) == n;
  }, out);
}

}  // namespace plat
