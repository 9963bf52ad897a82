#include "game/spells.h"

#include "game/game_state.h"
#include "game/houses.h"

void UpdatePlayerShots() {
  UpdateSpell();
  UpdateRemoteProjectiles();
  UpdateAttack(actWeapon);
  UpdateBuildCursor();
}

