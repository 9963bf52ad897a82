#include <gtest/gtest.h>

#include "platform/video/surface.h"

namespace {

using plat::BltFast;
using plat::BltResult;
using plat::Rect;
using plat::Surface;

// A 4 x 4 sprite: index 255 (the key) around a 2 x 2 block of 7.
Surface MakeSprite() {
  Surface s(4, 4);
  s.fill(255);
  for (int y = 1; y < 3; ++y)
    for (int x = 1; x < 3; ++x) s.set(x, y, 7);
  s.setColorKey(255, 255);
  return s;
}

struct EdgeCase {
  int x, y;
  bool drawn;
};

TEST(VideoBlit, NothingDrawnUnlessWhollyInside) {
  const Surface sprite = MakeSprite();
  const EdgeCase cases[] = {
      {12, 12, true},   // touching the right and bottom edges
      {0, 0, true},     // touching the top left
      {13, 0, false},   // one column past the right edge
      {0, 13, false},   // one row past the bottom
      {-1, 5, false},   // one column past the left
      {5, -1, false},   // one row past the top
      {INT32_MAX - 1, 0, false},  // far away must not wrap into the surface
  };
  for (const EdgeCase& c : cases) {
    Surface dst(16, 16);
    dst.fill(3);
    const BltResult r = BltFast(dst, c.x, c.y, sprite, sprite.bounds(), true);
    EXPECT_EQ(r == BltResult::Ok, c.drawn) << c.x << "," << c.y;
    int touched = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) touched += dst.at(x, y) != 3;
    EXPECT_EQ(touched, c.drawn ? 4 : 0) << c.x << "," << c.y;
  }
}

TEST(VideoBlit, SourceKeyRangeSkipsKeyPixelsOnlyWhenAsked) {
  Surface src(3, 1);
  src.set(0, 0, 9);
  src.set(1, 0, 10);
  src.set(2, 0, 11);
  src.setColorKey(10, 11);
  Surface dst(3, 1);
  dst.fill(1);
  ASSERT_EQ(BltFast(dst, 0, 0, src, src.bounds(), true), BltResult::Ok);
  EXPECT_EQ(dst.at(0, 0), 9);
  EXPECT_EQ(dst.at(1, 0), 1);
  EXPECT_EQ(dst.at(2, 0), 1);
  ASSERT_EQ(BltFast(dst, 0, 0, src, src.bounds(), false), BltResult::Ok);
  EXPECT_EQ(dst.at(1, 0), 10);
  EXPECT_EQ(dst.at(2, 0), 11);
}

TEST(VideoBlit, SourceRectOutsideSourceDrawsNothing) {
  const Surface sprite = MakeSprite();
  Surface dst(16, 16);
  EXPECT_EQ(BltFast(dst, 0, 0, sprite, Rect{2, 2, 5, 4}, false), BltResult::NotDrawn);
  EXPECT_EQ(BltFast(dst, 0, 0, sprite, Rect{2, 2, 2, 4}, false), BltResult::NotDrawn);  // empty
}

TEST(VideoBlit, BusyWhileEitherSurfaceLendsItsContext) {
  Surface src = MakeSprite();
  Surface dst(8, 8);
  src.setDcHeld(true);
  EXPECT_EQ(BltFast(dst, 0, 0, src, src.bounds(), false), BltResult::Busy);
  src.setDcHeld(false);
  dst.setDcHeld(true);
  EXPECT_EQ(BltFast(dst, 0, 0, src, src.bounds(), false), BltResult::Busy);
  EXPECT_EQ(dst.at(1, 1), 0);
}

TEST(VideoBlit, StretchDoublesPixels) {
  Surface src(2, 2);
  src.set(0, 0, 1);
  src.set(1, 0, 2);
  src.set(0, 1, 3);
  src.set(1, 1, 4);
  Surface dst(4, 4);
  ASSERT_EQ(plat::Blt(dst, dst.bounds(), src, src.bounds()), BltResult::Ok);
  const uint8_t want[4][4] = {{1, 1, 2, 2}, {1, 1, 2, 2}, {3, 3, 4, 4}, {3, 3, 4, 4}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(dst.at(x, y), want[y][x]) << x << "," << y;
}

TEST(VideoBlit, SwapPixelsNeedsEqualSizes) {
  Surface a(2, 2), b(2, 2), c(3, 2);
  a.fill(1);
  b.fill(2);
  EXPECT_TRUE(a.swapPixels(b));
  EXPECT_EQ(a.at(1, 1), 2);
  EXPECT_EQ(b.at(0, 0), 1);
  EXPECT_FALSE(a.swapPixels(c));
  EXPECT_EQ(a.at(0, 0), 2);
}

}  // namespace

