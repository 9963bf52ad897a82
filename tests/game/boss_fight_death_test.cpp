// A boss's death with the real libraries: one death however many hits land in its frame,
// no move after it, the outcomes of the delivered bosses, the explosion and the end of the
// fight, the bonus boss, and a whole fight won against boss 1.
#include <algorithm>

#include "boss_fight_support.h"
#include "game/text_chat.h"

namespace bossfight_test {
namespace {

class BossDeath : public BossFightFixture {};

TEST_F(BossDeath, ASecondHitInTheFrameOfTheDeathDoesNotDieAgain) {
  StartBoss(1);  // Gorlith0: 1 a hit
  Game().BossLife = 1;
  WeaponOn(2);
  BossFrame();
  ASSERT_EQ(Game().BossDying, 1);
  // A magic projectile on the body in the same frame, as the spells' test would send it.
  A(9) = TActorRec{1, Body().X, Body().Y, 0, 0, 0, 0};
  CheckPlayerHitsBoss(2, 9);
  EXPECT_EQ(Game().Progress(), 1);
  EXPECT_EQ(A(127).State, 7);
  EXPECT_EQ(A(9).State, 1);  // not taken by a boss that is gone
}

TEST_F(BossDeath, NothingMovesAfterTheDeathInItsFrame) {
  StartBoss(3);  // Gorlith2 puts its companion A[5] back on the body at every move
  BossFrame();
  ASSERT_EQ(A(5).State, 1);
  Game().BossLife = 1;
  WeaponOn(2);
  BossFrame();
  ASSERT_EQ(Game().BossDying, 1);
  EXPECT_EQ(Game().BossTick, 0);
  for (int s = 2; s <= 8; ++s) {
    EXPECT_EQ(A(s).State, kBossExploding) << s;
    EXPECT_EQ(A(s).Frame, 44) << s;
  }
  // The explosion then runs its frames 44 down to 40 and never reads past them.
  for (int f = 0; f < 200 && Game().BossActive; ++f) {
    BossFrame();
    for (int s = 3; s <= 8; ++s) {
      if (A(s).State == kBossExploding) {
        ASSERT_TRUE(A(s).Frame >= 40 && A(s).Frame <= 44) << s;
      }
    }
  }
}

TEST_F(BossDeath, ABossDiesOnceHoweverItsDeathIsReported) {
  StartBoss(1);
  Game().BossLife = 0;  // set by a peer's message 12 before the blow
  DamageBoss(5);
  EXPECT_EQ(Game().BossDying, 1);
  DamageBoss(255);
  BossDefeated(0);  // a peer's report of the same death
  BossDefeated(1);
  EXPECT_EQ(Game().Progress(), 1);
}

// ---- What the delivered bosses' deaths yield ----

struct OutcomeCase {
  const char* name;
  uint8_t boss, area;
  uint8_t progressAfter;
  uint16_t stageBitsAfter;
  bool chatLine, drop, ending;
  uint8_t dropFrame;
};

class BossOutcome : public BossFightFixture, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(BossOutcome, OfTheRealLibrary) {
  const OutcomeCase& c = GetParam();
  Game().Area = c.area;
  Game().Progress() = 1;
  // Slot 127 as an earlier drop left it (mask and herb cost of another item).
  A(127) = TActorRec{0, 10, 10, 9, 77, 66, 55};
  StartBoss(c.boss);
  ASSERT_EQ(Game().BossActive, 1);
  DamageBoss(255);

