// The wall test on the player's 3 x 3 footprint and the screen edges of the room grid.
#include <gtest/gtest.h>

#include "player_move_test_support.h"
#include "support/scoped_game_state.h"

using namespace movetest;

namespace {

// Checks how the player's step meets walls and the edges of a room, by changing single cells, grid
// numbers or positions in the synthetic world and then calling the movement functions directly.
// HitsWall and RoomCell take a room index from 0, while SetCell takes a room number from 1, so
// HitsWall(0, ...) reads what SetCell(1, ...) wrote. Tests that loop over a table call ResetWorld
// again for each case, because the walls, rooms and positions of one case would otherwise leak
// into the next.
class PlayerWalls : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override { ResetWorld(); }
};

struct WallCase {
  const char* name;
  int dx, dy;
  // Offsets from the footprint's top-left cell: 0 to 2 lie inside it, -1 and 3 just outside.
  int wallCol, wallRow;  // relative to the player cell
  bool blocked;
};

TEST_F(PlayerWalls, LeadingEdgeOfTheFootprintBlocks) {
  // Player cell (10, 10): footprint columns 10..12, rows 10..12.
  const WallCase cases[] = {
      {"right, leading column top", 4, 0, 2, 0, true},
      {"right, leading column bottom", 4, 0, 2, 2, true},
      {"right, beyond the footprint", 4, 0, 3, 1, false},
      {"right, trailing column", 4, 0, 0, 1, false},
      {"left, leading column", -4, 0, 0, 1, true},
      {"left, column to the left", -4, 0, -1, 1, false},
      {"left, the far column", -4, 0, 2, 1, false},
      {"down, leading row", 0, 4, 1, 2, true},
      {"down, below the footprint", 0, 4, 1, 3, false},
      {"up, leading row", 0, -4, 2, 0, true},
      {"up, the far row", 0, -4, 2, 2, false},
      {"standing still", 0, 0, 1, 1, false},
      {"diagonal, leading column only", 4, 4, 2, 0, true},
      {"diagonal, leading row only", 4, 4, 0, 2, true},
  };
  for (const WallCase& c : cases) {
    ResetWorld();
    SetCell(1, 10 + c.wallCol, 10 + c.wallRow, kWall);
    // HitsWall gets the cell as arguments but takes the direction from the player's velocity, so X
    // and Y can stay at 200.
    Player().DX = c.dx;
    Player().DY = c.dy;
    EXPECT_EQ(HitsWall(0, 10, 10), c.blocked) << c.name;
  }
}

// A code must be greater than WallLimit to block: 127 passes, 128 does not.
TEST_F(PlayerWalls, CodeAtTheLimitIsFloorAndAboveIsWall) {
  Player().DX = 4;
  SetCell(1, 12, 10, kLimit);
  EXPECT_FALSE(HitsWall(0, 10, 10));
  SetCell(1, 12, 10, kLimit + 1);
  EXPECT_TRUE(HitsWall(0, 10, 10));
}

TEST_F(PlayerWalls, StepIntoWallIsUndoneOnThatAxis) {
  // Walking right into a wall column: X goes back, Y still moves.
  Player().X = XOfCol(10) + 12;  // one step short of cell 11
  // X is 8 + 160 + 12 = 180. The step to 184 enters cell 11, whose leading column is 13, the wall,
  // so X returns to 180 while Y goes from 168 to 172.
  Player().Y = YOfRow(10);
  for (int r = 0; r < 29; ++r) SetCell(1, 13, r, kWall);
  Player().DX = 4;
  Player().DY = 4;
  PlayerStep();
  EXPECT_EQ(Player().X, XOfCol(10) + 12);
  EXPECT_EQ(Player().Y, YOfRow(10) + 4);
  // The velocity is kept.
  EXPECT_EQ(Player().DX, 4);
  EXPECT_EQ(Player().DY, 4);
}

TEST_F(PlayerWalls, FreeStepMovesBothAxes) {
  Player().DX = -4;
  Player().DY = -4;
  PlayerStep();
  EXPECT_EQ(Player().X, 196);
  EXPECT_EQ(Player().Y, 196);
}

// DX survives the first step, so the second goes on from 204 to 208.
TEST_F(PlayerWalls, NoRoomOnTheGridCellMeansNoWallsAndNoCrash) {
  Game().RoomGrid[0][0] = 0;
  Player().DX = 4;
  PlayerStep();
  EXPECT_EQ(Player().X, 204);
  Game().RoomGrid[0][0] = 250;  // a number past the room tables is no room either
  PlayerStep();
  EXPECT_EQ(Player().X, 208);
}

TEST_F(PlayerWalls, CellsOutsideTheRoomReadAsZero) {
  EXPECT_EQ(RoomCell(0, -1, 5), 0);
  EXPECT_EQ(RoomCell(0, 40, 5), 0);
  EXPECT_EQ(RoomCell(0, 5, 30), 0);
  EXPECT_EQ(RoomCell(-1, 5, 5), 0);
  EXPECT_EQ(RoomCell(16, 5, 5), 0);
  // Floor is 1 and not 0, so a real cell can be told from the zero read outside.
  EXPECT_EQ(RoomCell(0, 5, 5), kFloor);
}

struct EdgeCase {
  const char* name;
  int roomX, roomY;
  // Handed straight to LeaveRoom, with no PlayerStep before it.
  int x, y;       // position after the move
  bool boss;
  int wantRoomX, wantRoomY;
  int wantX, wantY;
};

