#pragma once
// Casting (the cancel key in free play), the running spell's per-frame update and the shot
// patterns of kinds 0..3.
#include <cstdint>

// Casts the magic of item slot Slot.
void CastSpell(uint8_t Slot);
// Casting the selected magic.
void UpdateSpell();

// Kinds 0..3: single, three-way, homing and spread shots.
void CastShotPattern(uint8_t Pattern);
// Own projectile 9 + Index at the player with a step from Spread, VY, VX and Direct.
void SetProjectile(uint8_t Index, int32_t Spread, int32_t VY, int32_t VX, uint8_t Direct);
