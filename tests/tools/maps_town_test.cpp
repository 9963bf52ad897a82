// The sample town and house maps as the game reads them: every room reachable by walking,
// the doors where the facility lookup expects them, the exit, the fountain, the building
// places, and the start and revival places on open floor.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>
#include <vector>

#include "game/game_data_files.h"
#include "game/game_state.h"
#include "game/player_move.h"
#include "support/game_folder.h"
#include "support/scoped_game_state.h"
#include "support/scratch_folder.h"


namespace {

constexpr uint8_t kGround = 3;

class SampleMaps : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  InGameFolder inGameFolder_;
  void SetUp() override {
    Game().PlayerData.Life = Game().PlayerData.MaxLife = 25;
    Game().StandAlone = 1;
    Game().BossActive = 0;
    Game().PlayerDown = 0;
    Game().Area = 0;
  }
};

bool FootprintFree(int room1, int x, int y) {
  const int c = (x - 8) / 16, r = (y - 8) / 16;
  for (int dc = 0; dc < 3; ++dc)
    for (int dr = 0; dr < 3; ++dr)
      if (RoomCell(room1 - 1, c + dc, r + dr) > Game().WallLimit) return false;
  return true;
}

// What a walk over the whole map found.
struct Walk {
  std::set<std::pair<int, int>> rooms;               // grid cells visited
  std::set<std::tuple<int, int, int>> doors;         // grid cell and side (0 left, 1 right)
  std::set<std::tuple<int, int, int>> facilities;    // grid cell and the facility a door opened
  std::set<std::pair<int, int>> exits, heals;
  std::set<std::pair<int, int>> restCells;           // positions standing on a rest cell
  bool leftTheScreen = false;
  int crossings = 0, crossingsOutsideTheWays = 0;
};

// Every position the player reaches from the start by walking, with the real step. Inside a
// house an exit cell takes the player back to the town map; the walk then notes the exit and
// puts the house map named `houseMap` back.
Walk WalkEverywhere(int roomX, int roomY, int x, int y, const char* houseMap = nullptr) {
  Walk w;
  const uint8_t area = Game().Area;
  // Positions are visited once: grid cell, then X and Y on the screen.
  std::vector<bool> seen(size_t(kGridSize) * kGridSize * 640 * 480);
  auto mark = [&seen](int rx, int ry, int px, int py) {
    if (px < 0 || px >= 640 || py < 0 || py >= 480) return true;  // off screen: not walked on
    const size_t i = ((size_t(rx) * kGridSize + ry) * 480 + py) * 640 + px;
    if (seen[i]) return false;
    seen[i] = true;
    return true;
  };
  std::vector<std::tuple<int, int, int, int>> todo{{roomX, roomY, x, y}};
  mark(roomX, roomY, x, y);
  const int dirs[4][2] = {{4, 0}, {-4, 0}, {0, 4}, {0, -4}};
  while (!todo.empty()) {
    const auto [rx, ry, px, py] = todo.back();
    todo.pop_back();
    w.rooms.insert({rx, ry});
    for (const auto& d : dirs) {
      TActorRec& p = Game().ActorTable[actPlayer];
      p = TActorRec{};
      p.State = 1;
      p.X = px;
      p.Y = py;
      p.DX = d[0];
      p.DY = d[1];
      Game().RoomX = static_cast<uint8_t>(rx);
      Game().RoomY = static_cast<uint8_t>(ry);
      Game().GameMode = gmPlay;
      Game().GameFlags[2] = 0;
      Game().MenuCursor = 7;
      Game().PlayerData.Condition = 1;
      PlayerStep();
      if (area > 99 && Game().Area != area) {
        w.exits.insert({rx, ry});
        LoadMapFile(houseMap);
        Game().Area = area;
        continue;
      }
      if (Game().GameMode == gmStageSelect) w.exits.insert({rx, ry});
      // A rest cell knocks the player back too, into the continue menu.
      const bool rested = Game().GameMode == gmContinue;
      if (Game().PlayerData.Condition == 0) w.heals.insert({rx, ry});
      if (p.State == 2 && !rested) w.doors.insert({Game().RoomX, Game().RoomY, p.X < 320 ? 0 : 1});
      if (Game().GameMode == gmFacility) w.facilities.insert({Game().RoomX, Game().RoomY, Game().FacilityKind});
      if (p.X < 32 || p.X > 576 || p.Y < 32 || p.Y > 416) w.leftTheScreen = true;
      if (Game().RoomX != rx || Game().RoomY != ry) {
        // Rooms meet only through the ways left open in their borders: rows 11..19 at the
        // sides, columns 15..23 at the top and bottom (the whole footprint inside them).
        ++w.crossings;
        const int col = (p.X - 8) / 16, row = (p.Y - 8) / 16;
        const bool sideways = Game().RoomY == ry;
        if (sideways ? (row < 11 || row + 2 > 19) : (col < 15 || col + 2 > 23))
          ++w.crossingsOutsideTheWays;
      }
      const int room = CurrentRoom();
      const uint8_t under = RoomCell(room - 1, (p.X - 8) / 16, (p.Y - 8) / 16);
      if (under == cellRestA || under == cellRestB) w.restCells.insert({p.X, p.Y});
      // Pushed back from a door or a rest cell: the next step starts elsewhere (a rest saves
      // the player file, so the walk does not rest again and again across the rest cells).
      if (p.State == 2) continue;
      if (mark(Game().RoomX, Game().RoomY, p.X, p.Y)) todo.emplace_back(Game().RoomX, Game().RoomY, p.X, p.Y);
    }
  }
  return w;
}

