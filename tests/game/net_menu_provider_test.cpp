// The provider screen: cursor moves, play alone, the failure without a network system, and
// the pictures of the screen at known pixels.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <memory>

#include "game/game_state.h"
#include "game/net_menu.h"
#include "game/net_players.h"
#include "game/net_setup.h"
#include "game/screen_title.h"
#include "game/text_chat.h"
#include "game/view_sprite_tables.h"
#include "media/dplay.h"
#include "platform/net_support.h"
#include "support/scoped_game_state.h"

namespace {

class NetMenu : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    Game().GameMode = gmNetProvider;
    Game().MenuCursor = 5;
    Game().StandAlone = 0;
    ClearChat();
  }
};

TEST_F(NetMenu, EnumerationListsTheFourProvidersAndMeansNetworkPlay) {
  Game().StandAlone = 1;
  EnumProviders(0);
  EXPECT_EQ(Game().StandAlone, 0);
  EXPECT_EQ(Game().ProviderCount, 4);
  EXPECT_EQ(NetEnumCount, 4);
  EXPECT_EQ(ProviderGuids[1], plat::TcpIpProviderGuid());
  const uint8_t guid[16] = {};
  EXPECT_TRUE(ProviderEnumCallback(guid, "TCP/IP", 1, 0, nullptr));
  EXPECT_EQ(Game().ProviderCount, 5);
  // The other cases here run with no provider listed.
  ResetNetEnumeration();
  for (TGuid& g : ProviderGuids) g = {};
}

TEST_F(NetMenu, RightMovesUpLeftMovesDownWithoutWrapping) {
  NetMenuInput(2);
  EXPECT_EQ(Game().GameFlags[5], 0);
  for (int i = 1; i <= 6; ++i) {
    NetMenuInput(1);
    EXPECT_EQ(Game().GameFlags[5], i < 4 ? i : 4);
  }
  NetMenuInput(3);
  EXPECT_EQ(Game().GameFlags[5], 4);
  NetMenuInput(0);
  EXPECT_EQ(Game().GameFlags[5], 3);
  NetMenuInput(2);
  EXPECT_EQ(Game().GameFlags[5], 2);
  NetMenuInput(7);  // not an input of this screen
  EXPECT_EQ(Game().GameFlags[5], 2);
}

TEST_F(NetMenu, TheFifthEntryPlaysAlone) {
  Game().GameFlags[5] = 4;
  NetMenuInput(10);
  EXPECT_EQ(Game().GameMode, gmTitle);
  EXPECT_EQ(Game().StandAlone, 1);
  EXPECT_EQ(Game().MenuCursor, 0);
}

TEST_F(NetMenu, ProvidersFailWithoutANetworkSystem) {
  for (uint8_t c = 0; c < 4; ++c) {
    ClearChat();
    Game().GameFlags[5] = c;
    NetMenuInput(10);
    EXPECT_EQ(Game().GameMode, gmNetProvider);
    EXPECT_EQ(Game().StandAlone, 0);
    EXPECT_EQ(Game().MenuCursor, 0);
    bool shown = false;
    for (const TChatLine& line : Game().ChatLines) shown = shown || line.Text == "Failed to Make Network System";
    EXPECT_TRUE(shown) << int(c);
  }
}

TEST_F(NetMenu, CursorByteBeyondTheListIsTakenBackAndNeverPlaysAlone) {
  Game().GameFlags[5] = 200;  // the byte is the stage's progress outside these screens
  NetMenuSelect(0);
  EXPECT_EQ(Game().GameMode, gmNetProvider);
  EXPECT_EQ(Game().StandAlone, 0);
  NetMenuInput(2);
  EXPECT_EQ(Game().GameFlags[5], 3);
}

TEST_F(NetMenu, TheSessionSearchPassesOverAFullSession) {
  // A session of two places on this machine, both taken.
  nettest::Machine host = nettest::Host("Tiny", 2, AppGuid);
  nettest::Machine first = nettest::Joined(host->LocalPort(), "first", AppGuid);
  ASSERT_TRUE(nettest::Next(host));  // the joiner's create
  setenv(plat::kNetAddressEnv, ("127.0.0.1:" + std::to_string(host->LocalPort())).c_str(), 1);
  EnumProviders(0);
  Game().GameFlags[5] = 1;  // TCP/IP
  NetMenuSelect(0);
  ASSERT_EQ(Game().GameMode, gmHostJoin);
  Game().GameFlags[6] = 1;  // join
  NetMenuSelect(1);
  ASSERT_EQ(Game().NetDialogPending, 1);
  NetDialogStep();
  // Nothing is found: the host/join menu stays, with nothing shown.
  EXPECT_EQ(Game().GameMode, gmHostJoin);
  EXPECT_EQ(Game().NetDialogPending, 0);
  for (const TChatLine& line : Game().ChatLines) EXPECT_EQ(line.Text, "");

  // Once a place is free the same search finds it and asks for the name.
  first.s->Close();
  ASSERT_TRUE(nettest::Next(host));  // the joiner's destroy
  NetMenuSelect(1);
  NetDialogStep();
  EXPECT_EQ(Game().GameMode, gmJoinName);
  EXPECT_EQ(Game().SessionName, "Tiny");

  ReleaseDirectPlay();
  unsetenv(plat::kNetAddressEnv);
  ResetNetEnumeration();
  for (TGuid& g : ProviderGuids) g = {};
}

