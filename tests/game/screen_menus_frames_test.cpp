// Window frames, numbers, the menu bar, the menu-mode rule and the help pages.
#include <gtest/gtest.h>

#include <string>

#include "game/screen_menus.h"
#include "game/text_message_window.h"
#include "sprites_support.h"
#include "support/scoped_game_state.h"

using namespace drawtest;

namespace {

// Checks window frames, numbers, the menu bar and the help pages by giving each piece of the
// status sheet its own flat colour, so one pixel read back tells which piece was drawn there last.
// SetUp builds that sheet and a black 640 by 480 back surface anew for each test. The input tests
// leave the surfaces alone: they put mode, cursors and amounts into Game(), call MenuBarInput,
// SetMenuMode or NextHelpPage, and read the same fields again.
class MenusTest : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    ResetDrawState();
    status_ = KeyedSheet(kStatusSheetWidth, kStatusSheetHeight, 254);
    status_->fillRect(kWindowFillRect, 40);
    status_->fillRect(kBorderHRect, 41);
    status_->fillRect(kBorderVRect, 42);
    // Digit d gets colour 50 + d, which DigitsAt reverses: 57 reads as '7'. The range 50..59 has
    // to stay clear of the other pieces' colours.
    for (int d = 0; d < 10; ++d) status_->fillRect(DigitRect(d), static_cast<uint8_t>(50 + d));
    status_->fillRect(kMenuBarCursorRect, 60);
    back_ = std::make_unique<plat::Surface>(640, 480);
    back_->fill(0);
  }

  // The digits drawn from (x, y) on, read back from their colours.
  std::string DigitsAt(int x, int y, int count) const {
    std::string s;
    for (int i = 0; i < count; ++i) {
      // Digits stand 16 pixels apart, and one pixel inside each cell is enough because the cells
      // are flat. A colour outside 50..59 becomes '?', so a missing digit fails the string
      // comparison.
      const uint8_t v = back_->at(x + 16 * i + 3, y + 3);
      s += (v >= 50 && v <= 59) ? static_cast<char>('0' + v - 50) : '?';
    }
    return s;
  }

  std::unique_ptr<plat::Surface> status_, back_;
};

TEST_F(MenusTest, FillReachesTheEndOfTheTileHoldingTheCorner) {
  DrawWindowFrame(*back_, *status_, 144, 128, 512, 352, false);
  EXPECT_TRUE(Filled(*back_, {144, 128, 520, 360}, 40));  // columns 18..64, rows 16..44
  EXPECT_EQ(back_->at(143, 200), 0);
  EXPECT_EQ(back_->at(520, 200), 0);
  EXPECT_EQ(back_->at(200, 127), 0);
  EXPECT_EQ(back_->at(200, 360), 0);
  back_->fill(0);
  // The left edge rounds down to 208. On the right, 412 lies in the tile 408..415, so the fill
  // ends before 416; below, 248 starts a tile that runs to 255.
  DrawWindowFrame(*back_, *status_, 210, 128, 412, 248, false);  // not on the 8 grid
  EXPECT_TRUE(Filled(*back_, {208, 128, 416, 256}, 40));
  EXPECT_EQ(back_->at(207, 130), 0);
  EXPECT_EQ(back_->at(416, 130), 0);
}

TEST_F(MenusTest, BorderPiecesRunAlongAllFourSidesWithoutCorners) {
  DrawWindowFrame(*back_, *status_, 96, 32, 544, 128, true);
  EXPECT_EQ(back_->at(200, 32), 41);   // top
  EXPECT_EQ(back_->at(200, 128), 41);  // bottom, from Y2 down
  EXPECT_EQ(back_->at(200, 143), 41);
  EXPECT_EQ(back_->at(96, 80), 42);    // left
  EXPECT_EQ(back_->at(544, 80), 42);   // right, from X2 on
  EXPECT_EQ(back_->at(559, 80), 42);
  EXPECT_EQ(back_->at(96, 32), 42);    // the vertical pieces come last
  EXPECT_EQ(back_->at(200, 80), 40);
  // The right border starts at X2 = 544 and is 16 wide, so 559 is its last column. The bottom one
  // ends at row 143 in the same way.
  EXPECT_EQ(back_->at(560, 80), 0);
  EXPECT_EQ(back_->at(200, 144), 0);
}

