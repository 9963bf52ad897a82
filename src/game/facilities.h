#pragma once
// The town's facilities: the dialog screen they share (two message lines, a menu of up to
// seven items, a grid of 19 item cells), going in through a door or into a house, the
// cursors, and handing a confirmed choice to the facility's dialog; the door lookup and the
// way back out of a house onto the town map.
#include <cstdint>
#include <vector>

#include "media/ddcanvas.h"
#include "platform/video/surface.h"

// Facility kinds (FacilityKind).
enum : uint8_t {
  fkChurch = 0, fkMagicMixer = 1, fkWeaponSmith = 2, fkItemShop = 3, fkInn = 4,
  fkTrainingHall = 5, fkHouseDealer = 6, fkHouse0 = 7, fkHouse5 = 12,
};

constexpr int kGridCells = 19;  // cells 0..18 are drawn, in rows of eight
// The cell cursor goes one place past the last cell drawn: there it picks entry 19 of the
// array the grid shows (stock and inventory both hold 20 entries).
constexpr int kGridCursorLast = 19;

// The facility whose door the own player stands at, + 1; 0 for none (always 0 outside the
// town).
uint8_t FacilityAtPlayer();
// Enters facility Kind: with Keep false (through the door) its greeting is written; with Keep
// true (a dialog going back to its main menu) the lines stay. Kinds 7..12 enter house 0..5.
void EnterFacility(uint8_t Kind, bool Keep);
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

// Modes 11 and 12: the facility screen.
void DrawFacilityMenu(plat::Surface& Back, const plat::Surface& Tiles, TDDCanvas& Canvas);
void DrawStockGrid(plat::Surface& Back, const plat::Surface& Tiles);
void DrawFacilityItems(plat::Surface& Back, const plat::Surface& Tiles, TDDCanvas& Canvas);

// The facility screen's keys: 0 up, 1 left, 2 right, 3 down, 10 cancel; the confirm step.
void FacilityMenuKey(uint8_t Key);
void FacilityStep();
// The menu becomes "はい", "いいえ" (item 0 the yes).
void SetYesNoMenu();
