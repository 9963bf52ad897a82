// The three sample stages as the game and their libraries see them together: the map, the
// enemy file and the tile set of each stage fit the answers of its library (start room, event
// cells, warp pads, the cells a map change writes), and between them the three enemy files
// use every movement step code and every enemy shot kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "../tools/gen_sample/stage_content.h"
#include "game/game_data_files.h"
#include "game/game_state.h"
#include "game/player_move.h"
#include "platform/video/bmp.h"
#include "support/game_folder.h"
#include "tools/stage_library_support.h"

using stage_test::Change;
using stage_test::Library;

namespace {

class SampleStage : public ::testing::Test {
 protected:
  InGameFolder inGameFolder_;
};

std::string MapName(int n) { return "Mapdat" + std::to_string(n) + ".dat"; }

// The rooms of the grid holding a cell whose code is one of the given ones.
std::set<std::pair<int, int>> RoomsWith(std::initializer_list<uint8_t> codes) {
  // RoomGrid holds a room number plus one, with 0 for no room, hence the room - 1 below. The set
  // collects grid positions, so a room with several matching cells appears once.
  std::set<std::pair<int, int>> out;
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) {
      const int room = Game().RoomGrid[x][y];
      if (room == 0) continue;
      for (int c = 0; c < 39; ++c)
        for (int r = 0; r < 29; ++r)
          for (uint8_t code : codes)
            if (RoomCell(room - 1, c, r) == code) out.insert({x, y});
    }
  return out;
}

TEST_F(SampleStage, StartRoomHasFloorAtTheEntryAndStairsHome) {
  for (int n = 1; n <= 3; ++n) {
    LoadMapFile(MapName(n));
    const Library lib(n);
    // The library answers through these pointers, so both coordinates are checked against the grid
    // before they index RoomGrid. A call that writes nothing leaves the 9s standing.
    uint8_t sx = 9, sy = 9, dark = 9;
    lib.Call<StageInitializeFn>("StageInitialize", &sx, &sy, &dark);
    ASSERT_LT(sx, kGridSize);
    ASSERT_LT(sy, kGridSize);
    const int room = Game().RoomGrid[sx][sy];
    ASSERT_NE(room, 0) << n;
    // The player enters at (312, 120): cells 19..21 x 7..9, plain floor.
    for (int c = 19; c <= 21; ++c)
      for (int r = 7; r <= 9; ++r) {
        const uint8_t code = RoomCell(room - 1, c, r);
        EXPECT_LE(code, Game().WallLimit) << n;
        // Being at or under WallLimit is not enough for plain floor: event and warp codes could
        // pass that test too, so their range is ruled out separately.
        EXPECT_TRUE(code < cellEventA || code > cellWarp) << n << ": code " << int(code) << " at the entry";
      }
    EXPECT_TRUE(RoomsWith({cellExitA, cellExitB, cellExitC}).count({sx, sy})) << n;
    // The map-change tiles 3 and 4 are floor, the gate 112 a wall.
    EXPECT_GE(Game().WallLimit, 4) << n;
    EXPECT_LT(Game().WallLimit, 112) << n;
    // The grid covers all that walking can reach (columns and rows 0..3).
    EXPECT_EQ(Game().GridWidth, 4) << n;
    EXPECT_EQ(Game().GridHeight, 4) << n;
  }
}

TEST_F(SampleStage, EventCellsWarpPadsAndBossRoomsAreWhereTheLibraryAnswers) {
  // Pairs are grid positions (x, y). The sets are compared for equality, so an extra event cell,
  // warp pad or boss room fails just as a missing one does.
  const struct {
    int stage;
    std::set<std::pair<int, int>> events, warps, bosses;
  } cases[] = {
      {1, {}, {}, {{1, 2}, {0, 1}, {1, 0}}},
      {2, {{2, 0}}, {}, {{1, 1}}},
      {3, {{1, 2}, {2, 2}, {1, 0}, {0, 2}}, {{0, 1}, {2, 1}}, {{3, 0}}},
  };
  for (const auto& c : cases) {
    LoadMapFile(MapName(c.stage));
    const Library lib(c.stage);
    EXPECT_EQ(RoomsWith({cellEventA, cellEventB}), c.events) << c.stage;
    EXPECT_EQ(RoomsWith({cellWarp}), c.warps) << c.stage;
    for (const auto& w : c.warps) {
      // Warp overwrites its arguments with the room moved to, so it gets copies and the expected
      // set stays as it is.
      int rx = w.first, ry = w.second;
      EXPECT_TRUE(lib.Warp(rx, ry)) << c.stage;
    }
    // BossFound is asked about every grid position, empty ones included, so that a boss answered
    // where no room stands is caught. A room that answers at several progress values counts once.
    std::set<std::pair<int, int>> bosses;
    for (int x = 0; x < kGridSize; ++x)
      for (int y = 0; y < kGridSize; ++y)
        for (int p = 0; p <= 3; ++p)
          if (lib.Call<BossFoundFn>("BossFound", uint8_t(x), uint8_t(y), uint8_t(p)) != 0) {
            EXPECT_NE(Game().RoomGrid[x][y], 0) << c.stage << " boss room (" << x << ", " << y << ")";
            bosses.insert({x, y});
          }
    EXPECT_EQ(bosses, c.bosses) << c.stage;
  }
}

