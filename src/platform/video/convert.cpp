/*
 * Looks up each palette index of a frame to make 32-bit words or RGB bytes. The palette version
 * packs its 256 colours into a table once and hands the frame to ConvertThroughTable, so the inner
 * loop is a single lookup. The caller's buffer must hold `pitch` words for each row.
 */
#include "platform/video/convert.h"

#include <array>

namespace plat {

void ConvertToArgb(const Surface& frame, const Palette& palette, uint32_t* out, int pitch) {
  PixelTable lut;
  for (size_t i = 0; i < 256; ++i) lut[i] = PackArgb(palette[i]);
  ConvertThroughTable(frame, lut, out, pitch);
}

void ConvertThroughTable(const Surface& frame, const PixelTable& table, uint32_t* out, int pitch) {
  // A local copy: the stores to `out` cannot alias it, so the loop keeps it in place.
  const PixelTable lut = table;
  const int w = frame.width(), h = frame.height();
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = frame.pixels() + static_cast<size_t>(y) * w;
    // Source rows are packed at the frame's width, while output rows step by `pitch`; words beyond
    // the width are left untouched.
    uint32_t* d = out + static_cast<size_t>(y) * pitch;
    for (int x = 0; x < w; ++x) d[x] = lut[s[x]];
  }
}

std::vector<uint32_t> ConvertToArgb(const Surface& frame, const Palette& palette) {
  std::vector<uint32_t> out(static_cast<size_t>(frame.width()) * frame.height());
  // The rows are packed, so the pitch is the width. An empty frame gives an empty vector.
  if (!out.empty()) ConvertToArgb(frame, palette, out.data(), frame.width());
  return out;
}

std::vector<uint8_t> ConvertToRgb(const Surface& frame, const Palette& palette) {
  const size_t n = static_cast<size_t>(frame.width()) * frame.height();
  std::vector<uint8_t> out(n * 3);
  const uint8_t* s = frame.pixels();
  for (size_t i = 0; i < n; ++i) {
    const PaletteEntry& e = palette[s[i]];
    out[i * 3] = e.red;
    out[i * 3 + 1] = e.green;
    out[i * 3 + 2] = e.blue;
  }
  return out;
}

}  // namespace plat
