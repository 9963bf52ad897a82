// Stage 2, the dark catacombs: the altar of room (2, 0) gives the relic once and wakes boss 4
// in room (1, 1); clearing the sealed crypts (0, 1) and (0, 0) opens their walls.
// The library keeps nothing between calls. By-reference bytes may be one and the same byte,
// so every input is read before any output is written.
#include "plugins/plugin_abi.h"

TAMRISK_PLUGIN_EXPORT uint8_t StageInitialize(uint8_t* startX, uint8_t* startY,
                                              uint8_t* darkFlag) {
  *startX = 1;
  *startY = 2;
  *darkFlag = 1;
  return 0;
}

TAMRISK_PLUGIN_EXPORT uint8_t BossFound(uint8_t roomX, uint8_t roomY, uint8_t progress) {
  return roomX == 1 && roomY == 1 && progress == 1 ? 4 : 0;
}

TAMRISK_PLUGIN_EXPORT uint8_t ItemFound(uint8_t roomX, uint8_t roomY, uint8_t* progress,
                                        uint8_t* findKind) {
  const uint8_t p = *progress;
  const uint8_t kind = *findKind;
  if (roomX == 2 && roomY == 0 && p == 0 && kind == fkTile) {
    *progress = 1;
    *findKind = fkItem;
    return 32;
  }
  if (((roomX == 0 && roomY == 1) || (roomX == 0 && roomY == 0)) && kind == fkCleared) {
    *findKind = fkMapChange;
    return 1;
  }
  return 0;
}

// The trigger code is not looked at: each sealed crypt has one wall that opens.
TAMRISK_PLUGIN_EXPORT uint8_t MapChange(uint8_t* roomX, uint8_t* roomY, uint8_t* cellX,
                                        uint8_t* cellY, uint8_t* spanX, uint8_t* spanY) {
  const uint8_t rx = *roomX, ry = *roomY;
  uint8_t x = 0, y = 0, w = 0, h = 0, tile = 0;
  if (rx == 0 && ry == 1) {  // the crypt's north wall
    x = 16, y = 0, w = 7, h = 6, tile = 3;
  } else if (rx == 0 && ry == 0) {  // the chamber's east wall
    x = 35, y = 14, w = 4, h = 4, tile = 3;
  }
  *cellX = x;
  *cellY = y;
  *spanX = w;
  *spanY = h;
  *roomX = rx;
  *roomY = ry;
  return tile;
}
