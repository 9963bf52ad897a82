// A library that loads but offers none of the exports a stage library needs (only a helper
// under another name), for the tests of the failure path.
#include "plugins/plugin_abi.h"

TAMRISK_PLUGIN_EXPORT uint8_t StageInitialise(uint8_t* startX, uint8_t* startY, uint8_t* darkFlag) {
  *startX = *startY = *darkFlag = 7;
  return 7;
}
