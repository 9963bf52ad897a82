// The facility screen: going in (greeting and menu of each facility), the cursors and the
// cancel key, the grid's arrays, and the screen drawn at known pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/town_facilities.h"
#include "game/view_sprite_tables.h"
#include "town_support.h"

namespace {

using Items = std::vector<std::string>;

class FacilityScreen : public TownVisit {};

TEST_F(FacilityScreen, EachDoorOpensItsGreetingAndMainMenu) {
  const struct {
    uint8_t kind;
    const char* line0;
    const char* line1;
    Items menu;
  } cases[] = {
      {fkChurch, "我がマカレドニア教会へようこそ。", " 神に祈りをささげなさい", {"祈りを捧げる", "寄付する", "懺悔する", "出る"}},
      {fkMagicMixer, "魔法調合士のマー姉ちゃんへようこそ。", "調合する前に魔法のかけたい杖を準備してください",
       {"魔術調合する", "魔法の話を聞く", "薬草を購入する", "薬の調合を依頼", "出る"}},
      {fkWeaponSmith, "いらっしゃい", "好きなものを見ていってくれや", {"商品を見る", "武器を鍛える", "出る"}},
      {fkItemShop, "いらっしゃいませ～", "アイテム屋ポンタで～す。", {"品物を見る", "所持品を販売する", "出る"}},
      {fkInn, "どうもいらしゃいませ。お疲れでがしょっ？", " 心行くまでお休みくんさい", {"泊まる", "出る"}},
      {fkTrainingHall, "ここは新たな技を極める修行場である", " そなたの持つことのできる技を調べてしんぜよう",
       {"スキルを得る", "スキルレベル", "出る"}},
  };
  for (const auto& c : cases) {
    g.GameMode = gmPlay;
    g.MenuCursor = 5;
    g.SubCursor = 2;
    g.FacilityState = 4;
    EnterFacility(c.kind, false);
    EXPECT_EQ(g.GameMode, gmFacility) << int(c.kind);
    EXPECT_EQ(g.FacilityKind, c.kind);
    EXPECT_EQ(g.FacilityState, 0);
    EXPECT_EQ(g.SubCursor, 0);
    EXPECT_EQ(g.MenuCursor, 0);
    EXPECT_EQ(Line(0), c.line0);
    EXPECT_EQ(Line(1), c.line1);
    EXPECT_EQ(Menu(), c.menu);
    EXPECT_EQ(g.FacilityLines[0].str(), plat::Utf8ToCp932(c.line0)) << "kept as Shift-JIS";
  }
}

TEST_F(FacilityScreen, KeepHoldsTheLinesAndTheCursors) {
  EnterFacility(fkChurch, false);
  g.FacilityLines[0].assign("x");
  g.SubCursor = 2;
  g.MenuCursor = 3;
  EnterFacility(fkChurch, true);
  EXPECT_EQ(g.FacilityLines[0].str(), "x");
  EXPECT_EQ(g.SubCursor, 2);
  EXPECT_EQ(g.MenuCursor, 3);
}

TEST_F(FacilityScreen, HouseDealerByPlay) {
  // Play alone: one item, the old line 1 stays.
  g.FacilityLines[1].assign("old");
  EnterFacility(fkHouseDealer, false);
  EXPECT_EQ(Line(0), "ネットワークプレイでないと家は建てられません");
  EXPECT_EQ(g.FacilityLines[1].str(), "old");
  EXPECT_EQ(Menu(), (Items{"出る"}));
  FacilityMenuKey(10);  // a menu of one item: the cancel key leaves
  EXPECT_EQ(g.GameMode, gmPlay);

  // Network play: a bought house shows the way of building until the dealer is left.
  g.StandAlone = 0;
  g.OfferPrice = 255;
  EnterFacility(fkHouseDealer, false);
  EXPECT_EQ(g.OfferPrice, 0) << "a door entry clears the mark";
  EXPECT_EQ(Menu(), (Items{"家を建てる", "家を売る", "代行鍵を作る", "出る"}));
  g.OfferPrice = 255;
  EnterFacility(fkHouseDealer, true);
  EXPECT_EQ(Menu(), (Items{"建て方を聞く", "出る"}));
  EXPECT_EQ(g.FacilityState, 3);
}

TEST_F(FacilityScreen, MenuCursorStopsAtTheEndsAndCancelWraps) {
  EnterFacility(fkChurch, false);  // four items
  FacilityMenuKey(0);
  EXPECT_EQ(g.SubCursor, 0);
  for (int i = 0; i < 5; ++i) FacilityMenuKey(3);
  EXPECT_EQ(g.SubCursor, 3);
  FacilityMenuKey(10);
  EXPECT_EQ(g.SubCursor, 0) << "the cancel key wraps";
  SetYesNoMenu();
  FacilityMenuKey(10);
  EXPECT_EQ(g.SubCursor, 1);
  FacilityMenuKey(10);
  EXPECT_EQ(g.SubCursor, 0);
  EXPECT_EQ(g.GameMode, gmFacility);
}

TEST_F(FacilityScreen, GridCursorReachesEntryNineteen) {
  EnterFacility(fkItemShop, false);
  Confirm(0);  // the stock grid
  ASSERT_EQ(g.GameMode, gmFacilitySlot);
  for (int i = 0; i < 30; ++i) FacilityMenuKey(2);
  EXPECT_EQ(g.MenuCursor, 19) << "one place past cell 18, the stock's last entry";
  for (int i = 0; i < 30; ++i) FacilityMenuKey(1);
  EXPECT_EQ(g.MenuCursor, 0);
  // Not live in a yes/no state: the grid cursor holds the offered cell.
  g.MenuCursor = 2;
  Confirm(0);
  ASSERT_EQ(g.FacilityState, 1);
  FacilityMenuKey(2);
  EXPECT_EQ(g.MenuCursor, 2);
}

// In the player's own items the cursor stops at the last usable entry.
TEST_F(FacilityScreen, GridCursorStopsAtTheLastUsableItem) {
  const struct {
    uint8_t kind;
    int pick;  // the menu item that opens the inventory grid
    uint8_t capacity;
    int last;
  } cases[] = {
      {fkItemShop, 1, 20, 4},   {fkItemShop, 1, 94, 18},  {fkItemShop, 1, 95, 19},
      {fkItemShop, 1, 255, 19}, {fkHouseDealer, 1, 0, 0}, {fkHouseDealer, 2, 60, 12},
  };
  g.StandAlone = 0;  // the house dealer's full menu
  for (const auto& c : cases) {
    g.GameMode = gmPlay;
    g.PlayerData.Capacity = c.capacity;
    EnterFacility(c.kind, false);
    Confirm(c.pick);
    ASSERT_EQ(g.GameMode, gmFacilitySlot) << int(c.kind) << " " << c.pick;
    for (int i = 0; i < 30; ++i) FacilityMenuKey(2);
    EXPECT_EQ(g.MenuCursor, c.last) << "capacity " << int(c.capacity);
    g.GameMode = gmPlay;
  }
}

// Entry 19 through the cursor's last place: bought from the stock, offered for sale from a
// full inventory of twenty entries.
TEST_F(FacilityScreen, EntryNineteenIsBoughtAndSold) {
  // Into the item shop, menu item `pick`, the cell cursor right to its last place, confirm.
  auto offerEntry19 = [this](int pick) {
    g.GameMode = gmPlay;
    EnterFacility(fkItemShop, false);
    Confirm(pick);
    for (int i = 0; i < 19; ++i) FacilityMenuKey(2);
    EXPECT_EQ(g.MenuCursor, 19);
    Confirm(0);
  };
  std::vector<uint8_t> stock(80, 0);
  stock[0] = 7;
  stock[19 * 4] = 6;
  stock[19 * 4 + 2] = 12;  // its price
  plat::WriteFileWhole(std::filesystem::path("Data") / "Shopdat1.dat", stock);
  offerEntry19(0);  // "品物を見る"
  ASSERT_EQ(g.FacilityState, 1) << "the price of entry 19 is named";
  EXPECT_EQ(g.OfferId, 6);
  Confirm(0);  // "はい"
  EXPECT_EQ(g.PlayerData.Items[0].Id, 6);
  EXPECT_EQ(g.PlayerData.Money, 100 - 12);

  g.PlayerData.Capacity = 95;
  for (int i = 0; i < 20; ++i) g.PlayerData.Items[i] = TItemRec{static_cast<uint8_t>(i == 19 ? 8 : 6), 0, 0, 0};
  offerEntry19(1);  // "所持品を販売する"
  EXPECT_EQ(g.FacilityState, 3) << "an offer for inventory entry 19";
  EXPECT_EQ(g.OfferId, 8);
}

TEST_F(FacilityScreen, DealerKeyPickCancelsBackToItsMenu) {
  g.StandAlone = 0;
  for (int pick : {1, 2}) {  // "家を売る" (state 2), "代行鍵を作る" (state 5)
    EnterFacility(fkHouseDealer, false);
    Confirm(pick);
    ASSERT_EQ(g.GameMode, gmFacilitySlot);
    FacilityMenuKey(10);
    EXPECT_EQ(g.GameMode, gmFacility) << pick;
    EXPECT_EQ(g.FacilityState, 0);
    EXPECT_EQ(g.SubCursor, 0);
    EXPECT_EQ(Menu(), (Items{"家を建てる", "家を売る", "代行鍵を作る", "出る"}));
  }
}

TEST_F(FacilityScreen, ConfirmPlaysSoundB) {
  EnterFacility(fkChurch, false);
  form_.sounds.clear();
  Confirm(2);
  ASSERT_FALSE(form_.sounds.empty());
  EXPECT_EQ(form_.sounds[0], (RecordingForm::Sound{3, 1}));
}

// ---- Drawing ----------------------------------------------------------------------------

class FacilityDrawing : public TownVisit {
 protected:
  void SetUp() override {
    // A status sheet whose pieces carry their own colours: the window fill, the cell frame,
    // the cell cursor, the cursor bar, a weapon picture and an item icon.
    status().fill(kPanelKey);
    status().setColorKey(kPanelKey, kPanelKey);
    Paint(kWindowFillRect, 10);
    Paint(kBorderHRect, 11);
    Paint(kBorderVRect, 12);
    Paint(kOpenCellRect, 13);
    Paint(kCellCursorRect, 14);
    Paint({48, 80, 64, 112}, 15);
    Paint(WeaponIconRect(0), 16);
    Paint(ItemIcon(5), 17);
    back.fill(0);
  }
  plat::Surface& status() { return *form_.surfaces[sfStatus]; }
  void Paint(const plat::Rect& r, uint8_t c) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) status().set(x, y, c);
  }
  void Draw() {
    back.fill(0);
    TDDCanvas canvas(std::make_shared<plat::Surface>(640, 480));
    DrawFacilityMenu(back, status(), canvas);
  }
  plat::Surface back{640, 480};
};