TEST_F(SampleMaps, TownFileHasTheSizeOfItsCounts) {
  std::ifstream in("Data/Mapdat0.dat", std::ios::binary | std::ios::ate);
  ASSERT_TRUE(in.good());
  const auto size = static_cast<long>(in.tellg());
  in.seekg(0);
  std::vector<uint8_t> b(size);
  in.read(reinterpret_cast<char*>(b.data()), size);
  const int n = b[0];
  const long gridAt = 1 + n * 2270L + 1;
  const int w = b[gridAt + 1], h = b[gridAt + 2];
  const int m = b[gridAt + 3 + w * h];
  EXPECT_EQ(size, 1 + n * 2270L + 1 + 3 + w * h + 1 + (m + 1) * 5L + 1 + n * 7L);
}

TEST_F(SampleMaps, TownLayoutKeepsWhatTheGameExpects) {
  LoadMapFile("Mapdat0.dat");
  EXPECT_LT(Game().WallLimit, 240);
  EXPECT_EQ(Game().GridWidth, 4);
  EXPECT_EQ(Game().GridHeight, 3);
  // The house places: rooms 12, 11, 10 in grid column 3, rows 0..2.
  EXPECT_EQ(Game().RoomGrid[3][0], 12);
  EXPECT_EQ(Game().RoomGrid[3][1], 11);
  EXPECT_EQ(Game().RoomGrid[3][2], 10);
  // Start (new game and stage entry) in (0, 2), revival in (0, 0).
  EXPECT_TRUE(FootprintFree(Game().RoomGrid[0][2], 200, 250));
  EXPECT_TRUE(FootprintFree(Game().RoomGrid[0][2], 312, 120));
  EXPECT_TRUE(FootprintFree(Game().RoomGrid[0][0], 312, 270));
  // Codes that the movement treats as walls while being no wall are never used: every cell
  // of every room is a known floor or wall code of the sample tile set.
  for (int room = 1; room <= 12; ++room)
    for (int c = 0; c < 39; ++c)
      for (int r = 0; r < 29; ++r) EXPECT_NE(RoomCell(room - 1, c, r), 0) << room << " " << c << "," << r;
  // Exactly one room has the hazard, a horizontal one, on a row inside the screen.
  int hazards = 0;
  for (int room = 0; room < 12; ++room)
    if (Game().RoomHazards[room][0] != 0) {
      ++hazards;
      EXPECT_EQ(Game().RoomHazards[room][0], 1);
      EXPECT_LE(Game().RoomHazards[room][1] * 16, 416);
    }
  EXPECT_EQ(hazards, 1);
  // Five overlay records, the two house pictures among them.
  bool wooden = false, stone = false;
  for (int i = 0; i < 5; ++i) {
    wooden = wooden || Game().MapOverlays[i].Code == 242;
    stone = stone || Game().MapOverlays[i].Code == 243;
  }
  EXPECT_TRUE(wooden);
  EXPECT_TRUE(stone);
}

