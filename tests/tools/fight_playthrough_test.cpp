// One run of the built game headless into stage 1's broken colonnade, the room east of the
// start where the bats are: a new character stands at the entry point and swings at the bat
// that comes for him until it is beaten; its money bag is taken by the next swing. The state
// lines of the fight are read back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/playtest_state.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Play alone, a new character of preset 1, then the attack key every six frames.
std::string Keys() {
  std::string k =
      "wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 "
      "press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:3 wait:40";
  for (int i = 0; i < 45; ++i) k += " press:16 wait:5";
  return k;
}

class FightPlaythrough : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(TAMRISK_GAME_DIR, dir_ / "game", fs::copy_options::recursive);
    fs::remove(dir_ / "game" / "Data" / "player.dat");
    fs::remove(dir_ / "game" / "Data" / "Player.dat");
  }
  // Runs `frames` frames with seed 3 in stage 1's room (1, 3); the state lines as text.
  std::map<std::string, std::string> Run(int frames) {
    const std::string cmd = std::string("\"") + TAMRISK_BUILD_DIR + "/playtest\" --dir \"" +
                            (dir_ / "game").string() + "\" --frames " + std::to_string(frames) +
                            " --seed 3 --goto 1,1,3 --keys \"" + Keys() + "\" --state \"" +
                            (dir_ / "state.txt").string() + "\" --keystore \"" + (dir_ / "keys").string() +
                            "\" 2>/dev/null";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    return ReadPlaytestState(dir_ / "state.txt");
  }
  ScratchFolder scratch_{"tamrisk-fight"};
  const fs::path dir_ = scratch_.path();
};

int Field(const std::string& csv, int i) {
  size_t at = 0;
  for (int k = 0; k < i; ++k) at = csv.find(',', at) + 1;
  return std::stoi(csv.substr(at));
}

TEST_F(FightPlaythrough, TheBatIsBeatenAndItsMoneyBagTaken) {
  auto lying = Run(114);
  ASSERT_EQ(lying["Area"], "1");
  EXPECT_EQ(lying["GameMode"], "0");
  EXPECT_EQ(Field(lying["Enemy4"], 0), 4);  // the bat's slot holds a money bag
  EXPECT_EQ(lying["Exp"], "1");             // one kill, its pool kept for the room's last
  EXPECT_EQ(lying["ExpPool"], "1");         // the bat's Power
  EXPECT_EQ(lying["Weapon"], "0");
  EXPECT_EQ(lying["PlayerDown"], "0");
  EXPECT_EQ(lying["Items"], "1,0,0");       // Capacity 10: three usable entries
  const int money = std::stoi(lying["Money"]);

  auto taken = Run(115);
  EXPECT_EQ(Field(taken["Enemy4"], 0), 0);
  const int gained = std::stoi(taken["Money"]) - money;
  EXPECT_TRUE(gained == 3 || gained == 8 || gained == 13) << gained;
  EXPECT_EQ(taken["Life"], "25");
  EXPECT_EQ(taken["Durability"], "50");
  EXPECT_EQ(taken["PlayTime"], "1");
}

}  // namespace
