// Empty until the enemies' touch on the player (TouchPlayer, RemoveShot) lands; this file
// goes with it.
#include "game/hits.h"

void RemoveShot(uint8_t) {}
