/*
 * Exercises the file layer on a real folder: finding names whatever their case, replacing whole
 * files through a temporary one, clearing up after killed writers, and making folders. The fixture
 * gives each of these tests a scratch folder, with Touch and Slurp as plain stream access, so that
 * plat's writes are checked by something other than plat's own reader. The name checks at the end
 * work on strings alone and need no folder.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/error.h"
#include "platform/files/files.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  // One of the tests moves the process's current folder, so it is noted before each test begins.
  void SetUp() override { scratch_.rememberCurrentFolder(); }
  // Parent folders are made first because a stream does not create them. An existing file is
  // overwritten.
  void Touch(const fs::path& p, const std::string& text = "x") {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // A missing file also gives an empty string, so this cannot tell missing from empty.
  std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  ScratchFolder scratch_{"tamrisk_files"};
  // Must stay below scratch_: members are initialised in the order of declaration, and this one
  // takes its value from it.
  const fs::path dir_ = scratch_.path();
};

TEST_F(FilesTest, ResolvesEachComponentWithoutRegardToCase) {
  Touch(dir_ / "Data" / "Player.dat");
  EXPECT_EQ(plat::ResolvePath(dir_, {"DATA", "player.dat"}), dir_ / "Data" / "Player.dat");
  EXPECT_EQ(plat::ResolvePath(dir_, {"data", "PLAYER.DAT"}), dir_ / "Data" / "Player.dat");
  // A missing name keeps the spelling asked for, so it can be created; so does all below it.
  EXPECT_EQ(plat::ResolvePath(dir_, {"data", "Town", "Room1.dat"}), dir_ / "Data" / "Town" / "Room1.dat");
  // Empty components are skipped (the stand-alone town folder).
  EXPECT_EQ(plat::ResolvePath(dir_, {"Data", "", ".dat"}), dir_ / "Data" / ".dat");
}

TEST_F(FilesTest, ExactSpellingWinsOverAFoldedMatch) {
  // Needs a file system that tells case apart; otherwise the second Touch would overwrite the
  // first file.
  Touch(dir_ / "shopdat1.dat", "lower");
  Touch(dir_ / "Shopdat1.dat", "upper");
  EXPECT_EQ(plat::ResolveName(dir_, "shopdat1.dat"), dir_ / "shopdat1.dat");
  EXPECT_EQ(plat::ResolveName(dir_, "Shopdat1.dat"), dir_ / "Shopdat1.dat");
  // Neither spelling is exact here, and 'S' (0x53) sorts before 's' (0x73).
  EXPECT_EQ(plat::ResolveName(dir_, "SHOPDAT1.DAT"), dir_ / "Shopdat1.dat");  // first in name order
}

TEST_F(FilesTest, FoldingTouchesOnlyAsciiLetters) {
  EXPECT_TRUE(plat::SameFileName("Stage", "STAGE"));
  EXPECT_FALSE(plat::SameFileName("Stage1", "Stage2"));
  EXPECT_FALSE(plat::SameFileName("a[", "A{"));  // '[' + 32 is '{': not a letter
  // The second bytes, 0xA9 and 0x89, differ by 32 just as a pair of ASCII letters does, so a fold
  // that ignored the letter range would join them.
  EXPECT_FALSE(plat::SameFileName("\xC3\xA9", "\xC3\x89"));  // é and É stay apart
}

TEST_F(FilesTest, GamePathStartsAtTheCurrentFolder) {
  Touch(dir_ / "Wave" / "Ken.wav");
  fs::current_path(dir_);
  EXPECT_EQ(plat::GamePath({"WAVE", "ken.WAV"}), dir_ / "Wave" / "Ken.wav");
}

TEST_F(FilesTest, WriteFileWholeReplacesAndLeavesNoTemporaryFile) {
  const fs::path f = dir_ / "Player.dat";
  plat::WriteFileWhole(f, std::string("first version"));
  EXPECT_EQ(Slurp(f), "first version");
  // Shorter than the first text, so that any bytes left over from it would show.
  plat::WriteFileWhole(f, std::string("2nd"));
  EXPECT_EQ(Slurp(f), "2nd");
  plat::WriteFileWhole(f, std::string());
  // file_size throws for a missing file, which Slurp would report as empty.
  EXPECT_EQ(fs::file_size(f), 0u);
  EXPECT_EQ(plat::ListDirectory(dir_), std::vector<std::string>{"Player.dat"});
}

// A kill between the temporary write and the rename leaves ".NAME.tmpPID_N" behind.
TEST_F(FilesTest, StaleTemporaryFilesAreRemovedWhenTheFolderIsNextWritten) {
  // A process id that is surely gone: a child that has been reaped.
  pid_t gone = ::fork();
  // The child leaves by _exit, so it neither flushes the parent's buffered output a second time
  // nor runs its exit handlers.
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  // Until it is waited for, a dead child lingers as a zombie and its process id still counts as
  // existing.
  int status = 0;
  ::waitpid(gone, &status, 0);
  const std::string self = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool old;
    bool removed;
  };
  // To count as a leftover, a name needs the leading dot and digits alone on both sides of the
  // underscore after ".tmp". It is then removed if that process is gone or if the file is old; a
  // recent file of a running process stays.
  const Case cases[] = {
      {".player.dat.tmp" + std::to_string(gone) + "_0", false, true},   // its writer is gone
      {".HKEY_USERS.keys.tmp" + std::to_string(gone) + "_12", false, true},
      {".player.dat.tmp1_3", true, true},                               // old, whoever has pid 1 now
      {".player.dat.tmp" + self + "_99", false, false},                 // may be ours, in flight
      {".player.dat.tmp" + self + "_98", true, true},
      {".player.dat.tmp1_4", false, false},                             // a live writer's
      {"player.dat.tmp" + std::to_string(gone) + "_0", false, false},  // not our naming
      {".player.dat.tmp" + std::to_string(gone) + "_", false, false},
      {".player.dat.tmp" + std::to_string(gone) + "_0x", false, false},
      {".player.dat.bak", true, false},
  };
  fs::create_directories(dir_ / "Data");
  for (const Case& c : cases) {
    Touch(dir_ / "Data" / c.name);
    // Set after Touch, because writing the file stamps it with the present time.
    if (c.old) fs::last_write_time(dir_ / "Data" / c.name, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  // One write sweeps the whole folder: the leftover of .HKEY_USERS.keys has to go although only
  // player.dat is being saved.
  plat::WriteFileWhole(dir_ / "Data" / "player.dat", std::string("saved"));
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir_ / "Data" / c.name), !c.removed) << c.name;
  EXPECT_EQ(Slurp(dir_ / "Data" / "player.dat"), "saved");
}

TEST_F(FilesTest, WriteFileWholeIntoAMissingFolderRaises) {
  const fs::path f = dir_ / "NoTown" / "NoTown.dat";
  EXPECT_THROW(plat::WriteFileWhole(f, std::string("abc")), EGameError);
  // The failed write must not have created the folder on its way.
  EXPECT_FALSE(fs::exists(f.parent_path()));
}

TEST_F(FilesTest, WriteOntoAFolderFailsAndKeepsIt) {
  // The inner folder would be lost if Busy were removed or replaced, so it serves as the witness
  // below.
  fs::create_directories(dir_ / "Busy" / "inner");
  EXPECT_THROW(plat::WriteFileWhole(dir_ / "Busy", std::string("abc")), EGameError);
  EXPECT_TRUE(fs::is_directory(dir_ / "Busy" / "inner"));
  // Busy alone in the listing also means that the failed write took its temporary file away.
  EXPECT_EQ(plat::ListDirectory(dir_), std::vector<std::string>{"Busy"});
}

TEST_F(FilesTest, ReadFileWhole) {
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(plat::ReadFileWhole(dir_ / "missing", bytes));
  EXPECT_FALSE(plat::ReadFileWhole(dir_, bytes));  // a folder is no file
  // The length is given because the text begins with a zero byte and would otherwise be taken as
  // empty.
  Touch(dir_ / "f", std::string("\x00\x01\xFF", 3));
  ASSERT_TRUE(plat::ReadFileWhole(dir_ / "f", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0, 1, 255}));
}

TEST_F(FilesTest, Folders) {
  EXPECT_FALSE(plat::DirectoryExists(dir_ / "Data"));
  EXPECT_TRUE(plat::MakeDirectory(dir_ / "Data"));
  EXPECT_TRUE(plat::MakeDirectory(dir_ / "Data"));  // already there: fine
  EXPECT_FALSE(plat::MakeDirectory(dir_ / "a" / "b"));  // one level only
  EXPECT_TRUE(plat::MakeDirectories(dir_ / "a" / "b"));
  EXPECT_FALSE(plat::FileExists(dir_ / "Data"));
}

struct NameCase {
  std::string name;
  bool allowEmpty;
  bool safe;
};

TEST(FilesNameCheck, SafeNamesAreReadAsShiftJis) {
  // A lead byte claims the byte after it, so 0x5C in second place belongs to a character and is no
  // backslash. In "\x83\x5C\\" the pair uses up the first 0x5C and the one that follows stands
  // alone, which makes the name unsafe. "." and ".." are refused because they name folders, while
  // "..." is an ordinary name.
  const NameCase cases[] = {
      {"Town", false, true},
      {"", false, false},
      {"", true, true},
      {".", true, false},
      {"..", true, false},
      {"...", false, true},
      {"a/b", false, false},
      {"a\\b", false, false},
      {"\\", false, false},
      {"\x83\x5C", false, true},              // a kanji whose second byte is 0x5C
      {"\x95\x5C\x8E\xA6", false, true},      // two double-byte characters
      {"\x83\x5C\\", false, false},           // ... followed by a real separator
      {"ab\x83", false, false},               // lead byte without its second byte
      {"\x83\x1F", false, false},             // second byte out of range
      {"a\x01", false, false},
      {"a\x7F", false, false},
      {"tab\there", false, false},
      {"\xB1\xB2", false, true},              // half-width katakana
      {"\x80", false, false},
      {"\xA0", false, false},
      {"\xFD", false, false},
      {"Room1.dat", false, true},
  };
  for (const NameCase& c : cases) {
    // Reports the length and not the name, as several of these names are not valid UTF-8 or hold
    // control characters.
    EXPECT_EQ(plat::IsSafeName(c.name, c.allowEmpty), c.safe) << "name bytes of length " << c.name.size();
  }
}

TEST(FilesNameCheck, Cp932NamesBecomeUtf8FileNames) {
  EXPECT_EQ(plat::FileNameFromCp932("Town"), "Town");
  // Two bytes become the three UTF-8 bytes of U+30BD. The half-width letter below keeps its width
  // as U+FF71.
  EXPECT_EQ(plat::FileNameFromCp932("\x83\x5C"), "\xE3\x82\xBD");  // ソ
  EXPECT_EQ(plat::FileNameFromCp932("\xB1"), "\xEF\xBD\xB1");       // ｱ
}

}  // namespace
