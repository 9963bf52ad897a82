// A new character entering each stage the way the stage select sends him (--goto) and standing
// still in the start room: the room's enemies may touch him, but a fresh character keeps most
// of his life there, whatever the seed. The stages' later rooms are not looked at.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/playtest_state.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Play alone, a new character of preset 1 (25 life).
const char* const kNewGame =
    "wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 "
    "press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:3 ";

// About 20 frames go to the menus; the rest, some ten seconds, are spent standing in the start room.
constexpr int kFrames = 630;
constexpr int kLifeKept = 20;

struct StartRoom {
  int stage, roomX, roomY;
};

class StageStartRoom : public ::testing::TestWithParam<StartRoom> {
 protected:
  std::map<std::string, std::string> Stand(int seed) {
    const fs::path game = dir_ / ("game" + std::to_string(seed));
    fs::copy(TAMRISK_GAME_DIR, game, fs::copy_options::recursive);
    fs::remove(game / "Data" / "player.dat");
    fs::remove(game / "Data" / "Player.dat");
    const fs::path state = dir_ / "state.txt";
    fs::remove(state);
    const std::string cmd = std::string("\"") + TAMRISK_BUILD_DIR + "/playtest\" --dir \"" + game.string() +
                            "\" --frames " + std::to_string(kFrames) + " --seed " + std::to_string(seed) +
                            " --goto " + std::to_string(GetParam().stage) + " --keys \"" + kNewGame +
                            "wait:700\" --state \"" + state.string() + "\" --keystore \"" + (dir_ / "keys").string() +
                            "\" 2>/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    return ReadPlaytestState(state);
  }

  ScratchFolder scratch_{"stage-start-room"};
  const fs::path dir_ = scratch_.path();
};

TEST_P(StageStartRoom, ANewCharacterStandingThereKeepsMostOfHisLife) {
  const StartRoom& room = GetParam();
  for (int seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    auto s = Stand(seed);
    ASSERT_EQ(s["Frames"], std::to_string(kFrames));
    EXPECT_EQ(s["GameMode"], "0");
    EXPECT_EQ(s["Area"], std::to_string(room.stage));
    EXPECT_EQ(s["RoomX"], std::to_string(room.roomX));
    EXPECT_EQ(s["RoomY"], std::to_string(room.roomY));
    EXPECT_EQ(s["MaxLife"], "25");
    EXPECT_GE(std::stoi(s["Life"]), kLifeKept) << "life left after " << kFrames << " frames";
  }
}

INSTANTIATE_TEST_SUITE_P(EachStage, StageStartRoom,
                         ::testing::Values(StartRoom{1, 0, 3}, StartRoom{2, 1, 2}, StartRoom{3, 1, 2}),
                         [](const ::testing::TestParamInfo<StartRoom>& info) {
                           return "Stage" + std::to_string(info.param.stage);
                         });

}  // namespace
