#include "game/spells.h"

#include "game/houses.h"

void UpdatePlayerShots() {
  UpdateSpell();
  UpdateRemoteProjectiles();
  UpdateAttack(72);
  UpdateBuildCursor();
}

