// The town's doors (which facility or house a door cell leads to) and the way from a house
// interior back onto the town map.
#include "game/town_map.h"

#include "game/game_data_files.h"
#include "game/game_form.h"
#include "game/game_room_entry.h"
#include "game/game_state.h"
#include "game/item_inventory.h"
#include "game/net_players.h"
#include "game/stage_load.h"
#include "game/town_houses.h"

namespace {

constexpr uint8_t kHost = 0;
constexpr uint8_t kUploadEnd = 255;

bool HoldsKey(uint8_t house) {
  uint8_t slot = 0;
  return FindItem(slot, fiItem, kMasterKey0 + house) || FindItem(slot, fiItem, kDuplicateKey0 + house);
}

}  // namespace

uint8_t FacilityAtPlayer() {
  const TGameState& g = Game();
  if (g.Area != 0) return 0;
  const int32_t x = g.ActorTable[actPlayer].X;
  switch (g.RoomX) {
    case 0:
      if (g.RoomY == 1 && x < 320) return 2;
      if (g.RoomY == 1 && x > 320) return 7;
      return 1;
    case 2:
      if (g.RoomY == 0 && x < 320) return 4;
      if (g.RoomY == 0 && x > 320) return 3;
      if (g.RoomY == 1) return 6;
      if (g.RoomY == 2) return 5;
      return 0;
    case 3: {
      if (g.RoomY > 2) return 0;
      const uint8_t h = static_cast<uint8_t>(g.RoomY * 2 + (x > 320 ? 1 : 0));
      return HoldsKey(h) ? static_cast<uint8_t>(8 + h) : 0;
    }
    default:
      return 0;
  }
}

std::vector<TRoomUpload> HouseUploadRecords() {
  const TGameState& g = Game();
  std::vector<TRoomUpload> out;
  // The opening record always goes first, an empty slot 127 too: it names the room, so the
  // host never adds these records to the buffer of another room.
  TRoomUpload first{};
  const TActorRec& a0 = g.ActorTable[actRoomObject];
  if (a0.State == kDropState) RoomObjectRecord(a0, first.Rec);
  first.Field = g.Area;
  out.push_back(first);
  for (int i = 1; i < kRoomObjects; ++i) {
    const TActorRec& a = g.ActorTable[actRoomObject + i];
    if (a.State != kDropState) continue;
    TRoomUpload u{};
    RoomObjectRecord(a, u.Rec);
    u.Field = static_cast<uint8_t>(i);
    out.push_back(u);
  }
  out.push_back(TRoomUpload{{}, kUploadEnd});
  return out;
}

void SaveHouseRoomObjects() {
  const TGameState& g = Game();
  if (g.Area < 100 || g.Area > 105) return;
  if (g.MyPlayerNo == kHost) {
    SaveRoomObjects(g.Area - 99);
    return;
  }
  for (const TRoomUpload& u : HouseUploadRecords()) SendDrop(u.Rec, kHost, u.Field);
}

void ReturnToTownMap() {
  TGameState& g = Game();
  SaveHouseRoomObjects();
  LoadMapFile("Mapdat0.dat");
  LoadHouseFile();
  g.RoomX = g.TownReturnPos.RoomX;
  g.RoomY = g.TownReturnPos.RoomY;
  g.Area = 0;
  g.ActorTable[actPlayer].X = static_cast<uint16_t>(g.TownReturnPos.X);
  g.ActorTable[actPlayer].Y = static_cast<uint16_t>(g.TownReturnPos.Y);
  if (Form2) EnterRoom(*Form2);
}

void ReturnToTownByItem() {
  TGameState& g = Game();
  if (g.BossActive) return;
  SaveHouseRoomObjects();
  g.Area = 0;
  LoadStage(0);
}
