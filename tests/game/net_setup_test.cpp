// The network game's set-up screen keys, the command line's two keys, the name entry and
// the join from the menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_data_files.h"
#include "game/game_state.h"
#include "game/net_menu.h"
#include "game/net_players.h"
#include "game/net_receive.h"
#include "game/net_setup.h"
#include "game/text_chat.h"
#include "net_fake_session.h"
#include "platform/app/error.h"
#include "support/scoped_game_state.h"

namespace {

// Feeds key codes and menu choices to the network set-up code and checks the game state together
// with the messages left in the fake session. Every test starts as player 0, the host, of a
// two-player session on the set-up screen with an empty chat. Tests that need another role or
// screen change MyPlayerNo, GameMode or the session itself before pressing keys. The program
// parameters are emptied after each test so that none reach the next one.
class NetSetup : public ::testing::Test {
 protected:
  ScopedGameState state_;
  FakeSessionGuard guard_;
  FakeNetSession* net_ = nullptr;
  void SetUp() override {
    net_ = InstallFakeSession(2, 0);
    Game().GameMode = gmNetSetup;
    ClearChat();
  }
  void TearDown() override { SetProgramParameters({}); }
};

TEST_F(NetSetup, ColoursCycleWithBothKeysAndAreSent) {
  TGameState& g = Game();
  std::vector<int> seen;
  for (int i = 0; i < 11; ++i) {
    // Keys 2 and 1 take turns, yet the colour goes up by one each time: neither key steps back.
    // Ten colours, 0 to 9, make the tenth press wrap to 0.
    NetSetupInput(i % 2 ? 1 : 2);
    seen.push_back(g.PlayerColors[0]);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}));
  ASSERT_EQ(net_->sent.size(), 11u);
  // One message goes out per press, and its last byte is the colour just reached.
  EXPECT_EQ(net_->sent.back().bytes, (std::vector<uint8_t>{nmTeam, 0, 10, 2, 1}));
}

TEST_F(NetSetup, TheStageCountCyclesUpToTheInstalledStagesAtMostThree) {
  TGameState& g = Game();
  g.SubCursor = 2;
  // Each pair is the number of installed stages and the counts expected from a start at 1. With 2
  // installed the count wraps after 2; with 5 it still wraps after 3.
  for (auto [installed, want] : std::vector<std::pair<int, std::vector<int>>>{{2, {2, 1, 2}}, {5, {2, 3, 1}}}) {
    g.InstalledCount = static_cast<uint8_t>(installed);
    g.NetStageCount = 1;
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
      NetSetupInput(2);
      seen.push_back(g.NetStageCount);
    }
    EXPECT_EQ(seen, want) << installed;
  }
}

TEST_F(NetSetup, CancelOnTheStageRowPutsTheNextInstalledStageIntoTheEditedEntry) {
  TGameState& g = Game();
  g.SubCursor = 2;
  g.NetStageCount = 2;
  g.InstalledCount = 3;
  g.InstalledStages[0] = 2;
  g.InstalledStages[1] = 3;
  g.InstalledStages[2] = 5;
  // On the stage row this key moves the editing mark on, and GameFlags[2] holds the index of the
  // entry being edited.
  NetSetupInput(10);  // edit entry 1
  EXPECT_EQ(g.GameFlags[2], 1);
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    NetSetupInput(20);
    seen.push_back(g.StageList[1]);
  }
  // The values come from InstalledStages in order, so 4 is skipped because it is not installed,
  // and 5 is followed by the first one, 2.
  EXPECT_EQ(seen, (std::vector<int>{3, 5, 2}));
}

TEST_F(NetSetup, RowsMoveAndOnceReadyEveryDirectionIsUp) {
  TGameState& g = Game();
  NetSetupInput(3);
  EXPECT_EQ(g.SubCursor, 1);
  NetSetupInput(0);
  EXPECT_EQ(g.SubCursor, 0);
  NetSetupInput(0);
  EXPECT_EQ(g.SubCursor, 2);  // the host's stage row
  NetSetupInput(3);
  EXPECT_EQ(g.SubCursor, 0);
  // This flag marks the player as ready. While it is clear, key 1 on row 0 would have changed the
  // colour.
  g.GameFlags[3] = 1;
  NetSetupInput(1);  // left counts as up: to the stage row, the colour stays
  EXPECT_EQ(g.SubCursor, 2);
  EXPECT_EQ(g.PlayerColors[0], 0);
}

TEST_F(NetSetup, TheHostStartsForEveryoneAndAPlayerDeclaresReadiness) {
  TGameState& g = Game();
  g.SubCursor = 1;
  NetSetupInput(10);
  EXPECT_EQ(g.GameMode, gmPlay);
  ASSERT_EQ(net_->sent.size(), 1u);
  EXPECT_EQ(net_->sent[0].bytes[2], 0);  // the start
  g.GameMode = gmNetSetup;
  // The same state is used again for the second role, so the ready flag and the sent list are
  // cleared; otherwise the checks below could pass on what the host's press left behind.
  g.GameFlags[3] = 0;
  g.MyPlayerNo = 1;
  net_->sent.clear();
  NetSetupInput(10);
  EXPECT_EQ(g.GameMode, gmNetSetup);
  EXPECT_EQ(g.GameFlags[3], 1);
  ASSERT_EQ(net_->sent.size(), 1u);
  EXPECT_EQ(net_->sent[0].bytes[2], 1);  // ready
}

