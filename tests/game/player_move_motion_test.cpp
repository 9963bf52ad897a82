// Walking keys, the knock-back, the bouncing hazard and the cells that act on the player.
#include <gtest/gtest.h>

#include <filesystem>

#include "player_move_test_support.h"
#include "support/scoped_game_state.h"
#include "support/scratch_folder.h"

using namespace movetest;

namespace {

class PlayerMotion : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override { ResetWorld(); }
};

TEST_F(PlayerMotion, TwoHeldKeysWalkDiagonallyFacingRight) {
  Game().PlayerData.Character = 2;
  PlayerWalk(0);  // up
  PlayerWalk(2);  // right
  EXPECT_EQ(Player().DX, 4);
  EXPECT_EQ(Player().DY, -4);
  // Right-facing frame 2, plus the step toggled twice (back to 0), plus the character's cells.
  EXPECT_EQ(Player().Frame, 2 + 0 + 24);
  EXPECT_EQ(Game().FacingDX, 4);
  EXPECT_EQ(Game().FacingDY, -4);
  PlayerStep();
  EXPECT_EQ(Player().X, 204);
  EXPECT_EQ(Player().Y, 196);
}

TEST_F(PlayerMotion, DirectionFramesAndTheStepToggle) {
  struct Case {
    uint8_t dir;
    int frame;
  } cases[] = {{3, 0}, {1, 4}, {2, 2}, {0, 6}};
  for (const Case& c : cases) {
    ResetWorld();
    PlayerWalk(c.dir);
    EXPECT_EQ(Player().Frame, c.frame + 1) << int(c.dir);
    PlayerWalk(c.dir);
    EXPECT_EQ(Player().Frame, c.frame) << int(c.dir);
  }
}

TEST_F(PlayerMotion, WalkingOnlyInFreePlayAndNotParalysedOrDown) {
  Game().GameMode = gmItems;
  PlayerWalk(2);
  EXPECT_EQ(Player().DX, 0);
  Game().GameMode = gmPlay;
  Game().PlayerData.Condition = 4;
  PlayerWalk(2);
  EXPECT_EQ(Player().DX, 0);
  Game().PlayerData.Condition = 0;
  Game().PlayerDown = 1;
  PlayerWalk(2);
  EXPECT_EQ(Player().DX, 0);
}

TEST_F(PlayerMotion, PoisonNeverTakesTheLastTwoPoints) {
  Game().PlayerData.Condition = 1;
  Game().PlayerData.Life = 3;
  PlayerWalk(3);
  EXPECT_EQ(Game().PlayerData.Life, 2);
  PlayerWalk(3);
  PlayerWalk(1);
  EXPECT_EQ(Game().PlayerData.Life, 2);
}

TEST_F(PlayerMotion, KnockBackMovesSevenFramesAndStopsOnTheEighth) {
  Game().FacingDX = 4;
  Game().FacingDY = 0;
  Player().State = 2;
  for (int frame = 1; frame <= 7; ++frame) {
    PlayerStep();
    EXPECT_EQ(Player().X, 200 - 4 * frame) << frame;
    EXPECT_EQ(Player().State, frame + 2) << frame;
  }
  PlayerStep();
  EXPECT_EQ(Player().X, 200 - 28);
  EXPECT_EQ(Player().State, 1);
  EXPECT_EQ(Player().DX, 0);
  EXPECT_EQ(Player().DY, 0);
}

// A held key's repeat (or a held joystick) calls the walk on every frame of the push; the push
// must still run its course from the hit, not turn round into the enemy the player walks from.
TEST_F(PlayerMotion, WalkingKeysDuringAKnockBackNeitherSteerNorTurnIt) {
  struct Case {
    int32_t facingDX, facingDY;
    uint8_t key;
    const char* what;
  } cases[] = {
      {-4, 4, 2, "hit from the left, walking away to the right"},
      {4, 0, 1, "hit from the right, walking away to the left"},
      {-4, 4, 0, "hit while walking up"},
      {0, -2, 0, "door push while still holding up"},
  };
  for (const Case& c : cases) {
    ResetWorld();
    Game().FacingDX = c.facingDX;
    Game().FacingDY = c.facingDY;
    Player().State = 2;
    for (int frame = 1; frame <= 7; ++frame) {
      PlayerWalk(c.key);
      PlayerStep();
      EXPECT_EQ(Player().X, 200 - c.facingDX * frame) << c.what << ", frame " << frame;
      EXPECT_EQ(Player().Y, 200 - c.facingDY * frame) << c.what << ", frame " << frame;
    }
    PlayerStep();
    EXPECT_EQ(Player().State, 1) << c.what;
    EXPECT_EQ(Player().DX, 0) << c.what;
    EXPECT_EQ(Player().DY, 0) << c.what;
    // The facing stays on the attacker, and the next key walks again.
    EXPECT_EQ(Game().FacingDX, c.facingDX) << c.what;
    EXPECT_EQ(Game().FacingDY, c.facingDY) << c.what;
    PlayerWalk(2);
    EXPECT_EQ(Player().DX, 4) << c.what;
  }
}

