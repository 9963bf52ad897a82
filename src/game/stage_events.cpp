#include "game/stage_events.h"

// Empty: the stages fill in the boss search.
void CheckBossFound() {}
// Neutral answer 0, nothing left to do: the stages fill in the library's events.
uint8_t CallItemFound(uint8_t) { return 0; }
// Empty: the stages fill in the map changes.
void CallMapChange(uint8_t, uint8_t, uint8_t) {}
// Neutral answer 0, the player was not moved (the warp then costs half the life).
uint8_t WarpByStagePlugin() { return 0; }
