// The title menu's pages and rows, the new character and the start of play alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/data_files.h"
#include "game/game_state.h"
#include "game/settings.h"
#include "game/title_menu.h"
#include "platform/registry/key_store.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs each test in a fresh game folder with an empty Data/.
class TitleMenu : public ::testing::Test {
 protected:
  // The globals outlive a test, so the ones these tests read are put back here. Data/ is made
  // before the folder is entered, and from then on the game's relative paths end in the scratch
  // folder. RandSeed is fixed so that the rolls in NewPlayer repeat from run to run.
  void SetUp() override {
    fs::create_directories(dir_ / "Data");
    scratch_.enterAsCurrentFolder();
    std::memset(GameFlags, 0, sizeof(GameFlags));
    std::memset(&PlayerData, 0, sizeof(PlayerData));
    std::memset(ActorTable, 0, sizeof(ActorTable));
    GameMode = gmTitle;
    MenuCursor = 0;
    SubCursor = 0;
    StandAlone = 1;
    Options[4] = 0;
    RandSeed = 12345;
  }
  ScratchFolder scratch_{"tamrisk_title"};
  // Taken from scratch_, so it has to stay declared after it: members are initialised in the order
  // of their declaration.
  const fs::path dir_ = scratch_.path();
};

// Key 3 moves down and key 0 up. Page 0 has two rows, so up from row 0 gives 1; page 1 has three,
// so the same key gives 2.
TEST_F(TitleMenu, UpAndDownWrapOnEachPage) {
  TitleMenuInput(3);
  EXPECT_EQ(MenuCursor, 1);
  TitleMenuInput(3);
  EXPECT_EQ(MenuCursor, 0);
  TitleMenuInput(0);
  EXPECT_EQ(MenuCursor, 1);
  SubCursor = 1;
  MenuCursor = 0;
  TitleMenuInput(0);
  EXPECT_EQ(MenuCursor, 2);
  TitleMenuInput(3);
  EXPECT_EQ(MenuCursor, 0);
}

// Page 1 holds the preset on row 0 and the character on row 1. Keys 1 and 2 alternate in the first
// loop, yet the preset only climbs: 1, 2, 3, then round to 0.
TEST_F(TitleMenu, LeftAndRightBothStepForward) {
  SubCursor = 1;
  MenuCursor = 0;
  const int presets[] = {1, 2, 3, 0, 1};
  for (int i = 0; i < 5; ++i) {
    TitleMenuInput(i % 2 ? 1 : 2);
    EXPECT_EQ(GameFlags[0], presets[i]);
  }
  MenuCursor = 1;
  // Seven characters, 0 to 6: the seventh step gives 7 % 7 = 0 and the eighth gives 1. Both choice
  // bytes therefore stand at 1 for the checks at the end.
  for (int i = 1; i <= 8; ++i) {
    TitleMenuInput(1);
    EXPECT_EQ(GameFlags[1], i % 7);
  }
  // On the start row and on page 0 they change nothing.
  MenuCursor = 2;
  TitleMenuInput(2);
  SubCursor = 0;
  MenuCursor = 0;
  TitleMenuInput(2);
  EXPECT_EQ(GameFlags[0], 1);
  EXPECT_EQ(GameFlags[1], 1);
}

// Row 1 of page 0 is the continue row, and GameFlags[2] tells whether a saved player was found.
// With it at 0 the confirm key must change neither mode, page nor cursor.
TEST_F(TitleMenu, ContinueWithoutASavedPlayerIsRefused) {
  GameFlags[2] = 0;
  MenuCursor = 1;
  TitleMenuInput(10);
  EXPECT_EQ(GameMode, gmTitle);
  EXPECT_EQ(SubCursor, 0);
  EXPECT_EQ(MenuCursor, 1);
}

// Page 0 has only rows 0 and 1, but cancel keeps the cursor where it was on page 1. Row 2 must
// then be harmless to confirm, and one key press has to bring it back: up gives 1, down gives 0.
TEST_F(TitleMenu, CancelFromTheStartRowLeavesRowTwoOnPageZero) {
  SubCursor = 1;
  MenuCursor = 2;
  TitleMenuInput(20);
  EXPECT_EQ(SubCursor, 0);
  EXPECT_EQ(MenuCursor, 2);
  TitleMenuInput(10);  // nothing under the cursor
  EXPECT_EQ(SubCursor, 0);
  EXPECT_EQ(GameMode, gmTitle);
  TitleMenuInput(0);
  EXPECT_EQ(MenuCursor, 1);
  MenuCursor = 2;
  TitleMenuInput(3);
  EXPECT_EQ(MenuCursor, 0);
}

TEST_F(TitleMenu, CursorLeftOutOfRangeComesBackIntoTheList) {
  MenuCursor = 57;
  TitleMenuInput(0);
  EXPECT_EQ(MenuCursor, 1);
  MenuCursor = -3;
  TitleMenuInput(3);
  EXPECT_EQ(MenuCursor, 0);
  // A page number other than 1 is handled as page 0, so confirming row 0 still opens the new-game
  // page.
  SubCursor = 9;  // not the new-game page
  MenuCursor = 0;
  TitleMenuInput(10);
  EXPECT_EQ(SubCursor, 1);
}

