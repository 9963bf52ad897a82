#pragma once
// The town's doors (which facility or house a door cell leads to) and the way from a house
// interior back onto the town map.
#include <cstdint>
#include <vector>

// The facility whose door the own player stands at, + 1; 0 for none (always 0 outside the
// town).
uint8_t FacilityAtPlayer();
// Back onto the town map at TownReturnPos, the house's items saved first.
void ReturnToTownMap();
// Item 15 (back to the home town): inside a house the items lying there are saved first, as
// at the house's exit; then, unless a boss fight runs, Area := 0 and the town is loaded.
void ReturnToTownByItem();

// The house's room objects (slots 127..136) on their way out: saved by the host (and in play
// alone), sent to the host by a client. Nothing outside a house.
void SaveHouseRoomObjects();
// One nmDrop record of a client's upload of its house's room objects to the host.
struct TRoomUpload {
  uint8_t Rec[6];
  uint8_t Field;  // Area for the opening record, 1..9 for slots 128..136, 255 the end
};
// The records a client sends when it leaves house room Area (100..105): always the opening
// record (slot 127's, empty or not), then each further slot that holds an item, then the end.
std::vector<TRoomUpload> HouseUploadRecords();
