#pragma once
// On room entry in a stage: the stage library says whether this room holds a boss now.
#include <cstdint>

// Asks BossFound for the current room and the stage's progress, and starts the fight with the
// boss it names (nothing in the home town or without a library).
void CheckBossFound();
