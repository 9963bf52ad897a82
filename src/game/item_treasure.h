#pragma once
// What defeated enemies leave (money bags, hearts, treasure boxes) being taken, the traps
// and contents of the boxes, and the belongings that leave a player who is down.
#include <cstdint>

// Lying objects in the enemy slots besides the ones of view_effects.h: an enemy about to revive.
constexpr uint8_t kReviving = 9;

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
