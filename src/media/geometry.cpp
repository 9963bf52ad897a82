#include "media/geometry.h"

bool HitWindow(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
  return InWindow(x1, x2, y1, y2, -28, 12);
}

bool InWindow(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t lo, int32_t hi) {
  // Differences in 64 bits: positions far apart must not wrap round into the window.
  const int64_t dx = int64_t{x1} - x2, dy = int64_t{y1} - y2;
  return lo < dx && dx < hi && lo < dy && dy < hi;
}

int32_t StepToward(uint8_t a, uint8_t b, uint8_t c) {
  if (a > b) return c;
  if (a < b) return -int32_t{c};
  return 0;
}

int32_t IntPower(int32_t a, int32_t n) {
  uint32_t r = 1;  // unsigned: the product wraps like the original's 32-bit arithmetic
  for (int32_t i = 0; i < n; ++i) r *= static_cast<uint32_t>(a);
  return static_cast<int32_t>(r);
}