TEST_F(SampleMaps, WalkingReachesEveryRoomDoorExitAndTheFountain) {
  LoadMapFile("Mapdat0.dat");
  const Walk w = WalkEverywhere(0, 2, 200, 250);
  EXPECT_EQ(w.rooms.size(), 12u);
  EXPECT_FALSE(w.leftTheScreen);
  EXPECT_GT(w.crossings, 0);
  EXPECT_EQ(w.crossingsOutsideTheWays, 0);
  // The doors of the facility table: (column, row, side).
  const std::tuple<int, int, int> doors[] = {
      {0, 1, 0}, {0, 1, 1}, {0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {2, 1, 0}, {2, 2, 0}};
  for (const auto& d : doors) {
    // A door in the middle of the screen may sit on either side.
    const auto other = std::make_tuple(std::get<0>(d), std::get<1>(d), 1 - std::get<2>(d));
    const bool either = std::get<0>(d) == 2 && std::get<1>(d) != 0;
    const bool middle = std::get<0>(d) == 0 && std::get<1>(d) == 0;
    EXPECT_TRUE(w.doors.count(d) || ((either || middle) && w.doors.count(other)))
        << std::get<0>(d) << "," << std::get<1>(d) << " side " << std::get<2>(d);
  }
  // Each door opens its facility: the church, mixer and dealer, item shop and smith, hall, inn.
  EXPECT_EQ(w.facilities, (std::set<std::tuple<int, int, int>>{
                              {0, 0, 0}, {0, 1, 1}, {0, 1, 6}, {2, 0, 3}, {2, 0, 2}, {2, 1, 5}, {2, 2, 4}}));
  // No door where no facility is (columns 1 and 3 have none until houses are built).
  for (const auto& d : w.doors) {
    EXPECT_NE(std::get<0>(d), 1);
    EXPECT_NE(std::get<0>(d), 3);
  }
  EXPECT_EQ(w.exits.size(), 1u);
  EXPECT_TRUE(w.exits.count({1, 0}));
  EXPECT_EQ(w.heals.size(), 1u);
  EXPECT_TRUE(w.heals.count({1, 1}));
}

TEST_F(SampleMaps, BuildingPlacesAreOpenGroundForEitherHouse) {
  LoadMapFile("Mapdat0.dat");
  // The build cursor stands at X 32..48 (left) or 320..416 (right), Y 32..128; the house's
  // anchor is that place divided by 16, and the removal block spans columns +2..+9,
  // rows +3..+11 (which covers both shapes).
  for (int room0 = 9; room0 <= 11; ++room0)
    for (int x : {32, 48, 320, 368, 416})
      for (int y : {32, 80, 128}) {
        const int cx = x / 16, cy = y / 16;
        EXPECT_EQ(RoomCell(room0, cx, cy), kGround) << room0 << " " << x << "," << y;
        for (int c = cx + 2; c <= cx + 9; ++c)
          for (int r = cy + 3; r <= cy + 11; ++r)
            EXPECT_EQ(RoomCell(room0, c, r), kGround) << room0 << " " << c << "," << r;
      }
}

TEST_F(SampleMaps, TownPeopleAreMessageActors) {
  LoadEnemyFile("Enemyda.dat");
  LoadMapFile("Mapdat0.dat");
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Game().EnemyKinds[k].Bytes[3], 255) << k;  // trait: message actor
    EXPECT_EQ(Game().EnemyKinds[k].Bytes[7], k) << k;    // text page k + 3
    for (int f = 0; f < 4; ++f) {
      const TEnemyRect& r = Game().EnemyRects[Game().EnemyKinds[k].Bytes[6] + f];
      EXPECT_GE(r.X, 256);
      EXPECT_LE(r.X + r.Width, 512);
      EXPECT_LE(r.Y + r.Height, 256);
    }
  }
  int people = 0;
  for (int room = 0; room < 12; ++room)
    for (int i = 0; i < 7; ++i) {
      EXPECT_LE(Game().RoomEnemyLists[room][i], 4);
      people += Game().RoomEnemyLists[room][i] != 0;
    }
  EXPECT_EQ(people, 4);
}

TEST_F(SampleMaps, HouseInteriorsHoldTheirPlayerInside) {
  // The rest cells save the player file: the walk runs on a copy of the data.
  ScratchFolder scratch("tamrisk-house-walk");
  std::filesystem::copy(std::filesystem::path(TAMRISK_GAME_DIR) / "Data", scratch.path() / "Data",
                        std::filesystem::copy_options::recursive);
  scratch.enterAsCurrentFolder();  // the game folder comes back when it goes
  for (const char* name : {"HomeMap0.dat", "HomeMap1.dat"}) {
    LoadMapFile("Mapdat0.dat");  // the town first: the house must overwrite what it leaves
    LoadMapFile(name);
    Game().Area = 100;
    EXPECT_EQ(Game().RoomGrid[0][0], 1) << name;
    for (int x = 0; x < 4; ++x)
      for (int y = 0; y < 4; ++y)
        if (x || y) {
          EXPECT_EQ(Game().RoomGrid[x][y], 0) << name << " " << x << "," << y;
        }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Game().MapOverlays[i].Code, 0) << name;
    EXPECT_EQ(Game().RoomHazards[0][0], 0);
    ASSERT_TRUE(FootprintFree(1, 280, 164)) << name;
    const Walk w = WalkEverywhere(0, 0, 280, 164, name);
    EXPECT_FALSE(w.leftTheScreen) << name;
    EXPECT_EQ(w.rooms.size(), 1u) << name;
    EXPECT_TRUE(w.exits.count({0, 0})) << name;
    EXPECT_FALSE(w.restCells.empty()) << name;
    EXPECT_TRUE(w.doors.empty()) << name;
  }
  Game().Area = 0;
}

}  // namespace