// The keyed copy against the plain rule, pixel by pixel: an index in Low..High is not
// copied; a range whose low end is above its high end holds nothing, so all is copied.
TEST(VideoBlit, KeyedCopyMatchesThePixelRuleForEveryRange) {
  struct Range {
    uint8_t low, high;
  };
  const Range ranges[] = {{0, 0}, {255, 255}, {10, 11}, {0, 255}, {1, 254}, {200, 100}, {12, 11}};
  Surface src(37, 5);  // odd width: vector body and tail both run
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) src.set(x, y, static_cast<uint8_t>((x * 7 + y * 53) & 255));
  for (const Range& r : ranges) {
    src.setColorKey(r.low, r.high);
    Surface dst(40, 8);
    dst.fill(99);
    ASSERT_EQ(BltFast(dst, 2, 1, src, {1, 0, 37, 5}, true), BltResult::Ok);
    for (int y = 0; y < 5; ++y)
      for (int x = 1; x < 37; ++x) {
        const uint8_t v = src.at(x, y);
        const bool key = v >= r.low && v <= r.high;
        ASSERT_EQ(dst.at(x + 1, y + 1), key ? 99 : v)
            << "range " << int(r.low) << ".." << int(r.high) << " at " << x << "," << y;
      }
    EXPECT_EQ(dst.at(0, 0), 99);
    EXPECT_EQ(dst.at(39, 7), 99);
  }
}

// A keyed copy within one surface, the rows overlapping, reads each source pixel before the
// copy writes over it, as a pixel-by-pixel copy from left to right does.
TEST(VideoBlit, KeyedCopyWithinOneSurfaceGoesLeftToRight) {
  Surface s(64, 1);
  for (int x = 0; x < 64; ++x) s.set(x, 0, static_cast<uint8_t>(x % 5 == 0 ? 0 : x));
  s.setColorKey(0, 0);
  Surface expected = s;
  for (int x = 0; x < 60; ++x) {  // the rule, step by step: source x, destination x + 3
    const uint8_t v = expected.at(x, 0);
    if (v != 0) expected.set(x + 3, 0, v);
  }
  ASSERT_EQ(BltFast(s, 3, 0, s, {0, 0, 60, 1}, true), BltResult::Ok);
  for (int x = 0; x < 64; ++x) EXPECT_EQ(s.at(x, 0), expected.at(x, 0)) << x;
}

// Stretched copies against the nearest-neighbour rule, at the source's own size (the
// windowed present), larger, smaller, keyed and not.
TEST(VideoBlit, StretchMatchesTheNearestNeighbourRule) {
  struct Case {
    Rect dst;
    bool keyed;
    uint8_t low, high;
  };
  const Case cases[] = {
      {{0, 0, 33, 7}, false, 0, 0},   {{2, 1, 35, 8}, true, 10, 40}, {{0, 0, 66, 14}, true, 0, 0},
      {{1, 1, 12, 4}, false, 0, 0},   {{0, 0, 50, 9}, true, 200, 100}, {{3, 0, 36, 7}, true, 0, 255},
  };
  Surface src(40, 9);
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) src.set(x, y, static_cast<uint8_t>((x * 11 + y * 29) & 255));
  const Rect from{4, 1, 37, 8};  // 33 x 7
  for (const Case& c : cases) {
    src.setColorKey(c.low, c.high);
    Surface dst(70, 16);
    dst.fill(99);
    ASSERT_EQ(plat::Blt(dst, c.dst, src, from, c.keyed), BltResult::Ok);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 70; ++x) {
        uint8_t want = 99;
        if (x >= c.dst.left && x < c.dst.right && y >= c.dst.top && y < c.dst.bottom) {
          const int sx = from.left + (x - c.dst.left) * from.width() / c.dst.width();
          const int sy = from.top + (y - c.dst.top) * from.height() / c.dst.height();
          const uint8_t v = src.at(sx, sy);
          if (!c.keyed || !src.isKey(v)) want = v;
        }
        ASSERT_EQ(dst.at(x, y), want) << "case " << (&c - cases) << " at " << x << "," << y;
      }
  }
}
