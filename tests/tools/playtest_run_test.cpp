// The headless runner, run as the built program on the sample game folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "support/playtest_state.h"

namespace {

namespace fs = std::filesystem;

class PlaytestRun : public ::testing::Test {
 protected:
  // Runs playtest with the arguments; answers its exit code, stderr in err_.
  int Run(const std::string& args) {
    const fs::path err = dir_ / "stderr.txt";
    const std::string cmd = std::string("\"") + TAMRISK_BUILD_DIR + "/playtest\" " + args + " 2>\"" +
                            err.string() + "\"";
    const int status = std::system(cmd.c_str());
    std::ifstream in(err);
    std::stringstream ss;
    ss << in.rdbuf();
    err_ = ss.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }


  // A private copy of the sample game folder, made once per test: a run may write into the
  // folder it plays in, and other tests copy the shared one while this one runs.
  std::string GameCopy(const std::string& name = "shared") {
    const fs::path g = dir_ / name;
    if (!fs::exists(g)) fs::copy(TAMRISK_GAME_DIR, g, fs::copy_options::recursive);
    return g.string();
  }

  ScratchFolder scratch_{"playtest-run"};
  const fs::path dir_ = scratch_.path();
  std::string err_;
};

TEST_F(PlaytestRun, StartsUpAndPresentsAFrame) {
  const fs::path state = dir_ / "state.txt";
  const fs::path png = dir_ / "frame.png";
  const int rc = Run("--dir \"" + GameCopy() + "\" --frames 4 --seed 7 --state \"" +
                     state.string() + "\" --png \"" + png.string() + "\" --keystore \"" +
                     (dir_ / "keys").string() + "\"");
  ASSERT_EQ(rc, 0) << err_;
  auto s = ReadPlaytestState(state);
  for (const char* name : {"GameMode", "Area", "RoomX", "RoomY", "State", "X", "Y", "Frame", "Life",
                           "MaxLife", "Level", "Money", "MenuCursor", "SubCursor", "SpeedStep",
                           "Condition", "Character", "Attack", "Guard", "Capacity", "Herbs"})
    EXPECT_TRUE(s.count(name)) << name;
  EXPECT_EQ(s["GameMode"], "18");
  EXPECT_EQ(s["RoomY"], "2");
  EXPECT_EQ(s["X"], "200");
  EXPECT_EQ(s["Y"], "250");
  EXPECT_EQ(s["Frames"], "4");
  EXPECT_EQ(s["Messages"], "0") << s["Message1"];

  // A PNG of the whole 640 x 480 screen.
  std::ifstream in(png, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(b.size(), 24u);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 4), "PNG");
  const auto be32 = [&](size_t o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
  EXPECT_EQ(be32(16), 640);
  EXPECT_EQ(be32(20), 480);
  // The key store given was used (the settings key was written there).
  EXPECT_FALSE(fs::is_empty(dir_ / "keys"));
}

TEST_F(PlaytestRun, F10EndsTheRunEarlyAndTheSameSeedRepeats) {
  const std::string base = "--dir \"" + GameCopy() + "\" --frames 30 --seed 3 ";
  ASSERT_EQ(Run(base + "--keys \"wait:2 press:121\" --state \"" + (dir_ / "a.txt").string() + "\""), 0)
      << err_;
  EXPECT_EQ(ReadPlaytestState(dir_ / "a.txt")["Frames"], "3");
  ASSERT_EQ(Run(base + "--state \"" + (dir_ / "b.txt").string() + "\""), 0) << err_;
  ASSERT_EQ(Run(base + "--state \"" + (dir_ / "c.txt").string() + "\""), 0) << err_;
  EXPECT_EQ(ReadPlaytestState(dir_ / "b.txt"), ReadPlaytestState(dir_ / "c.txt"));
}

TEST_F(PlaytestRun, ABrokenGameFolderIsReportedInTheState) {
  fs::copy(TAMRISK_GAME_DIR, dir_ / "game", fs::copy_options::recursive);
  fs::remove(dir_ / "game" / "Paletteb.bmp");
  const fs::path state = dir_ / "state.txt";
  ASSERT_EQ(Run("--dir \"" + (dir_ / "game").string() + "\" --frames 5 --keys press:121 --state \"" +
                state.string() + "\""),
            0)
      << err_;
  auto s = ReadPlaytestState(state);
  EXPECT_EQ(s["Frames"], "0");
  EXPECT_EQ(s["Messages"], "1");
  EXPECT_EQ(s["Message1"], "ﾌｧｲﾙ Paletteb.bmp は開けません");
}

// A headless start once rewrote the key store thirteen times; a failed start saved a new
// character over the old one when keys played on.
TEST_F(PlaytestRun, AStartWritesTheSettingsOnceAndAFailedStartNothing) {
  const std::string keys = "--keystore \"" + (dir_ / "keys").string() + "\" ";
  const std::string state = "--state \"" + (dir_ / "s.txt").string() + "\"";
  ASSERT_EQ(Run("--dir \"" + GameCopy() + "\" --frames 1 " + keys + state), 0) << err_;
  EXPECT_EQ(ReadPlaytestState(dir_ / "s.txt")["FileWrites"], "1");  // the settings key, made whole
  ASSERT_EQ(Run("--dir \"" + GameCopy() + "\" --frames 1 " + keys + state), 0) << err_;
  EXPECT_EQ(ReadPlaytestState(dir_ / "s.txt")["FileWrites"], "0");  // the same settings: nothing to write

  fs::copy(TAMRISK_GAME_DIR, dir_ / "game", fs::copy_options::recursive);
  fs::remove(dir_ / "game" / "Data" / "Mapdat0.dat");
  for (const auto& e : fs::directory_iterator(dir_ / "game" / "Data")) {
    std::string n = e.path().filename().string();
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (n == "player.dat") fs::remove(e.path());
  }
  const std::string savedPlayer(122, '\x5A');  // the character a new game would overwrite
  std::ofstream(dir_ / "game" / "Data" / "player.dat", std::ios::binary) << savedPlayer;
  // Play alone, then a new game: keys that would save a character.
  ASSERT_EQ(Run("--dir \"" + (dir_ / "game").string() + "\" --frames 40 --keystore \"" +
                (dir_ / "keys2").string() + "\" " + state +
                " --keys \"wait:3 press:40 press:40 press:40 press:40 press:16 wait:2 press:16 wait:2 "
                "press:39 press:38 press:16 wait:5\""),
            0)
      << err_;
  auto s = ReadPlaytestState(dir_ / "s.txt");
  EXPECT_EQ(s["Messages"], "1");
  EXPECT_EQ(s["Frames"], "0");
  EXPECT_EQ(s["FileWrites"], "0");
  std::ifstream saved(dir_ / "game" / "Data" / "player.dat", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), savedPlayer);
  EXPECT_TRUE(!fs::exists(dir_ / "keys2") || fs::is_empty(dir_ / "keys2"));
}