TEST_F(PlayerWalls, EdgesWalkTheGrid) {
  const EdgeCase cases[] = {
      {"left at the grid's left edge", 0, 0, 30, 200, false, 0, 0, 48, 200},
      {"left into a room", 1, 0, 30, 200, false, 0, 0, 576, 200},
      {"right into a room", 0, 0, 580, 200, false, 1, 0, 40, 200},
      {"right with no room there", 1, 0, 580, 200, false, 1, 0, 576, 200},
      {"down into a room", 0, 0, 200, 420, false, 0, 1, 200, 40},
      {"up into a room", 0, 1, 200, 28, false, 0, 0, 200, 416},
      {"up at the grid's top", 0, 0, 200, 28, false, 0, 0, 200, 40},
      {"boss: left stays", 1, 0, 30, 200, true, 1, 0, 48, 200},
      {"boss: up stays", 0, 1, 200, 28, true, 0, 1, 200, 40},
      {"boss: down stays", 0, 0, 200, 420, true, 0, 0, 200, 416},
      {"boss: right stays", 0, 0, 580, 200, true, 0, 0, 576, 200},
  };
  for (const EdgeCase& c : cases) {
    ResetWorld();
    Game().RoomX = static_cast<uint8_t>(c.roomX);
    Game().RoomY = static_cast<uint8_t>(c.roomY);
    // The boss cases for left, up, down and right all have a room next door, so only BossActive
    // can hold the player back.
    Game().BossActive = c.boss ? 1 : 0;
    Player().X = c.x;
    Player().Y = c.y;
    // The argument names the edge: 1 up, 2 down, 3 left, 4 right. Each case is past one edge only,
    // so the order of these tests doesn't matter.
    if (c.x < 32) LeaveRoom(3);
    else if (c.x > 576) LeaveRoom(4);
    else if (c.y < 32) LeaveRoom(1);
    else LeaveRoom(2);
    EXPECT_EQ(Game().RoomX, c.wantRoomX) << c.name;
    EXPECT_EQ(Game().RoomY, c.wantRoomY) << c.name;
    EXPECT_EQ(Player().X, c.wantX) << c.name;
    EXPECT_EQ(Player().Y, c.wantY) << c.name;
  }
}

// In row 1 with no room above, the player stops at Y 56; in the grid's top row he stops at 40.
TEST_F(PlayerWalls, TopEdgeWithoutARoomAboveStopsLower) {
  Game().RoomX = 1;
  Game().RoomY = 1;
  Game().RoomGrid[1][0] = 0;
  Player().Y = 28;
  LeaveRoom(1);
  EXPECT_EQ(Game().RoomY, 1);
  EXPECT_EQ(Player().Y, 56);
}

// RoomGrid is indexed column first. Rooms exist at (4, 3) and (3, 4) and the grid is 6 wide and
// high, yet the player in (3, 3) is stopped at both edges.
TEST_F(PlayerWalls, TheGridIsWalkedOnlyWithinColumnsAndRowsZeroToThree) {
  Game().GridWidth = 6;
  Game().GridHeight = 6;
  Game().RoomGrid[3][3] = 1;
  Game().RoomGrid[4][3] = 2;
  Game().RoomGrid[3][4] = 3;
  Game().RoomX = 3;
  Game().RoomY = 3;
  Player().X = 580;
  LeaveRoom(4);
  EXPECT_EQ(Game().RoomX, 3);
  EXPECT_EQ(Player().X, 576);
  Player().Y = 420;
  LeaveRoom(2);
  EXPECT_EQ(Game().RoomY, 3);
  EXPECT_EQ(Player().Y, 416);
}

TEST_F(PlayerWalls, GridNumberPastTheRoomTablesIsNoNeighbour) {
  Game().RoomGrid[1][0] = 17;
  Player().X = 580;
  LeaveRoom(4);
  EXPECT_EQ(Game().RoomX, 0);
  EXPECT_EQ(Player().X, 576);
}

TEST_F(PlayerWalls, GridCellsBeyondTheLoadedGridAreNoRooms) {
  // A 2 x 2 map loaded after a larger one: (2, 0) and (0, 2) still hold the old rooms.
  Game().RoomGrid[2][0] = 5;
  // Both numbers are valid rooms, so only GridWidth and GridHeight, still 2, can rule them out.
  Game().RoomGrid[0][2] = 6;
  Game().RoomX = 1;
  Player().X = 580;
  LeaveRoom(4);
  EXPECT_EQ(Game().RoomX, 1);
  EXPECT_EQ(Player().X, 576);
  Game().RoomX = 0;
  Game().RoomY = 1;
  Player().Y = 420;
  LeaveRoom(2);
  EXPECT_EQ(Game().RoomY, 1);
  EXPECT_EQ(Player().Y, 416);
}

TEST_F(PlayerWalls, PlayerStepTakesAtMostOneEdgePerFrame) {
  // Beyond the left and the top edge at once: only the left edge acts.
  Game().RoomX = 1;
  Game().RoomY = 1;
  Player().X = 34;
  Player().Y = 34;
  Player().DX = -4;
  Player().DY = -4;
  PlayerStep();
  EXPECT_EQ(Game().RoomX, 0);
  EXPECT_EQ(Game().RoomY, 1);
  EXPECT_EQ(Player().X, 576);
  // The step takes both axes from 34 to 30, below the limit of 32. Leaving to the left sets X to
  // 576, but Y stays at 30, still past the top edge.
  EXPECT_EQ(Player().Y, 30);
}

}  // namespace
