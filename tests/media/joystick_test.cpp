/*
 * Drives the joystick routines through a fake backend whose position, range and presence are set
 * by hand. Initialising reads the range and takes the current position as centre; later reads turn
 * the offset from that centre into one direction and a button mask. The centre and the
 * capabilities are globals, so the fixture installs the fake and clears the capabilities before
 * each of its tests.
 */
#include <gtest/gtest.h>

#include "media/joystick.h"
#include "platform/input/joystick.h"

namespace {

// A stick with a range of 0..1000 whose position the test sets.
struct FakeStick : plat::JoystickBackend {
  bool present = true;
  plat::JoystickPosition pos{500, 500, 0, 0};
  uint32_t min = 0, max = 1000;
  bool ReadPosition(plat::JoystickPosition& p) override {
    // An absent stick fails both reads and leaves the caller's record untouched.
    if (!present) return false;
    p = pos;
    return true;
  }
  bool ReadRange(plat::JoystickRange& r) override {
    if (!present) return false;
    r.XMin = r.YMin = min;
    r.XMax = r.YMax = max;
    r.NumButtons = 6;
    return true;
  }
};

class Joystick : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetJoystickBackend(&stick);
    JoyCaps = TJoyCaps{};
  }
  // The backend is held by pointer and the stick dies with the fixture, so it is detached here
  // first.
  void TearDown() override { plat::SetJoystickBackend(nullptr); }
  FakeStick stick;
};

// Equal magnitudes give no direction whatever their signs, so an exact diagonal such as (10, -10)
// is none, while (10, 9) is already right.
TEST(JoystickDirectionTable, LargerAxisWinsAndTiesGiveNone) {
  struct Case { int32_t dx, dy; uint8_t dir; };
  const Case cases[] = {
      {0, 0, jdNone},   {1, 0, jdRight},  {-1, 0, jdLeft},  {0, 1, jdDown},
      {0, -1, jdUp},    {3, 3, jdNone},   {-3, 3, jdNone},  {10, -10, jdNone},
      {2, 1, jdRight},  {-2, 1, jdLeft},  {1, -2, jdUp},    {-1, 2, jdDown},
      {10, 9, jdRight}, {-9, -10, jdUp},
  };
  for (const Case& c : cases)
    EXPECT_EQ(JoystickDirection(c.dx, c.dy), c.dir) << c.dx << "," << c.dy;
}

TEST_F(Joystick, ScaledAgainstTheCalibratedCentreWithItsDeadZone) {
  ASSERT_TRUE(InitJoystick());
  EXPECT_EQ(JoyCenterX, 500);
  EXPECT_EQ(JoyCenterY, 500);
  EXPECT_EQ(JoyCaps.XMax, 1000u);
  struct Case { uint32_t x, y; int32_t dir; };
  // With the centre at 500 and a span of 1000, an offset of 49 is still dead and 50 counts. Beyond
  // the dead zone the larger offset decides: (560, 620) is 60 right and 120 down, so down.
  const Case cases[] = {
      {549, 500, jdNone},  {550, 500, jdRight}, {451, 500, jdNone}, {450, 500, jdLeft},
      {500, 549, jdNone},  {500, 550, jdDown},  {500, 450, jdUp},   {1000, 500, jdRight},
      {0, 500, jdLeft},    {600, 600, jdNone},  {400, 600, jdNone}, {700, 600, jdRight},
      {560, 620, jdDown},
  };
  for (const Case& c : cases) {
    stick.pos.X = c.x;
    stick.pos.Y = c.y;
    int32_t dir = -1, buttons = -1;
    ASSERT_TRUE(ReadJoystick(dir, buttons));
    EXPECT_EQ(dir, c.dir) << c.x << "," << c.y;
    EXPECT_EQ(buttons, 0);
  }
}

TEST_F(Joystick, ButtonsOneToFourAreTheLowBits) {
  ASSERT_TRUE(InitJoystick());
  struct Case { uint32_t reported; int32_t buttons; };
  // Higher bits are masked off: 0x30 has none of the low four and gives 0, and 0xFF gives 15.
  const Case cases[] = {{1, 1}, {2, 2}, {4, 4}, {8, 8}, {3, 3}, {0x30, 0}, {0xFF, 15}};
  for (const Case& c : cases) {
    stick.pos.Buttons = c.reported;
    int32_t dir = 0, buttons = 0;
    ASSERT_TRUE(ReadJoystick(dir, buttons));
    EXPECT_EQ(buttons, c.buttons) << c.reported;
  }
}

TEST_F(Joystick, CalibrationTakesThePresentPositionAsCentre) {
  ASSERT_TRUE(InitJoystick());
  stick.pos = {700, 500, 0, 0};
  int32_t dir = 0, buttons = 0;
  ReadJoystick(dir, buttons);
  EXPECT_EQ(dir, jdRight);
  ASSERT_TRUE(CalibrateJoystick());
  EXPECT_EQ(JoyCenterX, 700);
  ReadJoystick(dir, buttons);
  EXPECT_EQ(dir, jdNone);
}

TEST_F(Joystick, NoJoystickPath) {
  stick.present = false;
  // Non-zero values beforehand show that the failing call itself writes the zeros.
  JoyCenterX = 123;
  JoyCenterY = 456;
  EXPECT_FALSE(InitJoystick());
  EXPECT_EQ(JoyCenterX, 0);
  EXPECT_EQ(JoyCenterY, 0);
  JoyCenterX = 5;
  EXPECT_FALSE(CalibrateJoystick());
  EXPECT_EQ(JoyCenterX, 0);
  int32_t dir = 7, buttons = 7;
  EXPECT_FALSE(ReadJoystick(dir, buttons));
  EXPECT_EQ(dir, 0);
  EXPECT_EQ(buttons, 0);
}

TEST_F(Joystick, AnAxisWithoutRangeCountsAsCentred) {
  // Equal limits leave no span to scale by, so even an offset of 500 must give no direction, while
  // buttons still come through.
  stick.min = stick.max = 0;
  ASSERT_TRUE(InitJoystick());
  stick.pos = {1000, 0, 0, 2};
  int32_t dir = 7, buttons = 0;
  ASSERT_TRUE(ReadJoystick(dir, buttons));
  EXPECT_EQ(dir, jdNone);
  EXPECT_EQ(buttons, 2);
}

}  // namespace
