// Boss 1 (Gorlith0): the charging beetle.
#include <gtest/gtest.h>

#include <ostream>

#include "plugins/boss_harness.h"

namespace bosstest {
namespace {

struct MoveCase {
  const char* name;
  uint8_t phase;
  uint16_t tick;
  int32_t x, y, dx, dy;
  uint8_t frame;
  uint16_t tx, ty;
  // after the call
  uint8_t phaseAfter;
  int32_t xAfter, yAfter, dxAfter, dyAfter;
  uint8_t frameAfter;
  Shots shots;
};

const MoveCase kCases[] = {
    // Aiming forgets the old steps and takes the first step at once.
    {"FirstCallAimsAndSteps", 0, 1, 200, 32, 7, -3, 1, 400, 300, 10, 201, 33, 1, 1, 1, kNoShots},
    {"LevelTargetAimsRightAndDown", 0, 2, 200, 32, 0, 0, 1, 200, 32, 10, 201, 33, 1, 1, 1,
     kNoShots},
    {"TargetUpLeft", 0, 3, 300, 200, 1, 1, 0, 100, 50, 10, 299, 199, -1, -1, 0, kNoShots},
    {"ChargeSteps", 10, 5, 100, 100, 1, -1, 0, 0, 0, 10, 101, 99, 1, -1, 0, kNoShots},
    {"ChargeOnTheEdgeStillSteps", 10, 5, 49, 336, -1, 0, 0, 0, 0, 10, 48, 336, -1, 0, 0, kNoShots},
    {"ChargeMeetsLeftEdge", 10, 5, 48, 100, -1, 1, 0, 0, 0, 1, 48, 100, -1, 1, 0, kNoShots},
    {"ChargeMeetsBottom", 10, 5, 300, 336, 1, 1, 0, 0, 0, 1, 300, 336, 1, 1, 0, kNoShots},
    {"TurnReversesAndStepsBack", 1, 5, 48, 100, -1, 1, 0, 0, 0, 20, 49, 99, 1, -1, 0, kNoShots},
    {"RetreatMeetsTopThenAims", 20, 5, 300, 24, 1, -1, 0, 0, 0, 0, 300, 24, 1, -1, 0, kNoShots},
    {"RetreatMeetsRightEdge", 20, 5, 496, 200, 1, 1, 0, 0, 0, 0, 496, 200, 1, 1, 0, kNoShots},
    {"OtherPhaseStandsStill", 7, 5, 300, 200, 1, 1, 0, 0, 0, 7, 300, 200, 1, 1, 0, kNoShots},
    {"FanAtTick10", 10, 10, 100, 100, 1, 1, 0, 0, 0, 10, 101, 101, 1, 1, 0, kFan4},
    {"FanAtTick40", 10, 40, 100, 100, 1, 1, 0, 0, 0, 10, 101, 101, 1, 1, 0, kFan4},
    {"JawsOpenAtTick45", 10, 45, 100, 100, 1, 1, 0, 0, 0, 10, 101, 101, 1, 1, 1, kNoShots},
    {"JawsShutAtTick90", 10, 90, 100, 100, 1, 1, 1, 0, 0, 10, 101, 101, 1, 1, 0, kNoShots},
};

// Failures name the case rather than dump its bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class Gorlith0Move : public BossTest<0, testing::TestWithParam<MoveCase>> {};
using Gorlith0 = BossTest<0>;

TEST_P(Gorlith0Move, OneCall) {
  const MoveCase& c = GetParam();
  Fight f = Fight::Marked();
  f.phase = c.phase;
  f.actors[2] = Rec(1, c.x, c.y, c.frame, c.dx, c.dy);
  const Shots shots = f.CallAt(lib, c.tick, c.tx, c.ty);
  EXPECT_EQ(f.phase, c.phaseAfter);
  EXPECT_TRUE(
      SameRec(f.actors[2], Rec(1, c.xAfter, c.yAfter, c.frameAfter, c.dxAfter, c.dyAfter)))
      << Show(f.actors[2]);
  EXPECT_EQ(shots, c.shots);
}

INSTANTIATE_TEST_SUITE_P(Cases, Gorlith0Move, testing::ValuesIn(kCases), CaseName<MoveCase>);

// Over many ticks: four fans at ticks 10 to 40 of every hundred, the jaws open from 45 to 89,
// and the body never leaves its pen.
TEST_F(Gorlith0, OverTicks) {
  Fight f = Fight::Marked();
  f.script = WalkingPlayer;
  int fans = 0;
  for (int call = 0; call < 5000; ++call) {
    const Shots s = f.Step(lib);
    const bool fanTick = f.tick == 10 || f.tick == 20 || f.tick == 30 || f.tick == 40;
    ASSERT_EQ(s, fanTick ? kFan4 : kNoShots) << "tick " << f.tick;
    fans += fanTick;
    // Until tick 45 the body keeps the frame the fight started it with.
    const int frame = (f.tick >= 45 && f.tick <= 89) || call < 44 ? 1 : 0;
    ASSERT_EQ(f.actors[2].Frame, frame) << "call " << call;
    const TActorRec& b = f.actors[2];
    ASSERT_TRUE(b.X >= 48 && b.X <= 496 && b.Y >= 24 && b.Y <= 336) << Show(b);
    ASSERT_TRUE(f.phase == 0 || f.phase == 1 || f.phase == 10 || f.phase == 20);
    ASSERT_EQ(f.actors[3].State, 0);
  }
  EXPECT_EQ(fans, 200);
}

// The phases of one charge as a case table over the calls: aim, charge to the edge, turn,
// retreat to the other edge, aim again.
TEST_F(Gorlith0, ChargeAndRetreat) {
  Fight f = Fight::Marked();
  f.actors[0] = Rec(1, 400, 300);  // down and to the right of the body at (200, 32)
  struct Expect {
    int call;
    uint8_t phase;
    int32_t x, y;
  };
  std::vector<Expect> seen;
  uint8_t last = 0;
  for (int call = 1; call <= 800; ++call) {
    f.Step(lib);
    if (f.phase != last || call == 1) seen.push_back({call, f.phase, f.actors[2].X, f.actors[2].Y});
    last = f.phase;
  }
  // The right edge comes first: the step to x 497 (call 297) is taken back.
  const std::vector<Expect> want = {
      {1, 10, 201, 33},     // aimed down-right and stepped
      {297, 1, 496, 328},   // met the edge
      {298, 20, 495, 327},  // turned up-left and stepped
      {602, 0, 192, 24},    // the step to y 23 taken back
      {603, 10, 193, 25},   // aimed again toward (400, 300) and stepped
  };
  ASSERT_EQ(seen.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(seen[i].call, want[i].call) << i;
    EXPECT_EQ(seen[i].phase, want[i].phase) << i;
    EXPECT_EQ(seen[i].x, want[i].x) << i;
    EXPECT_EQ(seen[i].y, want[i].y) << i;
  }
}

}  // namespace
}  // namespace bosstest
