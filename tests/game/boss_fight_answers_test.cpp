// What each delivered boss answers, asked through the host: the damage of a weapon or magic
// hit on the body (and whether the hitter is taken), and which actor's touch gives which
// status.
#include "boss_fight_support.h"

namespace bossfight_test {
namespace {

struct HitCase {
  const char* name;
  uint8_t boss, hitter;
  uint8_t bodyFrame;  // set before the hit (boss 5 in stone is frame 3)
  int lifeDrop;
  bool hitterKept;  // a magic projectile the library leaves flying
};

class BossHitAnswers : public BossFightFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BossHitAnswers, DamageAndTheHitter) {
  const HitCase& c = GetParam();
  StartBoss(c.boss);
  ASSERT_EQ(Game().BossActive, 1);
  Game().BossLife = 100;
  Body().X = 300;
  Body().Y = 200;
  Body().Frame = c.bodyFrame;
  A(c.hitter) = TActorRec{1, 300, 200, 0, 0, 0, 0};
  A(actWeapon).State = 1;
  CheckPlayerHitsBoss(2, c.hitter);
  EXPECT_EQ(100 - Game().BossLife, c.lifeDrop);
  EXPECT_EQ(A(actWeapon).State, 0);  // the weapon ends whatever hit
  EXPECT_EQ(A(34).State, 1);         // and the spark shows, even for no damage
  if (c.hitter != actWeapon) {
    EXPECT_EQ(A(c.hitter).State != 0, c.hitterKept);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossHitAnswers,
    ::testing::Values(HitCase{"Boss1Weapon", 1, 72, 0, 1, false}, HitCase{"Boss1Magic", 1, 9, 0, 1, true},
                      HitCase{"Boss2Weapon", 2, 72, 0, 1, false}, HitCase{"Boss2MagicDoesNothing", 2, 10, 0, 0, true},
                      HitCase{"Boss3Magic", 3, 11, 0, 1, true}, HitCase{"Boss4TakesTheMagic", 4, 12, 0, 1, false},
                      HitCase{"Boss5Weapon", 5, 72, 0, 1, false}, HitCase{"Boss5Magic", 5, 9, 0, 2, true},
                      HitCase{"Boss5InStone", 5, 72, 3, 0, false}, HitCase{"Boss6Magic", 6, 13, 0, 2, true},
                      HitCase{"Boss7Weapon", 7, 72, 0, 1, false}, HitCase{"Boss7TakesTheMagic", 7, 14, 0, 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossFightFixture, Boss6sTwinsChangePlacesWhenTheBodyIsHit) {
  StartBoss(6);
  Body().X = 300;
  Body().Y = 200;
  A(3) = TActorRec{1, 100, 120, 2, -1, 0, 0};
  WeaponOn(2);
  CheckPlayerHitsBoss(2, actWeapon);
  EXPECT_EQ(Body().X, 100);
  EXPECT_EQ(Body().Y, 120);
  EXPECT_EQ(A(3).X, 300);
  EXPECT_EQ(A(3).Y, 200);
  const uint8_t life = Game().BossLife;
  WeaponOn(3);  // the twin takes nothing
  CheckPlayerHitsBoss(3, actWeapon);
  EXPECT_EQ(Game().BossLife, life);
  EXPECT_EQ(A(35).State, 1);
}

struct TouchEffectCase {
  const char* name;
  uint8_t boss, slot;
  uint8_t condition;
};

class BossTouchEffects : public BossFightFixture, public ::testing::WithParamInterface<TouchEffectCase> {};

TEST_P(BossTouchEffects, OnlyTheNamedActorGivesTheStatus) {
  const TouchEffectCase& c = GetParam();
  StartBoss(c.boss);
  A(c.slot).State = 1;
  A(c.slot).X = 300;
  A(c.slot).Y = 240;
  Me().X = 300;
  Me().Y = 240;
  CheckBossHitsPlayer(c.slot);
  EXPECT_EQ(Game().PlayerData.Life, 23);
  EXPECT_EQ(Game().PlayerData.Condition, c.condition);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossTouchEffects,
    ::testing::Values(TouchEffectCase{"Boss1None", 1, 2, 0}, TouchEffectCase{"Boss2BodyNone", 2, 2, 0},
                      TouchEffectCase{"Boss2MissileParalyses", 2, 3, 4}, TouchEffectCase{"Boss3MissileParalyses", 3, 4, 4},
                      TouchEffectCase{"Boss4BodyParalyses", 4, 2, 4}, TouchEffectCase{"Boss5ClawsCurse", 5, 2, 2},
                      TouchEffectCase{"Boss6None", 6, 2, 0}, TouchEffectCase{"Boss7FallingObjectParalyses", 7, 3, 4},
                      TouchEffectCase{"Boss7BulletOnlyHurts", 7, 4, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bossfight_test

namespace bossfight_test {
namespace {

// The phase each library has reached after some frames of the host (seven moves a frame),
// with the player far below and to the right of the body.
struct PhaseCase {
  const char* name;
  uint8_t boss;
  int frames;
  uint8_t phase;
};

class BossPhases : public BossFightFixture, public ::testing::WithParamInterface<PhaseCase> {};

TEST_P(BossPhases, OverTheHostsTicks) {
  const PhaseCase& c = GetParam();
  StartBoss(c.boss);
  for (int f = 0; f < c.frames; ++f) BossFrame();
  EXPECT_EQ(Game().BossTick, (7 * c.frames) % 100);
  EXPECT_EQ(Game().BossPhase, c.phase);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossPhases,
    ::testing::Values(PhaseCase{"Boss1AimsAtOnce", 1, 1, 10},
                      PhaseCase{"Boss2BeforeTick90", 2, 12, 0}, PhaseCase{"Boss2AtTick90", 2, 13, 1},
                      PhaseCase{"Boss3AtTick90", 3, 13, 1},
                      PhaseCase{"Boss6AtTick10", 6, 2, 1}, PhaseCase{"Boss7AtTick10", 7, 2, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bossfight_test
