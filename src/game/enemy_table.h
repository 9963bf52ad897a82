#pragma once
// The statistics of the seven room enemies and the player they go for: what the enemy
// scripts, their shots and the touches share.
#include <cstdint>

#include "game/game_state.h"

// The statistics of the enemy in slot Slot (2..8); nullptr for any other slot.
TEnemyStats* EnemyStatsOf(uint8_t Slot);
// The player the enemies chase, charge and aim at: the own player on the machine that
// drives the enemies (EnemyController), that player's network actor elsewhere.
TActorRec& EnemyTarget();