// --steer: the state lines after the script and after each line of steps read; the end of the
// input ends the run.
TEST_F(PlaytestRun, SteeredStepsFollowOnAndEachEndsWithTheState) {
  const fs::path out = dir_ / "steer.txt";
  const std::string cmd = "printf 'wait:2\\npress:40 wait:3\\n' | \"" + std::string(TAMRISK_BUILD_DIR) +
                          "/playtest\" --dir \"" + GameCopy() + "\" --frames 100 --seed 3 --steer --keys wait:1 >\"" +
                          out.string() + "\" 2>/dev/null";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(out);
  std::vector<std::string> frames;
  int ends = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Frames=", 0) == 0) frames.push_back(line.substr(7));
    ends += line == ".";
  }
  EXPECT_EQ(frames, (std::vector<std::string>{"1", "3", "7"}));  // a press takes a frame
  EXPECT_EQ(ends, 3);
}

TEST_F(PlaytestRun, BadCommandLinesAreRefused) {
  for (const char* args : {"", "--frames 3", "--dir . --frames x", "--dir . --frames 3 --keys hold:1",
                           "--dir . --frames 3 --bogus 1", "--dir /no/such/folder --frames 1",
                           "--dir . --frames 3 --boss 0", "--dir . --frames 3 --boss 256",
                           "--dir . --frames 3 --name-keys 96", "--dir . --frames 3 --host A --name-keys 96,13",
                           "--dir . --frames 3 --join A --name-keys 16", "--dir . --frames 3 --host A --name-keys 9,,9",
                           "--dir . --frames 3 --host A --name-keys 256",
                           "--dir . --frames 3 --goto-at x"}) {
    EXPECT_EQ(Run(args), 2) << args;
  }
}

}  // namespace
