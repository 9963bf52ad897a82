// A stage library for the game's tests that answers what no delivered stage does: a start
// room off the map, a dark flag other than 1, a map change whose rectangle reaches far past
// the room and one that names a room off the grid, a warp into no room, and a boss in every
// room. Its "STAGE" bitmap (when one is embedded) is a 24-bit picture the game cannot use.
#include "plugins/plugin_abi.h"

TAMRISK_PLUGIN_EXPORT uint8_t StageInitialize(uint8_t* startX, uint8_t* startY, uint8_t* darkFlag) {
  *startX = 5;
  *startY = 4;
  *darkFlag = 2;
  return 0;
}

TAMRISK_PLUGIN_EXPORT uint8_t BossFound(uint8_t roomX, uint8_t roomY, uint8_t progress) {
  return static_cast<uint8_t>(7 + roomX + roomY + progress);
}

TAMRISK_PLUGIN_EXPORT uint8_t ItemFound(uint8_t, uint8_t, uint8_t* progress, uint8_t* findKind) {
  // Every event is a map change with the code of the progress byte.
  *findKind = fkMapChange;
  return *progress;
}

TAMRISK_PLUGIN_EXPORT uint8_t MapChange(uint8_t* roomX, uint8_t* roomY, uint8_t* cellX, uint8_t* cellY,
                                        uint8_t* spanX, uint8_t* spanY) {
  if (*spanX == WarpRequest) {
    *roomX = 5;  // no room there
    *roomY = 5;
    return 1;
  }
  if (*spanX == 9) {  // code 9: a room off the grid
    *roomX = 200;
    *roomY = 0;
    *cellX = *cellY = 0;
    *spanX = *spanY = 3;
    return 77;
  }
  // Any other code: from (30, 25) as far as a byte reaches.
  *cellX = 30;
  *cellY = 25;
  *spanX = 255;
  *spanY = 255;
  return 66;
}
