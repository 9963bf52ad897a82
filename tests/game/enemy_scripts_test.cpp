// The movement scripts on a tiny synthetic room: every code from a start position, the walls,
// the borders, the shared step index and the freeze.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "enemy_support.h"
#include "game/enemy_scripts.h"

namespace enemytest {
namespace {

struct ScriptCase {
  const char* what;
  uint8_t code;
  int32_t x, y, dx, dy;
  uint8_t trait;
  int frames;
  // After the frames:
  uint8_t state;
  int32_t ex, ey, edx, edy;
  uint8_t frame;
};

// The own player (the target of chase, charge and aim) stands at (500, 300).
const ScriptCase kScriptCases[] = {
    {"0 stands and faces its step", 0, 100, 100, 4, 0, 0, 3, 1, 100, 100, 4, 0, 1},
    {"1 goes up", 1, 100, 100, 4, 0, 0, 3, 1, 100, 88, 4, -4, 0},
    {"2 chases the player", 2, 100, 100, 0, 0, 0, 3, 1, 112, 112, 4, 4, 3},
    {"2 level with the target goes -4", 2, 500, 100, 0, 0, 0, 1, 1, 496, 104, -4, 4, 3},
    {"3 goes right, stores -4", 3, 100, 100, 0, 0, 0, 2, 1, 108, 100, -4, 0, 2},
    {"5 goes down", 5, 100, 100, -4, 0, 0, 2, 1, 100, 108, -4, 4, 3},
    {"7 goes left, stores +4", 7, 100, 100, 0, 0, 0, 2, 1, 92, 100, 4, 0, 1},
    {"8 orbits round (232, 248)", 8, 100, 100, 0, 0, 0, 1, 1, 294, 260, 1, 0, 1},
    {"9 waits six calls", 9, 100, 100, 4, 0, 0, 6, 1, 100, 100, 4, 0, 1},
    {"10 patrols", 10, 100, 100, 4, 0, 0, 2, 1, 108, 100, 4, 0, 1},
    {"10 drops under the player", 10, 496, 100, 4, 0, 0, 1, 1, 500, 100, 4, 4, 3},
    {"10 falls while DY is set", 10, 100, 100, 4, 4, 0, 2, 1, 100, 108, 4, 4, 3},
    {"12 charges the player", 12, 100, 100, 0, 0, 0, 3, 1, 112, 100, 4, 0, 1},
    {"13 nothing", 13, 100, 100, 4, 0, 0, 2, 1, 100, 100, 4, 0, 1},
    {"15 blinks two cells", 15, 100, 100, 4, 0, 0, 3, 1, 100, 100, 4, 0, 1},
    {"16 cycles four cells", 16, 100, 100, 4, 0, 0, 5, 1, 100, 100, 4, 0, 1},
    {"20 shows the base cell", 20, 100, 100, 4, 4, 0, 1, 1, 100, 100, 4, 4, 0},
    {"21 nothing but the facing", 21, 100, 100, -4, 0, 0, 1, 1, 100, 100, -4, 0, 2},
    {"3 at x 572 wraps to 20", 3, 572, 100, 0, 0, 0, 1, 1, 20, 100, -4, 0, 2},
    {"1 at y 16 wraps to 408", 1, 100, 16, 0, 0, 0, 1, 1, 100, 408, 0, -4, 0},
    {"trait 8 at the border is removed", 3, 572, 100, 0, 0, 8, 1, 0, 20, 100, -4, 0, 2},
    {"trait 3 ignores walls", 3, 100, 100, 0, 0, 3, 1, 1, 104, 100, -4, 0, 2},
};

class EnemyScriptCodes : public EnemyRoom, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(EnemyScriptCodes, MoveAsTheirCodeSays) {
  const ScriptCase& c = GetParam();
  Script(0, c.code);
  Place(2, c.x, c.y, c.dx, c.dy, 0, c.trait);
  if (c.trait == 3) Cell((104 - 8) / 16, (100 - 8) / 16) = 200;  // a wall it walks into
  Frames(c.frames);
  const TActorRec& a = Actor(2);
  EXPECT_EQ(a.State, c.state);
  EXPECT_EQ(a.X, c.ex);
  EXPECT_EQ(a.Y, c.ey);
  EXPECT_EQ(a.DX, c.edx);
  EXPECT_EQ(a.DY, c.edy);
  EXPECT_EQ(a.Frame, c.frame);
}

INSTANTIATE_TEST_SUITE_P(Codes, EnemyScriptCodes, ::testing::ValuesIn(kScriptCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(EnemyRoom, WallsPutBackOrCarryOnAndCode2Kills) {
  Script(0, 3);
  Script(1, 5);
  // Right into a wall: back onto the old place by the stored -4.
  Place(2, 100, 100, 0, 0, 0);
  Cell((104 - 8) / 16, (100 - 8) / 16) = 200;
  // Down into a wall: the stored +4 carries it a further 4.
  Place(3, 300, 100, 0, 0, 1);
  Cell((300 - 8) / 16, (104 - 8) / 16) = 200;
  // Onto a cell of code 2: it dies.
  Place(4, 200, 200, 0, 0, 0);
  Cell((204 - 8) / 16, (200 - 8) / 16) = 2;
  Frames(1);
  EXPECT_EQ(Actor(2).X, 100);
  EXPECT_EQ(Actor(3).Y, 108);
  EXPECT_EQ(Actor(4).State, 3);
  EXPECT_EQ(Actor(4).Frame, 11);
}

TEST_F(EnemyRoom, RandomStepMovesFourOnOneAxis) {
  Script(0, 4);
  Place(2, 200, 200, 0, 0, 0);
  for (int i = 0; i < 20; ++i) {
    const int32_t x = Actor(2).X, y = Actor(2).Y;
    Frames(1);
    const TActorRec& a = Actor(2);
    EXPECT_EQ(std::abs(a.X - x) + std::abs(a.Y - y), 4);
    EXPECT_EQ(a.X - x, a.DX);
    EXPECT_EQ(a.Y - y, a.DY);
  }
}

TEST_F(EnemyRoom, TeleportJumpsOnEverySeventhCallOfAllTeleporters) {
  Script(0, 9);
  Place(2, 100, 100, 0, 0, 0);
  Place(3, 300, 300, 0, 0, 0);
  // Two teleporters: six calls pass in three frames, the seventh (slot 2 in frame 4) jumps.
  Frames(3);
  EXPECT_EQ(Game().GameFlags[3], 6);
  EXPECT_EQ(Actor(2).X, 100);
  Frames(1);
  EXPECT_EQ(Game().GameFlags[3], 1);
  const TActorRec& a = Actor(2);
  EXPECT_TRUE(a.X != 100 || a.Y != 100);
  EXPECT_GE(a.X, 16);
  EXPECT_LE(a.X, 639);
  EXPECT_EQ(a.DX, a.DY);
  EXPECT_EQ(std::abs(a.DX), 4);
  EXPECT_EQ(Actor(3).X, 300);
}

TEST_F(EnemyRoom, ChildComesInTheLastFreeSlotFromParamPlusOne) {
  Script(0, 11);
  Script(1, 0);
  Place(2, 150, 160, 4, 0, 0, 0, /*param=*/1);
  Frames(1);
  const TActorRec& child = Actor(8);
  EXPECT_EQ(child.State, 1);
  EXPECT_EQ(child.X, 150);
  EXPECT_EQ(child.Y, 160);
  EXPECT_EQ(EnemyStatsOf(8)->Vitality, 7);
  EXPECT_EQ(EnemyStatsOf(8)->BaseFrame, 4);
  EXPECT_EQ(EnemyStatsOf(8)->Special, 0);
  Frames(1);
  EXPECT_EQ(Actor(7).State, 1);
  // A Param naming no kind of the file makes no child.
  Game().ActorTable[6].State = 9;  // reviving: not free
  EnemyStatsOf(2)->Param = 5;
  for (int s = 3; s <= 5; ++s) Actor(s).State = 0;
  Frames(1);
  for (int s = 3; s <= 5; ++s) EXPECT_EQ(Actor(s).State, 0) << s;
}

TEST_F(EnemyRoom, OrbitersShareOneRotation) {
  Script(0, 8);
  Place(2, 0, 0, 0, 0, 0);
  Place(3, 0, 0, 0, 0, 0);
  Frames(1);
  // Slot 2 at angle pi/16 with radius 64, slot 3 at 2 pi/16 with radius 96.
  EXPECT_EQ(Actor(2).X, 294);
  EXPECT_EQ(Actor(3).X, static_cast<int32_t>(std::trunc(std::cos(2 * std::numbers::pi / 16) * 96 + 232)));
  EXPECT_EQ(Actor(3).Y, static_cast<int32_t>(std::trunc(std::sin(2 * std::numbers::pi / 16) * 96 + 248)));
}

TEST_F(EnemyRoom, ScriptsRunInLockstepOnOneSharedStep) {
  Script(0, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  Script(1, {0, 0, 0, 0, 0, 3, 0, 0, 0, 0});
  Place(2, 100, 100, 0, 0, 0);
  Place(3, 300, 100, 0, 0, 1);
  Game().ScriptStep = 0;
  Frames(1);
  EXPECT_EQ(Actor(2).X, 104);
  EXPECT_EQ(Actor(3).X, 300);
  Frames(4);
  EXPECT_EQ(Actor(3).X, 300);
  Frames(1);  // step 5
  EXPECT_EQ(Actor(3).X, 304);
  EXPECT_EQ(Actor(2).X, 104);
  Frames(4);
  EXPECT_EQ(Game().ScriptStep, 0);
  Frames(1);  // step 0 again
  EXPECT_EQ(Actor(2).X, 108);
  EXPECT_EQ(Actor(3).X, 304);
  // A new room's enemies keep the step where it is.
  Game().ScriptStep = 7;
  Game().RoomEnemyLists[0][0] = 1;
  SpawnScreenEnemies(0);
  EXPECT_EQ(Game().ScriptStep, 7);
}

TEST_F(EnemyRoom, ChargeAimsOnceAndLeavesAtTheBorder) {
  Script(0, 12);
  Place(2, 560, 100, 0, 0, 0);  // the player is to its left
  Frames(1);
  EXPECT_EQ(Actor(2).DX, -4);
  EXPECT_EQ(EnemyStatsOf(2)->Param, 1);
  Place(3, 570, 100, 4, 0, 0, 0, /*param=*/1);  // already aimed to the right
  Frames(1);
  EXPECT_EQ(Actor(3).State, 0);
  EXPECT_EQ(Actor(3).X, 574);
}

TEST_F(EnemyRoom, FrozenEnemyWaitsItsFramesThenMoves) {
  Script(0, 3);
  Place(2, 100, 100, 0, 0, 0);
  EnemyStatsOf(2)->FreezeTime = 3;
  Frames(3);
  EXPECT_EQ(Actor(2).X, 100);
  EXPECT_EQ(uint16_t{EnemyStatsOf(2)->FreezeTime}, 0);  // a copy: the field is packed
  Frames(1);
  EXPECT_EQ(Actor(2).X, 104);
}

TEST_F(EnemyRoom, RevivingEnemyCountsDownToFrame39) {
  Script(0, 3);
  Place(2, 100, 100, 0, 0, 0, 0, 0, /*baseFrame=*/4);
  Actor(2).State = 9;
  Actor(2).Frame = 41;
  Game().RespawnTimer = 5;
  Frames(5);
  EXPECT_EQ(Actor(2).Frame, 40);
  EXPECT_EQ(Actor(2).State, 9);
  EXPECT_EQ(Actor(2).X, 100);  // no wall step, no move while reviving
  Frames(5);
  EXPECT_EQ(Actor(2).State, 1);
  EXPECT_EQ(Actor(2).Frame, 4);
}

TEST_F(EnemyRoom, DarkStageShowsOnlyEnemiesInTheAura) {
  Script(0, 0);
  Game().DarkStage = 1;
  Game().GameFlags[11] = 1;     // the torch's aura, 96 wide round the player
  Place(2, 480, 280, 0, 0, 0);  // beside the player
  Place(3, 100, 100, 0, 0, 0);  // far off
  Frames(1);
  EXPECT_EQ(Actor(2).Extra, 1);
  EXPECT_EQ(Actor(3).Extra, 0);
}

// Indexes from the files are checked before they meet a table.
TEST_F(EnemyRoom, SpawnTakesOnlyKindsTheFileHolds) {
  TGameState& g = Game();
  const uint8_t list[8] = {1, 0, 3, 2, 200, 0, 0, 99};
  std::copy(list, list + 8, g.RoomEnemyLists[0]);
  Actor(3).State = 1;  // a kind 0 frees a slot that held an enemy
  g.EnemyKinds[1].Bytes[6] = 30;  // kind 2's four cells would reach rectangle 33
  SpawnScreenEnemies(0);
  EXPECT_EQ(Actor(2).State, 1);
  EXPECT_EQ(Actor(2).DX, 4);
  EXPECT_GE(Actor(2).X, 16);
  EXPECT_LT(Actor(2).X, 624);
  EXPECT_GE(Actor(2).Y, 16);
  EXPECT_LT(Actor(2).Y, 432);
  EXPECT_EQ(EnemyStatsOf(2)->Vitality, 10);
  EXPECT_EQ(uint16_t{EnemyStatsOf(2)->FreezeTime}, 0);  // a copy: the field is packed
  EXPECT_EQ(Game().RespawnTimer, 5);
  for (int slot : {3, 4, 5, 6, 7, 8}) EXPECT_EQ(Actor(slot).State, 0) << slot;
  // A pattern past the file's scripts makes no step at all (no move, no facing).
  g.EnemyScriptCount = 1;
  Place(2, 100, 100, 4, 0, 3);
  Actor(2).Frame = 2;
  Frames(1);
  EXPECT_EQ(Actor(2).X, 100);
  EXPECT_EQ(Actor(2).Frame, 2);
}

}  // namespace
}  // namespace enemytest
