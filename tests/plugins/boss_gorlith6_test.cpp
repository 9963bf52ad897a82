// Boss 7 (Gorlith6), the dark lord: energy in the body's Extra byte, phases 1..4 until it is
// drained, the awakening, bullets, the thunder orb, the charge.
#include "plugins/boss_harness.h"

namespace bosstest {
namespace {

class Gorlith6 : public BossTest<6> {
 protected:
  // A fight past its first call, the body at (x, y) with energy e.
  Fight At(int32_t px, int32_t py, int32_t x, int32_t y, uint8_t e, uint8_t frame = 3) {
    Fight f(px, py);
    f.Step(lib);
    f.body().X = x;
    f.body().Y = y;
    f.body().Extra = e;
    f.body().Frame = frame;
    return f;
  }
};

TEST_F(Gorlith6, FirstCallSetsTheEnergyUp) {
  Fight f(300, 400, 7, 7);
  EXPECT_EQ(f.Step(lib), kNoShots);
  EXPECT_EQ(f.body().Extra, 25);
  EXPECT_EQ(f.body().Frame, 0);
  EXPECT_EQ(f.body().DX, 3);
  // DY 2, turned round at once: the body starts above the box and is put at 72.
  EXPECT_EQ(f.body().DY, -2);
  EXPECT_EQ(f.body().Y, 72);
  EXPECT_EQ(f.phase, 0);
}

// Phases 1..4 with the player far below: glides in 1 and 3, hops at tick 20, aimed shots at
// ticks 20 and 80.
TEST_F(Gorlith6, FirstCycleMovesAndShoots) {
  Fight f(300, 400);
  struct Row {
    int call;
    uint8_t phase;
    int32_t x, y;
  } rows[] = {
      {9, 0, 200, 72},    {10, 1, 203, 72},   {20, 1, 203, 70},  {30, 1, 206, 70},
      {80, 1, 212, 70},   {110, 2, 212, 70},  {210, 3, 215, 70}, {220, 3, 215, 72},
      {310, 4, 224, 72},  {410, 1, 227, 72},
  };
  for (const Row& r : rows) {
    f.RunTo(lib, r.call);
    EXPECT_EQ(f.phase, r.phase) << "call " << r.call;
    EXPECT_EQ(f.body().X, r.x) << "call " << r.call;
    EXPECT_EQ(f.body().Y, r.y) << "call " << r.call;
  }
  std::vector<int> calls;
  for (const auto& r : f.requests) {
    calls.push_back(r.call);
    EXPECT_EQ(r.shots, (Shots{2, 2, 2})) << "call " << r.call;
  }
  EXPECT_EQ(calls, (std::vector<int>{20, 80, 120, 180, 220, 280, 320, 380}));
  EXPECT_EQ(f.body().Extra, 25);
}

// Drained below 18 it awakens: frames 1, 2, 3 at the next three ticks 50, then phase 6.
TEST_F(Gorlith6, DrainedItAwakens) {
  Fight f(300, 400);
  f.RunTo(lib, 100);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.Hit(lib, 9), 2);
  EXPECT_EQ(f.A(9).State, 0);  // used up
  EXPECT_EQ(f.body().Extra, 17);
  f.RunTo(lib, 101);
  EXPECT_EQ(f.phase, 5);
  struct Row {
    int call;
    uint8_t phase, frame;
  } rows[] = {{149, 5, 0}, {150, 5, 1}, {210, 5, 1}, {250, 5, 2}, {349, 5, 2}, {350, 6, 3},
              {410, 7, 3}, {510, 8, 3}, {610, 6, 3}, {710, 7, 3}};
  for (const Row& r : rows) {
    f.RunTo(lib, r.call);
    EXPECT_EQ(f.phase, r.phase) << "call " << r.call;
    EXPECT_EQ(f.body().Frame, r.frame) << "call " << r.call;
  }
  EXPECT_EQ(f.body().Extra, 19);  // phase 9 gave 2
  for (const auto& r : f.requests) EXPECT_LT(r.call, 101) << "no aimed shots once awake";
}

TEST_F(Gorlith6, AwakeningNeverCountsThePictureBeyondFrame3) {
  struct Case {
    uint8_t frame, frameAfter, phaseAfter;
  } cases[] = {{0, 1, 5}, {2, 3, 6}, {3, 3, 6}};
  for (const Case& c : cases) {
    Fight f = At(300, 400, 200, 200, 15, c.frame);
    f.StepAt(lib, 50, 5);
    EXPECT_EQ(f.body().Frame, c.frameAfter) << int(c.frame);
    EXPECT_EQ(f.phase, c.phaseAfter) << int(c.frame);
  }
}

// The way there: a hit in phase 10 followed by the player leaving at a tick 10 strands the
// boss above phase 10 with less than 50 energy; while the player keeps away the phase byte
// runs round through 255 into phases 1..4, and draining it then awakens a body that is awake
// already. Its picture stays one of its own four.
TEST_F(Gorlith6, PhaseRunningRoundKeepsTheBodyInItsPictures) {
  Fight f = At(300, 400, 200, 200, 48);
  f.phase = 11;
  f.tick = 10;
  bool wrapped = false;
  for (int i = 0; i < 26000; ++i) {
    f.Step(lib);
    wrapped = wrapped || f.phase < 5;
    ASSERT_LE(f.body().Frame, 3) << "call " << i;
  }
  ASSERT_TRUE(wrapped);
  ASSERT_LT(f.phase, 5);
  for (int i = 0; i < 16; ++i) f.Hit(lib, 9);
  f.Step(lib);
  EXPECT_EQ(f.phase, 5);
  for (int i = 0; i < 100 && f.phase == 5; ++i) f.Step(lib);
  EXPECT_EQ(f.phase, 6);
  EXPECT_EQ(f.body().Frame, 3);
}

// Bullets of phase 7 by where the player stands relative to the bullet's start (248, 232).
TEST_F(Gorlith6, BulletsByThePlayersPlace) {
  struct Case {
    int32_t px, py, dx, dy;
    uint8_t frame;
  } cases[] = {
      {300, 232, 3, 0, 10},  {100, 232, -3, 0, 9}, {100, 400, -1, 3, 5}, {300, 400, 1, 3, 6},
      {100, 100, -1, -3, 7}, {300, 100, 1, -3, 8}, {248, 216, 3, 0, 10}, {248, 215, 1, -3, 8},
      {248, 297, 1, 3, 6},
  };
  for (const Case& c : cases) {
    Fight f = At(c.px, c.py, 200, 200, 30);
    f.StepAt(lib, 20, 7);
    const TActorRec& b = f.A(4);
    EXPECT_EQ(b.State, 1);
    EXPECT_EQ(b.DX, c.dx) << c.px << "," << c.py;
    EXPECT_EQ(b.DY, c.dy) << c.px << "," << c.py;
    EXPECT_EQ(b.Frame, c.frame) << c.px << "," << c.py;
    EXPECT_EQ(b.X, 248 + c.dx);  // and it has flown its first step
    EXPECT_EQ(b.Y, 232 + c.dy);
  }
  // Slots 4..7 by tick; a busy slot gets no new bullet.
  Fight f = At(300, 400, 200, 200, 30);
  f.A(6).State = 1;
  f.A(6).X = 100;
  f.A(6).Y = 100;
  f.A(6).DX = 1;
  f.A(6).DY = 0;
  f.StepAt(lib, 60, 7);
  EXPECT_EQ(f.A(6).X, 101);
  f.StepAt(lib, 80, 7);
  EXPECT_EQ(f.A(7).State, 1);
  // Bullets leaving 16..608 x 16..448 are gone.
  f.A(7).X = 607;
  f.A(7).DX = 3;
  f.StepAt(lib, 81, 7);
  EXPECT_EQ(f.A(7).State, 0);
}

TEST_F(Gorlith6, Phase8DropsTheThunderOrbUntilY400) {
  Fight f = At(300, 400, 200, 200, 30);
  f.StepAt(lib, 11, 8);
  const TActorRec& orb = f.A(3);
  EXPECT_EQ(orb.State, 1);
  EXPECT_EQ(orb.Frame, 4);
  EXPECT_EQ(orb.X, 248);
  EXPECT_EQ(orb.Y, 235);
  f.A(3).Y = 396;
  f.StepAt(lib, 12, 8);  // still falling: no new orb, it moves on
  EXPECT_EQ(orb.Y, 399);
  f.StepAt(lib, 13, 8);
  EXPECT_EQ(orb.State, 0);
  EXPECT_EQ(EffectOf(lib), (Answer{ecParalysis, 3, 0}));  // the orb's touch paralyses
}

// Near its level the player makes it charge (phase 10); far away it gives up to phase 6.
TEST_F(Gorlith6, ChargeTowardANearPlayer) {
  Fight f = At(300, 230, 200, 200, 20);
  f.StepAt(lib, 11, 6);
  EXPECT_EQ(f.body().Extra, 50);
  EXPECT_EQ(f.phase, 10);
  f.StepAt(lib, 21, 10);
  EXPECT_EQ(f.body().X, 201);
  EXPECT_EQ(f.body().Y, 201);
  EXPECT_EQ(f.body().DX, 1);
  EXPECT_EQ(f.body().DY, 1);
  EXPECT_EQ(f.phase, 10);
  f.A(0).X = 100;
  f.A(0).Y = 180;
  f.StepAt(lib, 22, 10);
  EXPECT_EQ(f.body().X, 200);
  EXPECT_EQ(f.body().Y, 200);
  f.StepAt(lib, 30, 10);  // tick 30 ends the charge
  EXPECT_EQ(f.body().X, 200);
  f.A(0).Y = 400;  // the player leaves its level
  f.StepAt(lib, 31, 10);
  EXPECT_EQ(f.phase, 6);
  EXPECT_EQ(f.body().Extra, 10);
}

// Energy is a byte: 1 less 2 is 255, which sends an awake boss to phase 10; drained to
// exactly 0 it is set up afresh whatever its phase.
TEST_F(Gorlith6, EnergyWrapsAndZeroStartsAfresh) {
  Fight f = At(300, 400, 200, 200, 1);
  EXPECT_EQ(f.Hit(lib, 12), 2);
  EXPECT_EQ(f.body().Extra, 255);
  f.StepAt(lib, 11, 7);
  EXPECT_EQ(f.phase, 10);

  Fight g = At(300, 400, 200, 200, 2);
  g.body().DX = -1;
  g.body().DY = -1;
  EXPECT_EQ(g.Hit(lib, 72), 1);
  EXPECT_EQ(g.A(72).State, 0);
  EXPECT_EQ(g.Hit(lib, 72), 1);
  EXPECT_EQ(g.body().Extra, 0);
  g.StepAt(lib, 11, 7);
  EXPECT_EQ(g.body().Extra, 25);
  EXPECT_EQ(g.body().Frame, 0);
  EXPECT_EQ(g.body().DX, 3);
  EXPECT_EQ(g.body().DY, 2);
  EXPECT_EQ(g.phase, 7);
}

TEST_F(Gorlith6, HopsAtTick20OfItsMovingPhases) {
  for (uint8_t p : {1, 3, 6}) {
    Fight f = At(300, 400, 200, 200, 30);
    f.body().DY = 2;
    f.StepAt(lib, 20, p);
    EXPECT_EQ(f.body().Y, 202) << int(p);
    EXPECT_EQ(f.body().DY, -2) << int(p);
    f.StepAt(lib, 30, p);
    EXPECT_EQ(f.body().X, 203) << int(p);
  }
}

TEST_F(Gorlith6, DeathStartsTheEnding) {
  EXPECT_EQ(DeathOf(lib), (Answer{bdEnding, 16, 0}));
  Fight f;
  EXPECT_EQ(lib.zako(f.actors.data(), kActorHigh, 0), 0);
}

}  // namespace
}  // namespace bosstest
