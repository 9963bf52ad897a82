// Building a bought house at the build cursor.
#include "game/town_house_building.h"

#include "game/game_form.h"
#include "game/game_room_entry.h"
#include "game/game_state.h"
#include "game/item_inventory.h"
#include "game/net_players.h"
#include "game/town_facilities.h"
#include "game/town_house_table.h"
#include "game/town_houses.h"

void BuildHouse() {
  TGameState& g = Game();
  const TActorRec& cursor = g.ActorTable[actBuildCursor];
  const int cx = cursor.X / 16, cy = cursor.Y / 16;
  const uint8_t h = HouseIndexAt(cx);
  const uint8_t kind = g.PendingHouseKind();
  // A taken place, a cursor off the places, or no entry for the master key: the house stays
  // pending (a key that found no room would leave a house nobody can open).
  if (h == kNoHouse || g.HouseTable[h].Owner != 0 || !HasFreeItemEntry() ||
      !SetHouse(static_cast<uint8_t>(cx), static_cast<uint8_t>(cy), kind,
                static_cast<uint8_t>(g.MyPlayerNo + 1), h, false)) {
    PlaySound(sndSword, 1);
    return;
  }
  PlaySound(sndDoor, 1);
  SendHouse(static_cast<uint8_t>(cx), static_cast<uint8_t>(cy), kind, h);
  if (Form2) RedrawRoom(*Form2, 11 - g.RoomY);
  g.ActorTable[actPlayer].X = cx * 16;
  g.ActorTable[actPlayer].Y = cy * 16;
  AddItem(static_cast<uint8_t>(kMasterKey0 + h));
  g.PendingHouseKind() = 0;
}

