// Picking up what lies on the ground, and what the enemies leave: money bags, hearts and
// treasure boxes with their traps and contents; the quick items laid down at the death.
#include <gtest/gtest.h>

#include <string>

#include "fight_support.h"
#include "game/item_drops.h"
#include "game/item_inventory.h"
#include "game/item_treasure.h"

namespace {

using fighttest::FightRoom;
using fighttest::PeekRandom;

class DropTest : public FightRoom {
 protected:
  // Room object i under the player.
  static TActorRec& Lay(int i, uint8_t frame, int32_t dx = 0, int32_t dy = 0, uint8_t extra = 0) {
    TActorRec& d = A(actRoomObject + i);
    d = TActorRec{kDropState, Me().X, Me().Y, frame, dx, dy, extra};
    return d;
  }
  static std::string ChatLine(int i) { return Game().ChatLines[i].Text; }
};

TEST_F(DropTest, HeapsRiseOnlyWhileBelow255AndGoEitherWay) {
  TPlayerData& p = Game().PlayerData;
  struct {
    uint8_t frame;
    uint8_t TPlayerData::*counter;
    uint8_t before;
    bool rises;
  } cases[] = {{0, &TPlayerData::Money, 200, true},  {0, &TPlayerData::Money, 250, false},
               {1, &TPlayerData::JewelA, 253, true}, {1, &TPlayerData::JewelA, 254, false},
               {2, &TPlayerData::JewelB, 0, true},   {3, &TPlayerData::Herbs, 246, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.frame) << " from " << int(c.before));
    p.*c.counter = c.before;
    Lay(0, c.frame);
    const uint32_t amount = PeekRandom(10) + 10;
    const uint32_t step = (c.frame == 1 || c.frame == 2) ? 1 : amount;
    PickUpDrops();
    EXPECT_EQ(A(actRoomObject).State, 0);
    EXPECT_EQ(p.*c.counter, c.rises ? c.before + step : c.before);
  }
}

TEST_F(DropTest, AnItemIsTakenWithItsStones) {
  Lay(3, 4 + 3, /*maskA=*/0x105, /*maskB=*/0x22, /*herbs=*/6);  // item 4
  PickUpDrops();
  EXPECT_EQ(A(actRoomObject + 3).State, 0);
  const TItemRec& item = Game().PlayerData.Items[0];
  EXPECT_EQ(item.Id, 4);
  EXPECT_EQ(item.MaskA, 5);
  EXPECT_EQ(item.MaskB, 0x22);
  EXPECT_EQ(item.HerbCost, 6);
  EXPECT_TRUE(Played(3));
}

// A full inventory refuses the item: it stays on the ground to be taken once there is
// room, instead of vanishing.
TEST_F(DropTest, AFullInventoryLeavesTheItemOnTheGround) {
  TPlayerData& p = Game().PlayerData;
  for (int i = 0; i < UsableItems(); ++i) p.Items[i] = TItemRec{uint8_t(10 + i), 0, 0, 0};
  Lay(0, 9 + 3, 1, 2, 3);
  PickUpDrops();
  EXPECT_EQ(A(actRoomObject).State, kDropState);
  EXPECT_FALSE(Played(3));
  for (int i = 0; i < UsableItems(); ++i) EXPECT_EQ(p.Items[i].Id, 10 + i);
  RemoveItem(2);
  PickUpDrops();
  EXPECT_EQ(A(actRoomObject).State, 0);
  EXPECT_EQ(p.Items[UsableItems() - 1].Id, 9);
  EXPECT_EQ(p.Items[UsableItems() - 1].HerbCost, 3);
}

