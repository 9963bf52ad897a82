// The title menu's pages and rows, the new character and the start of play alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "game/game_data_files.h"
#include "game/game_settings.h"
#include "game/game_state.h"
#include "game/screen_title.h"
#include "platform/registry/key_store.h"
#include "support/scoped_game_state.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Runs each test in a fresh game folder with an empty Data/.
class TitleMenu : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    // Data/ must exist before a test saves a player, and entering the scratch folder makes
    // relative paths end up inside it.
    fs::create_directories(dir_ / "Data");
    scratch_.enterAsCurrentFolder();
    Game().GameMode = gmTitle;
    Game().MenuCursor = 0;
    Game().SubCursor = 0;
    // Playing alone sends StartGame straight to gmPlay; the network test sets this to 0 to reach
    // the set-up screen.
    Game().StandAlone = 1;
    Game().Options[4] = 0;
    Game().RandSeed = 12345;
  }
  ScratchFolder scratch_{"tamrisk_title"};
  // Members are initialised in the order they are declared, so dir_ has to stay below scratch_,
  // whose path it copies.
  const fs::path dir_ = scratch_.path();
};

// Page 0 has two rows and page 1 has three, so up from row 0 lands on 1 or on 2 depending on
// SubCursor.
TEST_F(TitleMenu, UpAndDownWrapOnEachPage) {
  TitleMenuInput(3);
  EXPECT_EQ(Game().MenuCursor, 1);
  TitleMenuInput(3);
  EXPECT_EQ(Game().MenuCursor, 0);
  TitleMenuInput(0);
  EXPECT_EQ(Game().MenuCursor, 1);
  Game().SubCursor = 1;
  Game().MenuCursor = 0;
  TitleMenuInput(0);
  EXPECT_EQ(Game().MenuCursor, 2);
  TitleMenuInput(3);
  EXPECT_EQ(Game().MenuCursor, 0);
}

TEST_F(TitleMenu, LeftAndRightBothStepForward) {
  Game().SubCursor = 1;
  Game().MenuCursor = 0;
  const int presets[] = {1, 2, 3, 0, 1};
  for (int i = 0; i < 5; ++i) {
    // Even turns send right and odd turns left, yet both add one: the four presets run 1, 2, 3, 0,
    // 1.
    TitleMenuInput(i % 2 ? 1 : 2);
    EXPECT_EQ(Game().GameFlags[0], presets[i]);
  }
  Game().MenuCursor = 1;
  for (int i = 1; i <= 8; ++i) {
    TitleMenuInput(1);
    // There are seven characters, so the seventh step returns to 0 and the eighth gives 1.
    EXPECT_EQ(Game().GameFlags[1], i % 7);
  }
  // On the start row and on page 0 they change nothing.
  Game().MenuCursor = 2;
  TitleMenuInput(2);
  Game().SubCursor = 0;
  Game().MenuCursor = 0;
  TitleMenuInput(2);
  EXPECT_EQ(Game().GameFlags[0], 1);
  EXPECT_EQ(Game().GameFlags[1], 1);
}

TEST_F(TitleMenu, ContinueWithoutASavedPlayerIsRefused) {
  // This flag says whether a saved player can be continued; CheckPlayerFile sets it. In this menu
  // 10 confirms and 20 cancels.
  Game().GameFlags[2] = 0;
  Game().MenuCursor = 1;
  TitleMenuInput(10);
  EXPECT_EQ(Game().GameMode, gmTitle);
  EXPECT_EQ(Game().SubCursor, 0);
  EXPECT_EQ(Game().MenuCursor, 1);
}