TEST_F(FacilityDrawing, MenuWindowOnlyForMoreThanOneItem) {
  EnterFacility(fkInn, false);
  Draw();
  EXPECT_EQ(back.at(300, 80), 10) << "the message window";
  EXPECT_EQ(back.at(500, 250), 10) << "the menu window";
  g.MenuHigh = 0;
  Draw();
  EXPECT_EQ(back.at(500, 250), 0) << "a menu of one item is not shown";
  EXPECT_EQ(back.at(150, 200), 0) << "no grid in mode 11";
}

TEST_F(FacilityDrawing, GridShowsTheStockOrTheInventory) {
  g.PlayerData.Items[1].Id = 6;
  g.ShopStock[0].Id = 1;
  g.ShopStock[1].Id = 6;
  EnterFacility(fkWeaponSmith, false);
  g.GameMode = gmFacilitySlot;
  g.MenuHigh = 0;
  g.MenuCursor = 9;  // row 1, second cell
  Draw();
  EXPECT_EQ(back.at(128 + 5, 188 + 5), 16) << "weapon picture of kind 0";
  EXPECT_EQ(back.at(128 + 2 * 32 + 5, 188 + 2 * 40 + 5), 13) << "cell 18, empty frame";
  EXPECT_EQ(back.at(128 + 32 + 5, 188 + 40 + 5), 14) << "the cell cursor on cell 9";
  EXPECT_EQ(back.at(128 + 3 * 32 + 5, 188 + 80 + 5), 0) << "no cell 19";
  g.MenuCursor = 19;
  Draw();
  EXPECT_EQ(back.at(128 + 3 * 32 + 5, 188 + 80 + 5), 14) << "the cursor at the fourth place of the third row";
  EXPECT_EQ(back.at(128 + 2 * 32 + 5, 188 + 80 + 5), 13) << "cell 18 without the cursor";

  EnterFacility(fkItemShop, false);
  g.GameMode = gmFacilitySlot;
  g.FacilityState = 2;  // selling: the inventory
  g.MenuHigh = 0;
  Draw();
  EXPECT_EQ(back.at(128 + 5, 188 + 5), 13) << "inventory entry 0 is empty";
  EXPECT_EQ(back.at(128 + 32 + 5, 188 + 5), 17) << "item 6's icon";
}

