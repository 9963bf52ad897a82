#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "game/game_settings.h"
#include "game/game_start.h"
#include "game/game_state.h"
#include "platform/app/error.h"
#include "platform/files/files.h"
#include "platform/registry/key_store.h"
#include "support/scoped_game_state.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using plat::HKEY_USERS;
using plat::Registry;

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    ::setenv("TAMRISK_KEYSTORE_DIR", (dir_ / "Keswin").c_str(), 1);
    // As after InitGameState and FormCreate: every option on, the first font.
    std::memset(Game().Options, 1, sizeof(Game().Options));
    Game().FontIndex = 0;
  }
  void TearDown() override {
    ::unsetenv("TAMRISK_KEYSTORE_DIR");
  }
  // The key as the installer leaves it.
  void Install() {
    Registry reg(HKEY_USERS);
    ASSERT_TRUE(reg.OpenKey(".Default\\Software\\KESWIN\\Tamrisk\\", true));
    reg.WriteInteger("Bgm", 0);
    for (const char* k : {"Key1", "Key2", "Key3", "Key4"}) reg.WriteInteger(k, 1);
    reg.WriteInteger("Font", 0);
    reg.WriteString("Path", "/home/player/.local/share/Tamrisk");
    reg.CloseKey();
    ASSERT_TRUE(reg.CreateKey(".Default\\SoftWare\\KESWIN\\Tamrisk\\Stage2\\"));
    ASSERT_TRUE(reg.CreateKey(".Default\\SoftWare\\KESWIN\\Tamrisk\\Stage3\\"));
  }
  int32_t Stored(const char* name) {
    Registry reg(HKEY_USERS);
    EXPECT_TRUE(reg.OpenKey(kSettingsKey, false));
    return reg.ReadInteger(name);
  }
  void Store(const char* name, int32_t v) {
    Registry reg(HKEY_USERS);
    ASSERT_TRUE(reg.OpenKey(kSettingsKey, false));
    reg.WriteInteger(name, v);
  }
  ScratchFolder scratch_{"tamrisk_settings"};
  const fs::path dir_ = scratch_.path();
};

// Seven writes of the hive, one per value, once let a kill during the first start leave a
// key with only some values ("Failed to get data for 'Key2'" at the next start).
TEST_F(SettingsTest, TheKeyAndItsValuesAreOneWriteAndUnchangedValuesNone) {
  uint64_t before = plat::WholeFileWrites();
  WriteSettings();  // the first start: the key made with all its values
  EXPECT_EQ(plat::WholeFileWrites(), before + 1);
  for (const char* k : {"Key1", "Key2", "Key3", "Key4", "Bgm"}) EXPECT_EQ(Stored(k), 1) << k;
  EXPECT_EQ(Stored("Font"), 0);

  before = plat::WholeFileWrites();
  WriteSettings();  // an exit with nothing changed
  EXPECT_EQ(plat::WholeFileWrites(), before);

  // A stored 2 reads as off and the exit writes it back as 0, in one write with the rest.
  Store("Key1", 2);
  Store("Key3", 2);
  ASSERT_TRUE(ReadSettings());
  EXPECT_EQ(Game().Options[0], 0);
  Game().FontIndex = 3;
  before = plat::WholeFileWrites();
  WriteSettings();
  EXPECT_EQ(plat::WholeFileWrites(), before + 1);
  EXPECT_EQ(Stored("Key1"), 0);
  EXPECT_EQ(Stored("Key3"), 0);
  EXPECT_EQ(Stored("Font"), 3);
}

TEST_F(SettingsTest, MissingKeyReadsNothingAndIsCreatedFromMemory) {
  EXPECT_FALSE(ReadSettings());
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Game().Options[i], 1);
  WriteSettings();
  for (const char* k : {"Key1", "Key2", "Key3", "Key4", "Bgm"}) EXPECT_EQ(Stored(k), 1) << k;  // wave music
  EXPECT_EQ(Stored("Font"), 0);
  EXPECT_TRUE(ReadSettings());
}

TEST_F(SettingsTest, FreshInstallationStartsWithMidiMusic) {
  Install();
  ASSERT_TRUE(ReadSettings());
  EXPECT_EQ(Game().Options[4], 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Game().Options[i], 1);
  for (int i = 5; i < 12; ++i) EXPECT_EQ(Game().Options[i], 1);  // not settings: untouched
}

