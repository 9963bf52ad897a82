// Map files (the town's Mapdat0/HomeMap and the stages' Mapdat files). What must hold: a
// refused file leaves every map table as it was; a taken one describes a grid that fits the
// tables, every grid cell naming a room that was read.
#include "game/game_data_files.h"
#include "game_fuzz_support.h"
#include "platform/app/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzgame::FreshState state;
  TGameState& g = *state;
  fuzzgame::WriteFile("Data/Fuzzmap.dat", data, size);
  // A map of the sample already loaded: refusal must keep it, not half of it.
  g.RoomGrid[1][2] = 3;
  g.RoomBuffer[100] = 7;
  g.MapOverlays[2].Code = 5;
  const TGameState before = g;
  try {
    LoadMapFile("Fuzzmap.dat");
  } catch (const EGameError&) {
    using fuzzgame::Same;
    FUZZ_CHECK(Same(g.RoomGrid, before.RoomGrid) && Same(g.RoomBuffer, before.RoomBuffer));
    FUZZ_CHECK(Same(g.RoomHazards, before.RoomHazards) && Same(g.RoomEnemyLists, before.RoomEnemyLists));
    FUZZ_CHECK(Same(g.MapOverlays, before.MapOverlays));
    FUZZ_CHECK(g.GridWidth == before.GridWidth && g.GridHeight == before.GridHeight && g.WallLimit == before.WallLimit);
    return 0;
  }
  FUZZ_CHECK(g.GridWidth <= kGridSize && g.GridHeight <= kGridSize);
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) FUZZ_CHECK(g.RoomGrid[x][y] <= kMaxRooms);
  return 0;
}
