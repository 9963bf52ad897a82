#pragma once
// The item keys of free play: the next weapon (E), dropping an item (D on the item
// screen) and the three quick items (1..3). Filled in by the items issue.
#include <cstdint>

void NextWeapon();
void DropItemKey();
// Uses item Index; Mode 1 for a quick item, 0 from the item screen.
void UseItem(uint8_t Index, uint8_t Mode);

// The item screen (mode 7): Key 0 up, 1 left, 2 right, 3 down; the selection key.
void ItemMenuInput(uint8_t Key);
void ItemMenuSelect();
