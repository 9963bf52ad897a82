/*
 * Runs one frame of casting, remote projectiles, own weapon attack and build cursor, in that
 * order.
 */
#include "game/spells.h"

#include "game/attacks.h"
#include "game/casting.h"
#include "game/game_state.h"
#include "game/houses.h"
#include "game/projectiles.h"

void UpdatePlayerShots() {
  UpdateSpell();
  UpdateRemoteProjectiles();
  UpdateAttack(actWeapon);
  UpdateBuildCursor();
}