TEST_F(NetSetup, TheCommandLineKeys) {
  struct Case {
    std::vector<std::string> params;
    uint8_t standAlone, want;
  };
  // The value 256 gives 0, just as its low byte would. Any of a zero value, another letter case, a
  // third parameter or stand-alone play also gives 0, while expertmode with 3 gives 2.
  for (const Case& c : std::vector<Case>{{{"loadplayer=", "1"}, 0, 1},
                                         {{"loadplayer=", "256"}, 0, 0},
                                         {{"expertmode=", "3"}, 0, 2},
                                         {{"expertmode=", "0"}, 0, 0},
                                         {{"LoadPlayer=", "1"}, 0, 0},
                                         {{"loadplayer=", "1", "x"}, 0, 0},
                                         {{"loadplayer=", "1"}, 1, 0}}) {
    SetProgramParameters(c.params);
    Game().StandAlone = c.standAlone;
    EXPECT_EQ(ReadCommandLine(), c.want) << c.params[0] << " " << c.params[1];
  }
  // A value that is not a number raises an error instead of counting as 0.
  SetProgramParameters({"loadplayer=", "one"});
  Game().StandAlone = 0;
  EXPECT_THROW(ReadCommandLine(), EGameError);
}

TEST_F(NetSetup, NameEntryTypesTheKeysCodePlus32) {
  TGameState& g = Game();
  g.GameMode = gmHostName;
  g.TypedName.clear();
  g.MenuCursor = 0;
  NameEntryKey(8);  // Backspace on an empty name types code 40
  NameEntryKey('A');
  NameEntryKey('1');
  NameEntryKey(' ');
  // The codes are 8 + 32 = 40 '(', 65 + 32 = 97 'a', 49 + 32 = 81 'Q' and 32 + 32 = 64.
  EXPECT_EQ(g.TypedName, std::string("(aQ") + char(64));
  // Four characters are in place, so only the first four of these six presses fit into the eight.
  for (int i = 0; i < 6; ++i) NameEntryKey('B');
  EXPECT_EQ(g.TypedName.size(), 8u);  // the ninth is refused
  // Backspace deletes now that the name is not empty, and MenuCursor follows the length down to 7.
  NameEntryKey(8);
  EXPECT_EQ(g.TypedName.size(), 7u);
  EXPECT_EQ(g.MenuCursor, 7);
}

// A session whose join fails the first time and works the second.
class FlakyJoinSession : public FakeNetSession {
 public:
  int joins = 0;
  plat::NetResult EnumPlayers(const plat::NetGuid&, std::vector<plat::NetPlayerInfo>& out) override {
    // The host is already listed, which is why the joining player ends up as number 1 with two
    // players in all.
    out = {{101, "Hoster"}};
    return plat::NetResult::Ok;
  }
  plat::NetResult Join(const plat::NetGuid&, const plat::NetGuid&) override {
    return ++joins == 1 ? plat::NetResult::RosterChanged : plat::NetResult::Ok;
  }
  plat::NetResult CreatePlayer(const std::string&, plat::NetPlayerId& id) override {
    id = 102;
    return plat::NetResult::Ok;
  }
};

TEST_F(NetSetup, AJoinAfterAFailedOneIsNetworkPlayAgain) {
  DirectPlay2 = std::make_unique<FlakyJoinSession>();
  TGameState& g = Game();
  g.GameMode = gmJoinName;
  g.TypedName = "Bee";
  NetMenuSelect(2);
  // The failed join leaves stand-alone play switched on but keeps the name screen open for another
  // try. The second join has to switch it off again, or the joined player would not count as being
  // in network play.
  EXPECT_EQ(g.StandAlone, 1);
  EXPECT_EQ(g.GameMode, gmJoinName);
  EXPECT_EQ(g.ChatLines[0].Text, "Failed to Connect Network");
  NetMenuSelect(2);
  EXPECT_EQ(g.GameMode, gmTitle);
  EXPECT_EQ(g.StandAlone, 0);
  EXPECT_EQ(g.PlayerCount, 2);
  EXPECT_EQ(g.MyPlayerNo, 1);
  EXPECT_EQ(g.PlayerNames[0].str(), "Hoster");
  EXPECT_EQ(g.PlayerNames[1].str(), "Bee");
  EXPECT_EQ(PlayerIds[1], 102u);
  // The town is named after the host, not after the player who joined.
  EXPECT_EQ(g.SessionTown, "Hoster");
}

TEST_F(NetSetup, TheTownFolderStaysTheSameWhenTheHostLeaves) {
  TGameState& g = Game();
  g.PlayerNames[0].assign("Hoster");
  g.PlayerNames[1].assign("Bee");
  g.SessionTown = "Hoster";
  g.MyPlayerNo = 1;
  // Id 101 is the host's. Removing it moves Bee from slot 1 to slot 0, so a town name read from
  // slot 0 would change in the middle of the session; SessionTown keeps the old one.
  net_->inbox.push_back({0, plat::EncodeSystemRecord({plat::kNetSysDestroyPlayer, 101, ""})});
  PollNetwork();
  EXPECT_EQ(g.PlayerNames[0].str(), "Bee");
  EXPECT_EQ(CurrentTownName(), "Hoster");
}

}  // namespace
