#include "game/spells.h"

#include "game/houses.h"

// Neutral answer 0, a shot magic: the spells fill in the kinds of the magic.
uint8_t SpellKind(uint8_t) { return 0; }

void UpdatePlayerShots() {
  UpdateSpell();
  UpdateRemoteProjectiles();
  UpdateAttack(72);
  UpdateBuildCursor();
}

// Empty: the spells fill in casting.
void UpdateSpell() {}
// Empty: the spells fill in the projectiles in flight.
void UpdateRemoteProjectiles() {}
// Empty: the spells fill in the weapon attacks.
void UpdateAttack(uint8_t) {}
// Empty: the spells fill in the special skill.
void UseSpecialSlot() {}
// Neutral answer false, no weapon attack: the spells fill in which weapons work.
bool CanUseWeapon(uint8_t) { return false; }
// Empty: the spells fill in the attack pictures.
void SpawnAttack(uint8_t, uint8_t, uint8_t, int32_t, int32_t) {}

// Empty: the spells fill in casting.
void CastSpell(uint8_t) {}
// Empty: the spells issue fills in the hits of the magic and the shield.
void SpellHitsEnemies(uint8_t) {}
void ReflectShot(uint8_t) {}
