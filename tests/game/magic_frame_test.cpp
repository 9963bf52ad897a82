// The magic and the items through the real form: each family of spells once, cast by the
// cancel key and moved by the play frames, a shot and a special pattern seen hitting a room
// enemy of known Vitality and a healing rain refilling the life through the HUD; the item
// screen's return stone.
#include <gtest/gtest.h>

#include "form_support.h"
#include "game/game_key_dispatch.h"
#include "game/game_state.h"
#include "platform/input/keys.h"

namespace {

class MagicFrame : public formtest::FormFixture {
 protected:
  TGameState* g = nullptr;

  void SetUp() override {
    FormFixture::SetUp();
    form = &StartForm();
    ASSERT_TRUE(plat::RecordedMessages().empty()) << LastMessage();
    g = &Game();
    // Free play in a stage room, alone, the player in the middle facing down.
    g->GameMode = gmPlay;
    g->StandAlone = 1;
    g->Area = 3;
    g->RandSeed = 4711;
    TPlayerData& p = g->PlayerData;
    p.Life = p.MaxLife = 25;
    p.Level = 1;
    p.Luck = p.Attack = p.Mind = 20;
    p.Capacity = 50;
    p.Herbs = 100;
    g->ActorTable[actPlayer] = TActorRec{1, 300, 200, 0, 0, 0, 0};
    g->FacingDX = 0;
    g->FacingDY = 4;
    for (int a = actEnemy; a <= actEnemyLast; ++a) g->ActorTable[a].State = 0;
  }

  // A live enemy that stands still (its script frozen) with Vitality.
  TEnemyStats& PlaceEnemy(int slot, int32_t x, int32_t y, uint8_t vitality) {
    g->ActorTable[slot] = TActorRec{1, x, y, 0, 0, 0, 0};
    TEnemyStats& s = g->EnemyStats[slot - actEnemy];
    s = TEnemyStats{};
    s.Vitality = vitality;
    s.FreezeTime = 10000;
    return s;
  }

  void Cast(uint8_t id, uint8_t maskA, uint8_t maskB) {
    g->PlayerData.Items[0] = TItemRec{id, maskA, maskB, 1};
    g->PlayerData.MagicSlot = 0;
    KeyDispatch('Z');
  }

  int OwnProjectiles() const {
    int n = 0;
    for (int a = actMagic; a < actMagic + 6; ++a) n += g->ActorTable[a].State != 0;
    return n;
  }

  TForm2* form = nullptr;
};

TEST_F(MagicFrame, ASingleShotHitsTheEnemyBelowAndEnds) {
  const TEnemyStats& s = PlaceEnemy(4, 300, 240, 9);
  Cast(1, 0, 0);
  ASSERT_EQ(OwnProjectiles(), 1);
  for (int i = 0; i < 20 && OwnProjectiles() > 0; ++i) app_->Step();
  EXPECT_EQ(OwnProjectiles(), 0);   // it ended on the hit, far from the field's edge
  EXPECT_LT(s.Vitality, 9);
  EXPECT_GE(s.Vitality, 7);         // a magic hit takes 1, or 2 with luck
  EXPECT_EQ(g->ActorTable[4].State, 1);
  EXPECT_EQ(g->SpellIdle, 1);
}

TEST_F(MagicFrame, AShotOfB4FliesOnThroughTheEnemy) {
  const TEnemyStats& s = PlaceEnemy(2, 300, 240, 200);
  Cast(1, 0, 0x10);
  for (int i = 0; i < 14; ++i) app_->Step();
  EXPECT_LT(s.Vitality, 200);
  EXPECT_EQ(OwnProjectiles(), 1);  // still flying, past the enemy
  EXPECT_GT(g->ActorTable[actMagic].Y, 250);
}

TEST_F(MagicFrame, ARowOverThePlayerHitsTheEnemyAboveAndDefeatsIt) {
  PlaceEnemy(5, 300, 186, 1);
  Cast(3, 0x04, 0);  // special magic with A2: the row over the player
  ASSERT_EQ(OwnProjectiles(), 1);
  app_->Step();
  app_->Step();
  EXPECT_EQ(g->ActorTable[5].State, 3);  // dying
  EXPECT_EQ(OwnProjectiles(), 0);
}

TEST_F(MagicFrame, AHealingRainLandsAndTheLifeRefills) {
  g->PlayerData.Life = 10;
  Cast(2, 0x01, 0);  // rain magic with A0: code 0
  ASSERT_EQ(g->RainIdle, 0);
  EXPECT_EQ(g->PlayerData.Herbs, 99);
  int frames = 0;
  for (; frames < 600 && g->RainIdle == 0; ++frames) app_->Step();
  ASSERT_EQ(g->RainIdle, 1) << "the rain never landed";
  for (int i = 0; i < 30; ++i) app_->Step();
  EXPECT_EQ(g->PlayerData.Life, 25);
}

TEST_F(MagicFrame, TheReturnStoneFromTheItemScreenBringsThePlayerHome) {
  g->PlayerData.Items[0] = TItemRec{15, 0, 0, 0};
  g->PlayerData.Items[1] = TItemRec{6, 0, 0, 0};
  g->PlayerData.SkillKind = 6;
  g->PlayerData.SkillLevel = 40;
  KeyDispatch('I');
  ASSERT_EQ(g->GameMode, gmItems);
  KeyDispatch(plat::VK_RIGHT);
  KeyDispatch(plat::VK_RIGHT);
  KeyDispatch(plat::VK_RIGHT);
  KeyDispatch(plat::VK_RIGHT);
  KeyDispatch(plat::VK_SHIFT);  // use the entry under the cursor
  EXPECT_EQ(g->Area, 0);
  EXPECT_EQ(g->GameMode, gmPlay);
  EXPECT_EQ(g->ActorTable[actPlayer].X, 312);
  EXPECT_EQ(g->ActorTable[actPlayer].Y, 120);
  EXPECT_EQ(g->PlayerData.Items[0].Id, 6);  // used up, the next one moved up
  EXPECT_EQ(g->GameFlags[10], 2);           // the stage load gave the skill's charges
  app_->Step();
  // The magic-knowledge skill then opens the compounding circle from the special slot.
  KeyDispatch('E');
  ASSERT_EQ(g->PlayerData.Weapon, 10);
  KeyDispatch(plat::VK_SHIFT);
  EXPECT_EQ(g->GameMode, gmCompound);
  EXPECT_EQ(g->GameFlags[10], 1);
  app_->Step();
  ASSERT_TRUE(plat::RecordedMessages().empty()) << LastMessage();
}

}  // namespace
