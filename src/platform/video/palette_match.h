#pragma once
// Nearest palette entry to a true colour: the first entry of least squared distance.
#include <cstdint>

#include "platform/video/surface.h"

namespace plat {

uint8_t NearestPaletteIndex(const Palette& palette, uint8_t red, uint8_t green, uint8_t blue);

}  // namespace plat
