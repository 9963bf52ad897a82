#include "game/combat.h"

// Empty: the fight issue fills in the attacks against the enemies.
void HitActor(uint8_t, uint8_t, uint8_t) {}
// Empty: the fight issue fills in the defeat (its last step is CallRoomCleared).
void EnemyDefeated(uint8_t, uint8_t) {}
