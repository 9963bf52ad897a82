#pragma once
// Drawing helpers of the stage 1 boss sheets (boss1.cpp .. boss3.cpp).
#include <algorithm>
#include <cmath>

#include "art_draw.h"
#include "palette.h"
#include "platform/video/bmp.h"

namespace sample {

// The finished sheet as the 8-bit bitmap the library embeds.
inline plat::Bitmap EarlyBossBitmap(const art::Sheet& s) {
  plat::Bitmap bmp;
  bmp.width = s.width();
  bmp.height = s.height();
  bmp.bitsPerPixel = 8;
  bmp.colors = SamplePalette();
  bmp.colorsUsed = 256;
  bmp.pixels = s.pixels();
  return bmp;
}

// A filled ellipse shaded along one ramp, lit from the upper left.
inline void EarlyBossShadedEllipse(art::Sheet& s, const plat::Rect& r, Ramp ramp, int darkest,
                                   int lightest) {
  const double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
  const double rx = r.width() / 2.0, ry = r.height() / 2.0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      if (u * u + v * v > 1.0) continue;
      const double d = std::hypot(u + 0.45, v + 0.45) / 1.9;
      const int shade = std::clamp(lightest - static_cast<int>(d * (lightest - darkest) + 0.5),
                                   darkest, lightest);
      s.set(x, y, Shade(ramp, shade));
    }
}

}  // namespace sample