// A map change opens a wall (its tile is floor and it lands on walls) or closes a way (a wall
// tile laid on floor); a cell that already holds the tile is left as it was.
TEST_F(SampleStage, MapChangesLandWhereTheirTileMakesSense) {
  // Distinct changes per stage, as Changes drops repeats. Without these counts, a library that
  // answered nothing would skip the loop below and pass.
  const size_t expected[] = {0, 2, 5};
  for (int n = 1; n <= 3; ++n) {
    LoadMapFile(MapName(n));
    const std::vector<Change> changes = Library(n).Changes();
    EXPECT_EQ(changes.size(), expected[n - 1]) << n;
    for (const Change& ch : changes) {
      // Must stop the test: an empty grid position would make room0 -1, and RoomCell would be
      // asked for that.
      ASSERT_NE(Game().RoomGrid[ch.rx][ch.ry], 0) << n;
      const int room0 = Game().RoomGrid[ch.rx][ch.ry] - 1;
      const bool opens = ch.tile <= Game().WallLimit;
      // Spans are inclusive, so a span of 0 still covers one cell: cellX 10 with spanX 2 covers
      // columns 10, 11 and 12. Whatever reaches past the 39 x 29 cells is cut off.
      for (int c = ch.cellX; c <= ch.cellX + ch.spanX && c < 39; ++c)
        for (int r = ch.cellY; r <= ch.cellY + ch.spanY && r < 29; ++r) {
          const uint8_t before = RoomCell(room0, c, r);
          if (before == ch.tile) continue;
          const std::string where = "stage " + std::to_string(n) + " room (" + std::to_string(ch.rx) + ", " +
                                    std::to_string(ch.ry) + ") cell " + std::to_string(c) + "," + std::to_string(r);
          if (opens) {
            EXPECT_GT(before, Game().WallLimit) << where << " opens onto floor";
          } else {
            // Closing a way must replace plain floor, never an event or warp cell, which would be
            // lost under the wall.
            EXPECT_TRUE(before <= Game().WallLimit && (before < cellEventA || before > cellWarp)) << where;
          }
        }
    }
  }
}

// The three tables of an enemy file as raw records: kinds of 8 bytes, scripts of 10 and picture
// rectangles of 4. A kind points to its script by index (byte 5) and to the first of its four
// rectangles (byte 6).
struct EnemyFile {
  std::vector<std::vector<uint8_t>> kinds, scripts, rects;
};

// Each table is a count byte followed by that many records. With 4 kinds, the first table takes
// bytes 0 to 32 and the script count is byte 33.
EnemyFile ReadEnemyFile(const std::string& name) {
  std::ifstream in("Data/" + name, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  EnemyFile f;
  size_t at = 0;
  // Stops before a record that would run past the end, so a truncated file gives fewer records
  // than its count says.
  auto take = [&](size_t count, size_t size, std::vector<std::vector<uint8_t>>& into) {
    for (size_t i = 0; i < count && at + size <= b.size(); ++i, at += size)
      into.emplace_back(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + size));
  };
  // A missing or empty file gives empty tables, which the caller's minimum of four kinds then
  // rejects.
  if (b.empty()) return f;
  const size_t a = b[at++];
  take(a, 8, f.kinds);
  const size_t s = at < b.size() ? b[at++] : 0;
  take(s, 10, f.scripts);
  const size_t r = at < b.size() ? b[at++] : 0;
  take(r, 4, f.rects);
  EXPECT_EQ(at, b.size()) << name << " has bytes after its tables";
  return f;
}

