#include "game/enemies.h"

// Empty: the enemies fill in where each room's enemies stand.
void SpawnScreenEnemies(uint8_t) {}
// Empty: the enemies fill in their moves and attacks.
void UpdateEnemies() {}
// Neutral answer 0, no treasure trait: the enemy statistics fill it in.
uint8_t EnemyTraitOfSlot(uint8_t) { return 0; }
