#pragma once
// The weapon the player holds (kinds 0..6 or the special skill slot 10), the stats each
// kind needs, and the skill carried out from the special slot.
#include <cstdint>

// The next weapon key (E).
void NextWeapon();
bool CanUseWeapon(uint8_t Kind);
// Weapon 10: the special skill slot instead of a weapon attack.
void UseSpecialSlot();
