// What the movement asks of the form: the exit sound, and the room entry drawing the new
// room's map layer, seen through a recording form instead of the real window.
#include <gtest/gtest.h>

#include "player_move_test_support.h"
#include "recording_form.h"
#include "support/scoped_game_state.h"

using namespace movetest;

namespace {

class PlayerMoveForm : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  RecordingForm form_;
  void SetUp() override { ResetWorld(); }
};

TEST_F(PlayerMoveForm, AnExitCellPlaysSoundbOnce) {
  Game().Area = 0;  // the town's exit: the stage select opens, nothing is loaded
  SetCell(1, (Player().X - 8) / 16, (Player().Y - 8) / 16, cellExitA);
  TileEvents(0);
  EXPECT_EQ(form_.sounds, (std::vector<RecordingForm::Sound>{{3, 1}}));
}

TEST_F(PlayerMoveForm, CrossingAnEdgeEntersTheRoomOnTheForm) {
  form_.MakeSurfaces(77);
  form_.surfaces[sfTiles]->fill(5);  // the floor tiles drawn into the map layer
  Game().ActorTable[actHazard].State = 1;
  Game().ActorTable[actRoomObject].State = 1;
  Player().X = 580;
  LeaveRoom(4);
  EXPECT_EQ(Game().RoomX, 1);
  // The room entry ran on the form: room objects and the hazard went, the map was drawn.
  EXPECT_EQ(Game().ActorTable[actHazard].State, 0);
  EXPECT_EQ(Game().ActorTable[actRoomObject].State, 0);
  const plat::Surface& map = *form_.surfaces[sfMap];
  bool redrawn = false;
  for (int y = 0; y < map.height() && !redrawn; ++y)
    for (int x = 0; x < map.width() && !redrawn; ++x) redrawn = map.at(x, y) != 77;
  EXPECT_TRUE(redrawn);
}

TEST_F(PlayerMoveForm, WithoutAFormTheRulesStillRun) {
  Form2 = nullptr;
  Game().Area = 0;
  SetCell(1, (Player().X - 8) / 16, (Player().Y - 8) / 16, cellExitA);
  TileEvents(0);
  Player().X = 580;
  LeaveRoom(4);
  EXPECT_EQ(Game().RoomX, 1);
  EXPECT_TRUE(form_.sounds.empty());
}

}  // namespace