TEST_F(PlayerMotion, InvulnerableTimerCountsDownInPlay) {
  Game().GameFlags[2] = 2;
  PlayerStep();
  EXPECT_EQ(Game().GameFlags[2], 1);
  PlayerStep();
  PlayerStep();
  EXPECT_EQ(Game().GameFlags[2], 0);
}

TEST_F(PlayerMotion, ParalysisCountsDownAndWrapsFromZero) {
  Game().PlayerData.Condition = 4;
  Game().GameFlags[3] = 2;
  PlayerStep();
  EXPECT_EQ(Game().PlayerData.Condition, 4);
  PlayerStep();
  EXPECT_EQ(Game().PlayerData.Condition, 0);
  // Starting at 0 it lasts 256 frames.
  Game().PlayerData.Condition = 4;
  Game().GameFlags[3] = 0;
  for (int i = 0; i < 255; ++i) PlayerStep();
  EXPECT_EQ(Game().PlayerData.Condition, 4);
  PlayerStep();
  EXPECT_EQ(Game().PlayerData.Condition, 0);
}

TEST_F(PlayerMotion, HazardStartsAndTurnsAtItsEnds) {
  StartHazard(10, 1);
  EXPECT_EQ(Hazard().State, 1);
  EXPECT_EQ(Hazard().X, 8);
  EXPECT_EQ(Hazard().Y, 160);
  EXPECT_EQ(Hazard().DX, 2);
  EXPECT_EQ(Hazard().Extra, 0);
  int turnedAt = -1;
  for (int i = 0; i < 400 && turnedAt < 0; ++i) {
    MoveHazard();
    if (Hazard().DX == -2) turnedAt = Hazard().X;
  }
  EXPECT_EQ(turnedAt, 546);
  int backAt = -1;
  for (int i = 0; i < 400 && backAt < 0; ++i) {
    MoveHazard();
    if (Hazard().DX == 2) backAt = Hazard().X;
  }
  EXPECT_EQ(backAt, 14);

  StartHazard(7, 2);
  EXPECT_EQ(Hazard().X, 112);
  EXPECT_EQ(Hazard().Y, 8);
  for (int i = 0; i < 400 && Hazard().DX > 0; ++i) MoveHazard();
  EXPECT_EQ(Hazard().Y, 386);
}

TEST_F(PlayerMotion, HazardCarriesThePlayerOnlyWhileTouching) {
  StartHazard(12, 1);  // y 192
  Hazard().X = 180;
  Player().X = 200;
  Player().Y = 200;
  MoveHazard();  // x 182: dx -18, dy -8: touching
  EXPECT_EQ(Hazard().Extra, CarryFlag);
  PlayerStep();
  EXPECT_EQ(Player().X, 202);
  EXPECT_EQ(Player().Y, 200);
  EXPECT_EQ(Player().DX, 0);  // the carry is not kept in the velocity

  // A vertical hazard adds its step to DY.
  StartHazard(12, 2);  // x 192
  Hazard().Y = 180;
  Player().X = 200;
  MoveHazard();
  ASSERT_EQ(Hazard().Extra, CarryFlag);
  PlayerStep();
  EXPECT_EQ(Player().X, 200);
  EXPECT_EQ(Player().Y, 202);

  // Far away: no carry.
  Hazard().Y = 300;
  MoveHazard();
  EXPECT_EQ(Hazard().Extra, 0);
  PlayerStep();
  EXPECT_EQ(Player().Y, 202);
}

TEST_F(PlayerMotion, OverlapWindowOfTheHazard) {
  StartHazard(0, 1);
  struct Case {
    int dx, dy;
    bool touch;
  } cases[] = {{-57, 0, true}, {-58, 0, false}, {39, 0, true}, {40, 0, false},
               {0, 47, true},  {0, 48, false},  {0, -47, true}, {0, -48, false}};
  for (const Case& c : cases) {
    Hazard().State = 1;
    Hazard().DX = 0;
    Hazard().X = Player().X + c.dx;
    Hazard().Y = Player().Y + c.dy;
    MoveHazard();
    EXPECT_EQ(Hazard().Extra == CarryFlag, c.touch) << c.dx << "," << c.dy;
  }
}

TEST_F(PlayerMotion, UnknownHazardTypeNeitherMovesNorCarries) {
  StartHazard(5, 7);
  Hazard().X = Player().X;
  Hazard().Y = Player().Y;
  Hazard().Extra = CarryFlag;
  MoveHazard();
  EXPECT_EQ(Hazard().X, Player().X);
  EXPECT_EQ(Hazard().Extra, 0);
  Hazard().Extra = CarryFlag;
  PlayerStep();
  EXPECT_EQ(Player().X, 200);
  EXPECT_EQ(Player().Y, 200);
}

// The cell under the player (top-left of the footprint) is at (col, row) for X, Y below.
void PutCellUnderPlayer(uint8_t code) {
  const int col = (Player().X - 8) / 16, row = (Player().Y - 8) / 16;
  SetCell(1, col, row, code);
}

