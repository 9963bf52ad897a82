// Boss 5 (Gorlith4), the gargoyle of stage 3: glide, stone, swoop, rest, climb; stone takes
// no harm.
#include "plugins/boss_harness.h"

namespace bosstest {
namespace {

using Gorlith4 = BossTest<4>;

TEST_F(Gorlith4, FirstCallSetsTheBodyUpWhateverTheSlotHeld) {
  Fight f(300, 300, -7, 9);
  EXPECT_EQ(f.Step(lib), kNoShots);
  EXPECT_EQ(f.phase, 1);
  EXPECT_EQ(f.body().Frame, 0);
  EXPECT_EQ(f.body().DX, 1);
  EXPECT_EQ(f.body().DY, 0);
  EXPECT_EQ(f.body().X, 201);
  EXPECT_EQ(f.body().Y, 32);
}

// One cycle of sixteen phases with the player standing at (300, 300).
TEST_F(Gorlith4, CycleOfPhases) {
  Fight f(300, 300);
  struct Row {
    int call;
    uint8_t phase, frame;
  } rows[] = {
      {9, 1, 0},     {10, 2, 0},    {25, 2, 1},    {50, 2, 0},    {480, 6, 1},
      {510, 7, 3},   {809, 9, 3},   {810, 10, 2},  {1009, 11, 2}, {1010, 12, 1},
      {1209, 13, 1}, {1210, 14, 0}, {1480, 16, 1}, {1510, 1, 0},  {1630, 2, 1},
  };
  for (const Row& r : rows) {
    f.RunTo(lib, r.call);
    EXPECT_EQ(f.phase, r.phase) << "call " << r.call;
    EXPECT_EQ(f.body().Frame, r.frame) << "call " << r.call;
  }
  // Aimed shots at ticks 30 and 70 while it glides, at tick 50 while it climbs; the fan at
  // tick 50 of the first stone phase.
  std::vector<int> calls;
  for (const auto& r : f.requests) {
    calls.push_back(r.call);
    if (r.call == 550) EXPECT_EQ(r.shots, kFan6);
    else EXPECT_EQ(r.shots.count, 2) << "call " << r.call;
  }
  std::vector<int> expected = {30, 70};
  for (int c = 130; c < 510; c += 100) expected.insert(expected.end(), {c, c + 40});
  expected.insert(expected.end(), {550, 1250, 1350, 1450, 1530, 1570, 1630});
  EXPECT_EQ(calls, expected);
}

TEST_F(Gorlith4, GlidesAlongTheTopAndBouncesOffTheSides) {
  Fight f(300, 300);
  f.RunTo(lib, 280);
  EXPECT_EQ(f.body().X, 480);
  EXPECT_EQ(f.body().DX, 1);
  f.RunTo(lib, 281);
  EXPECT_EQ(f.body().X, 480);
  EXPECT_EQ(f.body().DX, -1);
  f.RunTo(lib, 300);
  EXPECT_EQ(f.body().X, 461);
  // The bob: down until tick 49, up again until tick 0; always inside the box.
  EXPECT_GE(f.body().Y, 32);
  EXPECT_LE(f.body().Y, 48);
}

TEST_F(Gorlith4, StoneBurstsShardsThatArcAway) {
  Fight f(300, 300);
  f.RunTo(lib, 650);
  const TActorRec &left = f.A(3), &right = f.A(4);
  ASSERT_EQ(left.State, 1);
  ASSERT_EQ(right.State, 1);
  EXPECT_EQ(left.Frame, 4);
  EXPECT_EQ(left.DX, -2);
  EXPECT_EQ(right.DX, 2);
  EXPECT_EQ(left.X, f.body().X + 36 - 2);
  const int32_t y0 = left.Y;
  f.RunTo(lib, 660);
  EXPECT_LT(left.Y, y0);  // flying up first
  f.RunTo(lib, 720);
  EXPECT_GT(left.Y, y0);  // then falling
  f.RunTo(lib, 900);
  EXPECT_EQ(left.State, 0);  // out of the room
  EXPECT_EQ(right.State, 0);
}

// The swoop aims at the player at its first call and stops at the edge of the box.
TEST_F(Gorlith4, SwoopDivesTowardThePlayerAndStopsAtTheBox) {
  struct Case {
    int32_t px, py, dx;
  } cases[] = {{100, 300, -2}, {500, 300, 2}, {250, 300, -2}};
  for (const Case& c : cases) {
    Fight f(c.px, c.py);
    f.RunTo(lib, 809);
    const int32_t x0 = f.body().X, y0 = f.body().Y;
    f.RunTo(lib, 810);
    EXPECT_EQ(f.body().DX, c.dx) << c.px;
    EXPECT_EQ(f.body().DY, 2) << c.px;
    EXPECT_EQ(f.body().X, x0 + c.dx) << c.px;
    EXPECT_EQ(f.body().Y, y0 + 2) << c.px;
    f.RunTo(lib, 1009);
    EXPECT_EQ(f.body().DX, 0) << c.px;  // stopped at an edge of 48..480 x 32..352
    const int32_t x = f.body().X, y = f.body().Y;
    EXPECT_TRUE(x <= 49 || x >= 479 || y >= 351) << x << "," << y;
    f.RunTo(lib, 1209);  // grounded: it rests there
    EXPECT_EQ(f.body().X, x);
    EXPECT_EQ(f.body().Y, y);
    f.RunTo(lib, 1509);  // and climbs back to y 48
    EXPECT_EQ(f.body().Y, std::max(48, y - 300));
  }
}

// Stone takes no harm; otherwise the weapon deals 1 and magic 2. Nothing is used up.
TEST_F(Gorlith4, DamageByFormAndHitter) {
  struct Case {
    uint8_t frame, hitter;
    int32_t damage;
  } cases[] = {{0, 72, 1}, {1, 9, 2}, {2, 14, 2}, {3, 72, 0}, {3, 9, 0}};
  for (const Case& c : cases) {
    Fight f;
    f.body().Frame = c.frame;
    EXPECT_EQ(f.Hit(lib, c.hitter), c.damage) << int(c.frame) << "/" << int(c.hitter);
    EXPECT_EQ(f.A(c.hitter).State, 1);
  }
}

TEST_F(Gorlith4, ClawsCurseAndTheDeathClearsStage3) {
  EXPECT_EQ(EffectOf(lib), (Answer{ecCurse, 2, 0}));
  EXPECT_EQ(DeathOf(lib), (Answer{bdStageClear, 3, 0}));
  Fight f;
  EXPECT_EQ(lib.zako(f.actors.data(), kActorHigh, 0), 0);
}

}  // namespace
}  // namespace bosstest
