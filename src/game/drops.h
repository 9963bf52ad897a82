#pragma once
// Money, hearts, treasure boxes and items on the floor: what lies in the enemy slots after a
// defeat (collected by a touch or a blow), the dropped items in the room-object slots
// 127..136 (picked up under the player), and the belongings a downed player leaves.
#include <cstdint>

#include "game/game_state.h"
#include "plugins/plugin_abi.h"

// Room-object records (State 7): Frame 0..3 a heap of money, stone A, stone B or herbs;
// 36 a counter bag (Extra 252..255, amount in DY); otherwise item Frame - 3 with its
// MaskA, MaskB and HerbCost in the low bytes of DX, DY and Extra.
constexpr uint8_t kCounterBagFrame = 36;
constexpr uint8_t kBagMoney = 252, kBagJewelA = 253, kBagJewelB = 254, kBagHerbs = 255;
// Lying objects in the enemy slots besides the ones of effects.h: an enemy about to revive.
constexpr uint8_t kReviving = 9;

// Per step of the own player: what lies under him is picked up.
void PickUpDrops();
// Room object i (0..9) under the player is taken.
void PickUpDrop(uint8_t i);
// What the taken object Drop gives; Slot is the inventory entry AddItem gave it (99 none).
void ShowPickup(uint8_t Slot, const TActorRec& Drop);

// The own player or an attack touches the lying object (money, heart, treasure box, a dying
// enemy) in Slot, whose State is State.
void CollectObject(uint8_t Slot, uint8_t State);
// Mode 0 re-arms the enemy in slot Value (answers Value); mode 1 lays an object of Frame Value
// into a room-object slot (answers that slot). 255 for anything else.
uint8_t SpawnFromBox(uint8_t Mode, uint8_t Value);
// The trap test of an opened box: true when no trap went off.
bool TreasureTrap();
// At the death: quick item Quick (0..2) is laid on the ground.
void DropQuickItem(uint8_t Quick);
// Per play frame while PlayerDown: the belongings dropped when touched.
void DropBelongingsOnTouch();