TEST_F(FacilityDrawing, CursorBarMarksTheMenuItem) {
  EnterFacility(fkChurch, false);
  g.SubCursor = 2;
  Draw();
  TDDCanvas probe(std::make_shared<plat::Surface>(64, 64));
  probe.Font.Size = 10;
  const int h = probe.TextHeight("A");
  ASSERT_GT(h, 0);
  EXPECT_EQ(back.at(440 + 16 * 8 + 2, 192 + 2 * h), 15);
  EXPECT_NE(back.at(440 + 16 * 8 + 2, 192 + 0 * h), 15);
}

TEST_F(FacilityDrawing, LinesAndItemsAreWrittenWhereTheWindowsAre) {
  // Text is drawn in the palette's white: a palette whose index 15 is the one white.
  auto pal = std::make_shared<TDirectDrawPalette>();
  for (int i = 0; i < 256; ++i) pal->Entries[i] = {uint8_t(i / 2), uint8_t(i / 3), uint8_t(i / 4), 0};
  pal->Entries[15] = {255, 255, 255, 0};
  DirectDrawPtr none;
  SetPrimaryPalette(none, pal);
  struct Reset {
    ~Reset() {
      DirectDrawPtr none;
      SetPrimaryPalette(none, nullptr);
    }
  } reset;
  EnterFacility(fkInn, false);
  auto text = std::make_shared<plat::Surface>(640, 480);
  text->fill(0);
  TDDCanvas canvas(text);
  DrawFacilityMenu(back, status(), canvas);
  EXPECT_FALSE(canvas.HoldsDC()) << "the canvas is released after the text";
  auto inked = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += text->at(x, y) == 15;
    return n;
  };
  const int h = canvas.TextHeight("A");
  EXPECT_GT(inked(120, 48, 540, 48 + h), 0) << "line 0";
  EXPECT_GT(inked(120, 48 + h, 540, 48 + 2 * h), 0) << "line 1";
  EXPECT_GT(inked(440, 192, 584, 192 + 2 * h), 0) << "the two items";
  EXPECT_EQ(inked(0, 0, 110, 480), 0) << "nothing left of the windows";
}

}  // namespace
