// The item screen: the cursor over the open cells, choosing the magic, filling the quick
// slots, dropping items and counter amounts, and the cells as drawn.
#include <gtest/gtest.h>

#include "game/item_use.h"
#include "game/screen_items.h"
#include "game/view_sprite_tables.h"
#include "magic_support.h"

namespace {

using magictest::MagicFixture;

class ItemScreenTest : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    g.GameMode = gmItems;
    g.MenuCursor = 0;
    p.Capacity = 10;  // cells 0..6 open
  }
};

TEST_F(ItemScreenTest, CursorStopsAtTheLastOpenCell) {
  for (int i = 0; i < 10; ++i) ItemMenuInput(2);
  EXPECT_EQ(g.MenuCursor, 6);
  ItemMenuInput(0);
  ItemMenuInput(3);
  EXPECT_EQ(g.MenuCursor, 6);
  for (int i = 0; i < 10; ++i) ItemMenuInput(1);
  EXPECT_EQ(g.MenuCursor, 0);
  // A large capacity reaches the grid's last cell, no further.
  p.Capacity = 250;
  for (int i = 0; i < 30; ++i) ItemMenuInput(2);
  EXPECT_EQ(g.MenuCursor, 19);
}

TEST_F(ItemScreenTest, CancelSelectsAMagicAndFillsQuickSlots) {
  p.Items[0] = TItemRec{3, 1, 2, 3};
  p.Items[1] = TItemRec{9, 4, 0, 0};
  p.Items[2] = TItemRec{20, 0, 0, 0};
  g.MenuCursor = 4;
  ItemMenuSelect();
  EXPECT_EQ(p.MagicSlot, 0);
  EXPECT_EQ(p.Items[0].Id, 3);
  g.MenuCursor = 6;
  ItemMenuSelect();  // a key stays
  EXPECT_EQ(p.Items[2].Id, 20);
  p.QuickItems[0] = TItemRec{7, 0, 0, 0};
  g.MenuCursor = 5;
  ItemMenuSelect();
  EXPECT_EQ(p.QuickItems[1].Id, 9);
  EXPECT_EQ(p.QuickItems[1].MaskA, 4);
  EXPECT_EQ(p.Items[1].Id, 20);  // moved up
  // All three quick slots taken: nothing.
  p.Items[1] = TItemRec{8, 0, 0, 0};
  p.QuickItems[2] = TItemRec{7, 0, 0, 0};
  ItemMenuSelect();
  EXPECT_EQ(p.Items[1].Id, 8);
}

TEST_F(ItemScreenTest, CountersPickAnAmountAndDropABag) {
  p.Money = 5;
  DropItemKey();  // amount 0: nothing
  EXPECT_EQ(g.ActorTable[actRoomObject].State, 0);
  EXPECT_TRUE(form_.sounds.empty());
  for (int i = 0; i < 3; ++i) UseItem(0, 0);
  ItemMenuSelect();
  UseItem(0, 0);
  EXPECT_EQ(g.DropAmounts()[0], 3);
  DropItemKey();
  const TActorRec& bag = g.ActorTable[actRoomObject];
  EXPECT_EQ(bag.State, 7);
  EXPECT_EQ(bag.Frame, 36);
  EXPECT_EQ(bag.DY, 3);
  EXPECT_EQ(bag.DX, 100);  // outside buildings: 100 + own player number
  EXPECT_EQ(bag.Extra, 252);
  EXPECT_EQ(bag.X, 300);
  EXPECT_EQ(bag.Y, 184);
  EXPECT_EQ(p.Money, 2);
  EXPECT_EQ(g.DropAmounts()[0], 0);
  // Inside a building the origin mark is the bag's type; never more than the counter holds.
  g.Area = 101;
  g.MenuCursor = 3;
  p.Herbs = 2;
  g.DropAmounts()[3] = 9;
  DropItemKey();
  EXPECT_EQ(g.ActorTable[actRoomObject + 1].DX, 255);
  EXPECT_EQ(g.ActorTable[actRoomObject + 1].DY, 2);
  EXPECT_EQ(p.Herbs, 0);
}

TEST_F(ItemScreenTest, DropsAnItemWithItsStones) {
  p.Items[0] = TItemRec{1, 0x81, 0x02, 7};
  p.Items[1] = TItemRec{6, 0, 0, 0};
  g.MenuCursor = 4;
  DropItemKey();
  const TActorRec& d = g.ActorTable[actRoomObject];
  EXPECT_EQ(d.State, 7);
  EXPECT_EQ(d.Frame, 4);
  EXPECT_EQ(d.DX, 0x81);
  EXPECT_EQ(d.DY, 2);
  EXPECT_EQ(d.Extra, 7);
  EXPECT_EQ(p.Items[0].Id, 6);
  // All ten room-object slots taken: nothing, and no sound.
  for (int i = 0; i < 10; ++i) g.ActorTable[actRoomObject + i].State = 7;
  form_.sounds.clear();
  DropItemKey();
  EXPECT_EQ(p.Items[0].Id, 6);
  EXPECT_TRUE(form_.sounds.empty());
}

TEST_F(ItemScreenTest, OpenAndClosedCellsIconsAndCursor) {
  form_.MakeSurfaces();
  plat::Surface& status = *form_.surfaces[sfStatus];
  status.fill(254);
  status.setColorKey(254, 254);
  status.fillRect(kOpenCellRect, 20);
  status.fillRect(kClosedCellRect, 21);
  status.fillRect(kCellCursorRect, 22);
  status.fillRect(ItemIcon(6), 23);  // item id 7
  p.Items[1] = TItemRec{7, 0, 0, 0};
  g.MenuCursor = 2;
  g.DropAmounts()[2] = 0;
  plat::Surface back(640, 480);
  back.fill(0);
  DrawItemScreen(back, status);
  EXPECT_EQ(back.at(200 + 32 * 2 + 16, 200 + 16), 20);  // cell 6 open
  EXPECT_EQ(back.at(200 + 32 * 3 + 16, 200 + 16), 21);  // cell 7 closed
  EXPECT_EQ(back.at(200 + 32 * 1 + 16, 200 + 16), 23);  // entry 1's icon
  EXPECT_EQ(back.at(200 + 64 + 16, 160 + 16), 22);      // the cursor on cell 2
}

}  // namespace
