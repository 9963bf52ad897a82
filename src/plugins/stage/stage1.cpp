// Stage 1, the overgrown ruins: three bosses one after another, no events and no map changes.
// The library keeps nothing between calls; the stage's memory is the game's progress byte.
#include "plugins/plugin_abi.h"

TAMRISK_PLUGIN_EXPORT uint8_t StageInitialize(uint8_t* startX, uint8_t* startY,
                                              uint8_t* darkFlag) {
  *startX = 0;
  *startY = 3;
  *darkFlag = 0;
  return 0;
}

// Each boss's death raises the progress byte, which wakes the next: boss 1 in (1, 2), then
// boss 3 in (0, 1), then boss 2 in (1, 0), who clears the stage.
TAMRISK_PLUGIN_EXPORT uint8_t BossFound(uint8_t roomX, uint8_t roomY, uint8_t progress) {
  if (roomX == 0 && roomY == 1 && progress == 1) return 3;
  if (roomX == 1 && roomY == 0 && progress == 2) return 2;
  if (roomX == 1 && roomY == 2 && progress == 0) return 1;
  return 0;
}

// Nothing in this stage is found or opened.
TAMRISK_PLUGIN_EXPORT uint8_t ItemFound(uint8_t, uint8_t, uint8_t*, uint8_t* findKind) {
  *findKind = fkNothing;
  return 0;
}
