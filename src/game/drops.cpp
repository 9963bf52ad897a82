#include "game/drops.h"

// Empty: the items fill in picking up.
void PickUpDrops() {}
// Empty: the items fill in the dropped belongings.
void DropBelongingsOnTouch() {}
