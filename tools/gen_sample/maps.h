#pragma once
// The sample home town, the two house interiors and the town people. The rooms are drawn as
// text grids in maps/*.inc; maps.cpp turns each character into a cell code of the sample
// tile set (game/view_sprite_tables.h) through its legend and writes the map files byte for byte.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace sample {

// One room of a map source: its number, its place on the room grid, its hazard, its enemy
// list and 29 text rows of 39 cells.
struct MapRoomSource {
  uint8_t number;
  uint8_t gridX, gridY;
  uint8_t hazardType, hazardPos;
  uint8_t enemies[8];
  const char* cells;
};

// An overlay record: the cell code that carries the picture and the picture's place.
struct MapOverlaySource {
  uint8_t code;
  int x, y, width, height;  // x and y multiples of 8
};

struct MapSource {
  std::vector<MapRoomSource> rooms;
  uint8_t wallLimit;
  uint8_t gridWidth, gridHeight;
  std::vector<MapOverlaySource> overlays;  // 1..10 records
  // The legend of the text grids; the town's (CellCode) when not set.
  uint8_t (*cellCode)(char) = nullptr;
};

// The cell code of a legend character; throws std::runtime_error for an unknown one.
uint8_t CellCode(char c);
// The map file bytes of a source; throws std::runtime_error on a malformed source.
std::vector<uint8_t> EncodeMapFile(const MapSource& map);
// Data/Enemyda.dat: the four town people (message actors) and nothing else.
std::vector<uint8_t> EncodeTownEnemyFile();

MapSource TownMapSource();
MapSource HouseMapSource(int kind);  // 0 wooden, 1 stone

// The town's fountain picture hangs on the statue cell at its top-left corner, so that the
// healing cells under it (code 247) carry no picture of their own.
constexpr uint8_t kFountainAnchor = 245;

}  // namespace sample

void WriteSampleMaps(const std::filesystem::path& gameDir);