TEST_F(MenusTest, AFrameWithTheCornersSwappedDrawsNothingAndHugeOnesStayCheap) {
  DrawWindowFrame(*back_, *status_, 300, 300, 100, 100, true);
  EXPECT_TRUE(Filled(*back_, back_->bounds(), 0));
  // The corners lie 4,000,000,000 pixels apart, more than an int32_t holds, so a plain X2 - X1
  // would overflow, and walking all the 8-pixel tiles would take 500 million steps per row. The
  // visible part must still be filled.
  DrawWindowFrame(*back_, *status_, -2000000000, -2000000000, 2000000000, 2000000000, true);
  EXPECT_EQ(back_->at(320, 240), 40);
  EXPECT_EQ(back_->at(0, 0), 40);
}

TEST_F(MenusTest, NumbersDrawPlacesPlusOneDigitsWithLeadingZeros) {
  const struct {
    int32_t value;
    uint8_t places;
    const char* shown;
  } kCases[] = {
      {7, 1, "07"},   {0, 2, "000"},  {255, 2, "255"}, {5, 0, "5"},
      {150, 1, "50"},  // too long: the last digits, never a digit beyond 9
      {156, 1, "56"},  // play-time minutes above 99 after the one correction
      {123456, 2, "456"}, {-5, 1, "00"},
  };
  for (const auto& c : kCases) {
    back_->fill(0);
    DrawNumber(*back_, *status_, c.value, c.places, 100, 200);
    EXPECT_EQ(DigitsAt(100, 200, c.places + 1), c.shown) << c.value;
    // The cell after the last digit must stay black: with places 1 the digits take x 100..131, and
    // 132 is checked.
    EXPECT_EQ(back_->at(100 + 16 * (c.places + 1), 203), 0);
  }
}

TEST_F(MenusTest, MenuBarMarkerStandsOverItsEntry) {
  for (uint8_t c = 0; c < 6; ++c) {
    back_->fill(0);
    DrawMenuBar(*back_, *status_, c);
    EXPECT_TRUE(Filled(*back_, {176 + 48 * c, 432, 224 + 48 * c, 448}, 60)) << int(c);
    EXPECT_EQ(back_->at(175 + 48 * c, 440), 0);
  }
}

// Key 1 is left and 2 is right over entries 0..5, so left from 0 gives 5 and right from 5 gives 0.
TEST_F(MenusTest, MenuBarWrapsLeftAndRightAndUpDownDoNotMove) {
  Game().GameMode = gmMenuBar;
  Game().MenuCursor = 0;
  MenuBarInput(1);
  EXPECT_EQ(Game().MenuCursor, 5);
  MenuBarInput(2);
  EXPECT_EQ(Game().MenuCursor, 0);
  MenuBarInput(2);
  MenuBarInput(0);
  MenuBarInput(3);
  EXPECT_EQ(Game().MenuCursor, 1);
  EXPECT_EQ(Game().GameMode, gmMenuBar);
}

TEST_F(MenusTest, MenuBarSelection) {
  const struct {
    int cursor;
    uint8_t mode;
    int cursorAfter;
  } kCases[] = {{0, gmStatus, 0}, {1, gmChat, 1}, {2, gmSendItem, 0}, {3, gmItems, 0}, {4, gmOptions, 0}};
  for (const auto& c : kCases) {
    Game().GameMode = gmMenuBar;
    Game().MenuCursor = c.cursor;
    // Both list cursors start non-zero so that the zeros checked below prove a reset. MenuCursor
    // is reset too, except for chat, which keeps 1.
    Game().SubCursor = 3;
    Game().PlayerListCursor = 4;
    MenuBarInput(5);
    EXPECT_EQ(Game().GameMode, c.mode) << c.cursor;
    EXPECT_EQ(Game().MenuCursor, c.cursorAfter) << c.cursor;
    EXPECT_EQ(Game().SubCursor, 0);
    EXPECT_EQ(Game().PlayerListCursor, 0);
  }
}

