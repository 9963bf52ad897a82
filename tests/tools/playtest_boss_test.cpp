// playtest --boss: a boss fight reached headless from the start screens, seen moving and
// shooting in the state lines and the picture.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/playtest_state.h"
#include "support/png_rgb.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The start screens to free play in the town with a new character.
constexpr const char* kNewCharacter =
    "wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 "
    "press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:5";

class PlaytestBoss : public ::testing::Test {
 protected:
  // A copy of its own: the new character is saved into the game folder, which other tests
  // copy at the same time.
  void SetUp() override { fs::copy(TAMRISK_GAME_DIR, dir_ / "game", fs::copy_options::recursive); }

  std::map<std::string, std::string> RunFrames(int frames, const std::string& extra) {
    const fs::path state = dir_ / "state.txt";
    const std::string cmd = std::string("\"") + TAMRISK_BUILD_DIR + "/playtest\" --dir \"" + (dir_ / "game").string() +
                            "\" --frames " + std::to_string(frames) + " --seed 5 --keys \"" + kNewCharacter +
                            "\" --state \"" + state.string() + "\" --png \"" + (dir_ / "frame.png").string() +
                            "\" --keystore \"" + (dir_ / "keys").string() + "\" " + extra + " 2>/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    return ReadPlaytestState(state);
  }
  ScratchFolder scratch_{"playtest-boss"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(PlaytestBoss, Boss1MovesAndShoots) {
  auto early = RunFrames(32, "--boss 1");
  ASSERT_EQ(early["GameMode"], "0");
  EXPECT_EQ(early["BossActive"], "1");
  EXPECT_EQ(early["BossLife"], "6");  // Data/Boss1.dat
  EXPECT_EQ(early["BossDying"], "0");
  EXPECT_EQ(early["EndingPending"], "0");
  EXPECT_EQ(early["Boss3"].substr(0, 2), "0,");  // the room's people gone for the fight
  auto later = RunFrames(60, "--boss 1");
  EXPECT_NE(later["Boss2"], early["Boss2"]);  // it runs at the player
  EXPECT_EQ(later["Boss2"].substr(0, 2), "1,");
  EXPECT_GT(std::stoi(later["BossShots"]), 0);
  EXPECT_NE(later["BossTick"], early["BossTick"]);
  EXPECT_EQ(later["Messages"], "0");
}

TEST_F(PlaytestBoss, Stage1sRoom12StartsBoss1) {
  auto s = RunFrames(60, "--goto 1,1,2");
  EXPECT_EQ(s["Area"], "1");
  EXPECT_EQ(s["RoomX"], "1");
  EXPECT_EQ(s["RoomY"], "2");
  EXPECT_EQ(s["BossActive"], "1");
  EXPECT_EQ(s["BossLife"], "6");
  EXPECT_EQ(s["Boss2"].substr(0, 2), "1,");
  EXPECT_NE(s["Boss2"], "1,200,32,1");  // it has moved off its start place
  EXPECT_GT(std::stoi(s["BossShots"]), 0);
  EXPECT_EQ(s["Messages"], "0") << s["Message1"];
}

// --place and --boss: the player is put first, then the fight starts there; the room is not
// entered again during the fight (which would draw it from the boss's sheet).
TEST_F(PlaytestBoss, APlacedPlayerMeetsTheBossInTheRoomAsItIsDrawn) {
  const std::string place = "--place 0,2,320,300";
  auto alone = RunFrames(40, place);
  Rgb town;
  std::string why;
  ASSERT_TRUE(DecodePng(dir_ / "frame.png", town, why)) << why;
  auto fight = RunFrames(40, place + " --boss 1");
  EXPECT_EQ(fight["BossActive"], "1");
  EXPECT_EQ(fight["X"], alone["X"]);
  EXPECT_EQ(fight["Y"], alone["Y"]);
  Rgb png;
  ASSERT_TRUE(DecodePng(dir_ / "frame.png", png, why)) << why;
  // Ground well away from the boss, its shots, the player, the trees and the HUD panels.
  const int points[][2] = {{60, 200}, {150, 260}, {100, 300}, {600, 250}, {300, 60}, {560, 280}};
  for (const auto& p : points)
    EXPECT_EQ(std::memcmp(png.at(p[0], p[1]), town.at(p[0], p[1]), 3), 0) << p[0] << "," << p[1];
}

TEST_F(PlaytestBoss, ABossWithoutItsFilesStartsNothingAndSaysSo) {
  auto s = RunFrames(40, "--boss 9");
  EXPECT_EQ(s["GameMode"], "0");
  EXPECT_EQ(s["BossActive"], "0");
  EXPECT_EQ(s["Messages"], "1");
  EXPECT_NE(s["Message1"].find("Boss9.dat"), std::string::npos) << s["Message1"];
}

}  // namespace
