// The per-frame joystick poll: directions while the stick is held, the button value as a
// whole, and no effect at all without a joystick.
#include <gtest/gtest.h>

#include <cstring>

#include "game/game_key_dispatch.h"
#include "game/game_state.h"
#include "media/joystick.h"
#include "platform/input/joystick.h"
#include "support/scoped_game_state.h"

namespace {

class FakeStick : public plat::JoystickBackend {
 public:
  bool present = true;
  plat::JoystickPosition pos;
  bool ReadPosition(plat::JoystickPosition& p) override {
    if (!present) return false;
    p = pos;
    return true;
  }
  bool ReadRange(plat::JoystickRange& r) override {
    if (!present) return false;
    r.XMax = r.YMax = 65535;
    r.NumButtons = 4;
    r.NumAxes = 2;
    return true;
  }
  void Centre() { pos.X = pos.Y = 32768; }
};

class JoystickPoll : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    plat::SetJoystickBackend(&stick);
    stick.Centre();
    ASSERT_TRUE(InitJoystick());
    Game().ActorTable[actPlayer].State = 1;
    Game().GameMode = gmPlay;
    Game().PlayerDown = 0;
    Game().MenuCursor = 0;
    Game().SubCursor = 0;
  }
  void TearDown() override { plat::SetJoystickBackend(nullptr); }
  FakeStick stick;
};

TEST_F(JoystickPoll, NoJoystickLeavesTheKeyboardsWalkAlone) {
  stick.present = false;
  Game().ActorTable[actPlayer].DX = 4;
  PollJoystick();
  EXPECT_EQ(Game().ActorTable[actPlayer].DX, 4);
}

TEST_F(JoystickPoll, WalksOnlyWhileTheStickIsHeld) {
  Game().ActorTable[actPlayer].DX = 4;
  Game().ActorTable[actPlayer].DY = -4;
  PollJoystick();
  EXPECT_EQ(Game().ActorTable[actPlayer].DX, 0);
  EXPECT_EQ(Game().ActorTable[actPlayer].DY, 0);
  stick.pos.X = 65535;
  PollJoystick();
  EXPECT_EQ(Game().ActorTable[actPlayer].DX, 4);
  EXPECT_EQ(Game().ActorTable[actPlayer].DY, 0);
  stick.pos.X = 32768;
  stick.pos.Y = 0;
  PollJoystick();
  EXPECT_EQ(Game().ActorTable[actPlayer].DX, 0);
  EXPECT_EQ(Game().ActorTable[actPlayer].DY, -4);
}

TEST_F(JoystickPoll, AHeldInputRepeatsEveryFrame) {
  Game().GameMode = gmNetProvider;
  stick.pos.Y = 65535;  // down: the next entry
  PollJoystick();
  PollJoystick();
  PollJoystick();
  EXPECT_EQ(Game().GameFlags[5], 3);
}

TEST_F(JoystickPoll, ButtonValueAsAWhole) {
  Game().GameMode = gmTitle;
  stick.pos.Buttons = 3;  // two buttons: nothing
  PollJoystick();
  EXPECT_EQ(Game().SubCursor, 0);
  stick.pos.Buttons = 1;  // confirm: the new-game page
  PollJoystick();
  EXPECT_EQ(Game().SubCursor, 1);
  stick.pos.Buttons = 2;  // cancel: back
  PollJoystick();
  EXPECT_EQ(Game().SubCursor, 0);
  stick.pos.Buttons = 4;  // the menu bar, not from the title
  PollJoystick();
  EXPECT_EQ(Game().GameMode, gmTitle);
  Game().GameMode = gmPlay;
  PollJoystick();
  EXPECT_EQ(Game().GameMode, gmMenuBar);
}

TEST_F(JoystickPoll, FourthButtonTakesTheCentreAgain) {
  stick.pos.X = 40000;
  stick.pos.Buttons = 8;
  PollJoystick();
  EXPECT_EQ(JoyCenterX, 40000);
  // Now that position is the centre: no direction.
  stick.pos.Buttons = 0;
  Game().ActorTable[actPlayer].DX = 4;
  PollJoystick();
  EXPECT_EQ(Game().ActorTable[actPlayer].DX, 0);
}

}  // namespace