TEST_F(SampleStage, EnemyFilesStayInsideTheirTablesAndUseEveryCodeAndShot) {
  std::set<int> codes, shots;
  for (int n = 1; n <= 3; ++n) {
    const std::string name = "Enemyd" + std::to_string(n) + ".dat";
    const EnemyFile f = ReadEnemyFile(name);
    ASSERT_GE(f.kinds.size(), 4u) << name;
    ASSERT_LE(f.kinds.size(), 16u);
    ASSERT_LE(f.scripts.size(), 7u);
    ASSERT_LE(f.rects.size(), 32u);
    std::string why;
    const auto sheet = plat::ReadBmpFile(std::string(TAMRISK_BUILD_DIR) + "/sample_art/Stage" + std::to_string(n) + "Tiles.bmp", &why);
    ASSERT_TRUE(sheet) << why;
    for (const auto& r : f.rects) {
      // Enemy pictures stand to the right of the tiles, which fill 16 columns of 16 pixels, so the
      // stored left edge counts from 256.
      const int left = 256 + r[0];
      EXPECT_LE(left + r[2], sheet->width) << name;
      EXPECT_LE(r[1] + r[3], sheet->height) << name;
      // Counts the pixels that are not 255, the see-through index, to catch a rectangle over a
      // blank part of the sheet.
      int drawn = 0;
      for (int y = r[1]; y < r[1] + r[3]; ++y)
        for (int x = left; x < left + r[2]; ++x) drawn += sheet->pixels[size_t(y) * sheet->width + x] != 255;
      EXPECT_GT(drawn, 40) << name << ": an empty enemy picture";
    }
    // The kinds placed in the stage's rooms.
    LoadMapFile(MapName(n));
    // Room lists number the kinds from 1, and 0 marks an unused slot.
    std::set<int> placed;
    for (int room = 0; room < kMaxRooms; ++room)
      for (int i = 0; i < 7; ++i)
        if (Game().RoomEnemyLists[room][i]) {
          EXPECT_LE(Game().RoomEnemyLists[room][i], f.kinds.size()) << name;
          placed.insert(Game().RoomEnemyLists[room][i]);
        }
    // Entries are checked to lie between 1 and the number of kinds, so having that many different
    // ones means each kind is placed somewhere.
    EXPECT_EQ(placed.size(), f.kinds.size()) << name << ": a kind no room places";
    std::set<int> traits;
    for (size_t k = 0; k < f.kinds.size(); ++k) {
      const auto& kind = f.kinds[k];
      // What Param means depends on the script: the shot kind if it shoots (step 6), the child
      // kind if it calls (step 11), and 0 if it charges (step 12).
      const uint8_t trait = kind[3], param = kind[4], pattern = kind[5], base = kind[6];
      traits.insert(trait);
      // Has to stop the test, since pattern indexes the scripts just below.
      ASSERT_LT(pattern, f.scripts.size()) << name << " kind " << k + 1;
      // A kind uses four rectangles in a row, base to base + 3; in a file with 32 of them the
      // highest base is 28.
      EXPECT_LT(base + 3, static_cast<int>(f.rects.size())) << name << " kind " << k + 1;
      EXPECT_NE(trait, 255) << name << ": a message actor in a stage";
      const auto& script = f.scripts[pattern];
      const bool shoots = std::find(script.begin(), script.end(), 6) != script.end();
      const bool calls = std::find(script.begin(), script.end(), 11) != script.end();
      const bool charges = std::find(script.begin(), script.end(), 12) != script.end();
      if (calls) {
        // The child is numbered from 0 here, unlike in the room lists: with 5 kinds the highest
        // allowed Param is 4.
        EXPECT_LE(param + 1, static_cast<int>(f.kinds.size())) << name << ": a child beyond the kinds";
      }
      if (charges) {
        EXPECT_EQ(param, 0) << name << ": a charger aims only with Param 0";
      }
      // A kind that no room places is never met in play, so its steps and shots don't count as
      // used.
      if (!placed.count(static_cast<int>(k + 1))) continue;
      codes.insert(script.begin(), script.end());
      if (shoots) shots.insert(param);
    }
    EXPECT_GE(traits.size(), 2u) << name << ": every kind behaves alike";
  }
  // Coverage is pooled over the three stages, so this waits until all files are read; a single
  // stage may leave codes or shots out.
  for (int code = 0; code <= 20; ++code) EXPECT_TRUE(codes.count(code)) << "step code " << code << " is used nowhere";
  for (int kind = 1; kind <= 6; ++kind) EXPECT_TRUE(shots.count(kind)) << "shot kind " << kind << " is fired nowhere";
}

TEST_F(SampleStage, TileSetsAreOpaqueAndTellWallsFromFloors) {
  for (int n = 1; n <= 3; ++n) {
    std::string why;
    const auto b = plat::ReadBmpFile(std::string(TAMRISK_BUILD_DIR) + "/sample_art/Stage" + std::to_string(n) + "Tiles.bmp", &why);
    ASSERT_TRUE(b) << why;
    EXPECT_EQ(b->width, sample::kStageSheetSizes[n - 1].width);
    EXPECT_EQ(b->height, sample::kStageSheetSizes[n - 1].height);
    auto tileAt = [&](int code, int x, int y) {
      // The high four bits of the code give the tile's row and the low four its column: code 0x25
      // is row 2, column 5, with its top left pixel at (80, 32).
      return b->pixels[size_t((code >> 4) * 16 + y) * b->width + (code & 15) * 16 + x];
    };
    for (int code = 0; code < 256; ++code) {
      std::set<uint8_t> colours;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) colours.insert(tileAt(code, x, y));
      EXPECT_EQ(colours.count(255), 0u) << n << " tile " << code << " has see-through pixels";
      EXPECT_GE(colours.size(), 2u) << n << " tile " << code << " is one flat colour";
    }
    // Counts positions where floor and wall share a palette index; 32 of the 256 pixels is one
    // eighth, so the two must differ nearly everywhere.
    int same = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) same += tileAt(sample::scFloor, x, y) == tileAt(sample::scWall, x, y);
    EXPECT_LT(same, 32) << n;
  }
}

}  // namespace
