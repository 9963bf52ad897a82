#pragma once
// The PNG files playtest writes (8-bit RGB, filter type 0 on every line), decoded for tests
// that check a run's picture at known pixels.
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A decoded 8-bit RGB PNG (the runner writes filter type 0 on every line).
struct Rgb {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  const uint8_t* at(int x, int y) const { return &px[(size_t(y) * w + x) * 3]; }
};

inline bool DecodePng(const std::filesystem::path& file, Rgb& out, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  if (b.size() < 8 || std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) != 0) return why = "no PNG", false;
  std::vector<uint8_t> z;
  for (size_t p = 8; p + 8 <= b.size();) {
    const uint32_t len = (b[p] << 24) | (b[p + 1] << 16) | (b[p + 2] << 8) | b[p + 3];
    const std::string type(reinterpret_cast<const char*>(&b[p + 4]), 4);
    if (p + 12 + len > b.size()) return why = "truncated chunk", false;
    const uint8_t* d = &b[p + 8];
    if (type == "IHDR") {
      out.w = (d[0] << 24) | (d[1] << 16) | (d[2] << 8) | d[3];
      out.h = (d[4] << 24) | (d[5] << 16) | (d[6] << 8) | d[7];
      if (d[8] != 8 || d[9] != 2) return why = "not 8-bit RGB", false;
    } else if (type == "IDAT") {
      z.insert(z.end(), d, d + len);
    }
    p += 12 + len;
  }
  std::vector<uint8_t> raw(size_t(out.h) * (out.w * 3 + 1));
  uLongf rawLen = raw.size();
  if (uncompress(raw.data(), &rawLen, z.data(), z.size()) != Z_OK || rawLen != raw.size())
    return why = "bad image data", false;
  out.px.resize(size_t(out.w) * out.h * 3);
  for (int y = 0; y < out.h; ++y) {
    const uint8_t* line = &raw[size_t(y) * (out.w * 3 + 1)];
    if (line[0] != 0) return why = "filtered line", false;
    std::memcpy(&out.px[size_t(y) * out.w * 3], line + 1, size_t(out.w) * 3);
  }
  return true;
}
