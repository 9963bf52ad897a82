// The network screens drawn from the generated sample sheets, checked at known pixels:
// the set-up screen, the match result and the send-item screen. Set TAMRISK_ART_PNG_DIR to
// a folder to also get them as PNG files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../tools/gen_sample/palette.h"
#include "game/game_state.h"
#include "game/net_players.h"
#include "game/net_send_item.h"
#include "game/net_setup.h"
#include "game/view_sprite_tables.h"
#include "media/ddcanvas.h"
#include "net_fake_session.h"
#include "platform/video/bmp.h"
#include "platform/video/png.h"
#include "sample_sheets.h"
#include "support/scoped_game_state.h"

namespace {

// Whether the picture src at (sx, sy) appears at (dx, dy) of the frame, its colour key left out.
bool Shows(const plat::Surface& frame, int dx, int dy, const plat::Surface& src, const plat::Rect& r) {
  const uint8_t key = kPanelKey;  // every sheet drawn here is keyed so
  int opaque = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const uint8_t c = src.at(x, y);
      if (c == key) continue;
      ++opaque;
      if (frame.at(dx + x - r.left, dy + y - r.top) != c) return false;
    }
  return opaque > 0;
}

class NetScreens : public ::testing::Test {
 protected:
  ScopedGameState state_;
  FakeSessionGuard guard_;
  void SetUp() override {
    InstallFakeSession(3, 0);
    status_ = LoadSheet("Status", kPanelKey);
    chars_ = LoadSheet("pChr", kPanelKey);
    back_ = std::make_shared<plat::Surface>(640, 480);
    back_->fill(0);
    TGameState& g = Game();
    g.PlayerNames[0].assign("Hoster");
    g.PlayerNames[1].assign("Bee");
    g.PlayerNames[2].assign("Cee");
    g.PlayerColors[1] = 3;
    g.PlayerColors[2] = 3;
  }
  std::unique_ptr<plat::Surface> status_, chars_;
  std::shared_ptr<plat::Surface> back_;
};

TEST_F(NetScreens, TheSetUpScreenShowsStagesReadinessColourAndPlayers) {
  TGameState& g = Game();
  g.GameMode = gmNetSetup;
  g.NetStageCount = 3;
  g.SubCursor = 1;
  g.MenuBlink = 3;
  g.PlayerColors[0] = 2;
  TDDCanvas canvas(back_);
  DrawNetSetup(*back_, *status_, *chars_, canvas);
  MaybeWrite(*back_, "net_setup.png");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Shows(*back_, 56 + 32 * i, 288, *status_, {320, 448, 352, 478})) << i;
  EXPECT_TRUE(Shows(*back_, 120, 370, *status_, {504, 424, 528, 444}));  // start, selected
  EXPECT_TRUE(Shows(*back_, 48, 328, *status_, {192, 448, 208, 464}));   // colour 2
  EXPECT_EQ(g.MenuBlink, 4);
}

// The stage list of the host: every entry's number, the edited one blinking with the rows.
TEST_F(NetScreens, TheEditedStageNumberBlinks) {
  TGameState& g = Game();
  g.GameMode = gmNetSetup;
  g.MyPlayerNo = 0;
  g.NetStageCount = 3;
  g.StageList[0] = 2;
  g.StageList[1] = 3;
  g.StageList[2] = 5;
  g.GameFlags[2] = 1;
  g.SubCursor = 2;
  auto digit = [](int d) { return plat::Rect{416 + 16 * d, 16, 432 + 16 * d, 48}; };
  for (int blink = 0; blink <= 5; ++blink) {
    back_->fill(0);
    g.MenuBlink = static_cast<uint8_t>(blink);
    TDDCanvas canvas(back_);
    DrawNetSetup(*back_, *status_, *chars_, canvas);
    if (blink == 3) MaybeWrite(*back_, "net_setup_stages.png");
    for (int i = 0; i < 3; ++i) {
      const bool shown = i != 1 || blink > 2;
      const int y = 310 + 32 * i;
      EXPECT_EQ(Shows(*back_, 430, y, *status_, digit(0)), shown) << "blink " << blink << " entry " << i;
      EXPECT_EQ(Shows(*back_, 446, y, *status_, digit(g.StageList[i])), shown) << "blink " << blink << " entry " << i;
    }
  }
}

TEST_F(NetScreens, TheResultScreenListsTheBestTeamWithItsScore) {
  TGameState& g = Game();
  g.MatchScores[0] = 1;
  g.MatchScores[1] = 3;
  g.MatchScores[2] = 0;
  TDDCanvas canvas(back_);
  DrawMatchResult(*back_, *status_, canvas);
  MaybeWrite(*back_, "net_result.png");
  EXPECT_TRUE(Shows(*back_, 266, 132, *status_, {360, 448, 464, 474}));
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(Shows(*back_, 280 + 32 * k, 214, *status_, {0, 288, 32, 320})) << k;
  EXPECT_FALSE(Shows(*back_, 280 + 32 * 3, 214, *status_, {0, 288, 32, 320}));
  // Two names of the best colour: white text in the two rows under the heading.
  int white = 0;
  for (int y = 150; y < 200; ++y)
    for (int x = 152; x < 220; ++x) white += back_->at(x, y) == back_->at(0, 0) ? 0 : 1;
  EXPECT_GT(white, 0);
}

TEST_F(NetScreens, TheSendScreenShowsTheCounterTheAmountAndTheChosenPlayer) {
  TGameState& g = Game();
  g.GameMode = gmSendItem;
  g.MenuCursor = 3;
  g.SendAmount() = 4;
  g.SubCursor = 1;
  g.ActorTable[actNetPlayer + 1] = TActorRec{1, 0, 0, 0, 0, 0, 0};
  TDDCanvas canvas(back_);
  DrawSendItemScreen(*back_, *status_, *chars_, canvas);
  MaybeWrite(*back_, "send_item.png");
  EXPECT_TRUE(Shows(*back_, 288, 144, *status_, {0, 176, 72, 199}));
  EXPECT_TRUE(Shows(*back_, 208, 204, *status_, DropCounterRect(3)));
  // The colour marks of the list: Hoster's (colour 0) in the first row, Cee's (colour 3)
  // two rows further down; the row under the cursor bar has its mark partly covered.
  EXPECT_TRUE(Shows(*back_, 416, 48, *status_, {160, 448, 176, 464}));
  int rowOfCee = -1;
  for (int y = 49; y < 120 && rowOfCee < 0; ++y)
    if (Shows(*back_, 416, y, *status_, {208, 448, 224, 464})) rowOfCee = y;
  EXPECT_GT(rowOfCee, 60);
}

}  // namespace