TEST_F(DropTest, CounterBagsAnnounceWhatTheyHoldEvenWhenTheCounterIsFull) {
  TPlayerData& p = Game().PlayerData;
  p.Herbs = 240;
  Lay(0, kCounterBagFrame, 0, 20, kBagHerbs);
  PickUpDrops();
  EXPECT_EQ(p.Herbs, 240);
  EXPECT_EQ(ChatLine(0), "Get Herb...(20)");
  p.JewelB = 3;
  Lay(1, kCounterBagFrame, 0, 0x105, kBagJewelB);  // the low byte is the amount
  PickUpDrops();
  EXPECT_EQ(p.JewelB, 8);
  EXPECT_EQ(ChatLine(1), "Get JewelB...(5)");
  p.Money = 250;
  Lay(2, kCounterBagFrame, 0, 8, kBagMoney);  // past 255: a money bag item takes the purse
  PickUpDrops();
  EXPECT_EQ(p.Money, 3);
  EXPECT_EQ(p.Items[0].Id, 31);
  // A bag of no known kind gives nothing and says nothing.
  Lay(3, kCounterBagFrame, 0, 8, 7);
  PickUpDrops();
  EXPECT_EQ(A(actRoomObject + 3).State, 0);
  EXPECT_EQ(ChatLine(2), "Get Gold...(8)");
  EXPECT_EQ(p.Items[1].Id, 0);
}

TEST_F(DropTest, OnlyDropsUnderThePlayerAreTaken) {
  Lay(0, 7).X = Me().X + 40;
  Lay(1, 7).State = 3;
  PickUpDrops();
  EXPECT_EQ(A(actRoomObject).State, kDropState);
  EXPECT_EQ(A(actRoomObject + 1).State, 3);
  EXPECT_EQ(Game().PlayerData.Items[0].Id, 0);
  PickUpDrop(10);  // past the room objects: nothing
  PickUpDrop(255);
}

TEST_F(DropTest, HeartsFillLifeButNeverTheLastPoint) {
  TPlayerData& p = Game().PlayerData;
  PlaceEnemy(3, 300, 200, 0);
  p.Life = 20;
  CollectObject(3, 5);
  EXPECT_EQ(p.Life, 21);
  EXPECT_EQ(A(3).State, 0);
  EXPECT_TRUE(Played(7));
  p.Life = 24;
  CollectObject(3, 5);
  EXPECT_EQ(p.Life, 24);
  EXPECT_EQ(p.ExpGauge, 1);
  p.ExpGauge = 80;
  CollectObject(3, 5);
  EXPECT_EQ(p.ExpGauge, 80);
}

TEST_F(DropTest, AMoneyBagGivesThreeEightOrThirteen) {
  PlaceEnemy(4, 300, 200, 0);
  A(4).State = 4;
  Game().PlayerData.Money = 100;
  const uint32_t amount = 3 + 5 * PeekRandom(3);
  CollectObject(4, 4);
  EXPECT_EQ(Game().PlayerData.Money, 100 + amount);
}

TEST_F(DropTest, ARevivingEnemyIsLeftAloneAndBadSlotsAreIgnored) {
  PlaceEnemy(4, 300, 200, 3);
  A(4).State = kReviving;
  CollectObject(4, kReviving);
  EXPECT_EQ(A(4).State, kReviving);
  EXPECT_FALSE(Played(7));
  for (uint8_t slot : {uint8_t{0}, uint8_t{9}, uint8_t{127}, uint8_t{255}}) CollectObject(slot, 4);
  EXPECT_EQ(Game().PlayerData.Money, 0);
  EXPECT_EQ(SpawnFromBox(0, 9), 255);
  EXPECT_EQ(SpawnFromBox(0, 1), 255);
  EXPECT_EQ(SpawnFromBox(2, 3), 255);
}

// The box's draws in order: the amount (Random(3)), the trap (Random(Level + 2), then its
// kind), and Random(20) for what comes out.
class BoxTest : public FightRoom {
 protected:
  void OpenBoxIn(int slot, uint8_t special) {
    PlaceEnemy(slot, 320, 180, 0).Special = special;
    Stats(slot).BaseFrame = 8;
    A(slot).State = 6;
    A(slot).Frame = 61;
  }
  // A seed for which the box comes out as wanted: the trap goes off (or not) and the
  // content draw is below 5 (the enemy) or not.
  uint32_t SeedFor(bool trap, bool enemyBack) {
    for (uint32_t seed = 1;; ++seed) {
      TGameState probe = Game();
      TGameState* prev = &Game();
      SetGame(&probe);
      probe.RandSeed = seed;
      Random(3);
      const TPlayerData& p = probe.PlayerData;
      const int skill = p.SkillKind == 1 ? p.SkillLevel + 1 : p.Mind / 10;
      const bool fires = static_cast<int>(Random(p.Level + 2u)) * 20 >= skill;
      uint32_t b = 0;
      if (fires) {
        b = Random(100);
        if (b > 40 && b <= 55) Random(10);
      }
      const bool back = Random(20) < 5;
      SetGame(prev);
      // A trap here must be a condition (b > 55), so that it shows.
      if (fires == trap && back == enemyBack && (!trap || b > 55)) return seed;
    }
  }
};

