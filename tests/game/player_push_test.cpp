// Network players standing close push the own player away: the distance to the first one
// within 40 pixels, and the walk step that it turns into a push.
#include <gtest/gtest.h>

#include <vector>

#include "game/net_players.h"
#include "player_move_test_support.h"
#include "support/scoped_game_state.h"

using namespace movetest;

namespace {

class PlayerPush : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    ResetWorld();
    Game().StandAlone = 0;
  }
  static void PlaceNetPlayer(int k, int x, int y, uint8_t state = 1) {
    TActorRec& a = Game().ActorTable[actNetPlayer + k];
    a.State = state;
    a.X = static_cast<int16_t>(x);
    a.Y = static_cast<int16_t>(y);
  }
};

TEST_F(PlayerPush, DistanceToTheFirstNetworkPlayerWithinFortyPixels) {
  // The own player stands at (200, 200).
  struct Other {
    int k, x, y;
    uint8_t state;
  };
  struct Case {
    const char* what;
    std::vector<Other> others;
    int32_t push;
  } cases[] = {
      {"nobody", {}, 0},
      {"right of the player", {{1, 230, 200, 1}}, -30},
      {"39 to the right", {{1, 239, 200, 1}}, -39},
      {"40 to the right is out", {{1, 240, 200, 1}}, 0},
      {"39 to the left", {{1, 161, 200, 1}}, 39},
      {"40 to the left is out", {{1, 160, 200, 1}}, 0},
      {"39 below", {{1, 210, 239, 1}}, -10},
      {"40 below is out", {{1, 210, 240, 1}}, 0},
      {"40 above is out", {{1, 210, 160, 1}}, 0},
      {"straight above pushes nothing", {{1, 200, 220, 1}}, 0},
      {"in a knock-back", {{1, 190, 200, 5}}, 10},
      {"not shown", {{1, 190, 200, 0}}, 0},
      {"shown down", {{1, 190, 200, 99}}, 0},
      {"the lowest slot counts", {{3, 210, 200, 1}, {1, 180, 200, 1}}, 20},
      {"one shown down is passed over", {{0, 190, 200, 99}, {6, 225, 200, 1}}, -25},
      {"one far away is passed over", {{0, 300, 200, 1}, {19, 175, 200, 1}}, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetWorld();
    Game().StandAlone = 0;
    for (const Other& o : c.others) PlaceNetPlayer(o.k, o.x, o.y, o.state);
    EXPECT_EQ(NearRemotePlayer(), c.push);
  }
}

TEST_F(PlayerPush, NobodyPushesInPlayAlone) {
  Game().StandAlone = 1;
  PlaceNetPlayer(1, 220, 200);
  EXPECT_EQ(NearRemotePlayer(), 0);
  Player().DX = 4;
  PlayerStep();
  EXPECT_EQ(Player().X, 204);
}

TEST_F(PlayerPush, WalkingIntoANetworkPlayerBouncesBack) {
  // Walking right from 200 into a player standing at 230: the step to 204 is undone and
  // the player is put the distance (26) further left, out of reach of the other.
  PlaceNetPlayer(2, 230, 200);
  Player().DX = 4;
  PlayerStep();
  EXPECT_EQ(Player().X, 174);
  EXPECT_EQ(Player().Y, 200);
  // Walking on never takes him through the other player.
  for (int i = 0; i < 60; ++i) {
    PlayerStep();
    ASSERT_LE(Player().X, 230 - 40) << "frame " << i;
  }
}

TEST_F(PlayerPush, WalkingDownBesideANetworkPlayerStopsAndMovesAside) {
  // The vertical step is undone as well, and the push is always sideways.
  PlaceNetPlayer(2, 210, 230);
  Player().DY = 4;
  PlayerStep();
  EXPECT_EQ(Player().Y, 200);
  EXPECT_EQ(Player().X, 170);
}

}  // namespace
