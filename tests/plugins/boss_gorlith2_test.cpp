// Boss 3 (Gorlith2): the floating bomb tower, its two bombs and the crawler beneath it.
#include <gtest/gtest.h>

#include <ostream>

#include <vector>

#include "plugins/boss_harness.h"

namespace bosstest {
namespace {

struct MoveCase {
  const char* name;
  uint8_t phase;
  uint16_t tick;
  TActorRec body, seeker, bomb;  // slots 2, 3, 4
  uint16_t tx, ty;
  uint8_t phaseAfter;
  TActorRec bodyAfter, seekerAfter, bombAfter;
  Shots shots;
};

const TActorRec kFree = Rec(0, 5, 6, 7, 9, 8);  // a free slot with old values
// The target far below and well to the right of a body at x 200.
constexpr uint16_t kFarX = 400, kFarY = 400;

const MoveCase kCases[] = {
    {"SlidesWithItsOwnDX", 0, 10, Rec(1, 200, 100, 0, 4, 0), kFree, kFree, kFarX, kFarY, 0,
     Rec(1, 204, 100, 0, 4, 0), kFree, kFree, kNoShots},
    {"NoSlideWhileDXIs0", 1, 15, Rec(1, 200, 100, 0, 0, 0), kFree, kFree, kFarX, kFarY, 1,
     Rec(1, 200, 100, 0, 0, 0), kFree, kFree, kNoShots},
    {"LeftEdgeTurnsRight", 2, 15, Rec(1, 108, 100, 0, -4, 0), kFree, kFree, kFarX, kFarY, 2,
     Rec(1, 104, 100, 0, 4, 0), kFree, kFree, kNoShots},
    {"RightEdgeTurnsLeft", 0, 10, Rec(1, 522, 100, 0, 4, 0), kFree, kFree, kFarX, kFarY, 0,
     Rec(1, 526, 100, 0, -4, 0), kFree, kFree, kNoShots},
    {"NoSlideFromPhase3", 3, 10, Rec(1, 200, 100, 0, 4, 0), kFree, kFree, kFarX, kFarY, 3,
     Rec(1, 200, 100, 0, 4, 0), kFree, kFree, kNoShots},
    {"HopDownAfterUp", 0, 20, Rec(1, 200, 100, 0, 0, -4), kFree, kFree, kFarX, kFarY, 0,
     Rec(1, 200, 104, 0, 0, 4), kFree, kFree, kNoShots},
    {"HopUpFromStill", 1, 55, Rec(1, 200, 100, 0, 0, 0), kFree, kFree, kFarX, kFarY, 1,
     Rec(1, 200, 96, 0, 0, -4), kFree, kFree, kNoShots},
    {"HopUpAfterDown", 2, 65, Rec(1, 200, 100, 0, 0, 4), kFree, kFree, kFarX, kFarY, 2,
     Rec(1, 200, 96, 0, 0, -4), kFree, kFree, kNoShots},
    {"NoHopInPhase4", 4, 20, Rec(1, 200, 100, 0, 0, 4), kFree, kFree, kFarX, kFarY, 4,
     Rec(1, 200, 100, 0, 0, 4), kFree, kFree, kNoShots},
    {"FanAtTick30", 2, 30, Rec(1, 200, 100), kFree, kFree, kFarX, kFarY, 2, Rec(1, 200, 100),
     kFree, kFree, kFan6},
    {"NoFanFromPhase3", 3, 30, Rec(1, 200, 100), kFree, kFree, kFarX, kFarY, 3,
     Rec(1, 200, 100), kFree, kFree, kNoShots},
    // The seeker starts at (body + 24, body + 24), is steered at once (the target lies more
    // than 64 pixels to the right: +2) and flies in the same call.
    {"SeekerFallsInPhase5", 5, 40, Rec(1, 200, 100, 0), kFree, kFree, kFarX, kFarY, 5,
     Rec(1, 200, 100, 1), Rec(1, 226, 127, 4, 2, 3), kFree, kNoShots},
    {"SeekerOnTheTargetRowInPhase8", 8, 40, Rec(1, 200, 100, 0), kFree, kFree, 100, 150, 8,
     Rec(1, 200, 100, 1), Rec(1, 222, 150, 4, -2, 0), kFree, kNoShots},
    {"NoSecondSeeker", 5, 40, Rec(1, 200, 100, 0), Rec(1, 300, 300, 4, 0, 3), kFree, kFarX,
     kFarY, 5, Rec(1, 200, 100, 0), Rec(1, 302, 303, 4, 2, 3), kFree, kNoShots},
    {"NoSeekerInPhase4", 4, 40, Rec(1, 200, 100, 0), kFree, kFree, kFarX, kFarY, 4,
     Rec(1, 200, 100, 0), kFree, kFree, kNoShots},
    {"BombDropsInPhase3", 3, 50, Rec(1, 200, 100, 0), kFree, kFree, kFarX, kFarY, 3,
     Rec(1, 200, 100, 0), kFree, Rec(1, 224, 126, 3, 0, 2), kNoShots},
    {"NoSecondBomb", 3, 50, Rec(1, 200, 100, 0), kFree, Rec(1, 224, 300, 3, 0, 2), kFarX, kFarY,
     3, Rec(1, 200, 100, 0), kFree, Rec(1, 224, 302, 3, 0, 2), kNoShots},
    // Steering by the target's place beside the body: < 8 left, > 64 right, else straight.
    {"SteerLeftAt7", 0, 1, Rec(1, 200, 100), Rec(1, 300, 300, 4, 0, 3), kFree, 207, kFarY, 0,
     Rec(1, 200, 100), Rec(1, 298, 303, 4, -2, 3), kFree, kNoShots},
    {"SteerStraightAt8", 0, 1, Rec(1, 200, 100), Rec(1, 300, 300, 4, 2, 3), kFree, 208, kFarY,
     0, Rec(1, 200, 100), Rec(1, 300, 303, 4, 0, 3), kFree, kNoShots},
    {"SteerStraightAt64", 0, 1, Rec(1, 200, 100), Rec(1, 300, 300, 4, 2, 3), kFree, 264, kFarY,
     0, Rec(1, 200, 100), Rec(1, 300, 303, 4, 0, 3), kFree, kNoShots},
    {"SteerRightAt65", 0, 1, Rec(1, 200, 100), Rec(1, 300, 300, 4, 0, 3), kFree, 265, kFarY, 0,
     Rec(1, 200, 100), Rec(1, 302, 303, 4, 2, 3), kFree, kNoShots},
    {"SteerLeftWhenTargetIsLeft", 0, 1, Rec(1, 200, 100), Rec(1, 300, 300, 4, 0, 3), kFree, 20,
     kFarY, 0, Rec(1, 200, 100), Rec(1, 298, 303, 4, -2, 3), kFree, kNoShots},
    // Steered while its State is not 0, moved only while it is 1.
    {"SteeredButStillInOtherStates", 0, 1, Rec(1, 200, 100), Rec(10, 300, 300, 44, 0, 3), kFree,
     kFarX, kFarY, 0, Rec(1, 200, 100), Rec(10, 300, 300, 44, 2, 3), kFree, kNoShots},
    {"BombLeavesAtTheBottom", 0, 1, Rec(1, 200, 100), kFree, Rec(1, 224, 431, 3, 0, 2), kFarX,
     kFarY, 0, Rec(1, 200, 100), kFree, Rec(0, 224, 433, 3, 0, 2), kNoShots},
    {"BombStillInAt432", 0, 1, Rec(1, 200, 100), kFree, Rec(1, 224, 430, 3, 0, 2), kFarX, kFarY,
     0, Rec(1, 200, 100), kFree, Rec(1, 224, 432, 3, 0, 2), kNoShots},
    {"SeekerLeavesAtTheLeft", 0, 1, Rec(1, 200, 100), Rec(1, 33, 200, 4, 0, 0), kFree, 20,
     kFarY, 0, Rec(1, 200, 100), Rec(0, 31, 200, 4, -2, 0), kFree, kNoShots},
    {"SeekerLeavesAtTheRight", 0, 1, Rec(1, 200, 100), Rec(1, 575, 200, 4, 0, 0), kFree, kFarX,
     kFarY, 0, Rec(1, 200, 100), Rec(0, 577, 200, 4, 2, 0), kFree, kNoShots},
    {"Tick90NextPhase", 2, 90, Rec(1, 200, 100), kFree, kFree, kFarX, 164, 3, Rec(1, 200, 100),
     kFree, kFree, kNoShots},
    {"Tick90TargetLessThan64BelowGoesTo8", 2, 90, Rec(1, 200, 100), kFree, kFree, kFarX, 163, 8,
     Rec(1, 200, 100), kFree, kFree, kNoShots},
    {"Tick90TargetAboveGoesTo8", 0, 90, Rec(1, 200, 100), kFree, kFree, kFarX, 20, 8,
     Rec(1, 200, 100), kFree, kFree, kNoShots},
    {"Phase8StaysWhileTargetIsNear", 8, 90, Rec(1, 200, 100, 1), kFree, kFree, kFarX, 150, 8,
     Rec(1, 200, 100, 1), kFree, kFree, kNoShots},
    {"Phase8LeftWhenTargetIsFar", 8, 90, Rec(1, 200, 100, 1), kFree, kFree, kFarX, kFarY, 0,
     Rec(1, 200, 100, 0), kFree, kFree, kNoShots},
    {"Phase6StartsAgain", 6, 90, Rec(1, 200, 100, 1), kFree, kFree, kFarX, kFarY, 0,
     Rec(1, 200, 100, 0), kFree, kFree, kNoShots},
};

// Failures name the case rather than dump its bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class Gorlith2Move : public BossTest<2, testing::TestWithParam<MoveCase>> {};
using Gorlith2 = BossTest<2>;

TEST_P(Gorlith2Move, OneCall) {
  const MoveCase& c = GetParam();
  Fight f = Fight::Marked();
  f.phase = c.phase;
  f.actors[2] = c.body;
  f.actors[3] = c.seeker;
  f.actors[4] = c.bomb;
  const Shots shots = f.CallAt(lib, c.tick, c.tx, c.ty);
  EXPECT_EQ(f.phase, c.phaseAfter);
  EXPECT_TRUE(SameRec(f.actors[2], c.bodyAfter)) << Show(f.actors[2]);
  EXPECT_TRUE(SameRec(f.actors[3], c.seekerAfter)) << Show(f.actors[3]);
  EXPECT_TRUE(SameRec(f.actors[4], c.bombAfter)) << Show(f.actors[4]);
  EXPECT_EQ(shots, c.shots);
  // The crawler keeps below the body after every call.
  const TActorRec& crawler = f.actors[5];
  EXPECT_EQ(crawler.State, 1);
  EXPECT_EQ(crawler.Frame, 2);
  EXPECT_EQ(crawler.X, f.actors[2].X);
  EXPECT_EQ(crawler.Y, f.actors[2].Y + 136);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gorlith2Move, testing::ValuesIn(kCases), CaseName<MoveCase>);

// Phases over ticks against a player far below: 0 to 6 and round again, the bomb in phase 3,
// the seeker in phase 5; then, with the player close under the tower, phase 8 at every
// tick 90 and a seeker on the player's row.
TEST_F(Gorlith2, PhasesOverTicks) {
  Fight f = Fight::Marked();
  f.actors[2].DX = 4;  // left over from the room's last enemy
  f.actors[0] = Rec(1, 420, 420);
  std::vector<int> phases, bombsIn, seekersIn, fansIn;
  for (int call = 0; call < 100 * 14; ++call) {
    const uint8_t seekerBefore = f.actors[3].State, bombBefore = f.actors[4].State;
    const uint8_t phase = f.phase;
    if (f.Step(lib) == kFan6) fansIn.push_back(phase);
    if (f.tick == 0) phases.push_back(f.phase);  // the hundredth call closes a round
    if (!bombBefore && f.actors[4].State) bombsIn.push_back(phase);
    if (!seekerBefore && f.actors[3].State) seekersIn.push_back(phase);
  }
  EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6, 0}));
  EXPECT_EQ(fansIn, (std::vector<int>{0, 1, 2, 0, 1, 2}));
  EXPECT_EQ(bombsIn, (std::vector<int>{3, 3}));
  EXPECT_EQ(seekersIn, (std::vector<int>{5, 5}));
  EXPECT_GT(f.actors[2].X, 200);  // it slid right with its DX

  // The player walks up to just under the tower.
  f.actors[0] = Rec(1, f.actors[2].X + 30, f.actors[2].Y + 40);
  f.actors[3].State = 0;
  for (int round = 0; round < 4; ++round) {
    for (int call = 0; call < 100; ++call) f.Step(lib);
    EXPECT_EQ(f.phase, 8) << round;
    if (round > 0) {
      // Launched at tick 40 on the player's row; it hangs there while the player stands
      // 30 pixels to the right of the tower (steered straight, DY 0).
      EXPECT_EQ(f.actors[3].State, 1);
      EXPECT_EQ(f.actors[3].Y, f.actors[0].Y);
      EXPECT_EQ(f.actors[3].DX, 0);
      EXPECT_EQ(f.actors[2].Frame, 1);
    }
  }
}

}  // namespace
}  // namespace bosstest
