#pragma once
// The house table: a house recorded, stamped or cleared, saved in the house file; a house
// demolished and announced.
#include <cstdint>

// Records house House in HouseTable and saves the house file; stamps it into (or, with Kind
// 99, clears it from) the town map unless ReceivedOnly. House data from the file or a peer that
// names no house place (above 5), no kind (1, 2, 99) or a shape off the map is ignored (false).
bool SetHouse(uint8_t CellX, uint8_t CellY, uint8_t Kind, uint8_t Owner, uint8_t House, bool ReceivedOnly);
// Removes house House (sold back or hit by a spell) and tells the other players.
void DemolishHouse(uint8_t House);