TEST_F(TitleMenu, NewGameMakesSavesAndStartsPlay) {
  TitleMenuInput(10);  // page 1
  ASSERT_EQ(SubCursor, 1);
  // Up from row 0 wraps to the start row, which saves two presses of the down key.
  TitleMenuInput(0);  // row 2
  TitleMenuInput(10);
  EXPECT_EQ(GameMode, gmPlay);
  EXPECT_EQ(SubCursor, 0);
  // Either spelling will do, since a file system that tells case apart would hold just one of
  // them.
  EXPECT_TRUE(fs::exists(dir_ / "Data" / "player.dat") || fs::exists(dir_ / "Data" / "Player.dat"));
  EXPECT_EQ(PlayerData.MaxLife, 25);
  EXPECT_EQ(PlayerData.Items[0].Id, 1);
}

TEST_F(TitleMenu, PresetsGiveTheirStatsAndGuardRange) {
  struct Case {
    uint8_t preset;
    int attack, luck, mind, capacity, guardLow, guardHigh;
  } cases[] = {{0, 10, 10, 20, 20, 5, 24},
               {1, 25, 5, 20, 10, 12, 21},
               {2, 10, 5, 10, 35, 5, 39},
               {3, 10, 25, 15, 10, 5, 14}};
  for (const Case& c : cases) {
    int lowest = 255, highest = 0;
    // Each seed gives one roll, and both ends of the guard range must turn up among the 149. The
    // widest range, 5 to 39 for preset 2, has 35 values. The multiplication wraps in 32 bits and
    // spreads neighbouring seeds far apart.
    for (uint32_t seed = 1; seed < 150; ++seed) {
      RandSeed = seed * 2654435761u;
      GameFlags[0] = c.preset;
      NewPlayer();
      ASSERT_EQ(PlayerData.Attack, c.attack);
      ASSERT_EQ(PlayerData.Luck, c.luck);
      ASSERT_EQ(PlayerData.Mind, c.mind);
      ASSERT_EQ(PlayerData.Capacity, c.capacity);
      lowest = std::min<int>(lowest, PlayerData.Guard);
      highest = std::max<int>(highest, PlayerData.Guard);
      ASSERT_GE(PlayerData.Money, 100);
      ASSERT_LE(PlayerData.Money, 119);
      // Herbs build on the preset's luck: with luck 25 they lie between 125 and 134.
      ASSERT_GE(PlayerData.Herbs, 100 + c.luck);
      ASSERT_LE(PlayerData.Herbs, 109 + c.luck);
    }
    EXPECT_EQ(lowest, c.guardLow) << int(c.preset);
    EXPECT_EQ(highest, c.guardHigh) << int(c.preset);
  }
}

TEST_F(TitleMenu, NewPlayerRecordAndItsFile) {
  // Leftovers of an earlier game, planted to show which parts of the record NewPlayer clears and
  // which it keeps.
  PlayerData.QuickItems[1] = TItemRec{9, 1, 2, 3};
  PlayerData.Items[5] = TItemRec{4, 4, 4, 4};
  PlayerData.StageBits = 0x1234;
  GameFlags[0] = 1;
  GameFlags[1] = 5;
  NewPlayer();
  EXPECT_EQ(PlayerData.Character, 5);
  EXPECT_EQ(PlayerData.Level, 0);
  EXPECT_EQ(PlayerData.Life, 25);
  EXPECT_EQ(PlayerData.JewelA, 4);
  EXPECT_EQ(PlayerData.JewelB, 2);
  EXPECT_EQ(PlayerData.WeaponBits, 1);
  EXPECT_EQ(PlayerData.NextStage, 1);
  EXPECT_EQ(PlayerData.StageBits, 0);
  EXPECT_EQ(PlayerData.Items[5].Id, 0);
  for (uint8_t d : PlayerData.Durability) EXPECT_EQ(d, 50);
  // The quick items of an earlier game stay.
  EXPECT_EQ(PlayerData.QuickItems[1].Id, 9);

  std::ifstream in(dir_ / "Data" / "player.dat", std::ios::binary);
  ASSERT_TRUE(in.good());
  // Larger than the record on purpose: the read runs into the end of the file, and gcount then
  // gives the file's whole length. A buffer of 122 bytes would not notice a longer file.
  char bytes[200];
  in.read(bytes, sizeof(bytes));
  ASSERT_EQ(in.gcount(), 122);
  EXPECT_EQ(std::memcmp(bytes, &PlayerData, 122), 0);
}

TEST_F(TitleMenu, ChoiceBytesLeftFromThePlayCountAsTheFirstEntry) {
  // The chat countdown shares the preset byte, the send amount the character byte.
  GameFlags[0] = 130;
  // Both bytes are past their last entry (3 for the preset, 6 for the character), so the player
  // gets preset 0 and character 0.
  GameFlags[1] = 77;
  NewPlayer();
  EXPECT_EQ(PlayerData.Attack, 10);
  EXPECT_EQ(PlayerData.Capacity, 20);
  EXPECT_EQ(PlayerData.Character, 0);
  SubCursor = 1;
  MenuCursor = 0;
  TitleMenuInput(2);
  // A step from an out-of-range byte lands on entry 0 itself, not on the entry after it.
  EXPECT_EQ(GameFlags[0], 0);
}

