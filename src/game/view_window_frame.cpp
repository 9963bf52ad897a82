#include "game/view_window_frame.h"

#include <algorithm>
#include <climits>

#include "game/view_sprite_tables.h"
#include "media/ddraw.h"

namespace {

// The indices i of a run x0 + step * i (i = 0 .. n) whose piece of width w can lie inside
// 0 .. limit; the blits of the others would not be drawn anyway, so huge coordinates do not
// cost a loop over millions of places.
void VisibleRange(int64_t x0, int64_t step, int64_t n, int64_t w, int64_t limit, int64_t& first,
                  int64_t& last) {
  first = 0;
  last = n;
  if (n < 0) return;
  // x0 + step * i >= 0  and  x0 + step * i + w <= limit
  const int64_t lo = x0 >= 0 ? 0 : (-x0 + step - 1) / step;
  const int64_t hi = limit - w - x0 < 0 ? -1 : (limit - w - x0) / step;
  first = std::max<int64_t>(first, lo);
  last = std::min<int64_t>(last, hi);
}

void Put(plat::Surface& dest, const plat::Surface& src, int64_t x, int64_t y, const plat::Rect& r) {
  BltFastSurface(dest, static_cast<int32_t>(x), static_cast<int32_t>(y), src, r,
                 DDBLTFAST_SRCCOLORKEY);
}

}  // namespace

void DrawWindowFrame(plat::Surface& Dest, const plat::Surface& Src, int32_t X1, int32_t Y1,
                     int32_t X2, int32_t Y2, bool Border) {
  // Fill: every 8 x 8 tile from the one holding (X1, Y1) to the one holding (X2, Y2).
  const int64_t c0 = X1 / 8, c1 = X2 / 8, r0 = Y1 / 8, r1 = Y2 / 8;
  int64_t cf, cl, rf, rl;
  VisibleRange(8 * c0, 8, c1 - c0, 8, Dest.width(), cf, cl);
  VisibleRange(8 * r0, 8, r1 - r0, 8, Dest.height(), rf, rl);
  for (int64_t r = rf; r <= rl; ++r)
    for (int64_t c = cf; c <= cl; ++c) Put(Dest, Src, 8 * (c0 + c), 8 * (r0 + r), kWindowFillRect);
  if (!Border) return;
  // Top and bottom, then left and right; corners get no piece of their own.
  const int64_t ne = (int64_t{X2} - X1) / 16, nf = (int64_t{Y2} - Y1) / 16;
  int64_t ef, el, ff, fl;
  VisibleRange(X1, 16, ne, 16, Dest.width(), ef, el);
  VisibleRange(Y1, 16, nf, 16, Dest.height(), ff, fl);
  for (int64_t e = ef; e <= el; ++e) Put(Dest, Src, X1 + 16 * e, Y1, kBorderHRect);
  for (int64_t e = ef; e <= el; ++e) Put(Dest, Src, X1 + 16 * e, Y2, kBorderHRect);
  for (int64_t f = ff; f <= fl; ++f) Put(Dest, Src, X1, Y1 + 16 * f, kBorderVRect);
  for (int64_t f = ff; f <= fl; ++f) Put(Dest, Src, X2, Y1 + 16 * f, kBorderVRect);
}

void DrawNumber(plat::Surface& Dest, const plat::Surface& Src, int32_t Value, uint8_t Places,
                int32_t X, int32_t Y) {
  // Digits beyond the eighteenth place are leading zeros whatever the value.
  int64_t v = std::max<int32_t>(Value, 0);
  int64_t span = 1;  // 10^(Places + 1), saturated
  for (int i = 0; i <= Places && span <= INT64_MAX / 10; ++i) span *= 10;
  v %= span;  // a value too long for the places shows its last digits
  for (int i = 0; i <= Places; ++i) {
    const int exponent = Places - i;
    int64_t p = 1;
    for (int k = 0; k < exponent && p <= INT64_MAX / 10; ++k) p *= 10;
    const int64_t d = exponent > 18 ? 0 : v / p;
    v -= d * p;
    const int64_t x = int64_t{X} + 16 * i;
    if (x > INT32_MAX) break;
    Put(Dest, Src, x, Y, DigitRect(static_cast<int>(std::clamp<int64_t>(d, 0, 9))));
  }
}

