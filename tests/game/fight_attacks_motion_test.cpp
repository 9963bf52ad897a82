// Weapon attacks: the seven motion rules frame by frame, the wear of the thrown kinds, the
// own and the network players' slots, and the attack key.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/fight_attacks.h"
#include "game/game_state.h"
#include "game/player_move.h"
#include "support/scoped_game_state.h"

namespace {

struct Pose {
  int step;  // steps of UpdateAttack after the spawn (0 = the spawn itself)
  uint8_t state;
  int32_t x, y;
  uint8_t frame;
};

struct MotionCase {
  const char* name;
  uint8_t kind, dir;
  int32_t holderX, holderY;
  std::vector<Pose> poses;
  int lifetime;  // the step at which the slot is free again
};

class AttackTest : public ::testing::Test {
 protected:
  ScopedGameState state_;
  TActorRec& A(int slot) { return Game().ActorTable[slot]; }
  void SetUp() override {
    for (uint8_t& d : Game().PlayerData.Durability) d = 50;
  }
  void Hold(int slot, int32_t x, int32_t y) {
    A(slot).State = 1;
    A(slot).X = x;
    A(slot).Y = y;
  }
};

const MotionCase kMotions[] = {
    // Short swing right: 16 px further right at first, then 32 px in front; cells 3, 4, 5.
    {"short swing", 0, 1, 300, 200,
     {{0, 10, 348, 200, 3}, {1, 9, 332, 200, 3}, {3, 7, 332, 200, 3}, {4, 6, 332, 200, 4},
      {7, 3, 332, 200, 5}, {9, 1, 332, 200, 5}},
     10},
    // Long swing down: 16 px further down at first, then 64 px below; one cell, 18 + 2.
    {"long swing", 1, 2, 300, 200, {{0, 10, 300, 280, 20}, {1, 9, 300, 264, 20}, {9, 1, 300, 264, 20}}, 10},
    // Boomerang left: 18 steps of 8 px out, then back 8 px on both axes until caught.
    {"boomerang", 2, 3, 300, 200,
     {{0, 20, 300, 200, 12}, {1, 19, 292, 200, 13}, {2, 18, 284, 200, 12}, {18, 2, 156, 200, 12},
      {19, 1, 164, 208, 13}, {20, 1, 172, 200, 12}, {36, 1, 300, 200, 12}},
     37},
    // Thrown blade up: 8 px a frame for 20 frames, cells 14 and 15.
    {"blade up", 3, 0, 300, 300,
     {{0, 20, 300, 300, 12}, {1, 19, 300, 292, 14}, {2, 18, 300, 284, 15}, {19, 1, 300, 148, 14}},
     20},
    // From x 300 to the right it ends after 20 frames at 460.
    {"blade right", 3, 1, 300, 200, {{19, 1, 452, 200, 14}, {20, 0, 460, 200, 15}}, 20},
    // Slide from a player facing up: to the left along the floor, cell 17, until x < 24.
    {"slide up", 4, 0, 300, 200, {{0, 10, 300, 200, 17}, {1, 10, 292, 200, 17}, {34, 10, 28, 200, 17}}, 35},
    // Facing down: to the right, cell 16, until x > 592.
    {"slide down", 4, 2, 300, 200, {{0, 10, 300, 200, 16}, {1, 10, 308, 200, 16}, {36, 10, 588, 200, 16}}, 37},
    // Short swing then throw: 10 swing frames, one standing frame of the throw, 19 flying.
    {"short swing throw", 5, 1, 300, 200,
     {{0, 30, 348, 200, 3}, {1, 29, 332, 200, 3}, {10, 20, 332, 200, 3}, {11, 19, 332, 200, 12},
      {12, 18, 340, 200, 14}, {29, 1, 476, 200, 15}, {30, 0, 484, 200, 14}},
     30},
    // Long swing then throw to the left.
    {"long swing throw", 6, 3, 300, 200,
     {{0, 30, 236, 216, 21}, {1, 29, 236, 200, 21}, {10, 20, 236, 200, 21}, {11, 19, 236, 200, 12},
      {12, 18, 228, 200, 14}, {30, 0, 84, 200, 14}},
     30},
};

TEST_F(AttackTest, EachKindMovesByItsRuleFrameByFrame) {
  for (const MotionCase& c : kMotions) {
    SCOPED_TRACE(c.name);
    for (TActorRec& a : Game().ActorTable) a = TActorRec{};
    Hold(actPlayer, c.holderX, c.holderY);
    Game().PlayerData.Weapon = c.kind;
    SpawnAttack(c.kind, actWeapon, c.dir, c.holderX, c.holderY);
    size_t next = 0;
    int freedAt = -1;
    for (int step = 0; step <= c.lifetime + 2; ++step) {
      if (step > 0) UpdateAttack(actWeapon);
      const TActorRec& a = A(actWeapon);
      if (freedAt < 0 && a.State == 0) freedAt = step;
      if (next < c.poses.size() && c.poses[next].step == step) {
        const Pose& p = c.poses[next++];
        SCOPED_TRACE(step);
        EXPECT_EQ(a.State, p.state);
        EXPECT_EQ(a.X, p.x);
        EXPECT_EQ(a.Y, p.y);
        EXPECT_EQ(a.Frame, p.frame);
      }
    }
    EXPECT_EQ(next, c.poses.size());
    EXPECT_EQ(freedAt, c.lifetime);
  }
}

TEST_F(AttackTest, ASwingFollowsItsHolder) {
  Hold(actPlayer, 300, 200);
  Game().PlayerData.Weapon = 0;
  SpawnAttack(0, actWeapon, 0, 300, 200);
  A(actPlayer).X = 320;
  A(actPlayer).Y = 180;
  UpdateAttack(actWeapon);
  EXPECT_EQ(A(actWeapon).X, 320);
  EXPECT_EQ(A(actWeapon).Y, 148);
}

TEST_F(AttackTest, ABoomerangThrownNearTheEdgeGoesWithoutReturning) {
  Hold(actPlayer, 40, 200);
  Game().PlayerData.Weapon = 2;
  SpawnAttack(2, actWeapon, 3, 40, 200);
  UpdateAttack(actWeapon);
  EXPECT_EQ(A(actWeapon).X, 32);
  UpdateAttack(actWeapon);
  EXPECT_EQ(A(actWeapon).X, 24);
  EXPECT_EQ(A(actWeapon).State, 18);
  UpdateAttack(actWeapon);
  EXPECT_EQ(A(actWeapon).X, 16);
  EXPECT_EQ(A(actWeapon).State, 0);
}

TEST_F(AttackTest, ThrownKindsWearTheOwnWeaponOnlyWhileAboveTheCost) {
  struct {
    uint8_t kind, before, after;
  } cases[] = {{2, 3, 3}, {2, 4, 1}, {3, 2, 2}, {3, 10, 8}, {4, 1, 1}, {4, 2, 1}, {0, 50, 50}, {6, 50, 50}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.kind));
    A(actWeapon).State = 0;
    Game().PlayerData.Durability[c.kind] = c.before;
    SpawnAttack(c.kind, actWeapon, 1, 300, 200);
    EXPECT_NE(A(actWeapon).State, 0);  // it attacks either way
    EXPECT_EQ(Game().PlayerData.Durability[c.kind], c.after);
  }
}

