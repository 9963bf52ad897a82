// Stage map files, then the real stage libraries' map changes, warps and events on them.
// The input is a map file; its last eight bytes (which the map reader ignores or takes as
// room records) also choose the stage, its progress bytes, the room and the change code, so
// the libraries meet any progress and room. A refused map leaves the map tables as they
// were, and the stage's sample map is used instead. What must hold: a map change writes
// cells of one room only, and nothing else of the map; a warp writes no cell and lands on a
// room of the grid; an event writes cells of one room at most and never the grid.
#include <dlfcn.h>

#include <cstring>
#include <string>

#include "game/game_data_files.h"
#include "game/stage_events.h"
#include "game_fuzz_support.h"
#include "platform/app/error.h"
#include "platform/app/message_box.h"

namespace {

struct MapTables {
  uint8_t grid[kGridSize][kGridSize];
  uint8_t width, height, wallLimit;
  uint8_t enemyLists[kMaxRooms][8];
  uint8_t hazards[kMaxRooms][2];
  TMapOverlay overlays[kMaxOverlays];

  explicit MapTables(const TGameState& g) : width(g.GridWidth), height(g.GridHeight), wallLimit(g.WallLimit) {
    std::memcpy(grid, g.RoomGrid, sizeof(grid));
    std::memcpy(enemyLists, g.RoomEnemyLists, sizeof(enemyLists));
    std::memcpy(hazards, g.RoomHazards, sizeof(hazards));
    std::memcpy(overlays, g.MapOverlays, sizeof(overlays));
  }
  bool operator==(const MapTables& o) const { return std::memcmp(this, &o, sizeof(*this)) == 0; }
};

// How many rooms' cells differ from `before`.
int RoomsChanged(const TGameState& g, const uint8_t* before) {
  int changed = 0;
  for (int r = 0; r < kMaxRooms; ++r)
    changed += std::memcmp(g.RoomBuffer + r * kRoomCells, before + r * kRoomCells, kRoomCells) != 0;
  return changed;
}

// What no stage event may touch: the actors and the player's record.
bool ActorsSame(const TGameState& g, const TGameState& b) {
  return fuzzgame::Same(g.ActorTable, b.ActorTable);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    for (int s = 1; s <= 3; ++s) {
      const std::string library = "Lib/Stage" + std::to_string(s) + ".erg";
      fuzzgame::UseSampleFile(library);
      // Held for the whole run, so the game's own load and free of it per question never
      // unmaps it: libFuzzer keeps the coverage counters of every library it has seen and
      // clears them before each input, which would write into whatever took their place.
      if (!dlopen((fuzzgame::Folder() / library).c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) std::abort();
      fuzzgame::UseSampleFile("Data/Mapdat" + std::to_string(s) + ".dat");
    }
    plat::SetMessageBoxHeadless(true);
    return true;
  }();
  (void)ready;
  fuzzgame::FreshState state;
  TGameState& g = *state;
  uint8_t c[8] = {};
  if (size >= sizeof(c)) std::memcpy(c, data + size - sizeof(c), sizeof(c));
  const uint8_t stage = static_cast<uint8_t>(1 + c[0] % 3);
  g.StandAlone = 1;
  g.GameMode = gmPlay;
  g.Area = stage;
  g.StageLibName.assign("Stage" + std::to_string(stage));

  fuzzgame::WriteFile("Data/Fuzzmap.dat", data, size);
  {
    const MapTables tables(g);
    const TGameState before = g;
    try {
      LoadMapFile("Fuzzmap.dat");
    } catch (const EGameError&) {
      FUZZ_CHECK(tables == MapTables(g));
      FUZZ_CHECK(RoomsChanged(g, before.RoomBuffer) == 0);
      LoadMapFile("Mapdat" + std::to_string(stage) + ".dat");
    }
  }
  g.Progress() = c[1];
  g.StageEventBlock()[1] = c[2];
  g.StageEventBlock()[2] = static_cast<uint8_t>(c[2] >> 4);
  g.RoomX = c[3] % 8;  // 6 and 7 lie off the grid
  g.RoomY = c[4] % 8;

  const MapTables tables(g);
  {
    const TGameState before = g;
    CallMapChange(c[5], c[6] % 8, c[7] % 8);
    FUZZ_CHECK(RoomsChanged(g, before.RoomBuffer) <= 1);
    FUZZ_CHECK(tables == MapTables(g) && ActorsSame(g, before));
    FUZZ_CHECK(g.RoomX == before.RoomX && g.RoomY == before.RoomY);
  }
  {
    const TGameState before = g;
    const uint8_t warp = WarpByStagePlugin();
    FUZZ_CHECK(RoomsChanged(g, before.RoomBuffer) == 0 && tables == MapTables(g));
    if (warp != 0) FUZZ_CHECK(CurrentRoomIndex() >= 0);
    else FUZZ_CHECK(g.RoomX == before.RoomX && g.RoomY == before.RoomY);
  }
  for (uint8_t kind : {fkTile, fkCleared}) {
    const TGameState before = g;
    if (kind == fkTile) CallItemFound(kind);
    else CallRoomCleared();
    FUZZ_CHECK(RoomsChanged(g, before.RoomBuffer) <= 1 && tables == MapTables(g));
    FUZZ_CHECK(g.RoomX == before.RoomX && g.RoomY == before.RoomY);
  }
  plat::ClearRecordedMessages();
  return 0;
}
