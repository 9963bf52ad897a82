#pragma once
// A stage library asked the way the game asks it (loaded from Lib/ under the current folder,
// one export called, freed again), for the tests of the sample maps.
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "plugins/plugin_abi.h"
#include "support/game_folder.h"

namespace stage_test {

// A rectangle of cells that a stage library's map change writes.
struct Change {
  int rx, ry, cellX, cellY, spanX, spanY;
  uint8_t tile;
};

// The stage library asked as the game asks it: loaded, one export called, freed.
class Library {
 public:
  explicit Library(int stage) : path_(stage > 0 ? StageLibraryPath(stage) : "") {}

  // MapChange with the warp request from the room; the room moved to, or none.
  bool Warp(int& rx, int& ry) const {
    uint8_t x = static_cast<uint8_t>(rx), y = static_cast<uint8_t>(ry), scratch = 0, span = WarpRequest;
    const uint8_t w = Call<MapChangeFn>("MapChange", &x, &y, &scratch, &scratch, &span, &scratch);
    if (w == 0 || x > 5 || y > 5 || Game().RoomGrid[x][y] == 0) return false;
    rx = x;
    ry = y;
    return true;
  }

  // Every map change the library answers for a room of the grid: ItemFound asked for event
  // cells and cleared rooms at every progress up to 3, and MapChange with the code it gives.
  std::vector<Change> Changes() const {
    std::vector<Change> out;
    for (int rx = 0; rx < kGridSize; ++rx)
      for (int ry = 0; ry < kGridSize; ++ry) {
        if (Game().RoomGrid[rx][ry] == 0) continue;
        for (uint8_t kind : {fkTile, fkCleared})
          for (uint8_t progress = 0; progress <= 3; ++progress) {
            uint8_t p = progress, k = kind;
            const uint8_t c = Call<ItemFoundFn>("ItemFound", uint8_t(rx), uint8_t(ry), &p, &k);
            if (k != fkMapChange) continue;
            uint8_t x = uint8_t(rx), y = uint8_t(ry), cx = 0, cy = 0, sx = c > 1 ? c : 0, sy = 0;
            const uint8_t tile = Call<MapChangeFn>("MapChange", &x, &y, &cx, &cy, &sx, &sy);
            const Change ch{x, y, cx, cy, sx, sy, tile};
            bool known = false;
            for (const Change& o : out)
              known = known || (o.rx == ch.rx && o.ry == ch.ry && o.cellX == ch.cellX && o.cellY == ch.cellY &&
                                o.spanX == ch.spanX && o.spanY == ch.spanY && o.tile == ch.tile);
            if (!known) out.push_back(ch);
          }
      }
    return out;
  }

  // One export of the library called once; 0 when the library or the export is missing.
  template <typename Fn, typename... Args>
  uint8_t Call(const char* name, Args... args) const {
    if (path_.empty()) return 0;
    bool called = false;
    return Ask<Fn>(path_, name, &called, args...);
  }

 private:
  std::string path_;
};

}  // namespace stage_test