TEST_F(TitleMenu, CancelFromTheStartRowLeavesRowTwoOnPageZero) {
  Game().SubCursor = 1;
  Game().MenuCursor = 2;
  // Cancel changes the page but not the row, and row 2 lies past the two rows of page 0. Confirm
  // ignores it; up then goes to row 1 and down to row 0.
  TitleMenuInput(20);
  EXPECT_EQ(Game().SubCursor, 0);
  EXPECT_EQ(Game().MenuCursor, 2);
  TitleMenuInput(10);  // nothing under the cursor
  EXPECT_EQ(Game().SubCursor, 0);
  EXPECT_EQ(Game().GameMode, gmTitle);
  TitleMenuInput(0);
  EXPECT_EQ(Game().MenuCursor, 1);
  Game().MenuCursor = 2;
  TitleMenuInput(3);
  EXPECT_EQ(Game().MenuCursor, 0);
}

TEST_F(TitleMenu, CursorLeftOutOfRangeComesBackIntoTheList) {
  // A stray cursor is not stepped by one: up from 57 goes to the last row, not 56, and down from
  // -3 goes to the first, not -2.
  Game().MenuCursor = 57;
  TitleMenuInput(0);
  EXPECT_EQ(Game().MenuCursor, 1);
  Game().MenuCursor = -3;
  TitleMenuInput(3);
  EXPECT_EQ(Game().MenuCursor, 0);
  Game().SubCursor = 9;  // not the new-game page
  Game().MenuCursor = 0;
  TitleMenuInput(10);
  EXPECT_EQ(Game().SubCursor, 1);
}

TEST_F(TitleMenu, NewGameMakesSavesAndStartsPlay) {
  TitleMenuInput(10);  // page 1
  ASSERT_EQ(Game().SubCursor, 1);
  // Opening page 1 leaves the cursor on row 0, so a single up wraps to the start row.
  TitleMenuInput(0);  // row 2
  TitleMenuInput(10);
  EXPECT_EQ(Game().GameMode, gmPlay);
  EXPECT_EQ(Game().SubCursor, 0);
  EXPECT_TRUE(fs::exists(dir_ / "Data" / "player.dat") || fs::exists(dir_ / "Data" / "Player.dat"));
  EXPECT_EQ(Game().PlayerData.MaxLife, 25);
  EXPECT_EQ(Game().PlayerData.Items[0].Id, 1);
}

TEST_F(TitleMenu, PresetsGiveTheirStatsAndGuardRange) {
  // The guard bounds follow from the other columns: Attack / 2 up to Attack / 2 + Capacity - 1.
  // Preset 1 gives 25 / 2 = 12 and 12 + 9 = 21.
  struct Case {
    uint8_t preset;
    int attack, luck, mind, capacity, guardLow, guardHigh;
  } cases[] = {{0, 10, 10, 20, 20, 5, 24},
               {1, 25, 5, 20, 10, 12, 21},
               {2, 10, 5, 10, 35, 5, 39},
               {3, 10, 25, 15, 10, 5, 14}};
  for (const Case& c : cases) {
    int lowest = 255, highest = 0;
    for (uint32_t seed = 1; seed < 150; ++seed) {
      // The product wraps at 32 bits and spreads neighbouring seeds far apart. The 149 rolls must
      // reach both ends of the range, which is 35 values wide for preset 2.
      Game().RandSeed = seed * 2654435761u;
      Game().GameFlags[0] = c.preset;
      NewPlayer();
      ASSERT_EQ(Game().PlayerData.Attack, c.attack);
      ASSERT_EQ(Game().PlayerData.Luck, c.luck);
      ASSERT_EQ(Game().PlayerData.Mind, c.mind);
      ASSERT_EQ(Game().PlayerData.Capacity, c.capacity);
      lowest = std::min<int>(lowest, Game().PlayerData.Guard);
      highest = std::max<int>(highest, Game().PlayerData.Guard);
      ASSERT_GE(Game().PlayerData.Money, 100);
      ASSERT_LE(Game().PlayerData.Money, 119);
      ASSERT_GE(Game().PlayerData.Herbs, 100 + c.luck);
      ASSERT_LE(Game().PlayerData.Herbs, 109 + c.luck);
    }
    EXPECT_EQ(lowest, c.guardLow) << int(c.preset);
    EXPECT_EQ(highest, c.guardHigh) << int(c.preset);
  }
}

