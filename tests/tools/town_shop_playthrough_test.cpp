// The built game headless: a new character put before the item shop's door (playtest's
// --place), up through the door, the single piece of entry 7 bought; the runner's state lines
// and the stock file on disk show the purchase. Houses built in runs of network play
// (--network) join those the town's house file already holds.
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
const char* const kNewCharacter =
    "wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 "
    "press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:3 ";
const std::string kStart = std::string(kNewCharacter) + "wait:5 down:38 wait:12 up:38 wait:5 ";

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

// The town's house file: the one file of the house table's size the runs wrote into Data/.
fs::path WrittenHouseFile(const fs::path& data) {
  fs::path found;
  for (const auto& e : fs::recursive_directory_iterator(data)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && e.file_size() == sizeof(Game().HouseTable) && name.find("hopdat") == std::string::npos)
      found = e.path();
  }
  return found;
}

TEST_F(TownShopPlaythrough, AHouseBuiltInNetworkPlayJoinsTheTownsHouses) {
  // Each run a new character builds a wooden house at the left place of another room of
  // the house column: rooms (3, 0), (3, 1), (3, 2) hold houses 0, 2 and 4.
  const std::string keys = std::string(kNewCharacter) + "wait:5 press:90 wait:5";
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    ASSERT_EQ(Run(40, keys, "--network --pending-house 1 --place 3," + std::to_string(row) + ",200,100"), 0);
    EXPECT_EQ(state_["StandAlone"], 0);
    EXPECT_EQ(state_["Messages"], 0);
    const fs::path file = WrittenHouseFile(dir_ / "game" / "Data");
    ASSERT_FALSE(file.empty());
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> table{std::istreambuf_iterator<char>(in), {}};
    ASSERT_EQ(table.size(), sizeof(Game().HouseTable));
    for (int h = 0; h < 6; ++h) {
      const uint8_t* rec = &table[h * sizeof(THouseRec)];
      const bool built = h % 2 == 0 && h / 2 <= row;
      EXPECT_EQ(rec[0], built ? 1 : 0) << "house " << h;  // owner: player 0 + 1
      EXPECT_EQ(rec[6], built ? 1 : 0) << "house " << h;  // wooden
    }
  }
}

TEST_F(TownShopPlaythrough, PlaceAidNeedsItsFourNumbers) {
  EXPECT_EQ(Run(5, "wait:1", "--place 2,0,152"), 2);
  EXPECT_EQ(Run(5, "wait:1", "--money 300"), 2);
  EXPECT_EQ(Run(5, "wait:1", "--pending-house 3"), 2);
}

}  // namespace
