#include "game/combat.h"

// Empty: the fight fills in what a touch does to the player.
void TouchPlayer(uint8_t, uint8_t) {}
