// The inventory core: usable entries, filling, removing, looking up, the counters, the purse's
// overflow into a money bag, and the free room-object slot.
#include <gtest/gtest.h>

#include <vector>

#include "game/item_inventory.h"
#include "support/scoped_game_state.h"

namespace {

class Inventory : public ::testing::Test {
 protected:
  ScopedGameState state_;
  TPlayerData& pd = Game().PlayerData;

  std::vector<uint8_t> Ids(int n) const {
    std::vector<uint8_t> ids;
    for (int i = 0; i < n; ++i) ids.push_back(pd.Items[i].Id);
    return ids;
  }
};

TEST_F(Inventory, UsableEntriesFollowCapacityUpToTwenty) {
  const struct { uint8_t capacity; int usable; } cases[] = {
      {0, 1}, {4, 1}, {5, 2}, {20, 5}, {94, 19}, {95, 20}, {250, 20}, {255, 20},
  };
  for (const auto& c : cases) {
    pd.Capacity = c.capacity;
    EXPECT_EQ(UsableItems(), c.usable) << int(c.capacity);
  }
}

TEST_F(Inventory, AddItemFillsTheFirstEmptyUsableEntryOnly) {
  pd.Capacity = 20;  // five entries
  pd.Items[1] = TItemRec{7, 1, 2, 3};
  EXPECT_EQ(AddItem(9), 0);
  EXPECT_EQ(AddItem(10), 2);
  EXPECT_EQ(AddItem(11), 3);
  EXPECT_EQ(AddItem(12), 4);
  EXPECT_EQ(AddItem(13), kNoItemSlot);  // full: the sixth entry is not in use
  EXPECT_EQ(pd.Items[5].Id, 0);
  EXPECT_EQ(Ids(5), (std::vector<uint8_t>{9, 7, 10, 11, 12}));
  EXPECT_EQ(pd.Items[1].MaskA, 1);  // an occupied entry is untouched

  pd.Items[0] = TItemRec{0, 5, 6, 7};
  EXPECT_EQ(AddItem(14), 0);
  EXPECT_EQ(pd.Items[0].MaskA, 5) << "only the Id byte is written";
}

TEST_F(Inventory, AddItemEntryWritesTheWholeRecordOrRefuses) {
  pd.Capacity = 0;  // one entry
  EXPECT_TRUE(AddItemEntry(TItemRec{20, 1, 2, 3}));
  EXPECT_FALSE(AddItemEntry(TItemRec{21, 4, 5, 6}));
  EXPECT_EQ(pd.Items[0].Id, 20);
  EXPECT_EQ(pd.Items[0].HerbCost, 3);
  EXPECT_EQ(pd.Items[1].Id, 0);
}

TEST_F(Inventory, RemoveItemClosesTheGapInsideTheUsableEntries) {
  pd.Capacity = 10;  // three entries
  pd.Items[0] = TItemRec{1, 1, 1, 1};
  pd.Items[1] = TItemRec{2, 2, 2, 2};
  pd.Items[2] = TItemRec{3, 3, 3, 3};
  pd.Items[3] = TItemRec{4, 4, 4, 4};  // beyond the usable entries: never moved
  EXPECT_TRUE(RemoveItem(0));
  EXPECT_EQ(Ids(4), (std::vector<uint8_t>{2, 3, 0, 4}));
  EXPECT_EQ(pd.Items[2].MaskA, 0);
  EXPECT_TRUE(RemoveItem(1));
  EXPECT_EQ(Ids(4), (std::vector<uint8_t>{2, 0, 0, 4}));
  EXPECT_TRUE(RemoveItem(3));  // not in use: nothing changes
  EXPECT_EQ(Ids(4), (std::vector<uint8_t>{2, 0, 0, 4}));
}

TEST_F(Inventory, FindItemInBothModes) {
  pd.Capacity = 10;  // three entries
  pd.Items[2].Id = 40;
  pd.Items[3].Id = 41;  // not usable: not found
  uint8_t slot = 7;
  EXPECT_TRUE(FindItem(slot, fiItem, 40));
  EXPECT_EQ(slot, 2);
  EXPECT_FALSE(FindItem(slot, fiItem, 41));
  EXPECT_EQ(slot, kNoItemSlot);

  pd.WeaponBits = 0b1000'0101;
  const struct { uint16_t kind; bool owned; } weapons[] = {
      {0, true}, {1, false}, {2, true}, {7, true}, {8, false}, {200, false},
  };
  for (const auto& w : weapons) {
    slot = 5;
    EXPECT_EQ(FindItem(slot, fiWeapon, w.kind), w.owned) << w.kind;
    EXPECT_EQ(slot, 0);
  }
}

TEST_F(Inventory, CountersWrapWithoutClamp) {
  pd.Herbs = 3;
  EXPECT_EQ(AddCounter(ctHerbs, -5), 254);
  pd.Money = 250;
  EXPECT_EQ(AddCounter(ctMoney, 10), 4);
  pd.JewelA = 9;
  EXPECT_EQ(AddCounter(ctJewelA, 0), 9);
  pd.JewelB = 1;
  EXPECT_EQ(AddCounter(ctJewelB, 1), 2);
  EXPECT_EQ(AddCounter(4, 1), 0);  // no such counter
}

TEST_F(Inventory, MoneyOverflowsIntoAMoneyBag) {
  pd.Capacity = 0;  // one entry
  pd.Money = 200;
  AddMoney(54);
  EXPECT_EQ(pd.Money, 254);
  AddMoney(10);  // 264: the bag takes 255, 9 stay
  EXPECT_EQ(pd.Money, 9);
  EXPECT_EQ(pd.Items[0].Id, 31);
  pd.Money = 250;
  AddMoney(10);  // no room for another bag: the purse stays full
  EXPECT_EQ(pd.Money, 255);
}

TEST_F(Inventory, FreeDropSlotFindsTheFirstFreeRoomObject) {
  TActorRec* a = Game().ActorTable;
  EXPECT_EQ(FreeDropSlot(), 0);
  for (int i = 0; i < 4; ++i) a[actRoomObject + i].State = 7;
  EXPECT_EQ(FreeDropSlot(), 4);
  for (int i = 0; i < 10; ++i) a[actRoomObject + i].State = 7;
  EXPECT_EQ(FreeDropSlot(), 255);
}

}  // namespace
