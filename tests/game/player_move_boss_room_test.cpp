// During a boss fight the room keeps the player: its exit and warp cells do nothing, so no
// stage load can run under a held boss library.
#include <gtest/gtest.h>

#include "player_move_test_support.h"
#include "recording_form.h"

namespace movetest {
namespace {

struct FightCellCase {
  const char* name;
  uint8_t area, cell;
};

class FightCells : public ::testing::TestWithParam<FightCellCase> {
 protected:
  ScopedGameState state_;
  RecordingForm form_;
};

TEST_P(FightCells, DoNothingWhileTheBossFights) {
  const FightCellCase& c = GetParam();
  ResetWorld();
  Game().Area = c.area;
  Game().BossActive = 1;
  Game().Progress() = 255;
  SetCell(1, 10, 10, c.cell);
  Player().X = XOfCol(10);
  Player().Y = YOfRow(10);
  TileEvents(0);
  EXPECT_EQ(Game().MarketPrice, 25);
  EXPECT_EQ(Game().Progress(), 255);
  EXPECT_EQ(Game().PlayerData.Life, 25);
  EXPECT_EQ(Game().GameMode, gmPlay);
  EXPECT_EQ(Player().State, 1);
  EXPECT_TRUE(form_.sounds.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, FightCells,
                         ::testing::Values(FightCellCase{"StageExit", 1, cellExitA},
                                           FightCellCase{"TownExit", 0, cellExitB},
                                           FightCellCase{"Warp", 2, cellWarp}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace movetest
