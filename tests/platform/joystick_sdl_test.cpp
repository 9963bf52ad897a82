/*
 * Checks joystick reading against a virtual SDL device with three axes and six buttons. The
 * fixture attaches and opens it, the tests set its axes and buttons through SDL, and the plat
 * functions must report the same state in their own ranges.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/joystick.h"

namespace {

// SDL's virtual joystick stands in for a device; it is joystick 0 when the machine has
// no real one.
class SdlJoystickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetJoystickBackend(nullptr);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    // A real device would take index 0, and the ranges checked below would no longer be those of
    // the virtual one.
    if (SDL_NumJoysticks() > 0) GTEST_SKIP() << "a real joystick is attached";
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 6, 0);
    ASSERT_GE(index_, 0) << SDL_GetError();
    joy_ = SDL_JoystickOpen(index_);
    ASSERT_TRUE(joy_);
  }
  // Also runs after a skipped or failed SetUp, hence the guards on both members.
  void TearDown() override {
    if (joy_) SDL_JoystickClose(joy_);
    if (index_ >= 0) SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  int index_ = -1;
  SDL_Joystick* joy_ = nullptr;
};

TEST_F(SdlJoystickTest, AxesOnTheDeviceRangeAndFourButtonBits) {
  plat::JoystickRange r;
  ASSERT_TRUE(plat::ReadJoystickRange(r));
  EXPECT_EQ(r.XMin, 0u);
  EXPECT_EQ(r.XMax, 65535u);
  EXPECT_EQ(r.YMax, 65535u);
  EXPECT_EQ(r.NumButtons, 6u);

  SDL_JoystickSetVirtualAxis(joy_, 0, -32768);
  SDL_JoystickSetVirtualAxis(joy_, 1, 32767);
  for (int b : {0, 2, 4, 5}) SDL_JoystickSetVirtualButton(joy_, b, 1);
  plat::JoystickPosition p;
  ASSERT_TRUE(plat::ReadJoystickPosition(p));
  // SDL's signed axis values are moved up by 32768: -32768 becomes 0 and 32767 becomes 65535.
  EXPECT_EQ(p.X, 0u);
  EXPECT_EQ(p.Y, 65535u);
  EXPECT_EQ(p.Buttons, 0b0101u);  // buttons 5 and 6 are not reported

  SDL_JoystickSetVirtualAxis(joy_, 0, 0);
  SDL_JoystickSetVirtualButton(joy_, 0, 0);
  SDL_JoystickSetVirtualButton(joy_, 3, 1);
  ASSERT_TRUE(plat::ReadJoystickPosition(p));
  EXPECT_EQ(p.X, 32768u);
  // Button 2 is still held from before and 3 has joined it: 4 + 8 = 12.
  EXPECT_EQ(p.Buttons, 0b1100u);
}

TEST_F(SdlJoystickTest, UnpluggedJoystickStopsAnswering) {
  plat::JoystickPosition p;
  ASSERT_TRUE(plat::ReadJoystickPosition(p));
  SDL_JoystickClose(joy_);
  // Cleared so that TearDown does not close or detach a second time.
  joy_ = nullptr;
  SDL_JoystickDetachVirtual(index_);
  index_ = -1;
  EXPECT_FALSE(plat::ReadJoystickPosition(p));
  EXPECT_EQ(p.Buttons, 0u);
  plat::JoystickRange r;
  EXPECT_FALSE(plat::ReadJoystickRange(r));
}

}  // namespace
