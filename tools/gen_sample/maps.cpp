// Writes the home town, the two house interiors and the town people from the text grids in
// maps/*.inc. The grids are the sources; this file only knows the legend and the byte layout
// of the map and enemy files.
#include "maps.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "game/view_sprite_tables.h"
#include "sample_io.h"

namespace sample {
namespace {

constexpr int kShownColumns = 39;
constexpr int kShownRows = 29;

// Pictures and variations of the sample tile set used by the legend.
// The tree crown (48 x 64, over the trunk on cell +1, row +3) hangs on a grass variation, so
// the player walks under the crown and only the trunk stops him.
constexpr uint8_t kTreePicture = 163;
constexpr uint8_t kTreeAnchor = tcGrassFamily + 1;
constexpr uint8_t kGateAnchor = 213;  // gate arch, 80 x 48
constexpr uint8_t kRoofLeft = tcRoof + 1, kRoofRight = tcRoof + 2, kRoofRidge = tcRoof + 3,
                  kRoofEaves = tcRoof + 4;
constexpr uint8_t kWallWindow = tcHouseWall + 1, kWallSign = tcHouseWall + 2,
                  kWallCorner = tcHouseWall + 3;

struct LegendEntry {
  char ch;
  uint8_t code;
};
constexpr LegendEntry kLegend[] = {
    // floor
    {'.', tcGrass},       {'_', tcGround},    {':', tcPath},        {'o', tcFlowers},
    {'=', tcCobble},      {'-', tcBridge},    {'E', tcExitA},       {'D', tcDoor},
    {'f', tcWoodFloor},   {'s', tcStoneFloor}, {'r', tcCarpet},     {'b', tcRestA},
    {'c', tcRestB},       {'A', kTreeAnchor},
    // walls
    {'#', tcBrickWall},   {'h', tcHedge},     {'T', tcTrees},
    {'~', tcDeepWater},   {'^', kRoofRidge},  {'[', kRoofLeft},     {'R', tcRoof},
    {']', kRoofRight},    {'v', kRoofEaves},  {'B', tcHouseWall},   {'W', kWallWindow},
    {'S', kWallSign},     {'K', kWallCorner}, {'w', tcHouseWall},   {'G', kGateAnchor},
    {'|', tcFence},       {'F', kFountainAnchor}, {'H', tcHealFountain}, {'P', tcPillar},
    {'x', tcCounter},     {'l', tcShelf},     {'O', tcWell},        {'n', tcSign},
    {'L', tcLamp},        {'X', tcCrate},     {'u', tcBarrel},      {'k', tcBoulder},
};

// The five overlay pictures of the town: the two house kinds and the fountain from the
// map-part sheet, a tree crown and the gate's arch from the tile set.
std::vector<MapOverlaySource> TownOverlays() {
  std::vector<MapOverlaySource> v;
  for (int i = 0; i < kTownOverlayCount; ++i) {
    const TOverlayPicture& p = TownOverlayPictures[i];
    const uint8_t code = p.Code == tcHealFountain ? kFountainAnchor : p.Code;
    v.push_back({code, p.X, p.Y, p.W, p.H});
  }
  for (int i = 0; i < kStageOverlayCount; ++i) {
    const TOverlayPicture& p = StageOverlayPictures[i];
    if (p.Code == kTreePicture) v.push_back({kTreeAnchor, p.X, p.Y, p.W, p.H});
    if (p.Code == kGateAnchor) v.push_back({kGateAnchor, p.X, p.Y, p.W, p.H});
  }
  // Only the first five records of a map are drawn.
  if (v.size() > 5) throw std::runtime_error("town map: more than five overlay pictures");
  return v;
}

const MapRoomSource kTownRooms[] = {
#include "maps/town.inc"
};
const MapRoomSource kWoodenHouseRooms[] = {
#include "maps/home0.inc"
};
const MapRoomSource kStoneHouseRooms[] = {
#include "maps/home1.inc"
};

// The 29 x 39 codes of a room, row by row.
std::vector<uint8_t> ParseCells(const MapRoomSource& room, uint8_t (*cellCode)(char)) {
  std::vector<std::string> lines;
  std::string line;
  for (const char* p = room.cells; *p; ++p) {
    if (*p == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += *p;
    }
  }
  if (!line.empty()) lines.push_back(line);
  // The raw literal opens with a line break.
  if (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  const std::string where = "map room " + std::to_string(room.number);
  if (lines.size() != kShownRows)
    throw std::runtime_error(where + ": " + std::to_string(lines.size()) + " rows, not 29");
  std::vector<uint8_t> codes;
  codes.reserve(kShownRows * kShownColumns);
  for (int r = 0; r < kShownRows; ++r) {
    if (lines[r].size() != kShownColumns)
      throw std::runtime_error(where + ": row " + std::to_string(r) + " has " +
                               std::to_string(lines[r].size()) + " cells, not 39");
    for (char c : lines[r]) codes.push_back(cellCode(c));
  }
  return codes;
}

MapSource MakeSource(const MapRoomSource* begin, const MapRoomSource* end, uint8_t w, uint8_t h,
                     std::vector<MapOverlaySource> overlays) {
  MapSource m;
  m.rooms.assign(begin, end);
  m.wallLimit = kSampleWallLimit;
  m.gridWidth = w;
  m.gridHeight = h;
  m.overlays = std::move(overlays);
  return m;
}

}  // namespace

uint8_t CellCode(char c) {
  for (const LegendEntry& e : kLegend)
    if (e.ch == c) return e.code;
  throw std::runtime_error(std::string("map source: no cell code for '") + c + "'");
}

std::vector<uint8_t> EncodeMapFile(const MapSource& map) {
  const size_t n = map.rooms.size();
  if (n < 1 || n > 16) throw std::runtime_error("map source: 1 to 16 rooms");
  if (map.gridWidth < 1 || map.gridWidth > 6 || map.gridHeight < 1 || map.gridHeight > 6)
    throw std::runtime_error("map source: the grid is 1..6 by 1..6");
  if (map.overlays.empty() || map.overlays.size() > 10)
    throw std::runtime_error("map source: 1 to 10 overlay records");

  std::vector<const MapRoomSource*> byNumber(n, nullptr);
  uint8_t grid[6][6] = {};
  for (const MapRoomSource& r : map.rooms) {
    if (r.number < 1 || r.number > n || byNumber[r.number - 1])
      throw std::runtime_error("map source: room numbers must be 1.." + std::to_string(n) +
                               ", each once");
    if (r.gridX >= map.gridWidth || r.gridY >= map.gridHeight || grid[r.gridX][r.gridY])
      throw std::runtime_error("map source: room " + std::to_string(r.number) +
                               " is off the grid or on a taken grid cell");
    if (r.hazardType > 2) throw std::runtime_error("map source: hazard type 0..2");
    byNumber[r.number - 1] = &r;
    grid[r.gridX][r.gridY] = r.number;
  }

  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(n));
  for (const MapRoomSource* r : byNumber) {
    for (uint8_t code : ParseCells(*r, map.cellCode ? map.cellCode : CellCode)) {
      out.push_back(code);
      out.push_back(0);  // the second byte of a cell is not read
    }
    out.insert(out.end(), r->enemies, r->enemies + 8);
  }
  out.push_back(0);  // skipped
  out.push_back(map.wallLimit);
  out.push_back(map.gridWidth);
  out.push_back(map.gridHeight);
  for (int y = 0; y < map.gridHeight; ++y)
    for (int x = 0; x < map.gridWidth; ++x) out.push_back(grid[x][y]);
  out.push_back(static_cast<uint8_t>(map.overlays.size() - 1));
  for (const MapOverlaySource& o : map.overlays) {
    if (o.x % 8 || o.y % 8 || o.x / 8 > 255 || o.y / 8 > 255 || o.width > 255 || o.height > 255)
      throw std::runtime_error("map source: overlay picture out of the record's range");
    out.push_back(o.code);
    out.push_back(static_cast<uint8_t>(o.x / 8));
    out.push_back(static_cast<uint8_t>(o.y / 8));
    out.push_back(static_cast<uint8_t>(o.width));
    out.push_back(static_cast<uint8_t>(o.height));
  }
  out.push_back(0);  // skipped
  for (const MapRoomSource* r : byNumber) {
    const uint8_t rec[7] = {r->hazardType, r->hazardPos, 0, 0, 0, 0, 0};
    out.insert(out.end(), rec, rec + 7);
  }
  return out;
}

std::vector<uint8_t> EncodeTownEnemyFile() {
  // The town people and the sample picture each one wears (two walking pictures, shown
  // alternately for the four facings).
  constexpr int kPeople = 4;
  constexpr int kPicture[kPeople] = {0, 5, 9, 4};  // slime, imp, knight, ghost
  std::vector<uint8_t> out;
  // Kinds: vitality, power, armour, trait, param, pattern, base frame, special. A message
  // actor (trait 255) never fights; special is its text (page special + 3).
  out.push_back(kPeople);
  for (int k = 0; k < kPeople; ++k) {
    const uint8_t kind[8] = {255, 0, 255, 255, 0, 0, static_cast<uint8_t>(4 * k),
                             static_cast<uint8_t>(k)};
    out.insert(out.end(), kind, kind + 8);
  }
  // One script: mostly standing, a random step now and then.
  out.push_back(1);
  const uint8_t wander[10] = {0, 0, 0, 4, 0, 0, 0, 0, 4, 0};
  out.insert(out.end(), wander, wander + 10);
  // Sprite rectangles: left - 256, top, width, height, four facings per person.
  out.push_back(kPeople * 4);
  for (int k = 0; k < kPeople; ++k)
    for (int f = 0; f < 4; ++f) {
      const plat::Rect& r = SampleEnemyRects[2 * kPicture[k] + (f & 1)];
      if (r.left < 256 || r.left > 511 || r.top > 255 || r.width() > 255 || r.height() > 255)
        throw std::runtime_error("town people: a picture outside the enemy area of the tiles");
      out.push_back(static_cast<uint8_t>(r.left - 256));
      out.push_back(static_cast<uint8_t>(r.top));
      out.push_back(static_cast<uint8_t>(r.width()));
      out.push_back(static_cast<uint8_t>(r.height()));
    }
  return out;
}

MapSource TownMapSource() {
  return MakeSource(std::begin(kTownRooms), std::end(kTownRooms), 4, 3, TownOverlays());
}

// A house has one room, but its grid is written 4 x 4 with zeros round it, and five empty
// overlay records: what the town map left in those tables is overwritten, so no town room or
// town picture can show up inside the house.
MapSource HouseMapSource(int kind) {
  const MapRoomSource* b = kind == 0 ? std::begin(kWoodenHouseRooms) : std::begin(kStoneHouseRooms);
  const MapRoomSource* e = kind == 0 ? std::end(kWoodenHouseRooms) : std::end(kStoneHouseRooms);
  return MakeSource(b, e, 4, 4, std::vector<MapOverlaySource>(5, MapOverlaySource{0, 0, 0, 0, 0}));
}

}  // namespace sample

void WriteSampleMaps(const std::filesystem::path& gameDir) {
  const std::filesystem::path data = gameDir / "Data";
  std::filesystem::create_directories(data);
  sample::WriteIfChanged(data / "Mapdat0.dat", sample::EncodeMapFile(sample::TownMapSource()));
  sample::WriteIfChanged(data / "HomeMap0.dat", sample::EncodeMapFile(sample::HouseMapSource(0)));
  sample::WriteIfChanged(data / "HomeMap1.dat", sample::EncodeMapFile(sample::HouseMapSource(1)));
  sample::WriteIfChanged(data / "Enemyda.dat", sample::EncodeTownEnemyFile());
}
