#include "game/spells.h"

// Neutral answer: kind 0, a shot magic. The spells fill in the kinds of the magic.
uint8_t SpellKind(uint8_t) { return 0; }

// Empty: casting, projectiles, weapon attacks and the build cursor come with the spells.
void UpdatePlayerShots() {}
