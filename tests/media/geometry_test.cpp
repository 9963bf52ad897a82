// The geometry routines of the rules: touch windows, steps and powers.
#include <gtest/gtest.h>

#include "media/geometry.h"

namespace {

// The first point may trail the second by up to 27 but lead it by no more than 11. Both axes must
// pass: (-27, 11) hits, while 12 on one axis alone misses.
TEST(Geometry, HitWindowIsAsymmetric) {
  struct Case {
    int dx, dy;
    bool hit;
  } cases[] = {{-27, 11, true}, {-28, 0, false}, {12, 0, false}, {0, -28, false},
               {0, 12, false},  {11, -27, true}, {0, 0, true}};
  for (const Case& c : cases)
    EXPECT_EQ(HitWindow(100 + c.dx, 100, 50 + c.dy, 50), c.hit) << c.dx << "," << c.dy;
}

TEST(Geometry, InWindowBoundsAreOpen) {
  EXPECT_FALSE(InWindow(5, 0, 0, 0, 5, 10));   // difference equal to Lo
  EXPECT_FALSE(InWindow(10, 0, 6, 0, 5, 10));  // equal to Hi
  EXPECT_TRUE(InWindow(6, 0, 9, 0, 5, 10));
  EXPECT_FALSE(InWindow(6, 0, 10, 0, 5, 10));
  // In 32 bits this difference would wrap to 1 and fall inside -10..10, so it must be formed in a
  // wider type.
  EXPECT_FALSE(InWindow(INT32_MIN, INT32_MAX, 0, 0, -10, 10));  // no wrap
}

TEST(Geometry, StepTowardAndIntPower) {
  EXPECT_EQ(StepToward(5, 5, 3), 0);
  // The step is meant to be subtracted: 2 - (-3) = 5 moves closer to 9.
  EXPECT_EQ(StepToward(2, 9, 3), -3);
  EXPECT_EQ(StepToward(9, 2, 3), 3);
  EXPECT_EQ(StepToward(255, 0, 200), 200);
  EXPECT_EQ(IntPower(10, 0), 1);
  EXPECT_EQ(IntPower(10, -2), 1);
  EXPECT_EQ(IntPower(2, 7), 128);
  EXPECT_EQ(IntPower(10, 9), 1000000000);
  EXPECT_EQ(IntPower(2, 32), 0);  // wraps
  EXPECT_EQ(IntPower(-2, 3), -8);
}

}  // namespace
