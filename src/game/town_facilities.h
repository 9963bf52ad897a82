#pragma once
// The town's facilities: the dialog screen they share (two message lines, a menu of up to
// seven items, a grid of 19 item cells), going in through a door or into a house, the
// cursors, and what the facilities' dialogs share (the yes/no menu, the luck rolls, a free
// inventory entry). The doors and the way back out of a house are town_map.h.
#include <cstdint>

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

// Enters facility Kind: with Keep false (through the door) its greeting is written; with Keep
// true (a dialog going back to its main menu) the lines stay. Kinds 7..12 enter house 0..5.
void EnterFacility(uint8_t Kind, bool Keep);

// Modes 11 and 12: the facility screen.
void DrawFacilityMenu(plat::Surface& Back, const plat::Surface& Tiles, TDDCanvas& Canvas);
void DrawStockGrid(plat::Surface& Back, const plat::Surface& Tiles);
void DrawFacilityItems(plat::Surface& Back, const plat::Surface& Tiles, TDDCanvas& Canvas);

// The facility screen's keys: 0 up, 1 left, 2 right, 3 down, 10 cancel (the confirm key is
// FacilityStep, game_key_dispatch.h).
void FacilityMenuKey(uint8_t Key);
// The menu becomes "はい", "いいえ" (item 0 the yes).
void SetYesNoMenu();
// Names Price for item Id as the offer waiting for an answer and asks yes or no; the answer
// comes in facility state Next.
void OfferYesNo(uint8_t Price, uint8_t Id, uint8_t Next);
// Takes the yes/no menu down and goes back to facility state Back; true when the answer was
// yes.
bool AnsweredYes(uint8_t Back);

// Random(Luck) > Random(100), the left draw first: the luck roll of the discounts.
bool LuckBeatsHundred();
// Whether the inventory has an empty usable entry for an item bought.
bool HasFreeItemEntry();
// Random(Luck) > Limit.
bool LuckAbove(uint32_t Limit);