TEST_F(MenusTest, SetMenuModeOpensFromPlayAndTheBarAndClosesElsewhere) {
  // A mode opens only from play or from the bar, and the bar chosen on itself closes. Asking for
  // gmSendItem from gmItems therefore goes back to gmPlay instead of switching screens. The
  // cursors and amounts are cleared in either case.
  const struct {
    uint8_t from, mode, to;
  } kCases[] = {
      {gmPlay, gmSendItem, gmSendItem}, {gmItems, gmSendItem, gmPlay}, {gmMenuBar, gmMenuBar, gmPlay},
      {gmMenuBar, gmItems, gmItems},    {gmPlay, gmMenuBar, gmMenuBar}, {gmEnding, gmMenuBar, gmPlay},
      {gmMessage, gmMenuBar, gmPlay},
  };
  for (const auto& c : kCases) {
    Game().GameMode = c.from;
    Game().MenuCursor = 3;
    Game().SubCursor = 2;
    Game().SendAmount() = 9;
    for (int i = 0; i < 4; ++i) Game().DropAmounts()[i] = 5;
    Game().PlayerListCursor = 6;
    SetMenuMode(c.mode);
    EXPECT_EQ(Game().GameMode, c.to) << int(c.from) << "->" << int(c.mode);
    EXPECT_EQ(Game().MenuCursor, 0);
    EXPECT_EQ(Game().SubCursor, 0);
    EXPECT_EQ(Game().SendAmount(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Game().DropAmounts()[i], 0);
    EXPECT_EQ(Game().PlayerListCursor, 6);  // only the bar's selection resets the list
  }
}

TEST_F(MenusTest, SetMenuModeLeavesTheLevelUpScreenAndTheStageSelectAlone) {
  for (uint8_t from : {gmLevelUp, gmStageSelect}) {
    for (uint8_t mode : {gmSendItem, gmMenuBar, gmStatus, gmItems, gmOptions}) {
      Game().GameMode = from;
      Game().MenuCursor = 3;  // the points left, the place under the cursor
      Game().SubCursor = 2;
      // The refusal has to come before the resets: clearing MenuCursor on the level-up screen
      // would throw away the three points still to be spent.
      SetMenuMode(mode);
      EXPECT_EQ(Game().GameMode, from) << int(from) << "->" << int(mode);
      EXPECT_EQ(Game().MenuCursor, 3);
      EXPECT_EQ(Game().SubCursor, 2);
    }
  }
}

TEST_F(MenusTest, SetMenuModeDoesNothingWhilePlayerIsDown) {
  // A player who is down blocks the whole call, resets included; otherwise gmDeath would be closed
  // to gmPlay like the other screens.
  Game().PlayerDown = 1;
  Game().GameMode = gmDeath;
  Game().MenuCursor = 3;
  SetMenuMode(gmItems);
  EXPECT_EQ(Game().GameMode, gmDeath);
  EXPECT_EQ(Game().MenuCursor, 3);
}

TEST_F(MenusTest, HelpShowsPagesZeroToTwoThenReturnsToPlay) {
  Game().GameMode = gmMenuBar;
  Game().MenuCursor = mbHelp;
  MenuBarInput(5);
  for (int page = 0; page < 3; ++page) {
    std::string expected;
    GetMessageText(static_cast<uint8_t>(page), expected);
    EXPECT_EQ(Game().GameMode, gmMessage) << page;
    EXPECT_EQ(Game().MessageText, expected) << page;
    // HelpPage runs two ahead of the page shown: 2 with page 0, 4 with page 2. The call made at 4
    // ends the help and puts back 0.
    EXPECT_EQ(Game().HelpPage(), page + 2);
    NextHelpPage();
  }
  EXPECT_EQ(Game().GameMode, gmPlay);
  EXPECT_EQ(Game().HelpPage(), 0);
}

TEST_F(MenusTest, NextHelpPageWithoutHelpClosesTheWindow) {
  Game().GameMode = gmMessage;
  // 0 means that no help is running, so the open message is simply closed and no page follows.
  Game().HelpPage() = 0;
  NextHelpPage();
  EXPECT_EQ(Game().GameMode, gmPlay);
  Game().GameMode = gmMessage;
  Game().HelpPage() = 9;  // a flag byte beyond the help ends it too
  NextHelpPage();
  EXPECT_EQ(Game().GameMode, gmPlay);
  EXPECT_EQ(Game().HelpPage(), 0);
}

}  // namespace
