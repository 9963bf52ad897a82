// Enemy shots of every kind, and what a touch of an enemy or a shot costs the own player.
#include <gtest/gtest.h>

#include "enemy_support.h"
#include "game/enemy_shots.h"
#include "game/player_touch.h"

namespace enemytest {
namespace {

struct ShotCase {
  const char* what;
  uint8_t kind;
  int32_t x, y, dx, dy;  // the enemy, its stored step
  // The shot in slot 65 after the frame that fires it:
  uint8_t state;
  int32_t sx, sy, sdx, sdy;
  uint8_t frame;
  // and after one more frame:
  int32_t nx, ny;
  uint8_t nstate;
};

// Code 6 only: the enemy stands, so its stored step stays as given. The player (the target)
// stands at (500, 300).
const ShotCase kShotCases[] = {
    {"1 straight, horizontal after DX 4", 1, 100, 100, 4, -4, 10, 100, 100, 8, -8, 7, 108, 100, 9},
    {"1 straight, vertical with DX 0", 1, 100, 100, 0, 4, 10, 100, 100, 0, 8, 7, 100, 108, 9},
    {"1 straight, standing with DX 2 and DY 0", 1, 100, 100, 2, 0, 10, 100, 100, 4, 0, 7, 100, 100, 9},
    {"2 horizontal, left from DX 4", 2, 100, 100, 4, 0, 10, 100, 100, -8, 0, 10, 92, 100, 10},
    {"2 horizontal, right from DX -4", 2, 100, 100, -4, 0, 10, 100, 100, 8, 0, 9, 108, 100, 10},
    {"3 beam left of DX 4", 3, 100, 100, 4, 0, 6, 73, 104, 0, 0, 48, 73, 104, 5},
    {"3 beam right of DX -4", 3, 100, 100, -4, 0, 6, 145, 104, 0, 0, 45, 145, 104, 5},
    {"3 beam below DY -4", 3, 100, 100, 0, -4, 6, 104, 145, 0, 0, 47, 104, 145, 5},
    {"3 beam outside the field", 3, 40, 100, 4, 0, 0, 13, 104, 0, 0, 48, 13, 104, 0},
    {"4 aimed down right", 4, 100, 100, 4, 0, 1, 100, 100, 5, 5, 25, 105, 105, 1},
    {"4 aimed up left", 4, 560, 400, 4, 0, 1, 560, 400, -5, -5, 26, 555, 395, 1},
    {"5 level from the target's height", 5, 100, 300, 4, 0, 1, 100, 300, 5, 0, 29, 105, 300, 1},
    {"5 diagonal from another height", 5, 100, 100, 4, 0, 1, 100, 100, 5, 5, 25, 105, 105, 1},
    {"6 slow, first frame stands", 6, 100, 100, 4, 0, 1, 100, 100, 5, 5, 35, 100, 100, 2},
    {"7 no shot", 7, 100, 100, 4, 0, 0, 100, 100, 0, 0, 0, 100, 100, 0},
};

class EnemyShotKinds : public EnemyRoom, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(EnemyShotKinds, AreMadeAndMoveByTheirFrame) {
  const ShotCase& c = GetParam();
  Script(0, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  // Code 0 on the later steps would turn the facing only; the step stays.
  Place(2, c.x, c.y, c.dx, c.dy, 0, 0, c.kind);
  Frames(1);
  const TActorRec& s = Actor(65);
  EXPECT_EQ(s.State, c.state);
  EXPECT_EQ(s.X, c.sx);
  EXPECT_EQ(s.Y, c.sy);
  if (c.state != 0) {
    EXPECT_EQ(s.DX, c.sdx);
    EXPECT_EQ(s.DY, c.sdy);
    EXPECT_EQ(s.Frame, c.frame);
  }
  Frames(1);
  EXPECT_EQ(s.X, c.nx);
  EXPECT_EQ(s.Y, c.ny);
  EXPECT_EQ(s.State, c.nstate);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyShotKinds, ::testing::ValuesIn(kShotCases),
                         [](const auto& info) { return "kind" + std::to_string(info.index); });

TEST_F(EnemyRoom, ShotsRunOutAndABusySlotFiresNothing) {
  Script(0, 6);
  Place(2, 100, 100, 4, 0, 0, 0, /*param=*/1);
  Frames(1);
  ASSERT_EQ(Actor(65).State, 10);
  // Ten frames of flight (the enemy's code 6 finds the slot busy all the while).
  Frames(9);
  EXPECT_EQ(Actor(65).State, 1);
  EXPECT_EQ(Actor(65).X, 172);
  // The eleventh frame ends it, and the enemy's code 6 of the same frame fires anew.
  Frames(1);
  EXPECT_EQ(Actor(65).State, 10);
  EXPECT_EQ(Actor(65).X, 100);
}

TEST_F(EnemyRoom, SlowShotMovesEverySecondFrameAndLeavesTheField) {
  Script(0, {6, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Place(2, 100, 100, 4, 0, 0, 0, /*param=*/6);
  Frames(1);
  Frames(4);
  EXPECT_EQ(Actor(65).X, 110);
  EXPECT_EQ(Actor(65).Y, 110);
  // An aimed shot at the field's edge goes.
  TActorRec& s = Actor(65);
  s.Frame = 25;
  s.X = 606;
  Frames(1);
  EXPECT_EQ(s.State, 0);
}

// ---- The touch ------------------------------------------------------------------------

TEST_F(EnemyRoom, BodyTouchCostsOneToPowerAndStartsTheKnockBack) {
  Script(0, 0);
  TGameState& g = Game();
  g.PlayerData.Guard = 10;
  for (uint8_t power : {0, 1, 5}) {
    g.ActorTable[actPlayer].State = 1;
    g.PlayerData.Life = 25;
    TActorRec& e = Place(2, 495, 305, 4, -4, 0);
    EnemyStatsOf(2)->Power = power;
    TouchPlayer(2, 0);
    const int lost = 25 - g.PlayerData.Life;
    EXPECT_GE(lost, 1) << int(power);
    EXPECT_LE(lost, power == 0 ? 1 : power) << int(power);
    EXPECT_EQ(g.ActorTable[actPlayer].State, 2);
    EXPECT_EQ(g.GameFlags[2], 70);
    EXPECT_EQ(g.FacingDX, -4);
    EXPECT_EQ(g.FacingDY, 4);
    EXPECT_EQ(g.ActorTable[33].State, 1);
    EXPECT_EQ(g.ActorTable[33].X, 504);
    EXPECT_EQ(g.ActorTable[33].Y, 296);
    e.State = 0;
  }
  EXPECT_EQ(form_.sounds.back(), (RecordingForm::Sound{0, 1}));
}

TEST_F(EnemyRoom, KnockedBackPlayerIsNotTouchedAgain) {
  Script(0, 0);
  TGameState& g = Game();
  Place(2, 495, 305, 4, 0, 0);
  EnemyStatsOf(2)->Power = 3;
  Frames(1);
  const uint8_t life = g.PlayerData.Life;
  ASSERT_LT(life, 25);
  // While the knock-back runs (State 2..9) the enemy still overlaps but costs nothing.
  Frames(5);
  EXPECT_EQ(g.PlayerData.Life, life);
}

TEST_F(EnemyRoom, InvulnerableFramesAreEightyLessGuardAndNeverWrap) {
  TGameState& g = Game();
  struct { uint8_t guard, frames; } cases[] = {{0, 80}, {30, 50}, {79, 1}, {80, 0}, {90, 0}, {255, 0}};
  for (const auto& c : cases) {
    g.ActorTable[actPlayer].State = 1;
    g.PlayerData.Life = 25;
    g.PlayerData.Guard = c.guard;
    Place(2, 500, 300, 0, 0, 0);
    TouchPlayer(2, 0);
    EXPECT_EQ(g.GameFlags[2], c.frames) << int(c.guard);
  }
}

TEST_F(EnemyRoom, TouchEffectsBySpecialDivTwenty) {
  TGameState& g = Game();
  struct { uint8_t special, condition, paralysis; } cases[] = {
      {0, 0, 0}, {25, 1, 0}, {45, 2, 0}, {61, 4, 245}, {85, 0, 0}};
  for (const auto& c : cases) {
    g.ActorTable[actPlayer].State = 1;
    g.PlayerData.Life = 25;
    g.PlayerData.Condition = 0;
    g.GameFlags[3] = 0;
    Place(2, 500, 300, 0, 0, 0);
    EnemyStatsOf(2)->Special = c.special;
    TouchPlayer(2, 0);
    EXPECT_EQ(g.PlayerData.Condition, c.condition) << int(c.special);
    EXPECT_EQ(g.GameFlags[3], c.paralysis) << int(c.special);
  }
}

TEST_F(EnemyRoom, LifeStopsAtZeroAndABossFightTouchCostsOne) {
  TGameState& g = Game();
  g.PlayerData.Life = 2;
  Place(2, 500, 300, 0, 0, 0);
  EnemyStatsOf(2)->Power = 200;
  EnemyStatsOf(2)->Special = 0;
  g.RandSeed = 1;
  // Power 200 costs 1..200; from 2 the life stops at 0 or keeps 1.
  TouchPlayer(2, 0);
  EXPECT_LE(g.PlayerData.Life, 1);
  g.ActorTable[actPlayer].State = 1;
  g.PlayerData.Life = 25;
  g.BossActive = 1;
  TouchPlayer(2, 0);
  EXPECT_EQ(g.PlayerData.Life, 24);
}

TEST_F(EnemyRoom, ShotTouchCostsOneLifeAndNoInvulnerableFrames) {
  TGameState& g = Game();
  Script(0, 0);
  TActorRec& shot = Actor(65);
  shot = TActorRec{1, 503, 298, 25, 5, 5, 0};
  Frames(1);  // the shot steps onto the player and hits
  EXPECT_EQ(shot.State, 0);
  EXPECT_EQ(g.PlayerData.Life, 24);
  EXPECT_EQ(g.ActorTable[actPlayer].State, 2);
  EXPECT_EQ(g.GameFlags[2], 0);
  // The reflecting special spell in flight keeps the life.
  g.ActorTable[actPlayer].State = 1;
  g.GameFlags[3] = 10;
  g.SpellIdle = 0;
  shot = TActorRec{1, 500, 300, 25, 0, 0, 0};
  RemoveShot(65);
  EXPECT_EQ(shot.State, 0);
  EXPECT_EQ(g.PlayerData.Life, 24);
}

TEST_F(EnemyRoom, TownPersonSpeaksInsteadOfHurting) {
  TGameState& g = Game();
  Place(2, 500, 300, 0, 0, 0, /*trait=*/255);
  EnemyStatsOf(2)->Special = 1;  // page 4 of the texts
  TouchPlayer(2, 0);
  EXPECT_EQ(g.GameMode, gmMessage);
  EXPECT_EQ(g.PlayerData.Life, 25);
  EXPECT_EQ(g.ActorTable[actPlayer].State, 2);
  EXPECT_GT(g.MessageText.size(), 3u);
}

TEST_F(EnemyRoom, NoTouchOutsideTheWindowOrOfAFreeSlot) {
  TGameState& g = Game();
  Place(2, 488, 300, 0, 0, 0);  // 12 to the left: outside the hit window
  TouchPlayer(2, 0);
  Place(3, 500, 300, 0, 0, 0).State = 0;
  TouchPlayer(3, 0);
  EXPECT_EQ(g.PlayerData.Life, 25);
  EXPECT_EQ(g.ActorTable[actPlayer].State, 1);
}

}  // namespace
}  // namespace enemytest
