#include "game/spells.h"

#include "game/houses.h"

void UpdatePlayerShots() {
  UpdateSpell();
  UpdateRemoteProjectiles();
  UpdateAttack(72);
  UpdateBuildCursor();
}

// Empty: the spells fill in the weapon attacks.
void UpdateAttack(uint8_t) {}
// Empty: the spells fill in the attack pictures.
void SpawnAttack(uint8_t, uint8_t, uint8_t, int32_t, int32_t) {}
