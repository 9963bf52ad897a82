// Boss 6 (Gorlith5), the mirror twins: the twin, the phase cycle, aimed shots, bombs, the
// swap after a hit.
#include "plugins/boss_harness.h"

namespace bosstest {
namespace {

using Gorlith5 = BossTest<5>;

TEST_F(Gorlith5, FirstCallPlacesTheTwinOnTheBodyAndBothDropIntoTheBox) {
  Fight f;
  EXPECT_EQ(f.Step(lib), kNoShots);
  const TActorRec& twin = f.A(3);
  EXPECT_EQ(twin.State, 1);
  EXPECT_EQ(twin.Frame, 2);
  EXPECT_EQ(twin.DX, -1);
  EXPECT_EQ(twin.DY, 0);
  EXPECT_EQ(f.body().DX, 1);
  // Both started at y 32, above the box: moved to 72.
  EXPECT_EQ(twin.X, 200);
  EXPECT_EQ(twin.Y, 72);
  EXPECT_EQ(f.body().X, 200);
  EXPECT_EQ(f.body().Y, 72);
}

// The cycle 0..5 with the player at (400, 300), down and to the right of the twins.
TEST_F(Gorlith5, CycleSplitsTheTwinsShootsAndDropsBombs) {
  Fight f(400, 300);
  struct Row {
    int call;
    uint8_t phase;
    int32_t bodyX, twinX;
    uint8_t bodyFrame, twinFrame;
  } rows[] = {
      {9, 0, 200, 200, 1, 2},    {10, 1, 200, 200, 1, 2},   {50, 1, 200, 200, 0, 2},
      {109, 1, 200, 200, 0, 2},  {110, 2, 201, 199, 0, 2},  {150, 2, 241, 159, 1, 3},
      {209, 2, 300, 100, 1, 3},  {210, 3, 300, 100, 1, 3},  {410, 5, 300, 100, 1, 3},
      {509, 5, 300, 100, 0, 2},  {510, 0, 300, 100, 0, 2},  {610, 1, 300, 100, 1, 3},
  };
  for (const Row& r : rows) {
    f.RunTo(lib, r.call);
    EXPECT_EQ(f.phase, r.phase) << "call " << r.call;
    EXPECT_EQ(f.body().X, r.bodyX) << "call " << r.call;
    EXPECT_EQ(f.A(3).X, r.twinX) << "call " << r.call;
    EXPECT_EQ(f.body().Frame, r.bodyFrame) << "call " << r.call;
    EXPECT_EQ(f.A(3).Frame, r.twinFrame) << "call " << r.call;
  }
  // Aimed shots at every tick 20, 40, 60, 80 except in phase 5 (calls 410..509).
  std::vector<int> calls;
  for (const auto& r : f.requests) {
    calls.push_back(r.call);
    EXPECT_EQ(r.shots, (Shots{2, 2, 2})) << "call " << r.call;  // down-right
  }
  std::vector<int> expected;
  for (int c = 20; c < 610; c += 20)
    if (c % 100 != 0 && !(c > 410 && c < 510)) expected.push_back(c);
  EXPECT_EQ(calls, expected);
}

TEST_F(Gorlith5, Phase5DropsBombsThatFallAndOverwriteTheirSlots) {
  Fight f(400, 300);
  f.RunTo(lib, 420);
  // Slot 4 at tick 20: 30 right of and 10 below the body, already fallen one step.
  EXPECT_EQ(f.A(4).State, 1);
  EXPECT_EQ(f.A(4).Frame, 4);
  EXPECT_EQ(f.A(4).X, 300 + 30);
  EXPECT_EQ(f.A(4).Y, 72 + 10 + 3);
  f.RunTo(lib, 480);
  for (int s = 4; s <= 7; ++s) EXPECT_EQ(f.A(s).State, 1) << s;
  EXPECT_EQ(f.A(4).Y, 85 + 60 * 3);
  EXPECT_EQ(f.A(7).Y, 85);
  // A bomb still falling is taken over by the next drop into its slot.
  f.A(4).Y = 300;
  f.StepAt(lib, 20, 5);
  EXPECT_EQ(f.A(4).Y, f.body().Y + 13);
  // Below 448 a bomb is gone.
  f.A(5).Y = 446;
  f.StepAt(lib, 21, 5);
  EXPECT_EQ(f.A(5).State, 0);
}

TEST_F(Gorlith5, Phase1MovesEachTwinByItsOwnVerticalStep) {
  Fight f;
  f.Step(lib);
  f.body().Y = 200;
  f.body().DY = 2;
  f.A(3).Y = 200;
  f.StepAt(lib, 11, 1);
  EXPECT_EQ(f.body().Y, 202);
  EXPECT_EQ(f.A(3).Y, 200);  // the twin's step is 0
  // Bounce off the bottom of the box.
  f.body().Y = 392;
  f.StepAt(lib, 11, 1);
  EXPECT_EQ(f.body().Y, 384);
  EXPECT_EQ(f.body().DY, -2);
}

// Aimed shots: straight along an axis on which body and player are within 8 pixels.
TEST_F(Gorlith5, AimedShotsByThePlayersPlace) {
  struct Case {
    int32_t px, py;
    Shots shots;
  } cases[] = {
      {205, 220, {2, 2, 1}},  // 5 right, 20 below: straight down
      {100, 100, {2, 0, 0}},  // up-left
      {208, 192, {2, 1, 1}},  // within 8 on both axes: the shots stand still
      {209, 191, {2, 0, 2}},  // up-right
      {150, 200, {2, 1, 0}},  // left
  };
  for (const Case& c : cases) {
    Fight f(c.px, c.py);
    f.Step(lib);
    f.body().X = 200;
    f.body().Y = 200;
    EXPECT_EQ(f.StepAt(lib, 40, 3), c.shots) << c.px << "," << c.py;
  }
  Fight f(100, 100);
  f.Step(lib);
  EXPECT_EQ(f.StepAt(lib, 40, 5), kNoShots);  // phase 5 drops a bomb instead
  EXPECT_EQ(f.StepAt(lib, 30, 3), kNoShots);
}

TEST_F(Gorlith5, ATwinThatIsGoneIsRebuiltOnTheBody) {
  Fight f;
  f.RunTo(lib, 300);
  f.A(3).State = 0;
  f.body().X = 320;
  f.body().Y = 240;
  f.body().DX = -1;
  f.StepAt(lib, 33, 3);
  EXPECT_EQ(f.A(3).State, 1);
  EXPECT_EQ(f.A(3).X, 320);
  EXPECT_EQ(f.A(3).Y, 240);
  EXPECT_EQ(f.A(3).Frame, 2);
  EXPECT_EQ(f.body().DX, 1);
}

// The weapon deals 1, magic 2; every hit swaps the twins' places and frees nothing.
TEST_F(Gorlith5, HitsSwapTheTwins) {
  struct Case {
    uint8_t hitter;
    int32_t damage;
  } cases[] = {{72, 1}, {9, 2}, {14, 2}};
  for (const Case& c : cases) {
    Fight f;
    f.RunTo(lib, 200);
    const int32_t bx = f.body().X, by = f.body().Y, tx = f.A(3).X, ty = f.A(3).Y;
    ASSERT_NE(bx, tx);
    EXPECT_EQ(f.Hit(lib, c.hitter), c.damage);
    EXPECT_EQ(f.A(c.hitter).State, 1);
    EXPECT_EQ(f.body().X, tx);
    EXPECT_EQ(f.body().Y, ty);
    EXPECT_EQ(f.A(3).X, bx);
    EXPECT_EQ(f.A(3).Y, by);
  }
}

TEST_F(Gorlith5, NoEffectAndTheDeathClearsWithArgument3) {
  EXPECT_EQ(EffectOf(lib), (Answer{ecNone, 2, 0}));
  EXPECT_EQ(DeathOf(lib), (Answer{bdStageClear, 3, 0}));
  Fight f;
  EXPECT_EQ(lib.zako(f.actors.data(), kActorHigh, 0), 0);
}

}  // namespace
}  // namespace bosstest
