// The compounding circle's keys: the cursor round the nine places, stones in and out, the
// herb cost, the exit; and the screen as drawn.
#include <gtest/gtest.h>

#include "game/magic_compounding.h"
#include "game/magic_spell_kinds.h"
#include "game/view_sprite_tables.h"
#include "magic_support.h"

namespace {

using magictest::MagicFixture;

enum : uint8_t { kUp = 0, kLeft = 1, kRight = 2, kDown = 3, kConfirm = 4, kCancel = 5 };

class CompoundTest : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    GiveMagic(2, 1, "", 1);
    p.JewelA = 4;
    p.JewelB = 2;
    g.GameMode = gmPlay;
    ToggleCompoundMenu();
  }
  TItemRec& magic() { return p.Items[2]; }
};

TEST_F(CompoundTest, OpensOnTheSelectedMagicAndCloses) {
  EXPECT_EQ(g.GameMode, gmCompound);
  EXPECT_EQ(g.SubCursor, 2);
  EXPECT_EQ(g.MenuCursor, 0);
  ToggleCompoundMenu();
  EXPECT_EQ(g.GameMode, gmPlay);
  g.GameMode = gmItems;
  ToggleCompoundMenu();
  EXPECT_EQ(g.GameMode, gmItems);
}

TEST_F(CompoundTest, KeyTable) {
  struct Step {
    uint8_t key;
    int cursor;        // MenuCursor after the key
    uint8_t maskA, maskB, jewelA, jewelB, cost;
    int sound;         // the one sound slot played
  };
  const Step steps[] = {
      {kLeft, 8, 0, 0, 4, 2, 1, 4},   // back from 0 wraps to the exit
      {kUp, 0, 0, 0, 4, 2, 1, 4},     // forward from the exit wraps to 0
      {kRight, 1, 0, 0, 4, 2, 1, 4},
      {kRight, 2, 0, 0, 4, 2, 1, 4},
      {kUp, 3, 0, 0, 4, 2, 1, 4},
      {kConfirm, 3, 0x08, 0, 3, 2, 2, 3},     // a stone A: cost 1 + 1 (A3)
      {kConfirm, 3, 0x08, 0x08, 3, 1, 3, 3},  // a stone B on it: + 1 (B3)
      {kConfirm, 3, 0x08, 0x08, 3, 1, 3, 3},  // full: only the sound
      {kCancel, 3, 0, 0, 4, 2, 3, 4},         // both back, the cost stays
      {kCancel, 3, 0, 0, 4, 2, 3, -1},        // empty place: nothing, no sound
      {kDown, 2, 0, 0, 4, 2, 3, 4},
  };
  for (const Step& s : steps) {
    form_.sounds.clear();
    CompoundMenuKey(s.key);
    EXPECT_EQ(g.MenuCursor, s.cursor) << "key " << int(s.key);
    EXPECT_EQ(magic().MaskA, s.maskA) << "key " << int(s.key);
    EXPECT_EQ(magic().MaskB, s.maskB) << "key " << int(s.key);
    EXPECT_EQ(p.JewelA, s.jewelA) << "key " << int(s.key);
    EXPECT_EQ(p.JewelB, s.jewelB) << "key " << int(s.key);
    EXPECT_EQ(magic().HerbCost, s.cost) << "key " << int(s.key);
    if (s.sound < 0) {
      EXPECT_TRUE(form_.sounds.empty());
    } else {
      ASSERT_EQ(form_.sounds.size(), 1u);
      EXPECT_EQ(form_.sounds[0].slot, s.sound);
    }
    EXPECT_EQ(g.GameMode, gmCompound);
  }
}

TEST_F(CompoundTest, WithoutStonesConfirmOnlyWorksOutTheCost) {
  p.JewelA = 0;
  magic().HerbCost = 9;
  CompoundMenuKey(kConfirm);
  EXPECT_EQ(magic().MaskA, 0);
  EXPECT_EQ(magic().HerbCost, 1);
}

TEST_F(CompoundTest, ConfirmOrCancelOnTheExitGoesBackToPlay) {
  for (uint8_t key : {kConfirm, kCancel}) {
    g.GameMode = gmCompound;
    g.MenuCursor = 8;
    CompoundMenuKey(key);
    EXPECT_EQ(g.GameMode, gmPlay);
  }
}

TEST_F(CompoundTest, AStoneTakenBackToAFullCounterKeepsIt255) {
  g.MenuCursor = 5;
  CompoundMenuKey(kConfirm);
  CompoundMenuKey(kConfirm);
  ASSERT_EQ(magic().MaskA, 0x20);
  ASSERT_EQ(magic().MaskB, 0x20);
  p.JewelA = 255;
  p.JewelB = 255;
  CompoundMenuKey(kCancel);
  EXPECT_EQ(p.JewelA, 255);
  EXPECT_EQ(p.JewelB, 255);
  EXPECT_EQ(magic().MaskA, 0);
  EXPECT_EQ(magic().MaskB, 0);
}

TEST_F(CompoundTest, AWorkedEntryPastTheInventoryIsLeftAlone) {
  g.SubCursor = 20;
  CompoundMenuKey(kConfirm);
  CompoundMenuKey(kCancel);
  EXPECT_EQ(p.JewelA, 4);
  g.SubCursor = -1;
  PutStone(0);
  EXPECT_EQ(p.JewelA, 4);
}

TEST_F(CompoundTest, ScreenShowsStonesCursorAndCounters) {
  form_.MakeSurfaces();
  plat::Surface& status = *form_.surfaces[sfStatus];
  // Mark the pictures on the status sheet so they can be told apart on the screen.
  status.fill(254);
  status.setColorKey(254, 254);
  auto mark = [&](const plat::Rect& r, uint8_t c) { status.fillRect(r, c); };
  mark(kStoneARect, 10);
  mark(kStoneBRect, 11);
  mark(kCompoundCursorRect, 12);
  magic().MaskA = 0x09;  // stones A at 0 and 3
  magic().MaskB = 0x08;  // a stone B at 3
  g.MenuCursor = 7;
  plat::Surface back(640, 480);
  back.fill(0);
  DrawCompoundScreen(back, status, 7);
  EXPECT_EQ(back.at(272 + 56 + 8, 176 + 8 + 8), 10);    // position 0: stone A
  EXPECT_EQ(back.at(272 + 120 + 8, 176 + 72 + 8), 11);  // position 3: stone B
  EXPECT_EQ(back.at(272 + 88 + 8, 176 + 56 + 8), 12);   // the cursor on 7
  EXPECT_EQ(back.at(184 + 8, 192 + 8), 10);             // the counter pictures
  EXPECT_EQ(back.at(184 + 8, 232 + 8), 11);
}

}  // namespace
