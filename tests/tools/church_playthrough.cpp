// The built game headless: a saved character with a full experience gauge prays in the
// church; the level-up screen it opens holds against the menu keys, so walking out and
// praying again gives no second level.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/game_state.h"
#include "support/playtest_state.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// "Play alone", "continue", then up through the church's door (playtest's --place puts the
// character just below it).
const char* const kToTheChurch =
    "wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 "
    "press:40 wait:1 press:16 wait:3 wait:5 down:38 wait:12 up:38 wait:5 ";

class ChurchPlaythrough : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(TAMRISK_GAME_DIR, dir_ / "game", fs::copy_options::recursive);
    fs::remove(dir_ / "game" / "Data" / "player.dat");
    TPlayerData p{};
    p.Life = p.MaxLife = 40;
    p.ExpGauge = 100;
    p.Level = 3;
    p.Attack = 25;
    p.Luck = p.Mind = p.Capacity = 20;
    p.WeaponBits = 1;
    std::ofstream out(dir_ / "game" / "Data" / "Player.dat", std::ios::binary);
    out.write(reinterpret_cast<const char*>(&p), sizeof p);
  }

  std::map<std::string, std::string> Run(int frames, const std::string& keys) {
    const fs::path state = dir_ / "state.txt";
    const std::string cmd = std::string("\"") + TAMRISK_BUILD_DIR + "/playtest\" --dir \"" +
                            (dir_ / "game").string() + "\" --frames " + std::to_string(frames) +
                            " --seed 3 --place 0,0,296,184 --keys \"" + kToTheChurch + keys + "\" --state \"" +
                            state.string() + "\" --keystore \"" + (dir_ / "keys").string() + "\" 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return ReadPlaytestState(state);
  }

  ScratchFolder scratch_{"church-play"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(ChurchPlaythrough, TheMenuKeysGiveNoFreeLevels) {
  // Pray, P, down out of the door, up into it again, pray.
  auto s = Run(200, "press:16 wait:2 press:80 wait:2 down:40 wait:14 up:40 wait:3 down:38 wait:16 up:38 wait:5 "
                    "press:16 wait:3");
  EXPECT_EQ(s["Level"], "4");
  EXPECT_EQ(s["GameMode"], std::to_string(gmLevelUp)) << "left only through its done row";
  EXPECT_EQ(s["Exp"], "100") << "the gauge drains only once the screen is done";
}

}  // namespace
