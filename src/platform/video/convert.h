#pragma once
// Turning an 8-bit palette frame into true-colour pixels (for the screen and for PNGs).
#include <array>
#include <cstdint>
#include <vector>

#include "platform/video/surface.h"

namespace plat {

// Packs one palette entry as 0xAARRGGBB with alpha 255 (SDL_PIXELFORMAT_ARGB8888).
inline uint32_t PackArgb(const PaletteEntry& e) {
  return 0xFF000000u | (uint32_t{e.red} << 16) | (uint32_t{e.green} << 8) | e.blue;
}

// One 32-bit word per palette index, in whatever pixel format the screen takes.
using PixelTable = std::array<uint32_t, 256>;

// Whole frame through `table`, row by row; `pitch` is in pixels (>= width).
void ConvertThroughTable(const Surface& frame, const PixelTable& table, uint32_t* out, int pitch);

// Whole frame to 0xAARRGGBB words, row by row; `pitch` is in pixels (>= width).
void ConvertToArgb(const Surface& frame, const Palette& palette, uint32_t* out, int pitch);
std::vector<uint32_t> ConvertToArgb(const Surface& frame, const Palette& palette);

// Whole frame to packed R, G, B bytes (3 per pixel, no row padding).
std::vector<uint8_t> ConvertToRgb(const Surface& frame, const Palette& palette);

}  // namespace plat
