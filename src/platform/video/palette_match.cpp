/*
 * Linear search in plain integer arithmetic, with no weighting of the channels.
 */
#include "platform/video/palette_match.h"

namespace plat {

uint8_t NearestPaletteIndex(const Palette& palette, uint8_t red, uint8_t green, uint8_t blue) {
  int best = 0;
  // Above the largest possible distance, 3 * 255 * 255 = 195075, so entry 0 is taken first.
  int bestDist = 1 << 30;
  for (int i = 0; i < 256; ++i) {
    const int dr = int{palette[i].red} - red, dg = int{palette[i].green} - green,
              db = int{palette[i].blue} - blue;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestDist) {
      bestDist = d;
      best = i;
      if (d == 0) break;
    }
  }
  return static_cast<uint8_t>(best);
}

}  // namespace plat