  EXPECT_EQ(Game().Progress(), c.progressAfter);
  EXPECT_EQ(Game().PlayerData.StageBits, c.stageBitsAfter);
  EXPECT_EQ(Game().ChatLines[0].Text == "Stage Clear...Back to HomeTown", c.chatLine);
  EXPECT_EQ(Game().EndingPending, c.ending ? 255 : 0);
  if (c.drop) {
    EXPECT_EQ(A(127).State, 7);
    EXPECT_EQ(A(127).X, 340);
    EXPECT_EQ(A(127).Y, 200);
    EXPECT_EQ(A(127).Frame, c.dropFrame);
    EXPECT_EQ(A(127).DX, 2);
    EXPECT_EQ(A(127).DY, 0);
    EXPECT_EQ(A(127).Extra, 0);
    EXPECT_EQ(Body().X, 340);
    EXPECT_EQ(Body().Y, 200);
  } else {
    EXPECT_EQ(A(127).State, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossOutcome,
    ::testing::Values(
        //                 boss area progress bits  chat  drop   ending frame
        OutcomeCase{"Boss1DropsHerbs", 1, 1, 2, 0, false, true, false, 3},
        OutcomeCase{"Boss3DropsItem3", 3, 1, 2, 0, false, true, false, 6},
        OutcomeCase{"Boss2ClearsStage1", 2, 1, 255, 1 << 2, true, false, false, 0},
        OutcomeCase{"Boss4ClearsStage2", 4, 2, 255, 1 << 3, true, false, false, 0},
        OutcomeCase{"Boss5ClearsStage3", 5, 3, 255, 1 << 4, true, false, false, 0},
        OutcomeCase{"BonusBossClearsNoStage", 6, 0, 2, 0, true, false, false, 0},
        OutcomeCase{"Boss7BringsTheEnding", 7, 1, 2, 0, false, false, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossFightFixture, StageClearsInNetworkPlayCountAndTheHostPicksTheNextStage) {
  Game().StandAlone = 0;
  Game().StageList[0] = 2;
  Game().StageList[1] = 3;
  Game().PlayerData.StageBits = 1;
  ApplyBossDeadResult(bdStageClear, 1);
  EXPECT_EQ(Game().PlayerData.StageBits, 2);
  EXPECT_EQ(Game().PlayerData.NextStage, 3);
  Game().PlayerData.StageBits = 3;  // past the list: the next stage stays
  ApplyBossDeadResult(bdStageClear, 1);
  EXPECT_EQ(Game().PlayerData.NextStage, 3);
}

// ---- The explosion and the end of the fight ----

TEST_F(BossDeath, TheExplosionEndsTheFightAndPaysTheProgressInExperience) {
  StartBoss(kScriptedBoss);
  Game().Progress() = 2;
  Game().PlayerData.ExpGauge = 40;
  for (int s = 9; s <= 83; ++s) A(s).State = 1;
  A(130).State = 7;  // a room object, not the fight's
  DamageBoss(255);
  const int frames = RunUntilOver();
  ASSERT_GT(frames, 60);  // 300 restarts of six sparks every five frames, and one more frame
  EXPECT_LT(frames, 300);
  EXPECT_EQ(Game().BossModule, nullptr);
  EXPECT_EQ(Game().BossDying, 0);
  EXPECT_EQ(Game().BossTick, 0);
  EXPECT_EQ(Game().PlayerData.ExpGauge, 70);  // 40 + 10 x Progress 3
  for (int s = 2; s <= 83; ++s) EXPECT_EQ(A(s).State, 0) << s;
  EXPECT_EQ(A(130).State, 7);
  EXPECT_NE(Game().GameMode, gmEnding);
}

TEST_F(BossDeath, TheExperienceBonusStopsAtEighty) {
  StartBoss(2);  // clears stage 1: Progress 255
  Game().PlayerData.ExpGauge = 5;
  DamageBoss(255);
  ASSERT_EQ(RunUntilOver() > 0, true);
  EXPECT_EQ(Game().PlayerData.ExpGauge, 80);
}

TEST_F(BossDeath, ABodyBroughtBackByThePeerFightsAgain) {
  StartBoss(kScriptedBoss);
  DamageBoss(255);
  Body().State = kBossReturning;
  for (int f = 0; f < 400 && Body().State != 1; ++f) BossFrame();
  EXPECT_EQ(Body().State, 1);
  EXPECT_EQ(Body().Frame, 0);
  EXPECT_EQ(Game().BossTick, 0);
  EXPECT_EQ(Game().BossDying, 0);  // back to the fight, not an explosion without end
  for (int s = 3; s <= 9; ++s) EXPECT_EQ(A(s).State, 0) << s;
  BossFrame();
  EXPECT_EQ(Game().BossTick, 7);
}

TEST_F(BossFightFixture, EndBossInTheMiddleOfAFightLetsTheLibraryGo) {
  StartBoss(kScriptedBoss);
  BossFrame();
  EndBoss();
  EXPECT_EQ(Game().BossActive, 0);
  EXPECT_EQ(Game().BossModule, nullptr);
  EXPECT_EQ(Body().State, 0);
  const int32_t calls = Log().X;
  BossStep();  // nothing is called without a library
  EXPECT_EQ(Log().X, calls);
}

// ---- The bonus boss ----

TEST_F(BossFightFixture, TheBonusBossComesForAPlayerHoldingItem32) {
  Game().Area = 0;
  Game().PlayerData.Items[1].Id = 32;
  CheckBonusBoss();
  EXPECT_EQ(Game().BossActive, 1);
  EXPECT_EQ(form_.music, std::vector<std::string>{"bgm3"});
  EXPECT_EQ(form_.sounds.back(), (RecordingForm::Sound{8, -1}));
}

TEST_F(BossFightFixture, TheBonusBossStaysAwayWithoutItem32InTheUsableEntries) {
  Game().Area = 0;
  Game().PlayerData.Capacity = 0;  // one usable entry
  Game().PlayerData.Items[1].Id = 32;
  CheckBonusBoss();
  EXPECT_EQ(Game().BossActive, 0);
  EXPECT_TRUE(form_.music.empty());
}

// ---- A whole fight ----

TEST_F(BossFightFixture, AFightWonAgainstBoss1RaisesProgressByExactlyOne) {
  Game().Area = 1;
  Game().Progress() = 0;
  Me().X = 450;
  Me().Y = 380;
  StartBoss(1);
  ASSERT_EQ(Game().BossLife, 6);
  // Let it run and shoot first: it charges and fans its shots.
  int sawShots = 0;
  for (int f = 0; f < 30; ++f) {
    BossFrame();
    sawShots = std::max(sawShots, ShotsInFlight());
  }
  EXPECT_GT(sawShots, 0);
  EXPECT_NE(Body().X, 200);
  const int frames = StrikeUntilDead();
  EXPECT_EQ(frames, 6);  // one point a strike, one strike a frame
  EXPECT_EQ(Game().Progress(), 1);
  EXPECT_GT(RunUntilOver(), 0);
  EXPECT_EQ(Game().Progress(), 1);
  EXPECT_EQ(Game().BossModule, nullptr);
}

}  // namespace
}  // namespace bossfight_test
