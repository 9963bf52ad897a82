#pragma once
// The room enemies: placing a room's enemies when the player arrives, their per-frame
// moves and attacks, and the statistics of each kind. Filled in by the enemies issue.
#include <cstdint>

// Places the enemies of room Room0 (0-based) in slots 2..8.
void SpawnScreenEnemies(uint8_t Room0);
// Per play frame outside a boss fight: every enemy's move and attack.
void UpdateEnemies();
// The Trait of the enemy in slot Slot (2..8); 99 leaves a treasure box when it dies.
uint8_t EnemyTraitOfSlot(uint8_t Slot);