// A status sheet whose every pixel says where it came from (never the key 254).
std::shared_ptr<plat::Surface> MakeSheet() {
  auto s = std::make_shared<plat::Surface>(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) s->set(x, y, static_cast<uint8_t>(16 + (x * 7 + y * 13) % 200));
  s->setColorKey(254, 254);
  return s;
}

TEST_F(NetMenu, DrawsTheEntriesWithTheCursorLit) {
  auto status = MakeSheet();
  auto back = std::make_shared<plat::Surface>(640, 480);
  back->fill(0);
  TDDCanvas canvas(back);
  Game().GameFlags[5] = 2;
  DrawNetMenu(*back, *status, canvas);
  EXPECT_FALSE(back->dcHeld());
  // The heading (0, 448) at (40, 280).
  EXPECT_EQ(back->at(40, 280), status->at(0, 448));
  EXPECT_EQ(back->at(199, 299), status->at(159, 467));
  for (int i = 0; i < 5; ++i) {
    const int top = i == 2 ? 428 : 408;
    const int y = 316 + 22 * i;
    EXPECT_EQ(back->at(48, y), status->at(ProviderItems[i][0], top)) << i;
    const int w = ProviderItems[i][1] - ProviderItems[i][0];
    EXPECT_EQ(back->at(48 + w - 1, y + 17), status->at(ProviderItems[i][1] - 1, top + 17)) << i;
  }
}

TEST(MenuBackground, BlackWithTheTitlePicture) {
  auto parts = std::make_shared<plat::Surface>(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) parts->set(x, y, static_cast<uint8_t>(20 + (x + y) % 100));
  parts->setColorKey(254, 254);
  auto back = std::make_shared<plat::Surface>(640, 480);
  back->fill(77);
  TDDCanvas canvas(back);
  DrawMenuBackground(*back, *parts, canvas);
  EXPECT_FALSE(back->dcHeld());
  EXPECT_EQ(back->at(0, 0), 0);
  EXPECT_EQ(back->at(639, 479), 0);
  EXPECT_EQ(back->at(174, 210), 0);
  EXPECT_EQ(back->at(175, 210), parts->at(0, 248));
  EXPECT_EQ(back->at(175 + 334, 210 + 95), parts->at(334, 343));
  EXPECT_EQ(back->at(175 + 335, 210), 0);
}

TEST(TitleDrawing, EntriesPagesAndBlink) {
  auto status = MakeSheet();
  auto chars = MakeSheet();
  auto back = std::make_shared<plat::Surface>(640, 480);
  TDDCanvas canvas(back);
  std::memset(Game().GameFlags, 0, sizeof(Game().GameFlags));

  // Page 0, cursor on continue, no saved player.
  Game().SubCursor = 0;
  Game().MenuCursor = 1;
  Game().MenuBlink = 0;
  back->fill(0);
  DrawTitleMenu(*back, *status, *chars, canvas);
  EXPECT_EQ(back->at(48, 300), status->at(TitleItems[0].left, TitleItems[0].top));
  // The continue entry is covered by the "no saved player" picture.
  EXPECT_EQ(back->at(48, 324), status->at(576, 344));
  EXPECT_EQ(back->at(100, 340), status->at(TitleItems[3].left + 52, TitleItems[3].top + 16));
  EXPECT_EQ(Game().MenuBlink, 1);

  // Page 1: new game lit, the heading, the preset, the character and the start entry.
  Game().SubCursor = 1;
  Game().MenuCursor = 2;
  Game().GameFlags[0] = 1;
  Game().GameFlags[1] = 4;  // cell (1, 1)
  Game().GameFlags[2] = 1;
  Game().MenuBlink = 0;
  back->fill(0);
  DrawTitleMenu(*back, *status, *chars, canvas);
  EXPECT_EQ(back->at(48, 300), status->at(TitleItems[2].left, TitleItems[2].top));
  EXPECT_EQ(back->at(48, 324), status->at(TitleItems[1].left, TitleItems[1].top));
  EXPECT_EQ(back->at(360, 280), status->at(440, 344));
  EXPECT_EQ(back->at(450, 300), status->at(14, 344));
  EXPECT_EQ(back->at(380, 336), chars->at(192, 144));
  EXPECT_EQ(back->at(427, 383), chars->at(239, 191));
  EXPECT_EQ(back->at(360, 396), status->at(524, 344));

  // Blink phases 3..5 leave out the selected field only.
  Game().MenuBlink = 3;
  back->fill(0);
  DrawTitleMenu(*back, *status, *chars, canvas);
  // Only the window's fill shows there: the same as a free place of the window at the
  // same offset in its 8 x 8 fill pattern.
  EXPECT_EQ(back->at(360, 396), back->at(600, 420));
  EXPECT_NE(back->at(360, 396), status->at(524, 344));
  EXPECT_EQ(back->at(450, 300), status->at(14, 344));
  Game().MenuBlink = 5;
  DrawTitleMenu(*back, *status, *chars, canvas);
  EXPECT_EQ(Game().MenuBlink, 0);

  // Preset 3 uses the wide picture from x 0.
  Game().GameFlags[0] = 3;
  Game().MenuCursor = 2;
  back->fill(0);
  DrawTitleMenu(*back, *status, *chars, canvas);
  EXPECT_EQ(back->at(450 + 25, 300), status->at(25, 344));
}

}  // namespace
