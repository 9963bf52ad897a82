// The built game headless: a new character put before the item shop's door (playtest's
// --place), up through the door, the single piece of entry 7 bought; the runner's state lines
// and the stock file on disk show the purchase.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

class TownShopPlaythrough : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(TAMRISK_GAME_DIR, dir_ / "game", fs::copy_options::recursive);
    fs::remove(dir_ / "game" / "Data" / "player.dat");
    fs::remove(dir_ / "game" / "Data" / "Player.dat");
  }
  int Run(int frames, const std::string& keys, const std::string& extra) {
    const std::string cmd = std::string("\"") + TAMRISK_BUILD_DIR + "/playtest\" --dir \"" + (dir_ / "game").string() +
                            "\" --frames " + std::to_string(frames) + " --seed 3 --keys \"" + keys + "\" --state \"" +
                            (dir_ / "state.txt").string() + "\" --keystore \"" + (dir_ / "keys").string() + "\" " +
                            extra + " 2>\"" + (dir_ / "err.txt").string() + "\"";
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir_ / "state.txt");
    std::string line;
    while (std::getline(in, line)) {
      const size_t eq = line.find('=');
      if (eq != std::string::npos && line.compare(0, 7, "Message") != 0)
        state_[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::vector<uint8_t> Stock() {
    std::ifstream in(dir_ / "game" / "Data" / "Shopdat1.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  ScratchFolder scratch_{"tamrisk-shop"};
  const fs::path dir_ = scratch_.path();
  std::map<std::string, int> state_;
};

// Play alone, a new character (preset 1), then up into the item shop's door.
const char* const kStart =
    "wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 "
    "press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:3 wait:5 down:38 wait:12 up:38 wait:5 ";

TEST_F(TownShopPlaythrough, SinglePieceBoughtThroughTheDoor) {
  const std::vector<uint8_t> before = Stock();
  ASSERT_EQ(before.size(), 80u);
  std::string keys = std::string(kStart) + "press:16 wait:2 ";  // "品物を見る"
  for (int i = 0; i < 7; ++i) keys += "press:39 wait:1 ";      // to cell 7
  keys += "press:16 wait:2 press:16 wait:3";                   // the price, then "はい"
  ASSERT_EQ(Run(140, keys, "--place 2,0,152,184"), 0);
  EXPECT_EQ(state_["GameMode"], gmFacilitySlot);
  EXPECT_EQ(state_["Facility"], 3);
  EXPECT_EQ(state_["FacilityState"], 0);
  EXPECT_EQ(state_["MenuCursor"], 7);
  EXPECT_EQ(state_["OfferPrice"], before[7 * 4 + 2]);
  EXPECT_EQ(state_["StockId0"], before[0]);
  EXPECT_EQ(state_["StockPrice0"], before[2]);

  // Without the purchase the character has the same money plus the price.
  const int paid = state_["OfferPrice"];
  const int after = state_["Money"];
  state_.clear();
  ASSERT_EQ(Run(60, kStart, "--place 2,0,152,184"), 0);
  EXPECT_EQ(state_["Facility"], 3);
  EXPECT_EQ(after + paid, state_["Money"]);

  // The piece left the file: entry 8 moved up into entry 7.
  const std::vector<uint8_t> now = Stock();
  ASSERT_EQ(now.size(), 80u);
  EXPECT_EQ(now[7 * 4], before[8 * 4]);
  EXPECT_EQ(now[8 * 4], before[9 * 4]);
}

TEST_F(TownShopPlaythrough, PlaceAidNeedsItsFourNumbers) {
  EXPECT_EQ(Run(5, "wait:1", "--place 2,0,152"), 2);
  EXPECT_EQ(Run(5, "wait:1", "--money 300"), 2);
  EXPECT_EQ(Run(5, "wait:1", "--pending-house 3"), 2);
}

}  // namespace
