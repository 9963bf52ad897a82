// The own attacks against room enemies of known Vitality and Armor: damage, wear, defeat,
// experience and the cleared room; the network players' attacks against the own player.
#include <gtest/gtest.h>

#include "fight_support.h"
#include "game/fight_combat.h"
#include "game/net_players.h"

namespace {

using fighttest::FightRoom;
using fighttest::PeekRandom;

class HitTest : public FightRoom {
 protected:
  void SetUp() override {
    FightRoom::SetUp();
    Game().PlayerData.Attack = 0;  // Random(0) and Random(0): no bonus point, a fixed blow
  }
};

TEST_F(HitTest, DamageFollowsWeaponPowerAndDurability) {
  struct {
    uint8_t weapon, durability;
    int32_t damage;
  } cases[] = {{0, 50, 1}, {1, 50, 4}, {2, 50, 1}, {3, 40, 1}, {4, 50, 1}, {5, 50, 1}, {6, 50, 3},
               {1, 39, 2}, {1, 20, 2}, {6, 39, 1}, {1, 19, 1}, {1, 15, 1}, {1, 10, 1}, {1, 9, 0}};
  PlaceEnemy(2, 300, 140, 10);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.weapon) << " at " << int(c.durability));
    Game().PlayerData.Weapon = c.weapon;
    Game().PlayerData.Durability[c.weapon] = c.durability;
    EXPECT_EQ(HitDamage(actWeapon, 0), c.damage);
  }
}

// With the skill slot or any value past the kinds the weapon tables have no entry: the blow
// does nothing and wears nothing, where it would read past both tables.
TEST_F(HitTest, TheSkillSlotAndWeaponsPastTheTablesDoNoDamageAndWearNothing) {
  PlaceEnemy(2, 300, 140, 3, /*armor=*/255);
  const TPlayerData before = Game().PlayerData;
  for (uint8_t weapon : {uint8_t{7}, uint8_t{10}, uint8_t{255}}) {
    SCOPED_TRACE(int(weapon));
    Game().PlayerData.Weapon = weapon;
    EXPECT_EQ(HitDamage(actWeapon, 0), 0);
    PlaceWeapon(300, 140);
    HitActor(2, actWeapon, 1);
    EXPECT_EQ(Stats(2).Vitality, 3);
    EXPECT_EQ(std::memcmp(Game().PlayerData.Durability, before.Durability, 7), 0);
    EXPECT_EQ(Game().PlayerData.SkillLevel, before.SkillLevel);
  }
}

TEST_F(HitTest, AHitTakesVitalityThenTheNextBeatsTheEnemy) {
  Game().PlayerData.Weapon = 1;  // 4 a blow
  PlaceEnemy(2, 300, 140, 5, 0, /*power=*/6);
  PlaceWeapon(296, 136);
  HitActor(2, actWeapon, 1);
  EXPECT_EQ(Stats(2).Vitality, 1);
  EXPECT_EQ(A(2).State, 1);
  EXPECT_EQ(A(actWeapon).State, 0);  // the attack ends on the hit
  const TActorRec& spark = A(34);
  EXPECT_EQ(spark.State, 1);
  EXPECT_EQ(spark.Frame, 3);
  EXPECT_EQ(spark.X, 308);
  EXPECT_EQ(spark.Y, 136);
  EXPECT_TRUE(Played(0));
  EXPECT_FALSE(Played(1));

  PlaceWeapon(296, 136);
  HitActor(2, actWeapon, 1);
  EXPECT_EQ(A(2).State, 3);  // dying
  EXPECT_EQ(A(2).Frame, 11);
  EXPECT_TRUE(Played(1));
  EXPECT_EQ(Game().PlayerData.ExpGauge, 1);  // its own point; the pool is empty
}