TEST_F(TitleMenu, NewPlayerRecordAndItsFile) {
  // Old values are planted first to tell what NewPlayer clears from what it keeps: Items and
  // StageBits are wiped, QuickItems are not.
  Game().PlayerData.QuickItems[1] = TItemRec{9, 1, 2, 3};
  Game().PlayerData.Items[5] = TItemRec{4, 4, 4, 4};
  Game().PlayerData.StageBits = 0x1234;
  Game().GameFlags[0] = 1;
  Game().GameFlags[1] = 5;
  NewPlayer();
  EXPECT_EQ(Game().PlayerData.Character, 5);
  EXPECT_EQ(Game().PlayerData.Level, 0);
  EXPECT_EQ(Game().PlayerData.Life, 25);
  EXPECT_EQ(Game().PlayerData.JewelA, 4);
  EXPECT_EQ(Game().PlayerData.JewelB, 2);
  EXPECT_EQ(Game().PlayerData.WeaponBits, 1);
  EXPECT_EQ(Game().PlayerData.NextStage, 1);
  EXPECT_EQ(Game().PlayerData.StageBits, 0);
  EXPECT_EQ(Game().PlayerData.Items[5].Id, 0);
  for (uint8_t d : Game().PlayerData.Durability) EXPECT_EQ(d, 50);
  // The quick items of an earlier game stay.
  EXPECT_EQ(Game().PlayerData.QuickItems[1].Id, 9);

  std::ifstream in(dir_ / "Data" / "player.dat", std::ios::binary);
  ASSERT_TRUE(in.good());
  char bytes[200];
  in.read(bytes, sizeof(bytes));
  // The buffer is larger than the record, so a file that is too long would show up in gcount as
  // well.
  ASSERT_EQ(in.gcount(), 122);
  // The file is the record's memory image, so moving or resizing a field of TPlayerData makes
  // existing saves unreadable.
  EXPECT_EQ(std::memcmp(bytes, &Game().PlayerData, 122), 0);
}

TEST_F(TitleMenu, ChoiceBytesLeftFromThePlayCountAsTheFirstEntry) {
  // The chat countdown shares the preset byte, the send amount the character byte.
  Game().GameFlags[0] = 130;
  // Presets run 0..3 and characters 0..6, so 130 and 77 are both out of range and must not be used
  // as table indexes.
  Game().GameFlags[1] = 77;
  NewPlayer();
  EXPECT_EQ(Game().PlayerData.Attack, 10);
  EXPECT_EQ(Game().PlayerData.Capacity, 20);
  EXPECT_EQ(Game().PlayerData.Character, 0);
  Game().SubCursor = 1;
  Game().MenuCursor = 0;
  TitleMenuInput(2);
  // One press lands on entry 0, not 1: an out-of-range byte goes to the first entry instead of
  // being counted as 0 and moved on.
  EXPECT_EQ(Game().GameFlags[0], 0);
}

TEST_F(TitleMenu, ContinueLoadsTheSavedPlayer) {
  Game().GameFlags[0] = 2;
  Game().GameFlags[1] = 3;
  NewPlayer();
  const TPlayerData saved = Game().PlayerData;
  // With the record wiped, the comparison below can only succeed on data read from the file.
  std::memset(&Game().PlayerData, 0, sizeof(Game().PlayerData));
  CheckPlayerFile();
  ASSERT_EQ(Game().GameFlags[2], 1);
  Game().MenuCursor = 1;
  TitleMenuInput(10);
  EXPECT_EQ(Game().GameMode, gmPlay);
  EXPECT_EQ(std::memcmp(&Game().PlayerData, &saved, sizeof(saved)), 0);
  // Each character takes twelve frames: 3 starts at 36, and character 4 in the StartGame test at
  // 48.
  EXPECT_EQ(Game().ActorTable[actPlayer].Frame, 36);
  EXPECT_EQ(Game().GameFlags[2], 0);
}

