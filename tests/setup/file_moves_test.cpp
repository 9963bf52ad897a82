// Moves never replace a file and work from one file system to another.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "setup/core/file_moves.h"
#include "setup/setup_test_support.h"

namespace {

// Moves files within one folder, then from /dev/shm into the scratch folder, and compares each
// result code with what is on disk. A refused move must leave source and target as they were.
TEST(FileMoves, RenameKeepsContentsAndModeAndNeverReplaces) {
  ScratchFolder s;
  WriteText(s.path() / "a.ex_", "program");
  ::chmod((s.path() / "a.ex_").c_str(), 0755);
  ASSERT_EQ(setup::MoveFileNoReplace(s.path() / "a.ex_", s.path() / "a.exe"), setup::MoveResult::Moved);
  EXPECT_FALSE(fs::exists(s.path() / "a.ex_"));
  EXPECT_EQ(ReadText(s.path() / "a.exe"), "program");
  EXPECT_TRUE((fs::status(s.path() / "a.exe").permissions() & fs::perms::owner_exec) != fs::perms::none);

  WriteText(s.path() / "b", "new");
  // A plain rename() would silently replace a.exe here, so both files are read back to show that
  // neither changed.
  EXPECT_EQ(setup::MoveFileNoReplace(s.path() / "b", s.path() / "a.exe"), setup::MoveResult::TargetExists);
  EXPECT_EQ(ReadText(s.path() / "a.exe"), "program");
  EXPECT_EQ(ReadText(s.path() / "b"), "new");
  EXPECT_EQ(setup::MoveFileNoReplace(s.path() / "missing", s.path() / "c"), setup::MoveResult::Failed);
  EXPECT_EQ(setup::MoveFileNoReplace(s.path() / "b", s.path() / "nofolder" / "c"),
            setup::MoveResult::Failed);
}

TEST(FileMoves, AcrossFileSystemsCopiesThenRemoves) {
  struct stat a, b;
  // Differing st_dev values mean two file systems, where rename() fails with EXDEV and the bytes
  // have to be copied.
  if (::stat("/dev/shm", &b) != 0 || ::stat(fs::temp_directory_path().c_str(), &a) != 0 ||
      a.st_dev == b.st_dev)
    GTEST_SKIP() << "no second file system at /dev/shm";
  ScratchFolder s;
  // mkdtemp() writes the final name over the X's, so this must be a writable array.
  char pattern[] = "/dev/shm/tamrisk_move_XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fs::path other = pattern;
  WriteText(other / "x.wa_", std::string(200000, 'w'));
  ::chmod((other / "x.wa_").c_str(), 0750);
  WriteText(other / "y.wa_", "second");
  WriteText(s.path() / "y.wav", "already there");
  EXPECT_EQ(setup::MoveFileNoReplace(other / "x.wa_", s.path() / "x.wav"), setup::MoveResult::Moved);
  EXPECT_EQ(setup::MoveFileNoReplace(other / "y.wa_", s.path() / "y.wav"),
            setup::MoveResult::TargetExists);
  EXPECT_FALSE(fs::exists(other / "x.wa_"));
  EXPECT_EQ(ReadText(s.path() / "x.wav"), std::string(200000, 'w'));
  // The source's 0750 must survive the copy, though a newly created file gets its mode from the
  // creating call and the umask.
  EXPECT_EQ(fs::status(s.path() / "x.wav").permissions() & fs::perms::all,
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  EXPECT_EQ(ReadText(s.path() / "y.wav"), "already there");
  EXPECT_TRUE(fs::exists(other / "y.wa_"));
  // No temporary file is left in the target folder.
  int entries = 0;
  // x.wav and the earlier y.wav make two; a third would be a leftover of the copy.
  for (const auto& e : fs::directory_iterator(s.path())) entries += e.is_regular_file();
  EXPECT_EQ(entries, 2);
  // This folder lies outside the scratch folder and still holds y.wa_, so it goes with its
  // contents.
  fs::remove_all(other);
}

}  // namespace
