// Screens composed from the generated sample sheets, checked at known pixels. Set
// TAMRISK_ART_PNG_DIR to a folder to also get the pictures as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../tools/gen_sample/palette.h"
#include "game/screen_menus.h"
#include "game/town_facilities.h"
#include "game/view_map.h"
#include "game/view_sprites.h"
#include "media/ddcanvas.h"
#include "platform/video/bmp.h"
#include "platform/video/png.h"
#include "sprites_support.h"
#include "sample_sheets.h"
#include "support/scoped_game_state.h"

using namespace drawtest;

namespace {

class RenderTest : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    ResetDrawState();
    status_ = LoadSheet("Status", kPanelKey);
    sprites_ = LoadSheet("Patex51", kSpriteKey);
    tiles_ = LoadSheet("Stage", kSpriteKey);
    chars_ = LoadSheet("pChr", kPanelKey);
    parts_ = LoadSheet("Mapp", kPanelKey);
    back_ = std::make_shared<plat::Surface>(640, 480);
    back_->fill(0);
  }
  std::unique_ptr<plat::Surface> status_, sprites_, tiles_, chars_, parts_;
  std::shared_ptr<plat::Surface> back_;
};

TEST_F(RenderTest, StatusScreenLayoutFromTheRealSheet) {
  // A field to draw the window over.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) back_->set(x, y, sample::Shade(sample::rGreen, 5 + ((x / 16 + y / 16) & 1)));
  DrawWindowFrame(*back_, *status_, 144, 128, 512, 352, false);
  const uint8_t values[5] = {5, 23, 17, 40, 120};
  for (int k = 0; k < 6; ++k) {
    const int y = 152 + 32 * k;
    const plat::Rect label = StatLabelRect(k);
    BltFastSurface(*back_, 200, y, *status_, label, DDBLTFAST_SRCCOLORKEY);
    if (k < 5) {
      BltFastSurface(*back_, 264, y, *status_, kNumberBoxRect, DDBLTFAST_SRCCOLORKEY);
      DrawNumber(*back_, *status_, values[k], 2, 264, y);
    }
  }
  for (int k = 0; k < 4; ++k) {
    const int y = 152 + 32 * k;
    BltFastSurface(*back_, 352, y, *status_, CounterIconRect(k), DDBLTFAST_SRCCOLORKEY);
    BltFastSurface(*back_, 384, y, *status_, kNumberBoxRect, DDBLTFAST_SRCCOLORKEY);
    DrawNumber(*back_, *status_, 100 + k, 2, 384, y);
  }
  BltFastSurface(*back_, 400, 296, *status_, WeaponIconRect(1), DDBLTFAST_SRCCOLORKEY);
  // A bordered list window and the menu bar over the HUD panel.
  DrawWindowFrame(*back_, *status_, 408, 32, 616, 208, true);
  BltFastSurface(*back_, 96, 368, *status_, kStatusPanelRect, DDBLTFAST_SRCCOLORKEY);
  DrawMenuBar(*back_, *status_, 3);
  MaybeWrite(*back_, "status_screen.png");

  // The window fill is the fill tile repeated from the 8 grid.
  for (int y : {130, 140, 359})
    for (int x : {144, 150, 519})
      EXPECT_EQ(back_->at(x, y), status_->at(kWindowFillRect.left + x % 8, kWindowFillRect.top + y % 8)) << x << "," << y;
  // The level's digits 0, 0, 5 at (264, 152): the middle of each digit cell as on the sheet.
  for (int i = 0; i < 3; ++i) {
    const plat::Rect d = DigitRect(i < 2 ? 0 : 5);
    bool same = true;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint8_t s = status_->at(d.left + x, d.top + y);
        if (s != kPanelKey && back_->at(264 + 16 * i + x, 152 + y) != s) same = false;
      }
    EXPECT_TRUE(same) << "digit " << i;
  }
  // The menu-bar marker frames entry 3 at (320, 432).
  EXPECT_EQ(back_->at(320, 432), status_->at(kMenuBarCursorRect.left, kMenuBarCursorRect.top));
}

