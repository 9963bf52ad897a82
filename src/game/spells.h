#pragma once
// Magic: the kinds of the spells, casting, and the player's shots and weapon attacks in
// flight. Filled in by the spells issue; until then every magic counts as a shot magic and
// nothing flies.
#include <cstdint>

// The kind of the magic in slot `MagicSlot`: below 5 a shot magic, 5 and up special and
// rain magic.
uint8_t SpellKind(uint8_t MagicSlot);
// Per play frame, in order: casting, the network players' projectiles, the own weapon
// attack (slot 72), the house build cursor.
void UpdatePlayerShots();
