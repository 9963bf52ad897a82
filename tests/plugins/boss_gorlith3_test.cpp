// Boss 4 (Gorlith3), the scorpion: patrol, rear, fan and charge; hits use up the hitter.
#include "plugins/boss_harness.h"

namespace bosstest {
namespace {

using Gorlith3 = BossTest<3>;

// The first call moves the body by the step the slot held and then patrols downward.
TEST_F(Gorlith3, FirstCallTakesTheSlotsStepAndTurnsDown) {
  struct Case {
    int32_t staleDY, y, dy;
  } cases[] = {{0, 32, 1}, {-5, 27, 1}, {3, 35, 1}};
  for (const Case& c : cases) {
    Fight f(300, 400, 0, c.staleDY);
    EXPECT_EQ(f.Step(lib), kNoShots);
    EXPECT_EQ(f.body().Y, c.y) << c.staleDY;
    EXPECT_EQ(f.body().DY, c.dy) << c.staleDY;
    EXPECT_EQ(f.phase, 0);
  }
}

// A whole round with the player standing at (100, 100): walk down until level (body y 69),
// wait, rear (the walking frame 5 faces left, so frame 3), fan, charge left to the wall.
TEST_F(Gorlith3, RoundWithThePlayerStandingStill) {
  Fight f(100, 100);
  struct Row {
    int call;
    uint8_t phase;
    int32_t x, y;
    uint8_t frame;
  } rows[] = {
      {1, 0, 200, 32, 1},    {9, 0, 200, 40, 5},    {37, 0, 200, 68, 5},  {38, 1, 200, 69, 5},
      {109, 1, 200, 69, 5},  {110, 2, 200, 69, 3},  {409, 4, 200, 69, 3}, {410, 6, 200, 69, 1},
      {411, 6, 196, 69, 1},  {452, 6, 32, 69, 1},   {453, 0, 36, 69, 0},  {454, 1, 36, 70, 0},
  };
  for (const Row& r : rows) {
    f.RunTo(lib, r.call);
    EXPECT_EQ(f.phase, r.phase) << "call " << r.call;
    EXPECT_EQ(f.body().X, r.x) << "call " << r.call;
    EXPECT_EQ(f.body().Y, r.y) << "call " << r.call;
    EXPECT_EQ(f.body().Frame, r.frame) << "call " << r.call;
  }
  ASSERT_EQ(f.requests.size(), 1u);
  EXPECT_EQ(f.requests[0].call, 410);
  EXPECT_EQ(f.requests[0].shots, kFan6);
}

// One call from a chosen phase, frame and tick.
TEST_F(Gorlith3, StepsByPhaseAndTick) {
  struct Case {
    const char* what;
    uint8_t phase, frame;
    uint16_t tick;
    int32_t x, dx;
    uint8_t phaseAfter, frameAfter;
    int32_t xAfter, dxAfter;
    Shots shots;
  } cases[] = {
      {"tick 10 steps a waiting phase", 1, 0, 10, 200, 0, 2, 2, 200, 0, kNoShots},
      {"rear facing right", 2, 4, 11, 200, 0, 2, 2, 200, 0, kNoShots},
      {"rear facing left", 2, 5, 11, 200, 0, 2, 3, 200, 0, kNoShots},
      {"tick 10 of phase 4 shoots", 4, 2, 10, 200, 0, 6, 0, 200, 4, kFan6},
      {"charge left", 5, 3, 11, 200, 0, 6, 1, 200, -4, kFan6},
      {"charging", 6, 0, 11, 200, 4, 6, 0, 204, 4, kNoShots},
      {"right wall", 6, 0, 11, 452, 4, 0, 1, 448, 4, kNoShots},
      {"left wall", 7, 1, 11, 34, -4, 0, 0, 38, -4, kNoShots},
      {"tick 10 while charging", 6, 0, 10, 200, 4, 7, 0, 204, 4, kNoShots},
      {"walking step 0 to 4", 0, 0, 9, 200, 0, 0, 4, 200, 0, kNoShots},
      {"walking step 4 to 0", 0, 4, 9, 200, 0, 0, 0, 200, 0, kNoShots},
      {"walking step 1 to 5", 0, 1, 9, 200, 0, 0, 5, 200, 0, kNoShots},
      {"walking step 5 to 1", 0, 5, 9, 200, 0, 0, 1, 200, 0, kNoShots},
      {"no step while waiting", 3, 0, 9, 200, 0, 3, 0, 200, 0, kNoShots},
  };
  for (const Case& c : cases) {
    Fight f(300, 20);  // the player far above: the patrol does not stop
    f.body().Y = 200;
    f.body().DY = 1;
    f.body().Frame = c.frame;
    f.body().X = c.x;
    f.body().DX = c.dx;
    EXPECT_EQ(f.StepAt(lib, c.tick, c.phase), c.shots) << c.what;
    EXPECT_EQ(f.phase, c.phaseAfter) << c.what;
    EXPECT_EQ(f.body().Frame, c.frameAfter) << c.what;
    EXPECT_EQ(f.body().X, c.xAfter) << c.what;
    EXPECT_EQ(f.body().DX, c.dxAfter) << c.what;
  }
}

TEST_F(Gorlith3, PatrolTurnsAtItsEnds) {
  Fight f(300, 20);
  f.body().Y = 408;
  f.body().DY = 1;
  f.StepAt(lib, 11, 0);
  EXPECT_EQ(f.body().Y, 409);
  EXPECT_EQ(f.body().DY, -1);
  f.body().Y = 64;
  f.StepAt(lib, 11, 0);
  EXPECT_EQ(f.body().Y, 63);
  EXPECT_EQ(f.body().DY, 1);
}

// Every hit deals 1 and uses up what hit, the weapon or a magic projectile.
TEST_F(Gorlith3, HitsUseUpTheHitter) {
  for (uint8_t hitter : {72, 9, 14}) {
    Fight f;
    EXPECT_EQ(f.Hit(lib, hitter), 1) << int(hitter);
    EXPECT_EQ(f.A(hitter).State, 0) << int(hitter);
  }
  Fight f;
  EXPECT_EQ(lib.zako(f.actors.data(), kActorHigh, 0), 0);
}

TEST_F(Gorlith3, StingParalysesAndDeathClearsStage2) {
  EXPECT_EQ(EffectOf(lib), (Answer{ecParalysis, 2, 0}));
  EXPECT_EQ(DeathOf(lib), (Answer{bdStageClear, 2, 0}));
}

}  // namespace
}  // namespace bosstest