TEST_F(TitleMenu, ContinueOfferedWithoutAFileFailsAndStaysOnPageZero) {
  // Network play with "loadplayer=" offers continuing whether or not a file exists.
  Game().GameFlags[2] = 1;
  Game().MenuCursor = 1;
  // The load has to come before any change of page or mode, so that its exception leaves the title
  // menu as it was.
  EXPECT_ANY_THROW(TitleMenuInput(10));
  EXPECT_EQ(Game().SubCursor, 0);
  EXPECT_EQ(Game().GameMode, gmTitle);
}

TEST_F(TitleMenu, CheckPlayerFileFindsTheFileWhateverItsCase) {
  CheckPlayerFile();
  EXPECT_EQ(Game().GameFlags[2], 0);
  // One byte is enough because only the name is looked up, not the content. The temporary stream
  // closes at the end of the statement, before the next check.
  std::ofstream(dir_ / "Data" / "PLAYER.DAT") << "x";
  CheckPlayerFile();
  EXPECT_EQ(Game().GameFlags[2], 1);
}

TEST_F(TitleMenu, StartGameClearsTheStageFlagsAndPlaysAlone) {
  // Every flag gets the same mark, so those that StartGame leaves alone still read 7: the preset
  // byte and flags 3 and 4.
  for (int i = 0; i < kFlagCount; ++i) Game().GameFlags[i] = 7;
  Game().PlayerData.Character = 4;
  StartGame();
  EXPECT_EQ(Game().GameMode, gmPlay);
  EXPECT_EQ(Game().GameFlags[0], 7);  // the preset byte is left
  for (int i = 1; i < 3; ++i) EXPECT_EQ(Game().GameFlags[i], 0) << i;
  EXPECT_EQ(Game().GameFlags[3], 7);
  EXPECT_EQ(Game().GameFlags[4], 7);
  for (int i = 5; i <= 13; ++i) EXPECT_EQ(Game().GameFlags[i], 0) << i;
  EXPECT_EQ(Game().ActorTable[actPlayer].Frame, 48);
}

// Network play: the stage list from the installed stages, the set-up screen next.
TEST_F(TitleMenu, NetworkStartTakesTheFirstThreeInstalledStages) {
  ::setenv("TAMRISK_KEYSTORE_DIR", (dir_ / "Keswin").c_str(), 1);
  // ASSERT_TRUE returns from the function it stands in, so a failure here leaves only the lambda
  // and the test goes on.
  auto install = [](std::initializer_list<int> stages) {
    plat::Registry reg(plat::HKEY_USERS);
    for (int n : stages)
      ASSERT_TRUE(reg.CreateKey(std::string(kSettingsKey) + "\\Stage" + std::to_string(n)));
  };
  install({4});
  Game().StandAlone = 0;
  Game().PlayerData.StageBits = 9;
  Game().GameFlags[0] = 3;
  StartGame();
  EXPECT_EQ(Game().GameMode, gmNetSetup);
  EXPECT_EQ(Game().InstalledCount, 1);
  EXPECT_EQ(Game().NetStageCount, 1);
  EXPECT_EQ(Game().StageList[0], 4);
  EXPECT_EQ(Game().PlayerData.StageBits, 0);
  // Unlike a start alone, which leaves the preset byte, a network start clears it.
  EXPECT_EQ(Game().GameFlags[0], 0);

  // Stage 4 stays installed from the first call, which makes five in all. The list takes the three
  // lowest numbers, so 4 moves from first place to third.
  install({2, 3, 7, 9});
  Game().GameMode = gmTitle;
  StartGame();
  EXPECT_EQ(Game().InstalledCount, 5);
  EXPECT_EQ(Game().NetStageCount, 3);
  EXPECT_EQ(Game().StageList[0], 2);
  EXPECT_EQ(Game().StageList[1], 3);
  EXPECT_EQ(Game().StageList[2], 4);
  ::unsetenv("TAMRISK_KEYSTORE_DIR");
}

}  // namespace
