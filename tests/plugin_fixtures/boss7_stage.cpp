// A stage for the tests, built beside them and never into the game folder: no delivered
// stage names boss 7, the last boss, so this one does in every room. It starts in room
// (0, 0), lit, and has no events.
#include "plugins/plugin_abi.h"

TAMRISK_PLUGIN_EXPORT uint8_t StageInitialize(uint8_t* startX, uint8_t* startY, uint8_t* darkFlag) {
  *startX = 0;
  *startY = 0;
  *darkFlag = 0;
  return 0;
}

TAMRISK_PLUGIN_EXPORT uint8_t BossFound(uint8_t, uint8_t, uint8_t) { return 7; }

TAMRISK_PLUGIN_EXPORT uint8_t ItemFound(uint8_t, uint8_t, uint8_t*, uint8_t* findKind) {
  *findKind = fkNothing;
  return 0;
}