TEST_F(TitleMenu, ContinueLoadsTheSavedPlayer) {
  GameFlags[0] = 2;
  GameFlags[1] = 3;
  NewPlayer();
  const TPlayerData saved = PlayerData;
  // Wiped so that the comparison below can succeed only if the record really came back from the
  // file.
  std::memset(&PlayerData, 0, sizeof(PlayerData));
  CheckPlayerFile();
  ASSERT_EQ(GameFlags[2], 1);
  MenuCursor = 1;
  TitleMenuInput(10);
  EXPECT_EQ(GameMode, gmPlay);
  EXPECT_EQ(std::memcmp(&PlayerData, &saved, sizeof(saved)), 0);
  // The player's first frame is twelve times the character: 3 * 12 = 36 here, and 4 * 12 = 48 in
  // the StartGame test.
  EXPECT_EQ(ActorTable[actPlayer].Frame, 36);
  EXPECT_EQ(GameFlags[2], 0);
}

TEST_F(TitleMenu, ContinueOfferedWithoutAFileFailsAndStaysOnPageZero) {
  // Network play with "loadplayer=" offers continuing whether or not a file exists.
  GameFlags[2] = 1;
  MenuCursor = 1;
  // The failed load must leave the menu as it was, with play not started.
  EXPECT_ANY_THROW(TitleMenuInput(10));
  EXPECT_EQ(SubCursor, 0);
  EXPECT_EQ(GameMode, gmTitle);
}

TEST_F(TitleMenu, CheckPlayerFileFindsTheFileWhateverItsCase) {
  CheckPlayerFile();
  EXPECT_EQ(GameFlags[2], 0);
  // One byte is enough: the check looks for the name and not for a valid record. The temporary
  // stream closes at the end of the statement, so the file is there for the next call.
  std::ofstream(dir_ / "Data" / "PLAYER.DAT") << "x";
  CheckPlayerFile();
  EXPECT_EQ(GameFlags[2], 1);
}

TEST_F(TitleMenu, StartGameClearsTheStageFlagsAndPlaysAlone) {
  // Filled with a value other than 0, so that a cleared flag can be told from one left alone: 0, 3
  // and 4 stay, while 1, 2 and 5 to 13 are cleared.
  for (int i = 0; i < kFlagCount; ++i) GameFlags[i] = 7;
  PlayerData.Character = 4;
  StartGame();
  EXPECT_EQ(GameMode, gmPlay);
  EXPECT_EQ(GameFlags[0], 7);  // the preset byte is left
  for (int i = 1; i < 3; ++i) EXPECT_EQ(GameFlags[i], 0) << i;
  EXPECT_EQ(GameFlags[3], 7);
  EXPECT_EQ(GameFlags[4], 7);
  for (int i = 5; i <= 13; ++i) EXPECT_EQ(GameFlags[i], 0) << i;
  EXPECT_EQ(ActorTable[actPlayer].Frame, 48);
}

// Network play: the stage list from the installed stages, the set-up screen next.
TEST_F(TitleMenu, NetworkStartTakesTheFirstThreeInstalledStages) {
  ::setenv("TAMRISK_KEYSTORE_DIR", (dir_ / "Keswin").c_str(), 1);
  // Creates one registry key per stage number; earlier keys stay, so calls add up. The lambda must
  // return void because ASSERT_TRUE leaves it with a plain return, and a failure ends the lambda
  // but not the test.
  auto install = [](std::initializer_list<int> stages) {
    plat::Registry reg(plat::HKEY_USERS);
    for (int n : stages)
      ASSERT_TRUE(reg.CreateKey(std::string(kSettingsKey) + "\\Stage" + std::to_string(n)));
  };
  install({4});
  StandAlone = 0;
  PlayerData.StageBits = 9;
  GameFlags[0] = 3;
  StartGame();
  EXPECT_EQ(GameMode, gmNetSetup);
  EXPECT_EQ(InstalledCount, 1);
  EXPECT_EQ(NetStageCount, 1);
  EXPECT_EQ(StageList[0], 4);
  EXPECT_EQ(PlayerData.StageBits, 0);
  // Unlike a start in play alone, the network start clears the preset byte as well.
  EXPECT_EQ(GameFlags[0], 0);

  // With stage 4 from before, five stages are installed. The list holds the lowest three in rising
  // order, 2, 3 and 4, although 4 was installed first.
  install({2, 3, 7, 9});
  GameMode = gmTitle;
  StartGame();
  EXPECT_EQ(InstalledCount, 5);
  EXPECT_EQ(NetStageCount, 3);
  EXPECT_EQ(StageList[0], 2);
  EXPECT_EQ(StageList[1], 3);
  EXPECT_EQ(StageList[2], 4);
  ::unsetenv("TAMRISK_KEYSTORE_DIR");
}

}  // namespace
