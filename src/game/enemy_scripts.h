#pragma once
// The room enemies in slots 2..8: placing a room's enemies when the player arrives, and
// every frame their tests against the player, their shots and one step of their movement
// scripts. A script is ten one-byte step codes; the step index (ScriptStep) is shared,
// so all enemies of a screen go in lockstep.
#include <cstdint>

#include "game/enemy_table.h"  // EnemyStatsOf, EnemyTarget

// Places the enemies of room Room0 (0-based) in slots 2..8.
void SpawnScreenEnemies(uint8_t Room0);
// Per play frame outside a boss fight: all seven enemies, then the step index moves on.
void UpdateEnemies();
// The Trait of the enemy in slot Slot (2..8); 99 leaves a treasure box when it dies.
uint8_t EnemyTraitOfSlot(uint8_t Slot);

// One script step of the enemy in Slot (called by UpdateEnemies only).
void EnemyScriptStep(uint8_t Slot);
// The behaviours behind single script codes and states.
void EnemyOrbit(uint8_t Slot);
void EnemyTeleport(uint8_t Slot);
void EnemyDropAttack(uint8_t Slot);
void EnemySpawnChild(uint8_t Slot);
void EnemyCharge(uint8_t Slot);
// Mode 0 a two-cell blink, 1 a four-cell cycle.
void EnemyAnimate(uint8_t Slot, uint8_t Mode);
void EnemyFacing(uint8_t Slot, int32_t DX, int32_t DY);
void EnemyRespawnTick(uint8_t Slot);
// After a plain move: an enemy standing in a wall is carried on by its step; one standing on
// a cell of code 2 dies.
void EnemyMoveWithWalls(uint8_t Slot);
// Dark stages: whether the enemy is inside the player's aura (its Extra, 1 = shown).
void AuraTouchEnemy(uint8_t Slot);

