// Boss 2 (Gorlith1): the siege golem with its missile.
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "plugins/boss_harness.h"

namespace bosstest {
namespace {

// One call of the boss from a given state: the fields up to ty are the input, the rest the
// expected result. The target (tx, ty) steers the body, while playerY decides which way a missile
// flies.
struct MoveCase {
  const char* name;
  uint8_t phase;
  uint16_t tick;
  TActorRec body, missile;
  int32_t playerY;
  uint16_t tx, ty;
  uint8_t phaseAfter;
  TActorRec bodyAfter, missileAfter;
  Shots shots;
};

// State 0 marks the slot as free. A launch overwrites X, Y, Frame and DY but leaves DX, which is
// why launched missiles below still carry 77.
const TActorRec kIdle = Rec(0, 5, 6, 7, 77, 8);  // a free missile slot with old values

// The cases walk through the ticks of one phase. Ticks 10, 30 and 40 set the body's frame, tick 50
// fires the fan in phases 0 to 4, and a lurch moves the body 4 pixels on each axis, up or left
// when level with the target. Tick 80 launches a missile from phase 15 on: a body at (200, 100)
// puts it at (232, 124), and the first step takes it to Y 128. A missile at Y 432 still flies, one
// at 434 is freed. Tick 90 moves to the next phase.
const MoveCase kCases[] = {
    {"Tick10ShowsFrame0FromPhase6", 6, 10, Rec(1, 200, 100, 1), kIdle, 400, 0, 0, 6,
     Rec(1, 200, 100, 0), kIdle, kNoShots},
    {"Tick30ShowsFrame2", 12, 30, Rec(1, 200, 100, 1), kIdle, 400, 0, 0, 12,
     Rec(1, 200, 100, 2), kIdle, kNoShots},
    {"Tick40ShowsFrame3", 19, 40, Rec(1, 200, 100, 1), kIdle, 400, 0, 0, 19,
     Rec(1, 200, 100, 3), kIdle, kNoShots},
    {"Tick10KeepsFrameUpToPhase5", 5, 10, Rec(1, 200, 100, 1), kIdle, 400, 0, 0, 5,
     Rec(1, 200, 100, 1), kIdle, kNoShots},
    {"Tick50FanInPhase0", 0, 50, Rec(1, 200, 100, 1), kIdle, 400, 0, 0, 0,
     Rec(1, 200, 100, 2), kIdle, kFan6},
    {"Tick50FanInPhase4", 4, 50, Rec(1, 200, 100, 0), kIdle, 400, 0, 0, 4,
     Rec(1, 200, 100, 2), kIdle, kFan6},
    {"Tick50Phase5OnlyFrame2", 5, 50, Rec(1, 200, 100, 0), kIdle, 400, 0, 0, 5,
     Rec(1, 200, 100, 2), kIdle, kNoShots},
    {"Tick50LaterPhasesFrame2", 16, 50, Rec(1, 200, 100, 0), kIdle, 400, 0, 0, 16,
     Rec(1, 200, 100, 2), kIdle, kNoShots},
    {"Tick60LurchesTowardTarget", 6, 60, Rec(1, 200, 100, 0), kIdle, 400, 300, 300, 6,
     Rec(1, 204, 104, 0), kIdle, kNoShots},
    {"LurchLevelWithTargetStepsBack", 14, 95, Rec(1, 300, 300, 0), kIdle, 400, 300, 300, 14,
     Rec(1, 296, 296, 0), kIdle, kNoShots},
    {"LurchUpLeft", 10, 88, Rec(1, 300, 300, 0), kIdle, 400, 100, 50, 10,
     Rec(1, 296, 296, 0), kIdle, kNoShots},
    {"NoLurchInPhase5", 5, 70, Rec(1, 200, 100, 0), kIdle, 400, 300, 300, 5,
     Rec(1, 200, 100, 0), kIdle, kNoShots},
    {"NoLurchInPhase15", 15, 75, Rec(1, 200, 100, 0), kIdle, 400, 300, 300, 15,
     Rec(1, 200, 100, 0), kIdle, kNoShots},
    {"NoLurchOffTheTicks", 8, 61, Rec(1, 200, 100, 0), kIdle, 400, 300, 300, 8,
     Rec(1, 200, 100, 0), kIdle, kNoShots},
    // Launched at (body + 32, body + 24) and moved in the same call; DX stays as it was.
    {"MissileDownAtThePlayerBelow", 15, 80, Rec(1, 200, 100, 0), kIdle, 300, 0, 0, 15,
     Rec(1, 200, 100, 0), Rec(1, 232, 128, 4, 77, 4), kNoShots},
    {"MissileUpAtThePlayerAbove", 19, 80, Rec(1, 200, 300, 0), kIdle, 100, 0, 0, 19,
     Rec(1, 200, 300, 0), Rec(1, 232, 320, 5, 77, -4), kNoShots},
    {"MissileDownWhenLevel", 17, 80, Rec(1, 200, 300, 0), kIdle, 300, 0, 0, 17,
     Rec(1, 200, 300, 0), Rec(1, 232, 328, 4, 77, 4), kNoShots},
    // The missile goes for the own player (slot 0), not for the target.
    {"MissileIgnoresTheTarget", 15, 80, Rec(1, 200, 200, 0), kIdle, 400, 0, 0, 15,
     Rec(1, 200, 200, 0), Rec(1, 232, 228, 4, 77, 4), kNoShots},
    {"NoMissileInPhase14", 14, 80, Rec(1, 200, 100, 0), kIdle, 300, 0, 0, 14,
     Rec(1, 200, 100, 0), kIdle, kNoShots},
    {"NoMissileWhileOneFlies", 16, 80, Rec(1, 200, 100, 0), Rec(1, 232, 200, 4, 0, 4), 300, 0,
     0, 16, Rec(1, 200, 100, 0), Rec(1, 232, 204, 4, 0, 4), kNoShots},
    {"MissileLeavesAtTheBottom", 16, 1, Rec(1, 200, 100, 0), Rec(1, 232, 430, 4, 0, 4), 300, 0,
     0, 16, Rec(1, 200, 100, 0), Rec(0, 232, 434, 4, 0, 4), kNoShots},
    {"MissileStillInAt432", 16, 1, Rec(1, 200, 100, 0), Rec(1, 232, 428, 4, 0, 4), 300, 0, 0,
     16, Rec(1, 200, 100, 0), Rec(1, 232, 432, 4, 0, 4), kNoShots},
    {"MissileLeavesAtTheTop", 16, 1, Rec(1, 200, 100, 0), Rec(1, 232, 34, 5, 0, -4), 300, 0, 0,
     16, Rec(1, 200, 100, 0), Rec(0, 232, 30, 5, 0, -4), kNoShots},
    {"OtherMissileStatesDoNotFly", 16, 1, Rec(1, 200, 100, 0), Rec(10, 232, 200, 44, 0, 4), 300,
     0, 0, 16, Rec(1, 200, 100, 0), Rec(10, 232, 200, 44, 0, 4), kNoShots},
    {"Tick90NextPhase", 3, 90, Rec(1, 200, 100, 2), kIdle, 300, 0, 0, 4, Rec(1, 200, 100, 2),
     kIdle, kNoShots},
    {"Tick90Phase19WrapsTo0", 19, 90, Rec(1, 200, 100, 2), kIdle, 300, 0, 0, 0,
     Rec(1, 200, 100, 2), kIdle, kNoShots},
};

// Failures name the case rather than dump its bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class Gorlith1Move : public BossTest<1, testing::TestWithParam<MoveCase>> {};
using Gorlith1 = BossTest<1>;

// Starts from a marked fight and overwrites only the phase, the player's Y, the body in slot 2 and
// the missile in slot 3. Both records are compared whole, so a stray write to a field that should
// stay as it was fails the case.
TEST_P(Gorlith1Move, OneCall) {
  const MoveCase& c = GetParam();
  Fight f = Fight::Marked();
  f.phase = c.phase;
  f.actors[0].Y = c.playerY;
  f.actors[2] = c.body;
  f.actors[3] = c.missile;
  const Shots shots = f.CallAt(lib, c.tick, c.tx, c.ty);
  EXPECT_EQ(f.phase, c.phaseAfter);
  EXPECT_TRUE(SameRec(f.actors[2], c.bodyAfter)) << Show(f.actors[2]);
  EXPECT_TRUE(SameRec(f.actors[3], c.missileAfter)) << Show(f.actors[3]);
  EXPECT_EQ(shots, c.shots);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gorlith1Move, testing::ValuesIn(kCases), CaseName<MoveCase>);

// Twenty phases of a hundred calls each: fans in 0..4, the approach in 6..14, missiles in
// 15..19, then round again.
TEST_F(Gorlith1, PhasesOverTicks) {
  // Two full rounds of twenty phases are played. Each event is logged with its cycle number, and
  // the logs are compared with the schedule afterwards.
  Fight f = Fight::Marked();
  f.actors[0] = Rec(1, 300, 400);
  std::vector<int> fansIn, missilesIn, movesIn;
  for (int call = 0; call < 100 * 40; ++call) {
    // The phase steps at tick 90, so a round runs from tick 91 to tick 90.
    const int cycle = (call + 10) / 100;
    // Read before the step, because the call at tick 90 still acts in the old phase and changes it
    // only for the next one. Call 89 is tick 90 and gives cycle (89 + 10) / 100 = 0; call 90 gives
    // cycle 1.
    const uint8_t phaseBefore = f.phase;
    const int32_t x = f.actors[2].X, y = f.actors[2].Y;
    const uint8_t missileBefore = f.actors[3].State;
    const Shots s = f.Step(lib);
    ASSERT_EQ(phaseBefore, cycle % 20) << "call " << call;
    if (s == kFan6) fansIn.push_back(cycle);
    else ASSERT_EQ(s, kNoShots);
    // A slot going from free to state 1 within one call is a launch. A missile already in flight
    // is not counted again.
    if (missileBefore == 0 && f.actors[3].State == 1) missilesIn.push_back(cycle);
    // A lurch changes both coordinates but is logged once per call.
    if (f.actors[2].X != x || f.actors[2].Y != y) movesIn.push_back(cycle);
  }
  std::vector<int> wantFans, wantMissiles;
  // The last ten calls already belong to cycle 40, but they are ticks 91 to 100 and reach neither
  // the fan at tick 50 nor the launch at tick 80, so forty cycles cover every entry.
  for (int c = 0; c < 40; ++c) {
    if (c % 20 < 5) wantFans.push_back(c);
    if (c % 20 >= 15) wantMissiles.push_back(c);
  }
  EXPECT_EQ(fansIn, wantFans);
  // The player stands 300 pixels below: each missile flies down to the bottom and is gone
  // before the next tick 80.
  EXPECT_EQ(missilesIn, wantMissiles);
  for (int c : movesIn) EXPECT_TRUE(c % 20 >= 6 && c % 20 <= 14) << c;
  // Two rounds, nine approach phases (6 to 14) and six lurches in each make 108 moves.
  EXPECT_EQ(movesIn.size(), 2u * 9u * 6u);
  // The phase has stepped forty times, which is twice round the twenty and back to 0.
  EXPECT_EQ(f.phase, 0);
}

}  // namespace
}  // namespace bosstest
