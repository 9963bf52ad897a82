#include "game/spells.h"

#include "game/game_state.h"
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
// Empty: the spells fill in the falling rain.
void UpdateRain() {}
// Empty: the spells fill in the special skill.
void UseSpecialSlot() {}
// The Attack and Mind each weapon kind asks for. Kept here until the weapon choice is
// built, so that the attack key attacks.
bool CanUseWeapon(uint8_t Kind) {
  static constexpr uint8_t kNeeds[7][2] = {{10, 5},  {100, 100}, {15, 45}, {10, 10},
                                           {10, 15}, {50, 35},   {50, 40}};
  if (Kind >= 7) return false;
  const TPlayerData& p = Game().PlayerData;
  return p.Attack >= kNeeds[Kind][0] && p.Mind >= kNeeds[Kind][1];
}

// Empty: the spells fill in casting.
void CastSpell(uint8_t) {}
// Empty: the spells issue fills in the hits of the magic and the shield.
void SpellHitsEnemies(uint8_t) {}
void ReflectShot(uint8_t) {}
