#include "game/facilities.h"

// Neutral answer 0, no facility: the facilities fill in the door lookup.
uint8_t FacilityAtPlayer() { return 0; }
// Empty: the facilities fill in going in.
void EnterFacility(uint8_t, bool) {}
// Empty: the facilities fill in the way back onto the town map.
void ReturnToTownMap() {}
// Empty: the facilities fill in their menus.
void DrawFacilityMenu(plat::Surface&, const plat::Surface&, TDDCanvas&) {}

// Empty: the facilities fill in their menu keys.
void FacilityMenuKey(uint8_t) {}
void FacilityStep() {}
