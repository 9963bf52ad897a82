// Stage 3, the ember fortress: the shrine of room (1, 2) gives a first item, the lever of room
// (2, 2) opens the antechamber (0, 0), the relic of room (1, 0) wakes boss 5 in room (3, 0);
// the gate of room (0, 2) drops behind the player until its guards are beaten; cleared halls
// open their walls; the warp pads of rooms (0, 1) and (2, 1) lead to room (3, 2).
// The library keeps nothing between calls. By-reference bytes may be one and the same byte
// (the warp hands one scratch byte for three of them), so every input is read before any
// output is written, and the room comes back last.
#include "plugins/plugin_abi.h"

TAMRISK_PLUGIN_EXPORT uint8_t StageInitialize(uint8_t* startX, uint8_t* startY,
                                              uint8_t* darkFlag) {
  *startX = 1;
  *startY = 2;
  *darkFlag = 0;
  return 0;
}

TAMRISK_PLUGIN_EXPORT uint8_t BossFound(uint8_t roomX, uint8_t roomY, uint8_t progress) {
  return roomX == 3 && roomY == 0 && progress == 3 ? 5 : 0;
}

TAMRISK_PLUGIN_EXPORT uint8_t ItemFound(uint8_t roomX, uint8_t roomY, uint8_t* progress,
                                        uint8_t* findKind) {
  const uint8_t p = *progress;
  const uint8_t kind = *findKind;
  const auto at = [roomX, roomY](uint8_t x, uint8_t y) { return roomX == x && roomY == y; };
  if (kind == fkTile) {
    if (at(1, 0) && p < 3) {
      *progress = 3;
      *findKind = fkItem;
      return 32;
    }
    if (at(2, 2) && p > 0) {
      *progress = p == 1 ? 2 : p;
      *findKind = fkMapChange;
      return 2;
    }
    if (at(1, 2) && p == 0) {
      *progress = 1;
      *findKind = fkItem;
      return 1;
    }
    if (at(2, 2) || at(1, 2)) return 0;
    if (at(0, 2)) {
      *findKind = fkMapChange;
      return 1;
    }
    return 0;
  }
  if (kind == fkCleared && (at(0, 2) || at(2, 0) || at(3, 2))) {
    *findKind = fkMapChange;
    return 2;
  }
  return 0;
}

TAMRISK_PLUGIN_EXPORT uint8_t MapChange(uint8_t* roomX, uint8_t* roomY, uint8_t* cellX,
                                        uint8_t* cellY, uint8_t* spanX, uint8_t* spanY) {
  const uint8_t rx = *roomX, ry = *roomY, code = *spanX;
  uint8_t toX = rx, toY = ry, x = 0, y = 0, w = code, h = 0, tile = 0;
  if (rx == 2 && ry == 2) {  // the lever opens the antechamber's east wall
    toX = 0, toY = 0, x = 34, y = 12, w = 4, h = 4, tile = 4;
  } else if (rx == 0 && ry == 2) {  // the gate: dropped by the event cell, raised when cleared
    x = 17, y = 1, w = 6, h = 3, tile = code == 2 ? 4 : 112;
  } else if (rx == 2 && ry == 0) {  // the guard hall's south wall
    x = 18, y = 23, w = 4, h = 2, tile = 4;
  } else if (rx == 3 && ry == 2) {  // the island's north wall
    x = 17, y = 1, w = 4, h = 3, tile = 4;
  } else if (((rx == 0 && ry == 1) || (rx == 2 && ry == 1)) && code == WarpRequest) {
    toX = 3, toY = 2, w = WarpRequest, tile = 1;
  }
  *cellX = x;
  *cellY = y;
  *spanX = w;
  *spanY = h;
  *roomX = toX;
  *roomY = toY;
  return tile;
}
