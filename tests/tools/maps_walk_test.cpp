// No spot of any sample map traps the player: from the start of every map (the town, both
// house interiors, the three stages) every position the player can reach by walking, crossing
// room edges and stepping on warp pads is walked, on the map as it is and with every
// combination of the map changes its stage library can answer laid over it; from each one at
// least one direction must move him. The stage libraries are the real built ones, asked for
// their map changes and warps as the game asks them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/game_data_files.h"
#include "game/game_state.h"
#include "game/player_move.h"
#include "plugins/plugin_abi.h"
#include "support/game_folder.h"
#include "tools/stage_library_support.h"


namespace {

using stage_test::Change;
using stage_test::Library;

struct Pos {
  int rx, ry, x, y;
  bool operator<(const Pos& o) const { return std::tie(rx, ry, x, y) < std::tie(o.rx, o.ry, o.x, o.y); }
  bool operator==(const Pos& o) const { return rx == o.rx && ry == o.ry && x == o.x && y == o.y; }
};

void Apply(const Change& c) {
  if (c.rx > 5 || c.ry > 5 || Game().RoomGrid[c.rx][c.ry] == 0) return;
  const int room0 = Game().RoomGrid[c.rx][c.ry] - 1;
  for (int col = c.cellX; col <= c.cellX + c.spanX && col < kRoomColumns; ++col)
    for (int row = c.cellY; row <= c.cellY + c.spanY && row < kRoomRows; ++row)
      Game().SetRoomCell(room0, col, row, c.tile);
}

// The cells that act on the player instead of letting him walk on: exits, doors and (when
// they lead nowhere) warp pads, which push him back.
bool Acts(uint8_t code) { return (code >= cellExitA && code <= cellDoor) || code == cellWarp; }

enum class Outcome { Walked, Acted };

// One frame of walking in one direction, as the player step does it: the horizontal move with
// its wall test, the vertical one with its own, each followed by the cell under the player; then
// the crossing of a room edge.
Outcome Step(const Library& lib, Pos& p, int dx, int dy) {
  TActorRec& a = Game().ActorTable[actPlayer];
  a.DX = dx;
  a.DY = dy;
  for (int axis = 0; axis < 2; ++axis) {
    if (axis == 0) p.x += dx;
    else p.y += dy;
    const int room = Game().RoomGrid[p.rx][p.ry];
    const int col = (p.x - 8) / 16, row = (p.y - 8) / 16;
    const uint8_t code = RoomCell(room - 1, col, row);
    if (HitsWall(static_cast<uint8_t>(room - 1), col, row)) {
      if (axis == 0) p.x -= dx;
      else p.y -= dy;
    }
    if (code == cellWarp) {
      if (!lib.Warp(p.rx, p.ry)) return Outcome::Acted;
    } else if (Acts(code)) {
      return Outcome::Acted;
    }
  }
  auto has = [](int x, int y) { return x >= 0 && y >= 0 && x < kGridSize && y < kGridSize && Game().RoomGrid[x][y] != 0; };
  if (p.x < 32) {
    if (p.rx == 0) p.x = 48;
    else if (has(p.rx - 1, p.ry)) --p.rx, p.x = 576;
    else p.x = 48;
  } else if (p.x > 576) {
    if (p.rx + 1 > 3) p.x = 576;
    else if (has(p.rx + 1, p.ry)) ++p.rx, p.x = 40;
    else p.x = 576;
  } else if (p.y < 32) {
    if (p.ry == 0) p.y = 40;
    else if (has(p.rx, p.ry - 1)) --p.ry, p.y = 416;
    else p.y = 56;
  } else if (p.y > 416) {
    if (p.ry + 1 > 3) p.y = 416;
    else if (has(p.rx, p.ry + 1)) ++p.ry, p.y = 40;
    else p.y = 416;
  }
  return Outcome::Walked;
}

struct WalkResult {
  std::set<std::pair<int, int>> rooms;
  std::vector<Pos> traps;
  size_t positions = 0;
};

WalkResult WalkFrom(const Library& lib, Pos start) {
  WalkResult w;
  std::set<Pos> seen{start};
  std::vector<Pos> todo{start};
  const int dirs[4][2] = {{0, -4}, {-4, 0}, {4, 0}, {0, 4}};
  while (!todo.empty()) {
    const Pos p = todo.back();
    todo.pop_back();
    w.rooms.insert({p.rx, p.ry});
    bool moves = false;
    for (const auto& d : dirs) {
      Pos n = p;
      if (Step(lib, n, d[0], d[1]) == Outcome::Acted) {
        moves = true;  // an exit, a door or a pad does something with him
        continue;
      }
      if (n == p) continue;
      moves = true;
      if (seen.insert(n).second) todo.push_back(n);
    }
    if (!moves) w.traps.push_back(p);
  }
  w.positions = seen.size();
  return w;
}

std::string Describe(const std::vector<Pos>& traps) {
  std::string s;
  for (size_t i = 0; i < traps.size() && i < 8; ++i)
    s += " room (" + std::to_string(traps[i].rx) + ", " + std::to_string(traps[i].ry) + ") at (" +
         std::to_string(traps[i].x) + ", " + std::to_string(traps[i].y) + ")";
  return s + (traps.size() > 8 ? " ..." : "");
}

class SampleMapWalk : public ::testing::Test {
 protected:
  InGameFolder inGameFolder_;
  void SetUp() override {
    std::memset(Game().ActorTable, 0, sizeof(Game().ActorTable));
    Game().ActorTable[actPlayer].State = 1;
  }
};

struct MapCase {
  const char* file;
  int stage;  // its library; 0 for none
  Pos start;
  size_t rooms;  // rooms reached on the map as it is, or 0 to skip the count
};

TEST_F(SampleMapWalk, NoReachableSpotLeavesThePlayerStuck) {
  const MapCase maps[] = {
      {"Mapdat0.dat", 0, {0, 2, 200, 250}, 12},
      {"Mapdat0.dat", 0, {0, 2, 312, 120}, 12},
      {"HomeMap0.dat", 0, {0, 0, 280, 164}, 1},
      {"HomeMap1.dat", 0, {0, 0, 280, 164}, 1},
      {"Mapdat1.dat", 1, {0, 3, 312, 120}, 8},
      {"Mapdat2.dat", 2, {1, 2, 312, 120}, 0},
      {"Mapdat3.dat", 3, {1, 2, 312, 120}, 0},
  };
  for (const MapCase& m : maps) {
    LoadMapFile(m.file);
    const Library lib(m.stage);
    const std::vector<Change> changes = lib.Changes();
    ASSERT_LT(changes.size(), 8u) << m.file;
    const std::vector<uint8_t> original(Game().RoomBuffer, Game().RoomBuffer + sizeof Game().RoomBuffer);
    std::set<std::pair<int, int>> everReached;
    for (unsigned mask = 0; mask < (1u << changes.size()); ++mask) {
      for (int r = 0; r < kMaxRooms; ++r)
        for (int col = 0; col < kRoomColumns; ++col)
          for (int row = 0; row < kRoomRows; ++row)
            Game().SetRoomCell(r, col, row, original[RoomCellIndex(r, col, row)]);
      for (size_t i = 0; i < changes.size(); ++i)
        if (mask & (1u << i)) Apply(changes[i]);
      const WalkResult w = WalkFrom(lib, m.start);
      EXPECT_TRUE(w.traps.empty()) << m.file << " with changes " << mask << ": " << w.traps.size()
                                   << " spots where no direction moves:" << Describe(w.traps);
      if (mask == 0 && m.rooms) {
        EXPECT_EQ(w.rooms.size(), m.rooms) << m.file;
      }
      everReached.insert(w.rooms.begin(), w.rooms.end());
    }
    // With the map changes every room of the grid can be reached.
    size_t gridRooms = 0;
    for (int x = 0; x < kGridSize; ++x)
      for (int y = 0; y < kGridSize; ++y) gridRooms += Game().RoomGrid[x][y] != 0;
    EXPECT_EQ(everReached.size(), gridRooms) << m.file;
  }
}

}  // namespace