TEST_F(RenderTest, DarkStageShowsOnlyTheAuraAroundThePlayer) {
  auto map = std::make_unique<plat::Surface>(kMapSurfaceWidth, kMapSurfaceHeight);
  for (int c = 0; c < 39; ++c)
    for (int r = 0; r < 29; ++r)
      Game().SetRoomCell(0, c, r, (c == 0 || r == 0 || c == 38 || r == 28) ? tcBrickWall : tcStoneFloor);
  RenderMapLayer(0, *map, *tiles_, *parts_);
  Game().DarkStage = 1;
  Game().GameFlags[11] = 1;
  Game().PlayerData.Character = 0;
  Place(actPlayer, 1, 296, 216, 0);
  Place(2, 1, 330, 230, 0);
  Game().ActorTable[2].Extra = 1;  // inside the aura
  Game().EnemyRects[0] = {256, 0, 32, 32};
  TDDCanvas canvas(back_);
  DrawMapView(*back_, *map, *sprites_, canvas);
  DrawEnemies(*back_, *tiles_, *sprites_);
  DrawActors(*back_, *sprites_, *chars_);
  MaybeWrite(*back_, "dark_stage.png");
  EXPECT_EQ(back_->at(20, 20), 0);    // far from the player: black
  EXPECT_EQ(back_->at(600, 450), 0);
  EXPECT_NE(back_->at(300, 180), 0);  // the lit square around the player
}

TEST_F(RenderTest, TitleScreenPiecesFromTheRealSheets) {
  TDDCanvas canvas(back_);
  ClearCanvas(canvas);
  BltFastSurface(*back_, 175, 210, *parts_, kTitlePictureRect, DDBLTFAST_SRCCOLORKEY);
  DrawWindowFrame(*back_, *status_, 32, 264, 300, 432, false);
  BltFastSurface(*back_, 48, 300, *status_, TitleItems[2], DDBLTFAST_SRCCOLORKEY);
  BltFastSurface(*back_, 48, 324, *status_, TitleItems[1], DDBLTFAST_SRCCOLORKEY);
  DrawWindowFrame(*back_, *status_, 340, 264, 616, 432, false);
  BltFastSurface(*back_, 360, 280, *status_, kTitlePageHeadingRect, DDBLTFAST_SRCCOLORKEY);
  BltFastSurface(*back_, 450, 300, *status_, PresetRect(1), DDBLTFAST_SRCCOLORKEY);
  BltFastSurface(*back_, 380, 336, *chars_, CharacterPortraitRect(3), DDBLTFAST_SRCCOLORKEY);
  BltFastSurface(*back_, 360, 396, *status_, kTitleStartRect, DDBLTFAST_SRCCOLORKEY);
  MaybeWrite(*back_, "title_screen.png");
  EXPECT_NE(back_->at(56, 308), back_->at(40, 280));  // the highlighted entry stands out
}

// The facility menu's cursor bar is laid over the chosen line after its text, keyed: the
// line reads as it does unchosen, letter for letter, and the bar still marks it.
TEST_F(RenderTest, FacilityCursorBarLeavesTheChosenLineAsWritten) {
  EnterFacility(fkMagicMixer, false);
  auto draw = [&](int cursor) {
    Game().SubCursor = cursor;
    auto frame = std::make_shared<plat::Surface>(640, 480);
    frame->fill(0);
    TDDCanvas canvas(frame);
    DrawFacilityMenu(*frame, *status_, canvas);
    return frame;
  };
  const auto plain = draw(1), chosen = draw(0);
  TDDCanvas probe(std::make_shared<plat::Surface>(64, 64));
  probe.Font.Size = 10;
  const int h = probe.TextHeight("A");
  ASSERT_GT(h, 0);
  // Line 0 without its text: the letters are the pixels where the plain frame differs.
  const std::string item = Game().MenuItems[0].str();
  Game().MenuItems[0].assign("");
  const auto blank = draw(1);
  Game().MenuItems[0].assign(item);
  int letters = 0, changed = 0, marked = 0;
  for (int y = 192; y < 192 + h; ++y)
    for (int x = 440; x < 440 + 16 * 9; ++x) {
      const bool letter = plain->at(x, y) != blank->at(x, y);
      letters += letter;
      if (letter && chosen->at(x, y) != plain->at(x, y)) ++changed;
      marked += chosen->at(x, y) != plain->at(x, y);
    }
  MaybeWrite(*chosen, "facility_cursor.png");
  EXPECT_GT(letters, 50) << "the first item is written";
  EXPECT_EQ(changed, 0) << "letter pixels the bar covers";
  EXPECT_GT(marked, 16 * 9) << "the bar shows on the chosen line";
}

}  // namespace
