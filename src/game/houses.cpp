#include "game/houses.h"

// Empty: the houses fill in their shapes; the town rooms stay as the map file has them.
void StampHouse(uint8_t, uint8_t, uint16_t, uint16_t) {}
// Empty: the houses fill in the build cursor.
void UpdateBuildCursor() {}
// Empty: the houses fill in the rest.
void HouseRest() {}

// Empty: the houses fill in building.
void BuildHouse() {}

// Empty: the facilities issue fills in pulling a house down.
void DemolishHouse(uint8_t) {}
