// The built Stage1..3 libraries asked through the game's own path (the library of
// StageLibName under Lib/, loaded and freed at every call), and libraries that fail.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/game_data_files.h"
#include "game/stage_boss.h"
#include "game/stage_events.h"
#include "game/stage_library.h"
#include "game/stage_load.h"
#include "stage_support.h"

namespace stagetest {
namespace {

struct StartCase {
  uint8_t stage, roomX, roomY, dark;
};

TEST_F(StageFixture, StageInitializeGivesStartRoomAndDarkness) {
  const StartCase cases[] = {{1, 0, 3, 0}, {2, 1, 2, 1}, {3, 1, 2, 0}};
  for (const StartCase& c : cases) {
    Game().Area = c.stage;
    Game().PlayerData.NextStage = c.stage;
    std::string map, enemies;
    StageSetup(c.stage, 0, map, enemies);
    EXPECT_EQ(Game().StageLibName.str(), "Stage" + std::to_string(c.stage));
    EXPECT_EQ(map, "Mapdat" + std::to_string(c.stage));
    EXPECT_EQ(enemies, "Enemyd" + std::to_string(c.stage) + ".dat");
    EXPECT_EQ(Game().RoomX, c.roomX) << int(c.stage);
    EXPECT_EQ(Game().RoomY, c.roomY) << int(c.stage);
    EXPECT_EQ(Game().DarkStage, c.dark) << int(c.stage);
  }
}

struct BossCase {
  uint8_t stage, x, y, progress, boss;
};

TEST_F(StageFixture, BossFoundAnswersByRoomAndProgress) {
  const BossCase cases[] = {
      {1, 0, 1, 1, 3}, {1, 1, 0, 2, 2}, {1, 1, 2, 0, 1}, {1, 1, 2, 1, 0}, {1, 0, 1, 0, 0}, {1, 0, 3, 0, 0},
      {2, 1, 1, 1, 4}, {2, 1, 1, 0, 0}, {2, 1, 1, 2, 0}, {2, 0, 0, 1, 0},
      {3, 3, 0, 3, 5}, {3, 3, 0, 2, 0}, {3, 1, 2, 3, 0},
  };
  for (const BossCase& c : cases) {
    InStage(c.stage, c.x, c.y);
    StageLibrary library(c.stage);
    auto bossFound = library.Export<BossFoundFn>("BossFound");
    ASSERT_TRUE(bossFound) << int(c.stage);
    EXPECT_EQ(bossFound(c.x, c.y, c.progress), c.boss)
        << "stage " << int(c.stage) << " room (" << int(c.x) << ", " << int(c.y) << ") progress " << int(c.progress);
  }
}

struct ItemCase {
  const char* what;
  uint8_t stage, x, y, progress, kind;
  uint8_t outcome, progressAfter, item;  // item: the id that landed in the inventory, 0 none
  bool sound;
};

TEST_F(StageFixture, ItemFoundThroughCallItemFound) {
  const ItemCase cases[] = {
      {"stage 1 never gives", 1, 1, 2, 0, fkTile, fkNothing, 0, 0, false},
      {"stage 1 cleared room", 1, 0, 1, 1, fkCleared, fkNothing, 1, 0, false},
      {"stage 2 event gives 32 once", 2, 2, 0, 0, fkTile, fkItem, 1, 32, true},
      {"stage 2 event taken", 2, 2, 0, 1, fkTile, fkTile, 1, 0, false},
      {"stage 2 cleared (0, 1) changes the map", 2, 0, 1, 0, fkCleared, fkMapChange, 0, 0, true},
      {"stage 2 cleared elsewhere: item 0", 2, 1, 2, 0, fkCleared, fkItem, 0, 0, false},
      {"stage 3 (1, 0) gives 32", 3, 1, 0, 2, fkTile, fkItem, 3, 32, true},
      {"stage 3 (1, 2) gives 1", 3, 1, 2, 0, fkTile, fkItem, 1, 1, true},
      {"stage 3 (1, 2) taken", 3, 1, 2, 1, fkTile, fkTile, 1, 0, false},
      {"stage 3 (2, 2) before (1, 2) gives nothing", 3, 2, 2, 0, fkTile, fkTile, 0, 0, false},
      {"stage 3 (0, 2) event: code 1 to the caller", 3, 0, 2, 0, fkTile, fkMapChange, 0, 0, true},
  };
  for (const ItemCase& c : cases) {
    InStage(c.stage, c.x, c.y);
    Game().Progress() = c.progress;
    Game().PlayerData.Items[0].Id = 0;
    Game().PlayerData.Capacity = 10;
    form_.sounds.clear();
    EXPECT_EQ(CallItemFound(c.kind), c.outcome) << c.what;
    EXPECT_EQ(Game().Progress(), c.progressAfter) << c.what;
    EXPECT_EQ(Game().PlayerData.Items[0].Id, c.item) << c.what;
    EXPECT_EQ(Played(3), c.sound) << c.what;
    if (c.item) {
      EXPECT_EQ(Game().ChatLines[0].Text, "You got a Item!") << c.what;
    }
  }
}

// The whole map but the rectangle keeps its cells.
void ExpectOnlyRectangleChanged(const std::vector<uint8_t>& before, int room, int c0, int c1, int r0, int r1,
                                uint8_t tile) {
  for (size_t i = 0; i < before.size(); ++i) {
    const int n = static_cast<int>(i / kRoomCells) + 1;
    const int column = static_cast<int>(i % kRoomCells) / kRoomRows, row = static_cast<int>(i % kRoomRows);
    const bool inside = n == room && column >= c0 && column <= c1 && row >= r0 && row <= r1;
    if (inside) ASSERT_EQ(Game().RoomBuffer[i], tile) << "room " << n << " cell " << column << "," << row;
    else ASSERT_EQ(Game().RoomBuffer[i], before[i]) << "room " << n << " cell " << column << "," << row;
  }
}

std::vector<uint8_t> Snapshot() { return {Game().RoomBuffer, Game().RoomBuffer + sizeof(Game().RoomBuffer)}; }

struct MapCase {
  const char* what;
  uint8_t stage, x, y, code;
  uint8_t roomX, roomY;  // the room that changes
  int c0, c1, r0, r1;
  uint8_t tile;
};

TEST_F(StageFixture, MapChangeWritesExactlyItsRectangle) {
  const MapCase cases[] = {
      {"stage 2 (0, 1)", 2, 0, 1, 0, 0, 1, 16, 23, 0, 6, 3},
      {"stage 2 (0, 0)", 2, 0, 0, 0, 0, 0, 35, 39, 14, 18, 3},
      {"stage 3 (2, 2) changes (0, 0)", 3, 2, 2, 2, 0, 0, 34, 38, 12, 16, 4},
      {"stage 3 (0, 2) event closes", 3, 0, 2, 0, 0, 2, 17, 23, 1, 4, 112},
      {"stage 3 (0, 2) cleared opens", 3, 0, 2, 2, 0, 2, 17, 23, 1, 4, 4},
      {"stage 3 (2, 0)", 3, 2, 0, 2, 2, 0, 18, 22, 23, 25, 4},
      {"stage 3 (3, 2)", 3, 3, 2, 2, 3, 2, 17, 21, 1, 4, 4},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.what);
    Game().Area = c.stage;
    Game().StageLibName.assign("Stage" + std::to_string(c.stage));
    LoadMapFile("Mapdat" + std::to_string(c.stage) + ".dat");
    Game().RoomX = c.x;
    Game().RoomY = c.y;
    const std::vector<uint8_t> before = Snapshot();
    CallMapChange(c.code, c.x, c.y);
    ExpectOnlyRectangleChanged(before, Game().RoomGrid[c.roomX][c.roomY], c.c0, c.c1, c.r0, c.r1, c.tile);
  }
}

TEST_F(StageFixture, EventCellOfStage3LaysTheWayInAnotherRoom) {
  LoadMapFile("Mapdat3.dat");
  InStage(3, 2, 2);
  Game().Progress() = 1;
  const std::vector<uint8_t> before = Snapshot();
  EXPECT_EQ(CallItemFound(fkTile), 0);
  EXPECT_EQ(Game().Progress(), 2);
  ExpectOnlyRectangleChanged(before, Game().RoomGrid[0][0], 34, 38, 12, 16, 4);
}

// The last enemy of a room beaten: what the stage makes of the cleared room.
TEST_F(StageFixture, ClearedRoomsChangeTheirMaps) {
  // Stage 2: code 1 from ItemFound, so the map change with code 0 is the cleared room's own.
  LoadMapFile("Mapdat2.dat");
  InStage(2, 0, 1);
  std::vector<uint8_t> before = Snapshot();
  CallRoomCleared();
  ExpectOnlyRectangleChanged(before, Game().RoomGrid[0][1], 16, 23, 0, 6, 3);
  // Again: the rectangle is simply written again.
  CallRoomCleared();
  ExpectOnlyRectangleChanged(before, Game().RoomGrid[0][1], 16, 23, 0, 6, 3);
  // Stage 3's room (0, 2): code 2, which ItemFound's caller carries out itself.
  LoadMapFile("Mapdat3.dat");
  InStage(3, 0, 2);
  before = Snapshot();
  CallRoomCleared();
  ExpectOnlyRectangleChanged(before, Game().RoomGrid[0][2], 17, 23, 1, 4, 4);
  // Stage 1 changes nothing.
  LoadMapFile("Mapdat1.dat");
  InStage(1, 1, 2);
  before = Snapshot();
  CallRoomCleared();
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(StageFixture, WarpCellsOfStage3LeadTo32) {
  LoadMapFile("Mapdat3.dat");
  Game().ActorTable[actPlayer] = TActorRec{1, 200, 220, 0, 0, 0, 0};
  for (uint8_t x : {0, 2}) {
    InStage(3, x, 1);
    form_.sounds.clear();
    EXPECT_EQ(WarpByStagePlugin(), 1);
    EXPECT_EQ(Game().RoomX, 3);
    EXPECT_EQ(Game().RoomY, 2);
    EXPECT_TRUE(Played(5));
    EXPECT_EQ(Game().ActorTable[actPlayer].X, 200);  // the pixel position is kept
    EXPECT_EQ(Game().ActorTable[actPlayer].Y, 220);
  }
  // Elsewhere in stage 3, and anywhere in stage 1 (no MapChange), a warp leads nowhere.
  InStage(3, 1, 1);
  EXPECT_EQ(WarpByStagePlugin(), 0);
  EXPECT_EQ(Game().RoomX, 1);
  InStage(1, 1, 2);
  EXPECT_EQ(WarpByStagePlugin(), 0);
  EXPECT_EQ(Game().RoomY, 2);
}

// ---- Libraries that fail --------------------------------------------------------------

// What every stage routine does without an answer: start room (0, 0), lit, no item, no
// map change, no warp, no crash.
void ExpectNoAnswers(uint8_t stage) {
  SCOPED_TRACE("stage " + std::to_string(stage));
  Game().Area = stage;
  Game().PlayerData.NextStage = stage;
  Game().RoomX = Game().RoomY = 3;
  Game().DarkStage = 1;
  std::string map, enemies;
  StageSetup(stage, 0, map, enemies);
  EXPECT_EQ(Game().RoomX, 0);
  EXPECT_EQ(Game().RoomY, 0);
  EXPECT_EQ(Game().DarkStage, 0);
  Game().RoomGrid[0][0] = 1;
  const std::vector<uint8_t> before = Snapshot();
  EXPECT_EQ(CallItemFound(fkCleared), fkCleared);
  EXPECT_EQ(CallItemFound(fkTile), fkTile);
  CallMapChange(2, 0, 0);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(WarpByStagePlugin(), 0);
  CheckBossFound();
  EXPECT_EQ(Game().BossActive, 0);
  EXPECT_EQ(Game().PlayerData.Items[0].Id, 0);
}

TEST_F(StageFixture, MissingBrokenOrEmptyLibrariesGiveNoAnswers) {
  Game().PlayerData.Capacity = 10;
  ExpectNoAnswers(7);  // no Lib/Stage7.erg at all
  WriteFile("Lib/Stage9.erg", "This is not a shared object.\n");
  ExpectNoAnswers(9);
  InstallLibrary(TestPlugin("NoExports.erg"), "Stage8.erg");
  ExpectNoAnswers(8);
}

TEST_F(StageFixture, HomeTownAsksNoLibrary) {
  // Even a library named Stage0 is not asked: the town has none.
  InstallLibrary("Lib/Stage2.erg", "Stage0.erg");
  Game().PlayerData.Capacity = 10;
  InStage(0, 2, 0);
  EXPECT_EQ(CallItemFound(fkTile), fkTile);
  EXPECT_EQ(Game().Progress(), 0);
  EXPECT_EQ(Game().PlayerData.Items[0].Id, 0);
}

// A library whose rectangle reaches far past the room, or names a room off the grid.
TEST_F(StageFixture, MapChangeStaysInsideTheRoom) {
  InstallLibrary(TestPlugin("StageEdge.erg"), "Stage9.erg");
  LoadMapFile("Mapdat0.dat");
  InStage(9, 0, 2);
  const uint8_t room = Game().RoomGrid[0][2];
  std::vector<uint8_t> before = Snapshot();
  CallMapChange(0, 0, 2);
  ExpectOnlyRectangleChanged(before, room, 30, 39, 25, 29, 66);
  before = Snapshot();
  CallMapChange(9, 0, 2);
  EXPECT_EQ(Snapshot(), before);
  // A map change of code 0 from ItemFound is the caller's, and silent; one of code 2 or more
  // is carried out at once (StageEdge answers with the progress byte as the code).
  form_.sounds.clear();
  Game().Progress() = 0;
  EXPECT_EQ(CallItemFound(fkTile), fkMapChange);
  EXPECT_FALSE(Played(3));
  Game().Progress() = 5;
  for (int c = 30; c <= 39; ++c) Cell(room, c, 29) = 0;
  EXPECT_EQ(CallItemFound(fkTile), 0);
  EXPECT_TRUE(Played(3));
  EXPECT_EQ(Cell(room, 39, 29), 66);
  // A warp answer that names no room counts as none.
  form_.sounds.clear();
  EXPECT_EQ(WarpByStagePlugin(), 0);
  EXPECT_EQ(Game().RoomX, 0);
  EXPECT_EQ(Game().RoomY, 2);
  EXPECT_FALSE(Played(5));
}

}  // namespace
}  // namespace stagetest
