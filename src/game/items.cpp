#include "game/items.h"

// Empty: the items fill in the weapon change.
void NextWeapon() {}
// Empty: the items fill in dropping.
void DropItemKey() {}
// Empty: the items fill in their use.
void UseItem(uint8_t, uint8_t) {}

// Empty: the items fill in the item screen's keys.
void ItemMenuInput(uint8_t) {}
void ItemMenuSelect() {}
