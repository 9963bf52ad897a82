#pragma once
// The own and the network players' shots of one play frame.
#include <cstdint>

// Per play frame, in order: casting (UpdateSpell), the network players' projectiles, the
// own weapon attack (UpdateAttack(72)), the house build cursor (UpdateBuildCursor).
void UpdatePlayerShots();
