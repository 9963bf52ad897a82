#pragma once
// The inventory screen (gmItems): the four counter cells and the inventory in a grid of
// 20 cells; choosing the magic, filling the quick slots, and dropping onto the floor.
#include <cstdint>

#include "platform/video/surface.h"

void DrawItemScreen(plat::Surface& Dest, const plat::Surface& Src);
// Key 0 up, 1 left, 2 right, 3 down; the selection key.
void ItemMenuInput(uint8_t Key);
void ItemMenuSelect();
// The drop key (D): the item under the cursor onto the floor.
void DropItemKey();