TEST_F(SettingsTest, OnlyExactlyOneIsOnAndTheFontKeepsItsLowByte) {
  Install();
  Store("Key1", 2);
  Store("Key2", -1);
  Store("Bgm", 1);
  Store("Font", 0x1234);
  ASSERT_TRUE(ReadSettings());
  EXPECT_EQ(Game().Options[0], 0);
  EXPECT_EQ(Game().Options[1], 0);
  EXPECT_EQ(Game().Options[2], 1);
  EXPECT_EQ(Game().Options[4], 1);
  EXPECT_EQ(Game().FontIndex, 0x34);
  WriteSettings();
  EXPECT_EQ(Stored("Key1"), 0);  // 2 went back as 0
  EXPECT_EQ(Stored("Key2"), 0);
  EXPECT_EQ(Stored("Font"), 0x34);
}

TEST_F(SettingsTest, WritingKeepsThePathAndTheStageMarks) {
  Install();
  Game().Options[0] = 0;
  Game().Options[3] = 7;  // any non-zero byte is on
  Game().FontIndex = 3;
  WriteSettings();
  EXPECT_EQ(Stored("Key1"), 0);
  EXPECT_EQ(Stored("Key4"), 1);
  EXPECT_EQ(Stored("Font"), 3);
  Registry reg(HKEY_USERS);
  ASSERT_TRUE(reg.OpenKey(".Default\\SoftWare\\KESWIN\\Tamrisk", false));
  EXPECT_EQ(reg.ReadString("Path"), "/home/player/.local/share/Tamrisk");
  EXPECT_EQ(ListInstalledStages(), 2);
}

TEST_F(SettingsTest, AMissingOrMistypedValueRaisesAndLaterOptionsKeepTheirValues) {
  Install();
  Store("Key1", 0);
  {
    Registry reg(HKEY_USERS);
    ASSERT_TRUE(reg.OpenKey(kSettingsKey, false));
    reg.WriteString("Key3", "1");
    ASSERT_TRUE(reg.DeleteValue("Font"));
  }
  try {
    ReadSettings();
    FAIL();
  } catch (const EGameError& e) {
    EXPECT_STREQ(e.what(), "Invalid data type for 'Key3'");
  }
  EXPECT_EQ(Game().Options[0], 0);  // read before the bad value
  EXPECT_EQ(Game().Options[4], 1);  // after it: as it was
  Store("Key3", 1);
  Game().FontIndex = 9;
  try {
    ReadSettings();
    FAIL();
  } catch (const EGameError& e) {
    EXPECT_STREQ(e.what(), "Failed to get data for 'Font'");
  }
  EXPECT_EQ(Game().Options[4], 0);
  EXPECT_EQ(Game().FontIndex, 9);
}

TEST_F(SettingsTest, InstalledStagesAreTheStageSubkeysFrom2To99) {
  EXPECT_EQ(ListInstalledStages(), 0);
  Install();
  std::memset(Game().InstalledStages, 0xEE, sizeof(Game().InstalledStages));
  EXPECT_EQ(ListInstalledStages(), 2);
  EXPECT_EQ(Game().InstalledStages[0], 2);
  EXPECT_EQ(Game().InstalledStages[1], 3);
  EXPECT_EQ(Game().InstalledStages[2], 0xEE);

  Registry reg(HKEY_USERS);
  for (const char* k : {"Stage100", "Stage1", "Stage05", "Stage0", "STAGE99", "stage7"})
    ASSERT_TRUE(reg.CreateKey(std::string(kSettingsKey) + "\\" + k));
  EXPECT_EQ(ListInstalledStages(), 4);
  EXPECT_EQ(Game().InstalledStages[2], 7);
  EXPECT_EQ(Game().InstalledStages[3], 99);
}

TEST_F(SettingsTest, AllNinetyEightStagesFit) {
  plat::KeyStore store;
  for (int n = 2; n <= 99; ++n) store.Create(plat::SplitKeyPath(std::string(kSettingsKey) + "\\Stage" + std::to_string(n)));
  store.SaveFile(plat::HiveFile(HKEY_USERS));
  EXPECT_EQ(ListInstalledStages(), 98);
  EXPECT_EQ(Game().InstalledStages[97], 99);
}

TEST_F(SettingsTest, WriteErrorsAreNotReported) {
  // A plain file where the key store folder should be: nothing can be written.
  fs::create_directories(dir_);
  std::FILE* f = std::fopen((dir_ / "Keswin").c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_NO_THROW(WriteSettings());
}

TEST_F(SettingsTest, FontIndexFallsBackWhenNotInTheList) {
  Game().FontIndex = 5;
  ClampFontIndex(6);
  EXPECT_EQ(Game().FontIndex, 5);
  ClampFontIndex(5);
  EXPECT_EQ(Game().FontIndex, 0);
  Game().FontIndex = 5;
  ClampFontIndex(0);
  EXPECT_EQ(Game().FontIndex, 5);
}

}  // namespace
