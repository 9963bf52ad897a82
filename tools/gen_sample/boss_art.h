#pragma once
// Drawing helpers shared by the boss sheets (boss1.cpp .. boss7.cpp).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "art_draw.h"
#include "palette.h"

namespace sample {

// A filled ellipse shaded along one ramp, lit from the upper left.
inline void ShadedEllipse(art::Sheet& s, const plat::Rect& r, Ramp ramp, int darkest,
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

// Filled triangle (pixel centres inside or on the edges).
inline void FillTriangle(art::Sheet& s, int x0, int y0, int x1, int y1, int x2, int y2,
                         uint8_t c) {
  const int minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
  const int minY = std::min({y0, y1, y2}), maxY = std::max({y0, y1, y2});
  auto edge = [](int ax, int ay, int bx, int by, int px, int py) {
    return static_cast<long>(bx - ax) * (py - ay) - static_cast<long>(by - ay) * (px - ax);
  };
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      const long a = edge(x0, y0, x1, y1, x, y), b = edge(x1, y1, x2, y2, x, y),
                 d = edge(x2, y2, x0, y0, x, y);
      if ((a >= 0 && b >= 0 && d >= 0) || (a <= 0 && b <= 0 && d <= 0)) s.set(x, y, c);
    }
}

// A limb tapering from radius r0 at (x0, y0) to r1 at (x1, y1), shaded as a row of balls.
inline void Limb(art::Sheet& s, double x0, double y0, double r0, double x1, double y1, double r1,
                 Ramp ramp, int darkest, int lightest) {
  const double len = std::hypot(x1 - x0, y1 - y0);
  const int n = std::max(2, static_cast<int>(len / 2));
  for (int i = 0; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    s.ball(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
           static_cast<int>(std::lround(y0 + (y1 - y0) * t)),
           static_cast<int>(std::lround(r0 + (r1 - r0) * t)), ramp, darkest, lightest);
  }
}

// Point t (0..1) of the cubic curve through the four control points.
struct Pt {
  double x, y;
};
inline Pt Bezier(Pt a, Pt b, Pt c, Pt d, double t) {
  const double u = 1 - t;
  return {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
          u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

// Brightness of a palette index, 0..255.
inline int Brightness(uint8_t index) {
  const plat::PaletteEntry e = SamplePalette()[index];
  return (e.red * 30 + e.green * 59 + e.blue * 11) / 100;
}

// Every drawn pixel of r becomes the shade of `ramp` of its brightness, within lo..hi.
inline void Tint(art::Sheet& s, const plat::Rect& r, Ramp ramp, int lo, int hi) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const uint8_t v = s.get(x, y);
      if (v == s.key()) continue;
      s.set(x, y, Shade(ramp, lo + Brightness(v) * (hi - lo) / 255));
    }
}

// Every drawn pixel of r becomes the shade of the warm grey ramp of its brightness: stone.
inline void Petrify(art::Sheet& s, const plat::Rect& r) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const uint8_t v = s.get(x, y);
      if (v == s.key()) continue;
      s.set(x, y, WarmGrey(2 + Brightness(v) * 12 / 255));
    }
}

// A figure drawn at its full size (fullW x fullH, from (0, 0)) by `draw` on a scratch sheet,
// set into the cell `to` of s at that cell's size. A boss takes hits and hurts only near the
// top-left of its cell (about 40 x 40 pixels), so its figure is drawn that small: each pixel of
// the cell takes the colour that covers most of its patch of the figure, rare colours (eyes,
// glints) weighing more, and stays transparent where the figure covers less than two fifths.
inline void ShrinkFigure(art::Sheet& s, const plat::Rect& to, int fullW, int fullH,
                         const std::function<void(art::Sheet&)>& draw) {
  art::Sheet big(fullW, fullH, s.key());
  draw(big);
  std::map<uint8_t, int> seen;
  for (uint8_t v : big.pixels())
    if (v != big.key()) ++seen[v];
  const int w = to.width(), h = to.height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int x0 = x * fullW / w, x1 = std::max(x0 + 1, (x + 1) * fullW / w);
      const int y0 = y * fullH / h, y1 = std::max(y0 + 1, (y + 1) * fullH / h);
      std::map<uint8_t, double> weight;
      int covered = 0;
      for (int v = y0; v < y1; ++v)
        for (int u = x0; u < x1; ++u) {
          const uint8_t c = big.get(u, v);
          if (c == big.key()) continue;
          ++covered;
          weight[c] += 1.0 / std::sqrt(static_cast<double>(seen[c]));
        }
      if (covered * 5 < (x1 - x0) * (y1 - y0) * 2) continue;
      uint8_t best = 0;
      double most = -1;
      for (const auto& [c, wt] : weight)
        if (wt > most) {
          most = wt;
          best = c;
        }
      s.set(to.left + x, to.top + y, best);
    }
}

}  // namespace sample