TEST_F(AttackTest, ABusySlotTakesNoNewAttackAndNoWear) {
  Game().PlayerData.Durability[3] = 30;
  SpawnAttack(3, actWeapon, 1, 300, 200);
  EXPECT_EQ(Game().PlayerData.Durability[3], 28);
  const TActorRec before = A(actWeapon);
  SpawnAttack(3, actWeapon, 0, 100, 100);
  EXPECT_EQ(Game().PlayerData.Durability[3], 28);
  EXPECT_EQ(A(actWeapon).X, before.X);
  EXPECT_EQ(A(actWeapon).DX, before.DX);
}

TEST_F(AttackTest, ANetworkPlayersAttackKeepsItsKindFollowsItsPlayerAndCostsNothing) {
  const int slot = actRemoteWeapon + 4, holder = actNetPlayer + 4;
  Hold(holder, 200, 150);
  Game().PlayerData.Weapon = 3;  // the own weapon does not steer the others' attacks
  Game().PlayerData.Durability[1] = 50;
  SpawnAttack(1, static_cast<uint8_t>(slot), 1, 200, 150);
  EXPECT_EQ(Game().AttackKinds[slot], 1);
  EXPECT_EQ(A(slot).X, 200 + 64 + 16);
  A(holder).Y = 170;
  UpdateAttack(static_cast<uint8_t>(slot));
  EXPECT_EQ(A(slot).X, 264);
  EXPECT_EQ(A(slot).Y, 170);
  EXPECT_EQ(A(slot).State, 9);
  EXPECT_EQ(Game().PlayerData.Durability[1], 50);
}

TEST_F(AttackTest, SlotsAndKindsOutsideTheTablesDoNothing) {
  const TGameState before = Game();
  SpawnAttack(0, 71, 1, 300, 200);  // an enemy shot's slot
  SpawnAttack(0, 93, 1, 300, 200);  // past the attack slots
  SpawnAttack(0, 255, 1, 300, 200);
  SpawnAttack(7, actWeapon, 1, 300, 200);
  SpawnAttack(255, actRemoteWeapon, 1, 300, 200);
  UpdateAttack(200);
  EXPECT_EQ(A(71).State, 0);
  EXPECT_EQ(A(93).State, 0);
  EXPECT_EQ(A(actWeapon).State, 0);
  EXPECT_EQ(A(actRemoteWeapon).State, 0);
  EXPECT_EQ(std::memcmp(before.AttackKinds, Game().AttackKinds, sizeof before.AttackKinds), 0);
}

TEST_F(AttackTest, TheSpecialSlotLeavesTheOwnAttackStanding) {
  Game().PlayerData.Weapon = 3;
  SpawnAttack(3, actWeapon, 1, 300, 200);
  Game().PlayerData.Weapon = 10;
  for (int i = 0; i < 5; ++i) UpdateAttack(actWeapon);
  EXPECT_EQ(A(actWeapon).State, 20);
  EXPECT_EQ(A(actWeapon).X, 300);
  Game().PlayerData.Weapon = 0;
  SpawnAttack(0, actWeapon, 1, 300, 200);  // still there: no new attack
  EXPECT_EQ(A(actWeapon).State, 20);
}

TEST_F(AttackTest, TheAttackKeySpawnsTheHeldWeaponInTheFacingDirection) {
  TGameState& g = Game();
  g.GameMode = gmPlay;
  Hold(actPlayer, 300, 200);
  g.PlayerData.Attack = 20;
  g.PlayerData.Mind = 20;
  g.PlayerData.Weapon = 3;
  g.FacingDX = 4;
  g.FacingDY = -4;  // the vertical facing wins: up
  PlayerAttack();
  EXPECT_EQ(A(actWeapon).State, 20);
  EXPECT_EQ(A(actWeapon).DY, -8);
  EXPECT_EQ(A(actWeapon).DX, 0);
  EXPECT_EQ(g.PlayerData.Durability[3], 48);

  // A kind the stats do not allow (the boomerang needs Mind 45) makes no attack.
  A(actWeapon).State = 0;
  g.PlayerData.Weapon = 2;
  PlayerAttack();
  EXPECT_EQ(A(actWeapon).State, 0);
}

}  // namespace
