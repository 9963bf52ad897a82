// The house table: a house recorded, stamped or cleared, saved in the house file; a house
// demolished and announced.
#include "game/town_house_table.h"

#include "game/game_data_files.h"
#include "game/game_form.h"
#include "game/game_state.h"
#include "game/net_players.h"
#include "game/town_houses.h"

namespace {
}  // namespace

bool SetHouse(uint8_t CellX, uint8_t CellY, uint8_t Kind, uint8_t Owner, uint8_t House, bool ReceivedOnly) {
  TGameState& g = Game();
  if (House > 5 || (Kind != 1 && Kind != 2 && Kind != kHouseDemolished) || !HousePlaceOnMap(CellX, CellY))
    return false;
  const uint8_t room = static_cast<uint8_t>(11 - House / 2);
  if (!ReceivedOnly) {
    if (Kind != kHouseDemolished) {
      StampHouse(room, Kind, CellX, CellY);
    } else if (g.HouseTable[House].Owner != 0) {
      // Only a standing house is cleared away: a place with none keeps its cells.
      ClearHouse(room, CellX, CellY);
    }
  }
  THouseRec& h = g.HouseTable[House];
  h.Owner = Owner;
  h.CellX = CellX;
  h.CellY = CellY;
  h.Kind = Kind;
  SaveHouseFile();
  return true;
}

void DemolishHouse(uint8_t House) {
  TGameState& g = Game();
  if (House > 5) return;
  PlaySound(sndDoor, 1);
  const uint8_t cx = static_cast<uint8_t>(g.HouseTable[House].CellX);
  const uint8_t cy = static_cast<uint8_t>(g.HouseTable[House].CellY);
  SetHouse(cx, cy, kHouseDemolished, 0, House, false);
  SendHouse(cx, cy, kHouseDemolished, House);
  g.PendingHouseKind() = 0;
}

