#include "game/drops.h"

// Empty: the items fill in picking up.
void PickUpDrops() {}
// Empty: the items fill in the dropped belongings.
void DropBelongingsOnTouch() {}
// Empty: the items issue fills in what a touch picks up.
void CollectObject(uint8_t, uint8_t) {}
