#pragma once
// The town's facilities (shops, inn, smithy, ...): which door the player stands at, going
// in and back out onto the town map, and their menus. Filled in by the facilities issue.
#include <cstdint>

#include "media/ddcanvas.h"
#include "platform/video/surface.h"

// The facility whose door the own player stands at, + 1; 0 for none (always 0 outside the
// town).
uint8_t FacilityAtPlayer();
void EnterFacility(uint8_t Kind, bool Keep);
// Back onto the town map at TownReturnPos.
void ReturnToTownMap();
// Modes 11 and 12: the facility menu and its slots.
void DrawFacilityMenu(plat::Surface& Back, const plat::Surface& Status, TDDCanvas& Canvas);

// The facility menu's keys (modes 11 and 12) and its confirm step.
void FacilityMenuKey(uint8_t Key);
void FacilityStep();