TEST_F(PlayerMotion, WarpCellHalvesLifeTwiceWithoutTheHazard) {
  Game().PlayerData.Life = 40;
  PutCellUnderPlayer(cellWarp);
  PlayerStep();
  EXPECT_EQ(Game().PlayerData.Life, 10);
  EXPECT_EQ(Player().State, 2);
}

TEST_F(PlayerMotion, WarpCellIsHarmlessWhileTheHazardCarries) {
  Game().PlayerData.Life = 40;
  PutCellUnderPlayer(cellWarp);
  StartHazard(0, 1);
  Hazard().Extra = CarryFlag;
  Hazard().DX = 0;
  PlayerStep();
  EXPECT_EQ(Game().PlayerData.Life, 40);
  EXPECT_EQ(Player().State, 1);
}

TEST_F(PlayerMotion, TouchLeftFromTheRoomBeforeDoesNotProtectFromAWarp) {
  // Left a hazard room while touching it; the new room has none.
  Hazard().State = 0;
  Hazard().Extra = CarryFlag;
  MoveHazard();
  EXPECT_EQ(Hazard().Extra, 0);
  Game().PlayerData.Life = 40;
  PutCellUnderPlayer(cellWarp);
  PlayerStep();
  EXPECT_EQ(Game().PlayerData.Life, 10);
}

TEST_F(PlayerMotion, DoorPushesTheStandingPlayerDownForSevenFrames) {
  // Arriving from below, the player's top cell is the door at the bottom of that cell.
  Player().Y = YOfRow(12) + 12;
  PutCellUnderPlayer(cellDoor);
  Game().RoomX = 0;
  Game().RoomY = 0;
  PlayerStep();
  EXPECT_EQ(Game().TownReturnPos.RoomX, 0);
  EXPECT_EQ(Game().TownReturnPos.X, 200);
  EXPECT_EQ(Game().TownReturnPos.Y, YOfRow(12) + 12 + 32);
  EXPECT_EQ(Player().State, 2);
  EXPECT_EQ(Game().GameFlags[2], 1);
  EXPECT_EQ(Game().FacingDX, 0);
  EXPECT_EQ(Game().FacingDY, -2);
  for (int i = 0; i < 8; ++i) PlayerStep();
  EXPECT_EQ(Player().Y, YOfRow(12) + 12 + 14);
  EXPECT_EQ(Player().State, 1);
}

TEST_F(PlayerMotion, TownExitOpensTheStageSelectAloneOnly) {
  PutCellUnderPlayer(cellExitA);
  Game().MenuCursor = 3;
  Game().Progress() = 255;
  Game().JoinMarker = 4;
  PlayerStep();
  EXPECT_EQ(Game().GameMode, gmStageSelect);
  EXPECT_EQ(Game().MenuCursor, 0);
  EXPECT_EQ(Game().Progress(), 0);
  EXPECT_EQ(Game().JoinMarker, 0);

  ResetWorld();
  PutCellUnderPlayer(cellExitB);
  Game().BossActive = 1;
  PlayerStep();
  EXPECT_EQ(Game().GameMode, gmPlay);
}

TEST_F(PlayerMotion, ReturningFromAStageRaisesTheMarketPriceAndWrapsAfterFifty) {
  // The way back loads the home town: the sample game's data in a folder of its own.
  ScratchFolder scratch{"move-test"};
  std::filesystem::copy(std::filesystem::path(TAMRISK_GAME_DIR) / "Data", scratch.path() / "Data",
                        std::filesystem::copy_options::recursive);
  scratch.enterAsCurrentFolder();
  Game().MarketPrice = 50;
  for (int price : {0, 1}) {
    Game().Area = 3;
    PutCellUnderPlayer(cellExitC);
    TileEvents(0);
    EXPECT_EQ(Game().MarketPrice, price);
    EXPECT_EQ(Game().Area, 0);  // back in the town, at the stage entry point
    EXPECT_EQ(Player().X, 312);
    EXPECT_EQ(Player().Y, 120);
  }
}

TEST_F(PlayerMotion, HealCellCuresAllButTheCurseInTheTownOnly) {
  // The fountain is a wall: walking left into it heals and is blocked.
  SetCell(1, 11, 12, cellHeal);
  Player().X = XOfCol(12);
  Player().Y = YOfRow(12);
  Game().PlayerData.Condition = 1;
  Player().DX = -4;
  PlayerStep();
  EXPECT_EQ(Game().PlayerData.Condition, 0);
  EXPECT_EQ(Player().X, XOfCol(12));

  Game().PlayerData.Condition = 2;
  PlayerStep();
  EXPECT_EQ(Game().PlayerData.Condition, 2);

  Game().Area = 5;
  Game().PlayerData.Condition = 1;
  PlayerStep();
  EXPECT_EQ(Game().PlayerData.Condition, 1);
}

TEST_F(PlayerMotion, PlayerDownSkipsTheStep) {
  Game().PlayerDown = 1;
  Player().DX = 4;
  Player().State = 2;
  PlayerStep();
  EXPECT_EQ(Player().X, 200);
  EXPECT_EQ(Player().State, 2);
}

}  // namespace
