/*
 * Turns a paletted frame into PNG bytes in memory, then puts them on disk. EncodePng expands the
 * pixels to RGB, compresses the rows as one zlib stream and wraps it in chunks. An empty result
 * means that compression failed, which WritePng reports as an error. The target path is touched
 * only by the final rename, after the temporary file has been written, synced and closed.
 */
#include "platform/video/png.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "platform/video/convert.h"

namespace plat {

namespace {

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t len) {
  PutBe32(out, static_cast<uint32_t>(len));
  // Taken after the length is written: the CRC covers the type and the data but not the length.
  // For IEND that is just the 4 type bytes.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (len) out.insert(out.end(), data, data + len);
  uLong crc = crc32(0L, Z_NULL, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(len + 4));
  PutBe32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> EncodePng(const Surface& frame, const Palette& palette) {
  const uint32_t w = static_cast<uint32_t>(frame.width());
  const uint32_t h = static_cast<uint32_t>(frame.height());
  const std::vector<uint8_t> rgb = ConvertToRgb(frame, palette);

  // Each scan line starts with filter type 0 (none).
  std::vector<uint8_t> raw;
  // One extra byte per row for the filter type: 640 x 480 gives 1921 * 480 = 922080 bytes.
  raw.reserve((static_cast<size_t>(w) * 3 + 1) * h);
  for (uint32_t y = 0; y < h; ++y) {
    raw.push_back(0);
    const uint8_t* row = rgb.data() + static_cast<size_t>(y) * w * 3;
    raw.insert(raw.end(), row, row + static_cast<size_t>(w) * 3);
  }
  // Worst-case size; compress2 overwrites zlen with the bytes really used, hence the resize below.
  uLongf zlen = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> z(zlen);
  if (compress2(z.data(), &zlen, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    return {};
  z.resize(zlen);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  PutBe32(ihdr, w);
  PutBe32(ihdr, h);
  ihdr.push_back(8);  // bit depth
  ihdr.push_back(2);  // colour type: RGB
  ihdr.push_back(0);  // deflate
  ihdr.push_back(0);  // adaptive filtering
  ihdr.push_back(0);  // no interlace
  PutChunk(out, "IHDR", ihdr.data(), ihdr.size());
  PutChunk(out, "IDAT", z.data(), z.size());
  PutChunk(out, "IEND", nullptr, 0);
  return out;
}

bool WritePng(const std::string& path, const Surface& frame, const Palette& palette,
              std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (frame.width() <= 0 || frame.height() <= 0) return fail("empty surface");
  const std::vector<uint8_t> png = EncodePng(frame, palette);
  if (png.empty()) return fail("compression failed");

  const std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return fail(tmp + ": " + std::strerror(errno));
  const bool wrote = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  const bool flushed = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
  // Closed even after a failed write, so the handle is not leaked; a close error also counts as
  // failure.
  const bool closed = std::fclose(f) == 0;
  if (!wrote || !flushed || !closed) {
    std::remove(tmp.c_str());
    return fail(path + ": write failed");
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    // Copied before remove, which may change errno.
    const std::string why = std::strerror(errno);
    std::remove(tmp.c_str());
    return fail(path + ": " + why);
  }
  return true;
}

}  // namespace plat
