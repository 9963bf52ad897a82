#include "game/hits.h"

// Empty: the fight issue fills in the hits on the room enemies.
void HitActor(uint8_t, uint8_t, uint8_t) {}
