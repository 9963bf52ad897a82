#pragma once
// The magics of the inventory: the spell kind a magic's class and stones make, its herb
// cost, and the small routines the magic code shares (stones, shot pictures, the own
// projectiles 9..14). Casting is game/magic_casting.h.
//
// Spell kinds: 0 single shot, 1 three-way, 2 homing, 3 spread (shot magic); 5..10 the
// special patterns and timed effects; 11..26 the rains with code kind - 11. Kind 4 never
// occurs.
#include <cstdint>

#include "game/game_state.h"

// Magic classes by item id 0..5: 1 shot, 0 rain, 2 special.
enum : uint8_t { mcRain = 0, mcShot = 1, mcSpecial = 2 };
constexpr uint8_t kMagicIdLast = 5;
// The class of item Id into Class; false for an id past the magics (not a magic).
bool MagicClassOf(uint8_t Id, uint8_t& Class);

enum : uint8_t {
  skSingleShot = 0, skThreeWay = 1, skHoming = 2, skSpread = 3, skRowOver = 5, skRowUnder = 6,
  skRing = 7, skOrb = 8, skShield = 9, skHidden = 10, skRainFirst = 11, skRainLast = 26,
};
constexpr uint8_t kMagicProjectiles = 6;  // actors 9..14

// The kind from the class of entry CastSlot and the stones of entry Slot.
uint8_t SpellKind(uint8_t Slot);
// Bit Bit of MaskA (Which 0) or MaskB (Which 1) of inventory entry Slot.
bool HasStone(uint8_t Slot, uint8_t Bit, uint8_t Which);
// Herbs one cast of the magic in entry Slot takes (at most 72).
uint8_t SpellCost(uint8_t Slot);

// Count := active projectiles among the cast magic's shot slots; true when all are busy.
bool CountActiveProjectiles(int32_t& Count);
void ProjectileSprite(uint8_t& Frame);
void AnimateProjectile(uint8_t& Frame);
bool AllProjectilesGone();
