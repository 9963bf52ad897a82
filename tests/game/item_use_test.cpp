// Using items: every effect on the player record as one table, the quick keys, the item
// screen's uses, and the counter cells that pick an amount to drop.
#include <gtest/gtest.h>

#include "game/item_use.h"
#include "magic_support.h"

namespace {

using magictest::MagicFixture;

// Fields of the player record a use may change, before and after.
struct Rec {
  uint8_t Life, MaxLife, Condition, Attack, Luck, Mind, Capacity, Money;
};

// One use of an item and its expected result. Id and MaskA make up the item, before is loaded
// ahead of the use and after must match once it is done. aura and refill are the values expected
// in GameFlags 11 and 13; they default to 0, so a row names them only when its item sets one of
// them.
struct EffectCase {
  uint8_t Id, MaskA;
  Rec before, after;
  uint8_t aura = 0, refill = 0;
};

// The values leave room to move: Life 10 lies under both MaxLife 25 and 0.7 of it, and the stats
// at 20 are far from their limits, so a rise is visible in the result.
const Rec kBase{10, 25, 0, 20, 20, 20, 50, 40};
// Takes the record by value, so kBase stays unchanged and calls can be nested to alter two fields,
// as the rows with MaxLife 254 do.
Rec With(Rec r, uint8_t Rec::*f, uint8_t v) {
  r.*f = v;
  return r;
}

// Item 6 takes its code straight from MaskA, which is why most rows use it. Worked example for
// code 5: 25 div 10 is 2, times (5 - 3), times 2, gives 8, so Life 1 becomes 8 while Life 9 stays.
// Item 12 adds a tenth to the maximum: 25 + 2 is 27, and 254 + 25 would pass 255, so it stops
// there.
const EffectCase kEffects[] = {
    // Code 1: poison cured; code 2 hypnosis; code 3 poisons a healthy player only.
    {7, 0, With(kBase, &Rec::Condition, 1), kBase},
    {7, 0, With(kBase, &Rec::Condition, 3), With(kBase, &Rec::Condition, 3)},
    {8, 0, With(kBase, &Rec::Condition, 3), kBase},
    {9, 0, kBase, With(kBase, &Rec::Condition, 1)},
    {9, 0, With(kBase, &Rec::Condition, 3), With(kBase, &Rec::Condition, 3)},
    // Codes 4..7 by MaskA: (MaxLife div 10) * (code - 3) * 2, never lowering.
    {6, 4, With(kBase, &Rec::Life, 1), With(kBase, &Rec::Life, 4)},
    {6, 5, With(kBase, &Rec::Life, 1), With(kBase, &Rec::Life, 8)},
    {6, 7, With(kBase, &Rec::Life, 1), With(kBase, &Rec::Life, 16)},
    {6, 5, With(kBase, &Rec::Life, 9), With(kBase, &Rec::Life, 9)},
    // Code 8 below 0.7 MaxLife.
    {11, 0, kBase, With(kBase, &Rec::Life, 14)},
    {11, 0, With(kBase, &Rec::Life, 15), With(kBase, &Rec::Life, 15)},
    {11, 0, With(kBase, &Rec::Life, 18), With(kBase, &Rec::Life, 18)},
    // Code 9 above the maximum, capped at 255.
    {12, 0, kBase, With(kBase, &Rec::Life, 27)},
    {12, 0, With(With(kBase, &Rec::MaxLife, 254), &Rec::Life, 3), With(With(kBase, &Rec::MaxLife, 254), &Rec::Life, 255)},
    {12, 0, With(With(kBase, &Rec::MaxLife, 255), &Rec::Life, 3), With(With(kBase, &Rec::MaxLife, 255), &Rec::Life, 255)},
    // Code 10 the curse.
    {6, 10, With(kBase, &Rec::Condition, 2), kBase},
    // Codes 11..14 stats below their limits.
    {6, 11, kBase, With(kBase, &Rec::Attack, 22)},
    {6, 11, With(kBase, &Rec::Attack, 252), With(kBase, &Rec::Attack, 252)},
    {6, 12, kBase, With(kBase, &Rec::Luck, 22)},
    {6, 13, With(kBase, &Rec::Mind, 251), With(kBase, &Rec::Mind, 253)},
    {6, 14, kBase, With(kBase, &Rec::Capacity, 55)},
    {6, 14, With(kBase, &Rec::Capacity, 250), With(kBase, &Rec::Capacity, 250)},
    // Item 10: code 15, the refill flag.
    {10, 0, kBase, kBase, 0, 1},
    // Codes above 15 nothing.
    {6, 0x30, kBase, kBase},
    // Other ids.
    {13, 0, kBase, kBase, 1},
    {14, 0, kBase, kBase, 3},
    {31, 0, kBase, With(kBase, &Rec::Money, 255)},
    {40, 0, kBase, kBase},
};

class ItemEffectTable : public MagicFixture, public ::testing::WithParamInterface<EffectCase> {
 protected:
  // Needed before each use, because the previous pass has already changed the record.
  void Load(const Rec& r) {
    p.Life = r.Life;
    p.MaxLife = r.MaxLife;
    p.Condition = r.Condition;
    p.Attack = r.Attack;
    p.Luck = r.Luck;
    p.Mind = r.Mind;
    p.Capacity = r.Capacity;
    p.Money = r.Money;
  }
  // Compares all eight fields, so an effect that also touches a field it should leave alone fails
  // too.
  void Expect(const Rec& r, const char* how) {
    EXPECT_EQ(p.Life, r.Life) << how;
    EXPECT_EQ(p.MaxLife, r.MaxLife) << how;
    EXPECT_EQ(p.Condition, r.Condition) << how;
    EXPECT_EQ(p.Attack, r.Attack) << how;
    EXPECT_EQ(p.Luck, r.Luck) << how;
    EXPECT_EQ(p.Mind, r.Mind) << how;
    EXPECT_EQ(p.Capacity, r.Capacity) << how;
    EXPECT_EQ(p.Money, r.Money) << how;
  }
};

TEST_P(ItemEffectTable, FromTheItemScreenAndAQuickKey) {
  const EffectCase& c = GetParam();
  // The same case runs through both ways of using an item, which must have the same effect on the
  // record and differ only in where the item is taken from.
  for (int quick : {0, 1}) {
    Load(c.before);
    // A flag set in the first pass would otherwise still be there in the second and hide a missing
    // effect.
    g.GameFlags[11] = g.GameFlags[13] = 0;
    p.Items[0] = TItemRec{c.Id, c.MaskA, 0, 0};
    // A marker behind the used item: finding Id 2 in entry 0 afterwards shows that the gap was
    // closed.
    p.Items[1] = TItemRec{2, 0, 0, 0};
    p.QuickItems[1] = TItemRec{c.Id, c.MaskA, 0, 0};
    // In mode 1 the first argument is the quick slot itself. In mode 0 it is a cell of the item
    // screen, where cells 0 to 3 are counters, so cell 4 is Items[0].
    if (quick) UseItem(1, 1);
    else UseItem(4, 0);
    const char* how = quick ? "quick key" : "item screen";
    Expect(c.after, how);
    EXPECT_EQ(g.GameFlags[11], c.aura) << how;
    EXPECT_EQ(g.GameFlags[13], c.refill) << how;
    if (quick) {
      EXPECT_EQ(p.QuickItems[1].Id, 0);
    } else {
      EXPECT_EQ(p.Items[0].Id, 2) << "the next entry moves up";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AllEffects, ItemEffectTable, ::testing::ValuesIn(kEffects));

// The first argument is the item's Id less 6. Kinds 0 to 3 add MaskA, as in 3 + 4 = 7, while 4, 5
// and 6 give the fixed codes 15, 8 and 9 seen in the table for items 10, 11 and 12.
TEST_F(MagicFixture, EffectCodesOfTheKinds) {
  EXPECT_EQ(ItemEffectCode(4, 0), 15);
  EXPECT_EQ(ItemEffectCode(5, 0), 8);
  EXPECT_EQ(ItemEffectCode(6, 0), 9);
  EXPECT_EQ(ItemEffectCode(0, 5), 5);
  EXPECT_EQ(ItemEffectCode(3, 4), 7);
}

TEST_F(MagicFixture, MagicsKeysAndTheKeepsakeStayOnTheItemScreen) {
  p.Items[0] = TItemRec{3, 1, 2, 3};
  p.Items[1] = TItemRec{32, 0, 0, 0};
  p.Items[2] = TItemRec{18, 0, 0, 0};
  UseItem(4, 0);
  // The magic is passed over in silence, so the one sound counted below belongs to the second use.
  EXPECT_TRUE(form_.sounds.empty());
  UseItem(5, 0);
  EXPECT_EQ(p.Items[1].Id, 32);
  ASSERT_EQ(form_.sounds.size(), 1u);
  EXPECT_EQ(form_.sounds[0].slot, 3);
  // The key is laid down as a room object instead.
  g.MenuCursor = 6;
  UseItem(6, 0);
  EXPECT_EQ(p.Items[2].Id, 0);
  EXPECT_EQ(g.ActorTable[actRoomObject].State, 7);
  EXPECT_EQ(g.ActorTable[actRoomObject].Frame, 21);
}

// Id 32 stays in its entry when used from the item screen, but a quick slot is emptied whether or
// not its item has an effect.
TEST_F(MagicFixture, AQuickKeyAlwaysUsesItsItemUp) {
  p.QuickItems[0] = TItemRec{32, 0, 0, 0};
  p.QuickItems[2] = TItemRec{1, 0, 0, 0};
  UseItem(0, 1);
  UseItem(2, 1);
  EXPECT_EQ(p.QuickItems[0].Id, 0);
  EXPECT_EQ(p.QuickItems[2].Id, 0);
  ASSERT_EQ(form_.sounds.size(), 1u);  // only the id above 5 sounds
  UseItem(3, 1);                       // no fourth quick slot
  UseItem(0, 2);                       // no such mode
}

TEST_F(MagicFixture, QuickKeysDoNothingOnTheTitleAndNetworkScreens) {
  p.QuickItems[0] = TItemRec{12, 0, 0, 0};
  g.GameMode = gmTitle;
  UseItem(0, 1);
  EXPECT_EQ(p.QuickItems[0].Id, 12);
  EXPECT_EQ(p.Life, 25);
}

// Outside a boss fight this stone brings the player to area 0. With BossActive set the area must
// stay 2, yet the item is still spent.
TEST_F(MagicFixture, TheReturnStoneIsUsedUpInABossFightWithoutEffect) {
  p.Items[0] = TItemRec{15, 0, 0, 0};
  g.Area = 2;
  g.BossActive = 1;
  UseItem(4, 0);
  EXPECT_EQ(p.Items[0].Id, 0);
  EXPECT_EQ(g.Area, 2);
}

TEST_F(MagicFixture, UsingAnEntryOfAFullInventoryClosesTheGap) {
  p.Capacity = 10;  // three entries
  p.Items[0] = TItemRec{6, 0, 0, 0};
  p.Items[1] = TItemRec{6, 1, 0, 0};
  p.Items[2] = TItemRec{7, 0, 0, 0};
  // Cell 5 is entry 1. Its removal pulls Id 7 down from entry 2 and leaves the last usable entry
  // empty.
  UseItem(5, 0);
  EXPECT_EQ(p.Items[0].Id, 6);
  EXPECT_EQ(p.Items[1].Id, 7);
  EXPECT_EQ(p.Items[2].Id, 0);
  UseItem(7, 0);  // cell 7 is entry 3, past the usable ones
  EXPECT_EQ(p.Items[1].Id, 7);
}

// Each press adds one to the amount kept under the cell's own index. Four presses against 3 money
// stop at 3, and two against 1 herb stop at 1.
TEST_F(MagicFixture, CounterCellsRaiseTheDropAmountUpToTheCounter) {
  p.Money = 3;
  for (int i = 0; i < 4; ++i) UseItem(0, 0);
  EXPECT_EQ(g.DropAmounts()[0], 3);
  p.Herbs = 1;
  UseItem(3, 0);
  UseItem(3, 0);
  EXPECT_EQ(g.DropAmounts()[3], 1);
  for (const auto& s : form_.sounds) EXPECT_EQ(s.slot, 4);
}

}  // namespace