TEST_F(HitTest, DefeatEdges) {
  Game().PlayerData.Weapon = 0;  // 1 a blow
  struct {
    const char* name;
    uint8_t vitality, trait, durability, state;
  } cases[] = {
      {"exactly the rest", 1, 0, 50, 3},
      {"vitality 0, blow of 0", 0, 0, 5, 3},
      {"vanishes at once", 1, 8, 50, 0},
      {"one short", 2, 0, 50, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlaceEnemy(2, 300, 140, c.vitality).Trait = c.trait;
    Game().PlayerData.Durability[0] = c.durability;
    PlaceWeapon(300, 140);
    HitActor(2, actWeapon, 1);
    EXPECT_EQ(A(2).State, c.state);
  }
}

TEST_F(HitTest, MissesDyingEnemiesAndBadSlotsChangeNothing) {
  PlaceEnemy(2, 300, 140, 4);
  PlaceWeapon(340, 140);  // 40 px off: no touch
  HitActor(2, actWeapon, 1);
  EXPECT_EQ(A(actWeapon).State, 5);
  EXPECT_EQ(Stats(2).Vitality, 4);

  A(2).State = 3;  // dying: takes nothing, though the blow is spent
  PlaceWeapon(300, 140);
  HitActor(2, actWeapon, 1);
  EXPECT_EQ(A(actWeapon).State, 0);
  EXPECT_EQ(Stats(2).Vitality, 4);
  EXPECT_EQ(A(2).State, 3);

  for (uint8_t target : {uint8_t{0}, uint8_t{1}, uint8_t{9}, uint8_t{72}, uint8_t{255}}) {
    PlaceWeapon(300, 200);
    HitActor(target, actWeapon, 1);
    EXPECT_EQ(A(actWeapon).State, 5) << int(target);
  }
  HitActor(2, 139, 1);
  HitActor(2, 255, 1);
  EXPECT_EQ(HitDamage(actWeapon, 7), 0);
  EXPECT_EQ(HitDamage(actWeapon, 255), 0);
  EnemyDefeated(9, 5);
  EnemyDefeated(255, 5);
  EXPECT_EQ(Game().PlayerData.ExpGauge, 0);
}

TEST_F(HitTest, ABlowPicksUpWhatLiesThere) {
  PlaceEnemy(2, 300, 140, 4);
  A(2).State = 4;  // a money bag
  Game().PlayerData.Money = 10;
  const uint32_t amount = 3 + 5 * PeekRandom(3);
  PlaceWeapon(300, 140);
  HitActor(2, actWeapon, 1);
  EXPECT_EQ(A(2).State, 0);
  EXPECT_EQ(Game().PlayerData.Money, 10 + amount);
}

TEST_F(HitTest, TheHeightBandOfTrait4) {
  Game().PlayerData.Weapon = 1;
  Game().EnemyRects[5] = TEnemyRect{0, 0, 32, 32};  // hh = 16
  struct {
    int32_t weaponDY;  // weapon Y - enemy Y
    uint8_t frame;     // BaseFrame 5: frames 5, 6 read the upper band, 3 and below the lower
    int32_t damage;
  } cases[] = {{-8, 5, 4}, {-15, 5, 4}, {-11, 6, 4}, {0, 5, 0}, {4, 5, 0}, {-20, 3, 4}, {-8, 3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.weaponDY << " frame " << int(c.frame));
    PlaceEnemy(2, 300, 140, 10).Trait = 4;
    A(2).Frame = c.frame;
    Game().EnemyRects[c.frame] = TEnemyRect{0, 0, 32, 32};
    PlaceWeapon(300, 140 + c.weaponDY);
    form_.sounds.clear();
    EXPECT_EQ(HitDamage(actWeapon, 0), c.damage);
    EXPECT_EQ(Played(9), c.damage == 0);
  }
  // A frame past the rectangle table has no band: nothing counts.
  PlaceEnemy(2, 300, 140, 10).Trait = 4;
  A(2).Frame = 200;
  PlaceWeapon(300, 132);
  EXPECT_EQ(HitDamage(actWeapon, 0), 0);
}

TEST_F(HitTest, MagicFollowsTheElementOfFireAndIceEnemies) {
  TPlayerData& p = Game().PlayerData;
  p.Luck = 0;  // Random(0) is never above 2 x Level
  p.MagicSlot = 1;
  struct {
    uint8_t trait, maskA, maskB;
    int32_t damage;
  } cases[] = {{0, 0, 0, 1},    {0, 0, 0x20, 3},  {10, 0, 0x3F, 0}, {10, 1, 0, 1},
               {10, 1, 1, 2},   {20, 1, 0xFF, 0}, {20, 2, 2, 2},    {20, 2, 0x22, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.trait) << " " << int(c.maskA) << " " << int(c.maskB));
    PlaceEnemy(2, 300, 140, 10).Trait = c.trait;
    p.Items[1] = TItemRec{3, c.maskA, c.maskB, 1};
    EXPECT_EQ(HitDamage(9, 0), c.damage);
  }
  p.MagicSlot = 40;  // past the inventory: a magic of no stones
  PlaceEnemy(2, 300, 140, 10).Trait = 10;
  EXPECT_EQ(HitDamage(9, 0), 0);
}

