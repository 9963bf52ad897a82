// The own magic against a boss: the play frame's boss step tests each part against the
// projectiles, and the library's answer is the damage.
#include <gtest/gtest.h>

#include "boss_fight_support.h"
#include "game/magic_casting.h"
#include "game/magic_spells.h"

namespace {

using bossfight_test::BossFightFixture;
using bossfight_test::kScriptedBoss;

// The play frame's steps for a fight: the boss, then the own shots.
void FightFrame() {
  BossFrame();
  UpdatePlayerShots();
}

TEST_F(BossFightFixture, AMagicShotHitsTheBodyForTheLibrarysDamage) {
  StartBoss(kScriptedBoss);
  Game().BossLife = 200;
  Script().Y = 3;  // the damage the library answers
  TGameState& g = Game();
  g.PlayerData.Herbs = 50;
  g.PlayerData.Items[0] = TItemRec{1, 0, 0, 1};
  g.PlayerData.MagicSlot = 0;
  Me().X = Body().X;
  Me().Y = Body().Y + 60;
  g.FacingDX = 0;
  g.FacingDY = -4;
  CastSpell(0);
  ASSERT_EQ(A(actMagic).State, 1);
  int frames = 0;
  while (A(actMagic).State != 0 && frames < 30) {
    FightFrame();
    ++frames;
  }
  EXPECT_LT(frames, 30);
  // The shot is not ended by a boss hit: it strikes the body in every frame it is on it.
  EXPECT_LT(g.BossLife, 200);
  EXPECT_EQ((200 - g.BossLife) % 3, 0);
  EXPECT_EQ(A(34).State, 1);  // the spark on the body
}

TEST_F(BossFightFixture, TheShieldNeverHitsTheBoss) {
  StartBoss(kScriptedBoss);
  Game().BossLife = 20;
  Script().Y = 3;
  TGameState& g = Game();
  g.PlayerData.Herbs = 50;
  g.PlayerData.Items[0] = TItemRec{5, 0x20, 0x10, 1};  // B4 and A5: the shield
  Me().X = Body().X;
  Me().Y = Body().Y;
  CastSpell(0);
  for (int i = 0; i < 5; ++i) FightFrame();
  EXPECT_EQ(g.BossLife, 20);
}

}  // namespace
