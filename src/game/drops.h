#pragma once
// Money, hearts and items on the floor: picked up under the player, and the belongings a
// downed player drops. Filled in by the items issue.
#include <cstdint>

// The own player or an attack touches the lying object (money, heart, treasure box, a dying
// enemy) in Slot, whose State is State.
void CollectObject(uint8_t Slot, uint8_t State);

// Per step of the own player: what lies under him is picked up.
void PickUpDrops();
// Per play frame while PlayerDown: the belongings dropped when touched.
void DropBelongingsOnTouch();
