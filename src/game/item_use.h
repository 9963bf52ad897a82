#pragma once
// Using an item from the item screen or a quick key (1..3): what each item id does, and the
// effect codes of the potions (ids 6..12).
#include <cstdint>

#include "game/game_state.h"

// Uses item Index; Mode 1 for a quick item, 0 from the item screen.
void UseItem(uint8_t Index, uint8_t Mode);

// The effect of items 6..12: the code of their kind, ORed with the record's MaskA.
void ApplyItemEffect(const TItemRec& Rec);
// Kind = id - 6: 4 gives 15, 5 gives 8, 6 gives 9, others stay; then OR Value.
uint8_t ItemEffectCode(uint8_t Kind, uint8_t Value);
