#pragma once
// Dropped items on the floor: the room-object slots 127..136, picked up under the player.
#include <cstdint>

#include "game/game_state.h"
#include "plugins/plugin_abi.h"

// Room-object records (State 7): Frame 0..3 a heap of money, stone A, stone B or herbs;
// 36 a counter bag (Extra 252..255, amount in DY); otherwise item Frame - 3 with its
// MaskA, MaskB and HerbCost in the low bytes of DX, DY and Extra.
constexpr uint8_t kCounterBagFrame = 36;
constexpr uint8_t kBagMoney = 252, kBagJewelA = 253, kBagJewelB = 254, kBagHerbs = 255;

// Per step of the own player: what lies under him is picked up.
void PickUpDrops();
// Room object i (0..9) under the player is taken.
void PickUpDrop(uint8_t i);
// What the taken object Drop gives; Slot is the inventory entry AddItem gave it (99 none).
void ShowPickup(uint8_t Slot, const TActorRec& Drop);