TEST_F(HitTest, WeaponWear) {
  TPlayerData& p = Game().PlayerData;
  p.Weapon = 0;
  // Armor 0 never wears (Random(0) is 0); a magic hit never wears.
  for (int i = 0; i < 20; ++i) WearWeapon(actWeapon, 0);
  for (int i = 0; i < 20; ++i) WearWeapon(9, 255);
  EXPECT_EQ(p.Durability[0], 50);
  // Hard armour wears it whenever Random(Armor x 5) is above 10.
  const bool wears = PeekRandom(255 * 5) > 10;
  WearWeapon(actWeapon, 255);
  EXPECT_EQ(p.Durability[0], wears ? 49 : 50);
  // A worn-out weapon stays at 0.
  p.Durability[0] = 0;
  for (int i = 0; i < 20; ++i) WearWeapon(actWeapon, 255);
  EXPECT_EQ(p.Durability[0], 0);
  // Swordsmanship: every hit of kind 0 or 1 trains it up to 100, and the level is the bar.
  p.SkillKind = 5;
  p.SkillLevel = 98;
  p.Durability[0] = 50;
  for (int i = 0; i < 4; ++i) WearWeapon(actWeapon, 10);  // Random(50) never exceeds 98..100
  EXPECT_EQ(p.SkillLevel, 100);
  EXPECT_EQ(p.Durability[0], 50);
  p.Weapon = 3;  // not a sword: no training
  WearWeapon(actWeapon, 0);
  EXPECT_EQ(p.SkillLevel, 100);
}

TEST_F(HitTest, ThePoolIsPaidAtTheLastEnemyAndTheGaugeStopsAt78) {
  TPlayerData& p = Game().PlayerData;
  p.Weapon = 1;
  PlaceEnemy(2, 300, 140, 1, 0, /*power=*/7);
  PlaceEnemy(5, 100, 140, 1, 0, /*power=*/5).Special = 43;  // its box holds content 3
  PlaceWeapon(300, 140);
  HitActor(2, actWeapon, 1);
  EXPECT_EQ(Game().ExpPool, 7);
  EXPECT_EQ(p.ExpGauge, 1);
  EXPECT_EQ(Stats(2).Trait, 0);
  PlaceWeapon(100, 140);
  HitActor(5, actWeapon, 1);
  EXPECT_EQ(p.ExpGauge, 1 + 1 + 7);  // its own point and the pool, once (play alone)
  EXPECT_EQ(Game().ExpPool, 7);      // kept until the next room
  EXPECT_EQ(Stats(5).Trait, 99);     // its dying leaves the box

  p.ExpGauge = 70;
  Game().ExpPool = 20;
  PlaceEnemy(3, 200, 140, 0);
  PlaceWeapon(200, 140);
  HitActor(3, actWeapon, 1);
  EXPECT_EQ(p.ExpGauge, 78);
  p.ExpGauge = 78;
  Game().ExpPool = 0;
  PlaceEnemy(3, 200, 140, 0);
  PlaceWeapon(200, 140);
  HitActor(3, actWeapon, 1);
  EXPECT_EQ(p.ExpGauge, 78);
  EXPECT_EQ(Stats(3).Trait, 0);  // nothing to carry: no box
}

TEST_F(HitTest, ANetworkPlayersAttackTouchingTheOwnPlayer) {
  TGameState& g = Game();
  A(actRemoteWeapon + 2) = TActorRec{5, 305, 195, 3, 8, 0, 0};
  RemoteShotHitsPlayer(actRemoteWeapon + 2);
  EXPECT_EQ(g.FacingDX, -8);
  EXPECT_EQ(g.FacingDY, 0);
  EXPECT_EQ(A(33).State, 1);
  EXPECT_EQ(A(33).X, 304);
  EXPECT_EQ(A(33).Y, 196);
  EXPECT_TRUE(Played(0));

  // Not a network player's shot or attack, or too far: nothing.
  g.FacingDX = 1;
  A(33) = TActorRec{};
  A(50) = A(70) = TActorRec{5, 300, 200, 3, 8, 0, 0};
  A(actRemoteWeapon + 3) = TActorRec{5, 360, 200, 3, 8, 0, 0};
  for (uint8_t slot : {uint8_t{50}, uint8_t{70}, uint8_t{93}, uint8_t{255}, uint8_t{actRemoteWeapon + 3}})
    RemoteShotHitsPlayer(slot);
  EXPECT_EQ(g.FacingDX, 1);
  EXPECT_EQ(A(33).State, 0);
}

}  // namespace