TEST_F(BoxTest, ABoxBringsItsEnemyBack) {
  Game().PlayerData.Mind = 250;  // skill 25: Random(2) x 20 stays below it, no trap
  OpenBoxIn(5, 43);
  Game().RandSeed = SeedFor(false, true);
  CollectObject(5, 6);
  const TActorRec& e = A(5);
  EXPECT_EQ(e.State, 1);
  EXPECT_EQ(e.Frame, 8);  // its BaseFrame
  EXPECT_EQ(e.X, 320);
  EXPECT_EQ(e.Y, 164);
  EXPECT_EQ(e.DX, 5);
  EXPECT_GE(Stats(5).Vitality, 5);
  EXPECT_LE(Stats(5).Vitality, 14);
  EXPECT_EQ(Me().State, 1);  // no trap
  for (int i = 0; i < 10; ++i) EXPECT_EQ(A(actRoomObject + i).State, 0);
}

TEST_F(BoxTest, ATrappedBoxKnocksBackAndSetsACondition) {
  TPlayerData& p = Game().PlayerData;
  p.Level = 20;  // Mind 0: every draw springs it
  OpenBoxIn(2, 23);  // content 3: herbs
  Game().RandSeed = SeedFor(true, false);
  CollectObject(2, 6);
  EXPECT_EQ(Me().State, 2);
  EXPECT_NE(p.Condition, 0);
  EXPECT_TRUE(Played(2));
  EXPECT_EQ(Game().ChatLines[0].Text, "A Trap within the TreasureBox!");
  EXPECT_EQ(A(2).State, 0);
  const TActorRec& item = A(actRoomObject);
  EXPECT_EQ(item.State, kDropState);
  EXPECT_EQ(item.Frame, 3);
  EXPECT_EQ(item.X, 320);
  EXPECT_EQ(item.Y, 164);
  EXPECT_EQ(item.DX, actRoomObject);

  // A second trap never overwrites the condition.
  const uint8_t condition = p.Condition;
  OpenBoxIn(2, 23);
  Game().RandSeed = SeedFor(true, false);
  CollectObject(2, 6);
  EXPECT_EQ(p.Condition, condition);
}

TEST_F(BoxTest, TrapKnowledgeTrainsOnEveryBoxUpTo100) {
  TPlayerData& p = Game().PlayerData;
  p.SkillKind = 1;
  p.SkillLevel = 99;
  EXPECT_TRUE(TreasureTrap());  // Random(2) x 20 < 100
  EXPECT_EQ(p.SkillLevel, 100);
  for (int i = 0; i < 5; ++i) TreasureTrap();
  EXPECT_LE(p.SkillLevel, 100);
}

TEST_F(BoxTest, WithEveryRoomObjectTakenTheContentTakesTheFirst) {
  for (int i = 0; i < 10; ++i) A(actRoomObject + i) = TActorRec{kDropState, 10, 10, 9, 0, 0, 0};
  EXPECT_EQ(SpawnFromBox(1, 12), actRoomObject);
  EXPECT_EQ(A(actRoomObject).Frame, 12);
  A(actRoomObject + 6).State = 0;
  EXPECT_EQ(SpawnFromBox(1, 13), actRoomObject + 6);
}

