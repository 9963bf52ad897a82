#pragma once
// Magic and weapons: the kinds of the spells, casting, the special skill slot, the weapon
// attacks and the shots in flight. Filled in by the spells issue; until then every magic
// counts as a shot magic and nothing flies.
#include <cstdint>

// The kind of the magic in slot MagicSlot: below 5 a shot magic, 5 and up special and
// rain magic.
uint8_t SpellKind(uint8_t MagicSlot);
// Per play frame, in order: casting (UpdateSpell), the network players' projectiles, the
// own weapon attack (UpdateAttack(72)), the house build cursor (UpdateBuildCursor).
void UpdatePlayerShots();
// Casting the selected magic.
void UpdateSpell();
// The network players' projectiles.
void UpdateRemoteProjectiles();
// One step of the rain magic falling in slots 120..125.
void UpdateRain();
// The weapon attack in slot Slot (72, and 73..92 for the network players).
void UpdateAttack(uint8_t Slot);
// Weapon 10: the special skill slot instead of a weapon attack.
void UseSpecialSlot();
bool CanUseWeapon(uint8_t Kind);
void SpawnAttack(uint8_t Kind, uint8_t Slot, uint8_t Dir, int32_t X, int32_t Y);

// Casts the magic of item slot Slot.
void CastSpell(uint8_t Slot);

// The own magic projectiles against the enemy in Slot (2..8), or during a fight the boss
// actor there (through CheckPlayerHitsBoss).
void SpellHitsEnemies(uint8_t Slot);
// The shield spell turns the actor in Slot back.
void ReflectShot(uint8_t Slot);
