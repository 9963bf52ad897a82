#pragma once
// The rest on a rest cell inside a house.

// A rest cell inside a house: the inn's rest for nothing.
void HouseRest();
