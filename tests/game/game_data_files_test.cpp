/*
 * Builds map, enemy, player, house and room-object files as byte vectors in a scratch game folder,
 * runs the loaders and savers on them, and compares the shared state behind Game() with the bytes.
 * The encoders derive their bytes from positions, so an expected table entry can be worked out by
 * hand. The refusal tests damage an encoded file, take a Snapshot, expect EGameError and compare a
 * second Snapshot. Order matters: the fixture enters the scratch folder and marks the tables
 * before a test writes files, and saved state is overwritten before it is loaded back.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/game_data_files.h"
#include "game/game_state.h"
#include "game/net_players.h"
#include "platform/app/error.h"
#include "support/scoped_game_state.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// ---- Fixture files ------------------------------------------------------------------

struct MapShape {
  // The loader takes up to 16 rooms, a grid of 6 by 6 and a last overlay of 9; the size test uses
  // those limits and the refusal cases go one beyond them.
  int rooms = 2;
  int width = 3;
  int height = 2;
  int lastOverlay = 1;  // M: M + 1 records follow
};

// The different factors for column and row make a swapped or shifted read show up. The sum is cut
// to one byte: room 1, column 38, row 28 gives 41 + 114 + 196 + 1 = 352, stored as 96.
uint8_t CellCode(int room, int column, int row) { return static_cast<uint8_t>(room * 41 + column * 3 + row * 7 + 1); }

// A room takes 29 * 39 cells of two bytes plus 8 enemy bytes, 2270 in all. The default shape comes
// to 1 + 4540 + 1 + 3 + 6 + 1 + 10 + 1 + 14 = 4577 bytes. Skipped bytes hold 0xEE, so reading one
// by mistake gives a visible value.
Bytes EncodeMap(const MapShape& s) {
  Bytes b;
  b.push_back(static_cast<uint8_t>(s.rooms));
  for (int r = 0; r < s.rooms; ++r) {
    for (int row = 0; row < 29; ++row) {
      for (int col = 0; col < 39; ++col) {
        b.push_back(CellCode(r, col, row));
        b.push_back(0xEE);  // skipped
      }
    }
    for (int k = 0; k < 8; ++k) b.push_back(static_cast<uint8_t>(r * 10 + k));
  }
  b.push_back(0xEE);  // skipped
  b.push_back(200);   // wall limit
  b.push_back(static_cast<uint8_t>(s.width));
  b.push_back(static_cast<uint8_t>(s.height));
  // Room numbers in the grid count from 1 and 0 is allowed too, hence the remainder by rooms + 1.
  // Two rooms in a 3 by 2 grid give 0, 1, 2, 0, 1, 2; a number above the room count would be
  // refused.
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) b.push_back(static_cast<uint8_t>((x + y * s.width) % (s.rooms + 1)));
  b.push_back(static_cast<uint8_t>(s.lastOverlay));
  // The bound is inclusive because the byte before holds the last index: 1 writes two records, 100
  // to 104 and 105 to 109.
  for (int k = 0; k <= s.lastOverlay; ++k)
    for (int f = 0; f < 5; ++f) b.push_back(static_cast<uint8_t>(100 + k * 5 + f));
  b.push_back(0xEE);  // skipped
  // These seven-byte room records form a second pass over the rooms at the end of the file, apart
  // from the cells.
  for (int r = 0; r < s.rooms; ++r) {
    b.push_back(static_cast<uint8_t>(r % 3));  // hazard type
    b.push_back(static_cast<uint8_t>(50 + r));  // hazard position
    for (int k = 0; k < 5; ++k) b.push_back(0xEE);
  }
  return b;
}

// Offsets into an encoded map, for damaging fields.
size_t OffsetGridWidth(const MapShape& s) { return 1 + s.rooms * 2270 + 2; }
// The offsets must follow any change to the layout in EncodeMap. For the default shape the width
// is at 4543, the grid at 4545 and the overlay count at 4551.
size_t OffsetGrid(const MapShape& s) { return OffsetGridWidth(s) + 2; }
size_t OffsetOverlayCount(const MapShape& s) { return OffsetGrid(s) + s.width * s.height; }

// A count byte precedes each table, with 8 bytes to a kind, 10 to a script and 4 to a rectangle.
// The counts are not limited here, which lets the refusal test encode 17 kinds or 33 rectangles.
Bytes EncodeEnemies(int kinds, int scripts, int rects) {
  Bytes b;
  b.push_back(static_cast<uint8_t>(kinds));
  for (int k = 0; k < kinds * 8; ++k) b.push_back(static_cast<uint8_t>(k + 1));
  b.push_back(static_cast<uint8_t>(scripts));
  // Script bytes fall from 200 while kind bytes rise from 1, so the start of one table is not
  // mistaken for the other.
  for (int k = 0; k < scripts * 10; ++k) b.push_back(static_cast<uint8_t>(200 - k));
  b.push_back(static_cast<uint8_t>(rects));
  for (int k = 0; k < rects; ++k) {
    // The loader adds 256 to this left edge: rectangle 31 stores 41 and comes back with X 297.
    b.push_back(static_cast<uint8_t>(10 + k));
    b.push_back(20);
    b.push_back(16);
    b.push_back(24);
  }
  return b;
}

// Every table a data file writes, for "nothing changed" checks.
struct Snapshot {
  // Raw table contents laid end to end, so equal vectors mean the tables match byte for byte.
  // RoomTransferNo, StandAlone and PlayerNames are not part of it.
  Bytes bytes;
  static Snapshot Take() {
    Snapshot s;
    auto add = [&](const void* p, size_t n) {
      const uint8_t* b = static_cast<const uint8_t*>(p);
      s.bytes.insert(s.bytes.end(), b, b + n);
    };
    add(Game().RoomBuffer, sizeof(Game().RoomBuffer));
    add(Game().RoomEnemyLists, sizeof(Game().RoomEnemyLists));
    add(Game().RoomGrid, sizeof(Game().RoomGrid));
    add(Game().RoomHazards, sizeof(Game().RoomHazards));
    add(Game().MapOverlays, sizeof(Game().MapOverlays));
    add(&Game().WallLimit, 1);
    add(&Game().GridWidth, 1);
    add(&Game().GridHeight, 1);
    add(Game().EnemyKinds, sizeof(Game().EnemyKinds));
    add(Game().EnemyScripts, sizeof(Game().EnemyScripts));
    add(Game().EnemyRects, sizeof(Game().EnemyRects));
    add(&Game().PlayerData, sizeof(Game().PlayerData));
    add(Game().HouseTable, sizeof(Game().HouseTable));
    add(Game().GameFlags, sizeof(Game().GameFlags));
    add(Game().ActorTable, sizeof(Game().ActorTable));
    return s;
  }
};

class DataFilesTest : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  // Data is made through the full path first; then the scratch folder becomes the current one,
  // because the loaders get bare names without dir_. RoomBuffer gets no 0x5A mark, and the map
  // test expects 0 in the cells a file leaves out.
  void SetUp() override {
    fs::create_directories(dir_ / "Data");
    scratch_.enterAsCurrentFolder();
    // A recognisable state, so that unchanged tables can be told from cleared ones.
    std::memset(Game().RoomEnemyLists, 0x5A, sizeof(Game().RoomEnemyLists));
    std::memset(Game().RoomGrid, 0x5A, sizeof(Game().RoomGrid));
    std::memset(Game().RoomHazards, 0x5A, sizeof(Game().RoomHazards));
    std::memset(Game().MapOverlays, 0x5A, sizeof(Game().MapOverlays));
    Game().WallLimit = Game().GridWidth = Game().GridHeight = 0x5A;
    std::memset(Game().EnemyKinds, 0x5A, sizeof(Game().EnemyKinds));
    std::memset(Game().EnemyScripts, 0x5A, sizeof(Game().EnemyScripts));
    std::memset(Game().EnemyRects, 0x5A, sizeof(Game().EnemyRects));
    // A value other than 0x5A or 0, so the player test can see which flags a load clears.
    std::memset(Game().GameFlags, 0x11, sizeof(Game().GameFlags));
    Game().RoomTransferNo = 0;
    // With an empty first name, house and room files lie directly in Data. StandAlone at 1 keeps
    // items of id 32 on loading; the town and network tests change these settings themselves.
    for (auto& n : Game().PlayerNames) n.assign("");
    Game().StandAlone = 1;
  }
  void Put(const fs::path& rel, const Bytes& b) {
    fs::create_directories((dir_ / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // loader opens the file. An existing file is truncated, which lets the case loops reuse one
    // name.
    std::ofstream(dir_ / rel, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  // A file that cannot be opened gives an empty vector, so the size checks of the callers also
  // catch a missing file.
  Bytes Get(const fs::path& rel) {
    std::ifstream in(dir_ / rel, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  ScratchFolder scratch_{"tamrisk_data"};
  // Must stay below scratch_: members are initialised in declaration order and this one reads its
  // path.
  const fs::path dir_ = scratch_.path();
};

// ---- Map file ---------------------------------------------------------------------------

TEST_F(DataFilesTest, MapFileSizeFollowsTheFormula) {
  // The smallest shape, a middle one and the largest accepted one; the smallest gives 2290 bytes.
  for (MapShape s : {MapShape{1, 1, 1, 0}, MapShape{2, 3, 2, 1}, MapShape{16, 6, 6, 9}}) {
    const size_t expected = 1 + s.rooms * 2270 + 1 + 3 + s.width * s.height + 1 + (s.lastOverlay + 1) * 5 + 1 +
                            s.rooms * 7;
    Bytes b = EncodeMap(s);
    ASSERT_EQ(b.size(), expected);
    Put("Data/Mapdat1.dat", b);
    EXPECT_NO_THROW(LoadMapFile("Mapdat1.dat"));
  }
}

// The file stores cells row by row, while RoomBuffer keeps columns of 30 cells, 40 to a room, so a
// room starts every 1200 entries. Column 5, row 2 of room 1 belongs at 1200 + 150 + 2 = 1352.
TEST_F(DataFilesTest, MapFileFillsTheRoomsColumnMajor) {
  const MapShape s{2, 3, 2, 1};
  Put("Data/Mapdat0.dat", EncodeMap(s));
  LoadMapFile("Mapdat0.dat");

  for (int r = 0; r < 2; ++r) {
    for (int col = 0; col < 39; ++col)
      for (int row = 0; row < 29; ++row)
        ASSERT_EQ(Game().RoomBuffer[r * 1200 + col * 30 + row], CellCode(r, col, row)) << r << " " << col << " " << row;
    // The file has 39 columns and 29 rows for a room of 40 by 30, so the last column and the last
    // row must read 0.
    for (int row = 0; row < 30; ++row) EXPECT_EQ(Game().RoomBuffer[RoomCellIndex(r, 39, row)], 0);
    for (int col = 0; col < 40; ++col) EXPECT_EQ(Game().RoomBuffer[RoomCellIndex(r, col, 29)], 0);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(Game().RoomEnemyLists[r][k], r * 10 + k);
    EXPECT_EQ(Game().RoomHazards[r][0], r % 3);
    EXPECT_EQ(Game().RoomHazards[r][1], 50 + r);
  }
  EXPECT_EQ(Game().WallLimit, 200);
  EXPECT_EQ(Game().GridWidth, 3);
  EXPECT_EQ(Game().GridHeight, 2);
  // The grid is stored row by row and kept as [x][y].
  EXPECT_EQ(Game().RoomGrid[1][0], 1);
  EXPECT_EQ(Game().RoomGrid[2][0], 2);
  EXPECT_EQ(Game().RoomGrid[0][1], 0);
  EXPECT_EQ(Game().RoomGrid[1][1], 1);
  EXPECT_EQ(Game().MapOverlays[0].Code, 100);
  EXPECT_EQ(Game().MapOverlays[1].Height, 109);

  // What the file does not cover keeps the values of the map before.
  EXPECT_EQ(Game().RoomBuffer[RoomCellIndex(2, 0, 0)], 0);
  EXPECT_EQ(Game().RoomEnemyLists[2][0], 0x5A);
  EXPECT_EQ(Game().RoomHazards[2][0], 0x5A);
  // A 3 by 2 grid fills x 0 to 2 and y 0 to 1; these two entries lie just outside it.
  EXPECT_EQ(Game().RoomGrid[3][0], 0x5A);
  EXPECT_EQ(Game().RoomGrid[0][2], 0x5A);
  EXPECT_EQ(Game().MapOverlays[2].Code, 0x5A);
}

TEST_F(DataFilesTest, DataFolderAndFileNamesIgnoreCase) {
  // Both the folder and the file differ in case from what the loader is asked for. WallLimit
  // moving from 0x5A to 200 shows that the file was really read.
  fs::rename(dir_ / "Data", dir_ / "DATA");
  Put("DATA/mapdat0.DAT", EncodeMap(MapShape{}));
  EXPECT_NO_THROW(LoadMapFile("Mapdat0.dat"));
  EXPECT_EQ(Game().WallLimit, 200);
}

struct BadFile {
  const char* what;
  // Edits a freshly encoded map in place. A std::function is needed because some of the lambdas
  // capture the map shape.
  std::function<void(Bytes&)> damage;
  const char* field;  // part of the message
};

TEST_F(DataFilesTest, BadMapFilesAreRefusedWithoutChangingAnything) {
  const MapShape s{2, 3, 2, 1};
  // Messages count rooms from 1, so a cut 100 bytes after the first 2270-byte room is reported for
  // room 2. The overlay byte holds the last index, so 10 stands for 11 records. Grid offset 4 is x
  // 1, y 1, and there 3 is too high because the map has two rooms.
  const BadFile cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, "room count"},
      {"no rooms", [](Bytes& b) { b[0] = 0; }, "room count 0"},
      {"17 rooms", [](Bytes& b) { b[0] = 17; }, "room count 17"},
      {"cut in room 2", [](Bytes& b) { b.resize(1 + 2270 + 100); }, "cells of room 2"},
      {"cut in an enemy list", [](Bytes& b) { b.resize(1 + 2262 + 3); }, "enemy list of room 1"},
      {"grid width 0", [&](Bytes& b) { b[OffsetGridWidth(s)] = 0; }, "grid width 0"},
      {"grid width 7", [&](Bytes& b) { b[OffsetGridWidth(s)] = 7; }, "grid width 7"},
      {"grid height 7", [&](Bytes& b) { b[OffsetGridWidth(s) + 1] = 7; }, "grid height 7"},
      {"grid names room 3", [&](Bytes& b) { b[OffsetGrid(s) + 4] = 3; }, "room grid names room 3"},
      {"grid names room 17", [&](Bytes& b) { b[OffsetGrid(s) + 4] = 17; }, "room grid names room 17"},
      {"11 overlays", [&](Bytes& b) { b[OffsetOverlayCount(s)] = 10; }, "overlay count 10"},
      {"cut in the overlays", [&](Bytes& b) { b.resize(OffsetOverlayCount(s) + 3); }, "overlay records"},
      {"cut in a room record", [](Bytes& b) { b.resize(b.size() - 3); }, "room record of room 2"},
  };
  for (const BadFile& c : cases) {
    Bytes b = EncodeMap(s);
    c.damage(b);
    Put("Data/Mapdat9.dat", b);
    // Taken after the file is written and right before the load, so a difference can come only
    // from the load. Late faults, such as the cut in the last room record, show that nothing is
    // stored until the whole file has been read.
    Snapshot before = Snapshot::Take();
    try {
      LoadMapFile("Mapdat9.dat");
      // ADD_FAILURE lets the loop go on, so one accepted file does not hide the results of the
      // later cases.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const EGameError& e) {
      EXPECT_NE(std::string(e.what()).find("Mapdat9.dat"), std::string::npos) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_TRUE(before.bytes == Snapshot::Take().bytes) << c.what << ": state changed";
  }
}

TEST_F(DataFilesTest, MissingFilesAndUnusableNamesRaise) {
  Snapshot before = Snapshot::Take();
  EXPECT_THROW(LoadMapFile("Mapdat7.dat"), EGameError);
  EXPECT_THROW(LoadEnemyFile("Enemyd7.dat"), EGameError);
  EXPECT_THROW(LoadPlayerFile("Player"), EGameError);
  EXPECT_THROW(LoadMapFile("../Mapdat0.dat"), EGameError);
  EXPECT_THROW(LoadMapFile(""), EGameError);
  // A folder under the requested name must raise as well, so finding the name is not enough.
  fs::create_directories(dir_ / "Data" / "Folder.dat");
  EXPECT_THROW(LoadMapFile("Folder.dat"), EGameError);
  EXPECT_TRUE(before.bytes == Snapshot::Take().bytes);
}

// ---- Enemy file -------------------------------------------------------------------------

TEST_F(DataFilesTest, EnemyFileFillsKindsScriptsAndRectangles) {
  // Counts below the limits leave room behind each table to check that old values stay. Byte 7 of
  // kind 2 is the 24th kind byte, and script byte 19 is 200 - 19 = 181.
  Put("Data/Enemyda.dat", EncodeEnemies(3, 2, 2));
  LoadEnemyFile("Enemyda.dat");
  EXPECT_EQ(Game().EnemyKinds[0].Bytes[0], 1);
  EXPECT_EQ(Game().EnemyKinds[2].Bytes[7], 24);
  EXPECT_EQ(Game().EnemyKinds[3].Bytes[0], 0x5A);  // beyond the count: as before
  EXPECT_EQ(Game().EnemyScripts[0], 200);
  EXPECT_EQ(Game().EnemyScripts[19], 181);
  EXPECT_EQ(Game().EnemyScripts[20], 0x5A);
  // (10, 20, 16, 24) in the file is the sprite rectangle left 266, top 20, 16 x 24.
  EXPECT_EQ(Game().EnemyRects[0].X, 266);
  EXPECT_EQ(Game().EnemyRects[0].Y, 20);
  EXPECT_EQ(Game().EnemyRects[0].Width, 16);
  EXPECT_EQ(Game().EnemyRects[0].Height, 24);
  EXPECT_EQ(Game().EnemyRects[1].X, 267);
}

TEST_F(DataFilesTest, FullEnemyFileAndEmptyOne) {
  // 16 kinds, 7 scripts and 32 rectangles are the largest counts accepted; the last kind byte is
  // 16 * 8 = 128.
  Put("Data/Enemyd1.dat", EncodeEnemies(16, 7, 32));
  LoadEnemyFile("Enemyd1.dat");
  EXPECT_EQ(Game().EnemyKinds[15].Bytes[7], 128);
  EXPECT_EQ(Game().EnemyRects[31].X, 256 + 41);
  // Three zero counts make a valid file of three bytes, which loads without an error and changes
  // no table.
  Put("Data/Enemyd2.dat", EncodeEnemies(0, 0, 0));
  Snapshot before = Snapshot::Take();
  LoadEnemyFile("Enemyd2.dat");
  EXPECT_TRUE(before.bytes == Snapshot::Take().bytes);
}

TEST_F(DataFilesTest, BadEnemyFilesAreRefusedWithoutChangingAnything) {
  struct Case {
    const char* what;
    Bytes bytes;
    const char* field;
  };
  // One byte short of the third rectangle: the counts are valid, and the fault shows only at the
  // end of the file.
  Bytes cut = EncodeEnemies(2, 1, 3);
  cut.pop_back();
  const Case cases[] = {
      {"17 kinds", EncodeEnemies(17, 0, 0), "kind count 17"},
      {"8 scripts", EncodeEnemies(1, 8, 0), "script count 8"},
      {"33 rectangles", EncodeEnemies(1, 1, 33), "rectangle count 33"},
      {"empty", Bytes{}, "kind count"},
      {"cut in the rectangles", cut, "sprite rectangles"},
  };
  for (const Case& c : cases) {
    Put("Data/Enemyd5.dat", c.bytes);
    Snapshot before = Snapshot::Take();
    try {
      LoadEnemyFile("Enemyd5.dat");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const EGameError& e) {
      EXPECT_NE(std::string(e.what()).find("Enemyd5.dat"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_TRUE(before.bytes == Snapshot::Take().bytes) << c.what;
  }
}

// ---- Player file ------------------------------------------------------------------------

void FillPlayer(uint8_t seed) {
  uint8_t* p = reinterpret_cast<uint8_t*>(&Game().PlayerData);
  // Because 13 is odd, the pattern does not repeat within 256 bytes, so a shifted or swapped byte
  // changes the comparison.
  for (size_t i = 0; i < sizeof(Game().PlayerData); ++i) p[i] = static_cast<uint8_t>(seed + i * 13);
  // No id 32 anywhere, so the network load keeps the record as it is.
  for (auto& it : Game().PlayerData.Items) if (it.Id == 32) it.Id = 33;
}

TEST_F(DataFilesTest, PlayerFileRoundTripsByteForByte) {
  FillPlayer(3);
  // A copy is needed because both the second FillPlayer and the load overwrite the global record.
  TPlayerData saved = Game().PlayerData;
  SavePlayerFile("Player");
  Bytes file = Get("Data/Player.dat");
  ASSERT_EQ(file.size(), 122u);
  EXPECT_EQ(std::memcmp(file.data(), &saved, 122), 0);

  FillPlayer(99);
  // Network play is switched on to show that a record without id 32 comes back unchanged there
  // too.
  Game().StandAlone = 0;
  LoadPlayerFile("player");  // the same file
  EXPECT_EQ(std::memcmp(&Game().PlayerData, &saved, 122), 0);
  // Entries 5 to 12 of the flags are cleared, the others kept.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(Game().GameFlags[i], (i >= 5 && i <= 12) ? 0 : 0x11) << i;
  EXPECT_FALSE(fs::exists(dir_ / "Data" / "player.dat"));
}

TEST_F(DataFilesTest, ShortPlayerFileIsRefusedAndTheRecordKept) {
  FillPlayer(1);
  Put("Data/Player.dat", Bytes(121, 0x77));
  // The snapshot covers GameFlags as well, so a refused file must not clear entries 5 to 12
  // either.
  Snapshot before = Snapshot::Take();
  try {
    LoadPlayerFile("Player");
    FAIL();
  } catch (const EGameError& e) {
    EXPECT_NE(std::string(e.what()).find("Player.dat"), std::string::npos);
  }
  EXPECT_TRUE(before.bytes == Snapshot::Take().bytes);
}

TEST_F(DataFilesTest, LongerPlayerFileGivesItsFirst122Bytes) {
  Bytes b(130, 0);
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i);
  Put("Data/Player.dat", b);
  // StandAlone is still 1, so no item is removed whatever ids the counting bytes happen to form.
  LoadPlayerFile("Player");
  EXPECT_EQ(std::memcmp(&Game().PlayerData, b.data(), 122), 0);
}

struct RemovalCase {
  const char* what;
  uint8_t standAlone;
  // Decides how many entries close up after a removal. With 20, the 8 in entry 4 moves up to entry
  // 2; with 5, the 6 in entry 3 stays; with 0, even entry 1 stays.
  uint8_t capacity;
  std::vector<uint8_t> idsBefore;  // entries 0.. of Items
  std::vector<uint8_t> idsAfter;
  uint8_t id19 = 0;  // entry 19, outside the scan
};

// The removal happens while loading, so each case goes through a saved file. In {9, 32, 7, 32, 8}
// both entries of id 32 go, the others keep their order and zeros fill the end.
TEST_F(DataFilesTest, ItemsOfId32GoInNetworkPlay) {
  const RemovalCase cases[] = {
      {"entries 3 and 4", 0, 20, {1, 2, 3, 32, 32}, {1, 2, 3, 0, 0}},
      {"stand-alone keeps them", 1, 20, {1, 2, 3, 32, 32}, {1, 2, 3, 32, 32}},
      {"the rest moves up", 0, 20, {9, 32, 7, 32, 8}, {9, 7, 8, 0, 0}},
      {"only one usable entry", 0, 0, {32, 5}, {0, 5}},
      {"beyond the usable entries: emptied in place", 0, 5, {32, 4, 32, 6, 32}, {4, 0, 0, 6, 0}},
      {"entry 19 is not scanned", 0, 100, {1}, {1}, 32},
  };
  for (const RemovalCase& c : cases) {
    std::memset(&Game().PlayerData, 0, sizeof(Game().PlayerData));
    Game().PlayerData.Capacity = c.capacity;
    // The record is zeroed beforehand, so entries past the list are empty and cannot move into a
    // gap.
    for (size_t i = 0; i < c.idsBefore.size(); ++i) {
      Game().PlayerData.Items[i] = TItemRec{c.idsBefore[i], static_cast<uint8_t>(i), 2, 3};
    }
    Game().PlayerData.Items[19].Id = c.id19;
    SavePlayerFile("Player");
    // Filling with 0xCC makes sure that the ids checked below come from the file and not from the
    // state just saved.
    std::memset(&Game().PlayerData, 0xCC, sizeof(Game().PlayerData));
    Game().StandAlone = c.standAlone;
    LoadPlayerFile("Player");
    for (size_t i = 0; i < c.idsAfter.size(); ++i) EXPECT_EQ(Game().PlayerData.Items[i].Id, c.idsAfter[i]) << c.what << " " << i;
    EXPECT_EQ(Game().PlayerData.Items[19].Id, c.id19) << c.what;
  }
  // Whole records move: entry 1's bytes follow its id.
  std::memset(&Game().PlayerData, 0, sizeof(Game().PlayerData));
  Game().PlayerData.Capacity = 20;
  Game().PlayerData.Items[0] = TItemRec{32, 1, 1, 1};
  Game().PlayerData.Items[1] = TItemRec{40, 7, 8, 9};
  SavePlayerFile("Player");
  Game().StandAlone = 0;
  LoadPlayerFile("Player");
  EXPECT_EQ(Game().PlayerData.Items[0].Id, 40);
  EXPECT_EQ(Game().PlayerData.Items[0].MaskA, 7);
  EXPECT_EQ(Game().PlayerData.Items[0].HerbCost, 9);
  // Entry 1 held 8 here in the file; 0 shows that the vacated entry is cleared as a whole and not
  // just its Id.
  EXPECT_EQ(Game().PlayerData.Items[1].MaskB, 0);
}

// ---- House file -------------------------------------------------------------------------

void FillHouses() {
  for (int i = 0; i < 6; ++i) {
    // Odd entries are owned, by 2, 4 and 6, and even ones have owner 0. Values from 300 up need
    // both bytes of the 16-bit field, and the negative ones check that the sign survives.
    Game().HouseTable[i] = THouseRec{static_cast<uint8_t>(i % 2 ? i + 1 : 0), 0, static_cast<int16_t>(300 + i),
                              static_cast<int16_t>(-2 - i), static_cast<uint8_t>(1 + i % 2), 0};
  }
}

TEST_F(DataFilesTest, StandAloneHouseFileIsDotDatInData) {
  FillHouses();
  THouseRec saved[6];
  std::memcpy(saved, Game().HouseTable, sizeof(saved));
  SaveHouseFile();
  // The empty town name leaves just the extension. Six records of 8 bytes give 48, with 300 stored
  // as 44 and then 1.
  Bytes file = Get("Data/.dat");
  ASSERT_EQ(file.size(), 48u);
  EXPECT_EQ(std::memcmp(file.data(), saved, 48), 0);
  EXPECT_EQ(file[2], 300 & 0xFF);  // CellX little-endian
  EXPECT_EQ(file[3], 300 >> 8);
  std::memset(Game().HouseTable, 0, sizeof(Game().HouseTable));
  LoadHouseFile();  // the house stamping is not linked into the tests: only the table
  EXPECT_EQ(std::memcmp(Game().HouseTable, saved, 48), 0);
}

TEST_F(DataFilesTest, TownHouseFileLiesInTheTownFolder) {
  Game().PlayerNames[0].assign("Alba");
  FillHouses();
  EXPECT_THROW(SaveHouseFile(), EGameError);  // the town folder was never made
  // The folder is made in lower case although the name is Alba: the save finds it regardless of
  // case and the file keeps the spelling of the name.
  fs::create_directories(dir_ / "Data" / "alba");
  SaveHouseFile();
  EXPECT_EQ(Get("Data/alba/Alba.dat").size(), 48u);
}

TEST_F(DataFilesTest, ShiftJisTownNameWithByte5CIsOneFolder) {
  // The second byte of the first character is 0x5C, a backslash when read alone, so the name must
  // be decoded by characters and not by single bytes.
  Game().PlayerNames[0].assign("\x83\x5C\x83\x89");  // ソラ
  EXPECT_EQ(TownFolderName(Game().PlayerNames[0].str()), "\xE3\x82\xBD\xE3\x83\xA9");
  fs::create_directories(dir_ / "Data" / "\xE3\x82\xBD\xE3\x83\xA9");
  FillHouses();
  SaveHouseFile();
  EXPECT_EQ(Get("Data/\xE3\x82\xBD\xE3\x83\xA9/\xE3\x82\xBD\xE3\x83\xA9.dat").size(), 48u);
}

// In the spelled form a byte becomes a hyphen and two hex digits, while letters and signs such as
// @ stay. A hyphen is then spelled too, so a-b followed by 0x80 becomes a-2Db-80, whereas a-80
// needs no spelling and stays.
TEST_F(DataFilesTest, EveryTownNameGivesOneFolderBelowData) {
  struct Case {
    const char* name;
    const char* folder;
  } cases[] = {
      // Folder names as they stand keep them (in UTF-8), so saved towns stay where they are.
      {"", ""},
      {"Hoster", "Hoster"},
      {"a@b(", "a@b("},
      {"a-80", "a-80"},
      {"\x83\x5C\x83\x89", "\xE3\x82\xBD\xE3\x83\xA9"},  // ソラ
      {"\x90x", "\xE9\x9D\xAD"},                      // F1 then X: one character
      // Any other name is spelled byte by byte.
      {"ann\x80", "ann-80"},                // numpad 0
      {"\x82", "-82"},                      // numpad 2: a first byte with nothing after it
      {"c\x90", "c-90"},                    // F1, the same
      {"\x80\x82\x90", "-80-82-90"},
      {"\x85\x40", "-85@"},                 // a pair that is no character
      {"a-b\x80", "a-2Db-80"},
      {".", "-2E"},
      {"..", "-2E-2E"},
      {"a/b", "a-2Fb"},
      {"a\\b", "a-5Cb"},
      {"x y\x01\x7F\xFF", "x-20y-01-7F-FF"},
  };
  // Collects the results so that two cases sharing a folder fail on insertion.
  std::set<std::string> folders;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = TownFolderName(c.name);
    EXPECT_EQ(folder, c.folder);
    EXPECT_TRUE(folders.insert(folder).second);
    // The empty name stands for Data itself and gives no path component to check.
    if (*c.name == 0) continue;
    // One path component, never "." or "..", no control characters.
    EXPECT_TRUE(folder != "." && folder != ".." && folder.find('/') == std::string::npos);
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    EXPECT_TRUE(std::none_of(folder.begin(), folder.end(), [](char b) { return uint8_t(b) < 0x20 || b == 0x7F; }));
    // Limited to ASCII results, because a UTF-8 folder name is not in the Shift-JIS encoding the
    // function takes.
    if (std::all_of(folder.begin(), folder.end(), [](char b) { return uint8_t(b) < 0x80; }))
      EXPECT_EQ(TownFolderName(folder), folder);  // a folder name as it stands
  }
}

TEST_F(DataFilesTest, ATownNamedWithBytesOfNoFolderNameKeepsItsFilesInItsFolder) {
  for (const char* name : {"ann\x80", "\x82", "c\x90", "..", "a/b", "a\\b", "\x01"}) {
    SCOPED_TRACE(name);
    Game().PlayerNames[0].assign(name);
    const std::string folder = TownFolderName(name);
    std::memset(Game().HouseTable, 0, sizeof(Game().HouseTable));
    // Must not raise even though the town folder does not exist yet. It would also load an owner
    // here if an earlier name in the list had used the same folder.
    LoadHouseFile();  // none yet: nothing
    EXPECT_EQ(Game().HouseTable[1].Owner, 0);
    MakePlayerFolder(name);
    ASSERT_TRUE(fs::is_directory(dir_ / "Data" / folder));
    FillHouses();
    SaveHouseFile();
    EXPECT_EQ(Get("Data/" + folder + "/" + folder + ".dat").size(), 48u);
    std::memset(Game().HouseTable, 0, sizeof(Game().HouseTable));
    LoadHouseFile();
    EXPECT_EQ(Game().HouseTable[1].Owner, 2);
    Game().ActorTable[actRoomObject] = TActorRec{7, 100, 50, 20, 0, 0, 0};
    SaveRoomObjects(1);
    EXPECT_EQ(Get("Data/" + folder + "/Room1.dat").size(), 60u);
    // Clearing State first proves that the 7 comes from the file; the position is left out because
    // 100 is not a multiple of 8.
    Game().ActorTable[actRoomObject].State = 0;
    LoadRoomObjects(1, 0, 0);
    EXPECT_EQ(Game().ActorTable[actRoomObject].State, 7);
  }
  // Nothing was written beside the game folder or into Data/ itself.
  EXPECT_FALSE(fs::exists(dir_ / ".dat"));
  EXPECT_FALSE(fs::exists(dir_ / "Data" / ".dat"));
  EXPECT_FALSE(fs::exists(dir_ / "Data" / "...dat"));
  EXPECT_FALSE(fs::exists(dir_ / "Data" / "Room1.dat"));
}

TEST_F(DataFilesTest, MissingOrShortHouseFile) {
  FillHouses();
  Snapshot before = Snapshot::Take();
  LoadHouseFile();  // missing: nothing happens
  EXPECT_TRUE(before.bytes == Snapshot::Take().bytes);
  // One byte short of 48. Unlike a missing file, which is normal and ignored, a short one raises
  // and leaves the table alone.
  Put("Data/.dat", Bytes(47, 1));
  EXPECT_THROW(LoadHouseFile(), EGameError);
  EXPECT_TRUE(before.bytes == Snapshot::Take().bytes);
}

// ---- Room-object files ------------------------------------------------------------------

TEST_F(DataFilesTest, RoomObjectsAreStoredInEighthsAndReloaded) {
  TActorRec& a = Game().ActorTable[actRoomObject];
  // Positions are divided by 8 and rounded down: 100 gives 12 and returns as 96, 50 gives 6 and
  // returns as 48. The other fields keep their low byte, so 0x1FF and -1 both become 0xFF.
  a = TActorRec{7, 100, 50, 20, 0x1FF, -1, 9};
  Game().ActorTable[actRoomObject + 1] = TActorRec{7, 8, 8, 3, 0, 0, 0};   // kind 3: empty record
  Game().ActorTable[actRoomObject + 2] = TActorRec{5, 8, 8, 30, 0, 0, 0};  // not State 7: empty record
  Game().ActorTable[actRoomObject + 9] = TActorRec{7, 592, 432, 255, 1, 2, 3};
  SaveRoomObjects(2);
  Bytes file = Get("Data/Room2.dat");
  ASSERT_EQ(file.size(), 60u);
  const Bytes rec0 = {12, 6, 20, 0xFF, 0xFF, 9};
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 6), rec0);
  EXPECT_EQ(Bytes(file.begin() + 6, file.begin() + 54), Bytes(48, 0));
  EXPECT_EQ(Bytes(file.begin() + 54, file.end()), (Bytes{74, 54, 255, 1, 2, 3}));

  // The reference a still points into the table, so the checks below read the reloaded slot. The
  // 0x33 fill shows which fields the load leaves untouched.
  std::memset(Game().ActorTable, 0x33, sizeof(Game().ActorTable));
  LoadRoomObjects(2, 0, 0);
  EXPECT_EQ(a.State, 7);
  EXPECT_EQ(a.X, 96);
  EXPECT_EQ(a.Y, 48);
  EXPECT_EQ(a.Frame, 20);
  EXPECT_EQ(a.DX, 255);  // bytes come back unsigned
  EXPECT_EQ(a.DY, 255);
  EXPECT_EQ(a.Extra, 9);
  for (int i = 1; i < 9; ++i) EXPECT_EQ(Game().ActorTable[actRoomObject + i].State, 0) << i;
  EXPECT_EQ(Game().ActorTable[actRoomObject + 1].X, 0x33333333);  // only the State of an empty one
  EXPECT_EQ(Game().ActorTable[actRoomObject + 9].X, 592);
  EXPECT_EQ(Game().ActorTable[actHazard].State, 0x33);  // nothing beyond the ten slots
}

TEST_F(DataFilesTest, RoomObjectFileMissingShortOrSent) {
  std::memset(Game().ActorTable, 0x33, sizeof(Game().ActorTable));
  Snapshot before = Snapshot::Take();
  LoadRoomObjects(4, 0, 0);  // missing: the slots stay
  EXPECT_TRUE(before.bytes == Snapshot::Take().bytes);
  Put("Data/Room4.dat", Bytes(59, 10));
  // 59 bytes is one short of ten records of six bytes, and the refusal must come before any slot
  // is changed.
  EXPECT_THROW(LoadRoomObjects(4, 0, 0), EGameError);
  EXPECT_TRUE(before.bytes == Snapshot::Take().bytes);
  Put("Data/Room4.dat", Bytes(60, 10));
  LoadRoomObjects(4, 1, 2);  // sending leaves the own table alone
  EXPECT_TRUE(before.bytes == Snapshot::Take().bytes);
}

TEST_F(DataFilesTest, RoomObjectsOfATownLieInItsFolder) {
  Game().PlayerNames[0].assign("Alba");
  fs::create_directories(dir_ / "Data" / "Alba");
  // Both coordinates are multiples of 8, so they return exactly: 24 is stored as 3 and comes back
  // as 24.
  Game().ActorTable[actRoomObject + 3] = TActorRec{7, 16, 24, 40, 1, 2, 3};
  SaveRoomObjects(6);
  EXPECT_EQ(Get("Data/Alba/Room6.dat").size(), 60u);
  Game().ActorTable[actRoomObject + 3].State = 0;
  LoadRoomObjects(6, 0, 0);
  EXPECT_EQ(Game().ActorTable[actRoomObject + 3].State, 7);
  EXPECT_EQ(Game().ActorTable[actRoomObject + 3].Y, 24);
}

// The second argument steers the upload: 0 to 9 stores a record, 100 and up starts room code - 99,
// and 255 writes the file. The start also stores its own record as number 0, which is why r0
// appears in the result.
TEST_F(DataFilesTest, RoomObjectUpload) {
  const uint8_t r0[6] = {1, 2, 10, 4, 5, 6};
  const uint8_t r3[6] = {7, 8, 11, 10, 11, 12};
  const uint8_t junk[6] = {9, 9, 9, 9, 9, 9};
  EditRoomObjects(r0, 102);  // start: room 3
  EXPECT_EQ(Game().RoomTransferNo, 3);
  EditRoomObjects(r3, 3);
  // 10 and 99 lie at the two ends of the gap between record numbers and start codes, and neither
  // may touch the buffer.
  EditRoomObjects(junk, 10);  // outside the ten records
  EditRoomObjects(junk, 99);
  EditRoomObjects(junk, 255);  // end: Rec is not stored
  Bytes expected(60, 0);
  std::memcpy(&expected[0], r0, 6);
  // Record 3 starts at 3 * 6 = 18; the records never sent stay zero.
  std::memcpy(&expected[18], r3, 6);
  EXPECT_EQ(Get("Data/Room3.dat"), expected);

  // An end without a new start writes the buffer left from the last upload to its room.
  fs::remove(dir_ / "Data" / "Room3.dat");
  // The room number and the buffer outlive the end of an upload, so the removed file comes back
  // the same.
  EditRoomObjects(junk, 255);
  EXPECT_EQ(Get("Data/Room3.dat"), expected);

  // A new start clears the buffer.
  EditRoomObjects(r3, 100);
  EditRoomObjects(junk, 255);
  Bytes fresh(60, 0);
  std::memcpy(&fresh[0], r3, 6);
  EXPECT_EQ(Get("Data/Room1.dat"), fresh);
}

TEST_F(DataFilesTest, RoomObjectUploadForNoHouseRoomWritesNothing) {
  const uint8_t rec[6] = {1, 2, 10, 4, 5, 6};
  // SetUp left RoomTransferNo at 0, which names no room, so an end code on its own must write
  // nothing.
  EditRoomObjects(rec, 255);  // no upload ever started
  EditRoomObjects(rec, 120);  // room 21: no such house room
  EditRoomObjects(rec, 255);
  // Counts the entries of Data, so a file under an unexpected name is caught too.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "Data"), fs::directory_iterator()), 0);
}

}  // namespace

namespace {

// The generated game folder's files must pass the same checks as any other.
TEST(DataFilesSample, TheSampleGameFolderLoads) {
  const fs::path game = TAMRISK_GAME_DIR;
  if (!fs::exists(game / "Data" / "Mapdat0.dat")) GTEST_SKIP() << "no sample data built";
  const fs::path old = fs::current_path();
  // This test has no fixture, so it changes the current folder by hand and has to restore it
  // before it finishes.
  fs::current_path(game);
  // Errors are collected rather than asserted at once, so the remaining files are still tried and
  // the old folder is restored.
  std::vector<std::string> problems;
  for (const char* map : {"Mapdat0.dat", "HomeMap0.dat", "HomeMap1.dat"}) {
    try {
      LoadMapFile(map);
      // Called so that an EGameError raised while finding the room on the new map counts as a
      // problem too.
      const uint8_t room = CurrentRoom();
      (void)room;
    } catch (const EGameError& e) {
      problems.push_back(e.what());
    }
  }
  try {
    LoadEnemyFile("Enemyda.dat");
  } catch (const EGameError& e) {
    problems.push_back(e.what());
  }
  fs::current_path(old);
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(problems.empty()) << problems.front();
}

}  // namespace
