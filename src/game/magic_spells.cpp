/*
 * Runs one play frame's shot updates, with the own casting ahead of everything else.
 */
#include "game/magic_spells.h"

#include "game/fight_attacks.h"
#include "game/game_state.h"
#include "game/magic_casting.h"
#include "game/magic_projectiles.h"
#include "game/town_houses.h"

void UpdatePlayerShots() {
  UpdateSpell();
  UpdateRemoteProjectiles();
  UpdateAttack(actWeapon);
  UpdateBuildCursor();
}

