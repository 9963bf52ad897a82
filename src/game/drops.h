#pragma once
// Money, hearts and items on the floor: picked up under the player, and the belongings a
// downed player drops. Filled in by the items issue.

// Per step of the own player: what lies under him is picked up.
void PickUpDrops();
// Per play frame while PlayerDown: the belongings dropped when touched.
void DropBelongingsOnTouch();
