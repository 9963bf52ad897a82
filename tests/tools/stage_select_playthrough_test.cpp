// The way into a stage as a new user takes it, run as the built playtest program: out of the
// town through its exit, the stage select, stage 1, and its enemies moving.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/playtest_state.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class StageSelectRun : public ::testing::Test {
 protected:
  // Runs playtest on a copy of the sample game folder; answers its state lines.
  std::map<std::string, std::string> Run(int frames, const std::string& extra, const std::string& keys) {
    const fs::path state = dir_ / "state.txt", err = dir_ / "err.txt";
    const std::string cmd = std::string("\"") + TAMRISK_BUILD_DIR + "/playtest\" --dir \"" + (dir_ / "game").string() +
                            "\" --frames " + std::to_string(frames) + " --seed 3 " + extra + " --keys \"" + keys +
                            "\" --state \"" + state.string() + "\" --keystore \"" + (dir_ / "keys").string() +
                            "\" 2>\"" + err.string() + "\"";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    return ReadPlaytestState(state);
  }
  void SetUp() override { fs::copy(TAMRISK_GAME_DIR, dir_ / "game", fs::copy_options::recursive); }

  ScratchFolder scratch_{"stage-select-run"};
  const fs::path dir_ = scratch_.path();
};

// Play alone, a new character of preset 1 (as the town walk does).
const std::string kNewGame =
    "wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 "
    "press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:3 ";
// From (312, 120) of the town's room (1, 0) up onto its exit cells.
const std::string kUpToTheExit = "down:38 wait:14 up:38 wait:3 ";
// On the stage select: up to place 1, confirm.
const std::string kChooseStage1 = "press:38 wait:2 press:16 wait:2 ";

TEST_F(StageSelectRun, TownExitStageSelectStage1AndItsEnemiesMove) {
  // --goto 0,1,0 only takes the new character to the room with the town's exit.
  auto s = Run(80, "--goto 0,1,0", kNewGame + kUpToTheExit);
  EXPECT_EQ(s["GameMode"], "15");
  EXPECT_EQ(s["Area"], "0");
  EXPECT_EQ(s["MenuCursor"], "0");

  auto a = Run(90, "--goto 0,1,0", kNewGame + kUpToTheExit + kChooseStage1);
  EXPECT_EQ(a["GameMode"], "0");
  EXPECT_EQ(a["Area"], "1");
  EXPECT_EQ(a["NextStage"], "1");
  EXPECT_EQ(a["RoomX"], "0");
  EXPECT_EQ(a["RoomY"], "3");
  EXPECT_EQ(a["DarkStage"], "0");
  EXPECT_EQ(a["BossActive"], "0");
  EXPECT_EQ(a["Messages"], "0") << a["Message1"];

  // Ten frames later the same run shows the room's enemies elsewhere.
  auto b = Run(100, "--goto 0,1,0", kNewGame + kUpToTheExit + kChooseStage1);
  int live = 0, moved = 0;
  for (int slot = 2; slot <= 8; ++slot) {
    const std::string key = "Enemy" + std::to_string(slot);
    ASSERT_TRUE(a.count(key) && b.count(key)) << key;
    if (a[key].rfind("1,", 0) != 0) continue;
    ++live;
    moved += a[key] != b[key];
  }
  EXPECT_GT(live, 0);
  EXPECT_GT(moved, 0);
}

TEST_F(StageSelectRun, GotoEntersAStageAndARoom) {
  auto s = Run(45, "--goto 3,0,1", kNewGame);
  EXPECT_EQ(s["GameMode"], "0");
  EXPECT_EQ(s["Area"], "3");
  EXPECT_EQ(s["NextStage"], "3");
  EXPECT_EQ(s["RoomX"], "0");
  EXPECT_EQ(s["RoomY"], "1");
  auto d = Run(45, "--goto 2", kNewGame);
  EXPECT_EQ(d["Area"], "2");
  EXPECT_EQ(d["DarkStage"], "1");
  EXPECT_EQ(d["RoomX"], "1");
  EXPECT_EQ(d["RoomY"], "2");
}

}  // namespace

namespace {

TEST(PlaytestGotoOption, RefusesStagesAndRoomsOutOfRange) {
  for (const char* bad : {"99", "1,6,0", "1,0", "x", "2,1,2,3", ""}) {
    const std::string cmd = std::string("\"") + TAMRISK_BUILD_DIR + "/playtest\" --dir . --frames 1 --goto \"" + bad +
                            "\" >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << bad;
  }
}

}  // namespace