TEST_F(DropTest, QuickItemsAreLaidInASlantAtTheDeath) {
  TGameState& g = Game();
  g.MyPlayerNo = 2;
  for (int q = 0; q < 3; ++q) g.PlayerData.QuickItems[q] = TItemRec{uint8_t(5 + q), 1, 2, 3};
  Me().X = 300;
  Me().Y = 200;
  for (uint8_t q = 0; q < 3; ++q) DropQuickItem(q);
  const int32_t expect[3][2] = {{300, 136}, {284, 168}, {268, 200}};
  for (int q = 0; q < 3; ++q) {
    SCOPED_TRACE(q);
    const TActorRec& d = A(actRoomObject + q);
    EXPECT_EQ(d.State, kDropState);
    EXPECT_EQ(d.X, expect[q][0]);
    EXPECT_EQ(d.Y, expect[q][1]);
    EXPECT_EQ(d.Frame, 8 + q);
    EXPECT_EQ(d.DX, 102);
    EXPECT_EQ(g.PlayerData.QuickItems[q].Id, 0);
  }
  // Near an edge they lie on the player; an empty quick slot or no free slot lays nothing.
  for (int i = 0; i < 10; ++i) A(actRoomObject + i).State = 0;
  Me().X = 20;
  Me().Y = 420;
  g.PlayerData.QuickItems[1] = TItemRec{9, 0, 0, 0};
  DropQuickItem(0);
  DropQuickItem(1);
  EXPECT_EQ(A(actRoomObject).X, 20);
  EXPECT_EQ(A(actRoomObject).Y, 420);
  EXPECT_EQ(A(actRoomObject + 1).State, 0);
  for (int i = 0; i < 10; ++i) A(actRoomObject + i).State = kDropState;
  g.PlayerData.QuickItems[2] = TItemRec{9, 0, 0, 0};
  DropQuickItem(2);
  EXPECT_EQ(g.PlayerData.QuickItems[2].Id, 9);
  DropQuickItem(3);
}

}  // namespace

namespace {

using fighttest::FightRoom;

class BelongingsTest : public FightRoom {
 protected:
  void SetUp() override {
    FightRoom::SetUp();
    Game().PlayerDown = 1;
    Game().PlayerData.Capacity = 100;  // all twenty entries
  }
};

TEST_F(BelongingsTest, AFallenPlayerLosesTheCarriedTreasureFirst) {
  TPlayerData& p = Game().PlayerData;
  p.Items[0] = TItemRec{5, 0, 0, 0};
  p.Items[1] = TItemRec{32, 1, 2, 3};
  p.Items[2] = TItemRec{6, 0, 0, 0};
  A(actNetPlayer + 3) = TActorRec{1, Me().X + 4, Me().Y, 0, 0, 0, 0};
  A(actNetPlayer + 4) = TActorRec{1, Me().X + 100, Me().Y, 0, 0, 0, 0};  // not touching
  DropBelongingsOnTouch();
  EXPECT_EQ(p.Items[0].Id, 5);
  EXPECT_EQ(p.Items[1].Id, 6);
  EXPECT_EQ(p.Items[2].Id, 0);
  DropBelongingsOnTouch();  // one belonging a frame: now a counter
  EXPECT_EQ(p.Items[0].Id, 5);
  EXPECT_EQ(p.Items[1].Id, 6);
}

TEST_F(BelongingsTest, TheTreasureInTheLastEntryAloneStays) {
  TPlayerData& p = Game().PlayerData;
  p.Items[19] = TItemRec{32, 0, 0, 0};
  p.Money = 0;
  p.JewelA = p.JewelB = 0;
  p.Herbs = 2;
  A(actNetPlayer) = TActorRec{1, Me().X, Me().Y + 4, 0, 0, 0, 0};
  for (int i = 0; i < 5; ++i) DropBelongingsOnTouch();
  EXPECT_EQ(p.Items[19].Id, 32);
  EXPECT_EQ(p.Herbs, 2);  // herbs go two at a time, never the last two
}

TEST_F(BelongingsTest, CountersGoOneAtATime) {
  TPlayerData& p = Game().PlayerData;
  p.Money = 10;
  p.JewelA = 10;
  p.JewelB = 10;
  p.Herbs = 10;
  A(actNetPlayer + 19) = TActorRec{1, Me().X, Me().Y, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) DropBelongingsOnTouch();
  const int lost = (10 - p.Money) + (10 - p.JewelA) + (10 - p.JewelB) + (10 - p.Herbs) / 2;
  EXPECT_EQ(lost, 8);
}

}  // namespace
