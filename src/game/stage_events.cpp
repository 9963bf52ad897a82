#include "game/stage_events.h"

#include <algorithm>

#include "game/game_form.h"
#include "game/game_room_entry.h"
#include "game/game_state.h"
#include "game/item_inventory.h"
#include "game/net_messages.h"
#include "game/stage_library.h"
#include "game/text_chat.h"

namespace {

bool OnGrid(uint8_t x, uint8_t y) { return x < kGridSize && y < kGridSize && Game().RoomGrid[x][y] != 0; }
}  // namespace

uint8_t CallItemFound(uint8_t Kind) {
  TGameState& g = Game();
  StageLibrary library(g.Area);
  auto itemFound = library.Export<ItemFoundFn>("ItemFound");
  if (!itemFound) return Kind;
  uint8_t kind = Kind;
  const uint8_t progressBefore = g.Progress();
  const uint8_t result = itemFound(g.RoomX, g.RoomY, &g.Progress(), &kind);
  library.Free();

  if (result > 0 && kind == fkItem) {
    if (AddItem(result) != kNoItemSlot) {
      AddChatLine("You got a Item!", 0, 0);
    } else {
      // A full bag: the item stays where it was found, and the stage's progress with it, so
      // the event offers it again once there is room. Taken as found, it would be gone.
      // An event cell asks twice a frame while the player stands on it: the bag is said to
      // be full once for the visit, not in every frame.
      g.Progress() = progressBefore;
      const bool said = Kind == fkTile && g.BagFullSaid != 0;
      if (Kind == fkTile) g.BagFullSaid = 1;
      if (said) return kind;
      AddChatLine("Your bag is full!", 0, 0);
    }
  }
  uint8_t outcome = kind;
  if (result > 1 && kind == fkMapChange) {
    SendMapChange(g.RoomX, g.RoomY, result);
    CallMapChange(result, g.RoomX, g.RoomY);
    outcome = 0;
  }
  if (kind > 0 && result > 0) PlaySound(sndSoundB, 1);
  return outcome;
}

void LeaveEventCell() { Game().BagFullSaid = 0; }

void CallMapChange(uint8_t Code, uint8_t X, uint8_t Y) {
  TGameState& g = Game();
  StageLibrary library(g.Area);
  auto mapChange = library.Export<MapChangeFn>("MapChange");
  if (!mapChange) return;
  uint8_t roomX = X, roomY = Y, cellX = 0, cellY = 0, spanX = Code, spanY = 0;
  const uint8_t tile = mapChange(&roomX, &roomY, &cellX, &cellY, &spanX, &spanY);
  library.Free();

  if (!OnGrid(roomX, roomY)) return;
  const int room = g.RoomGrid[roomX][roomY];
  if (!RoomValid(room)) return;
  // Both ends included; whatever the rectangle, it stops at the room's last column and row.
  const int lastColumn = std::min(int{cellX} + spanX, kRoomColumns - 1);
  const int lastRow = std::min(int{cellY} + spanY, kRoomRows - 1);
  for (int c = cellX; c <= lastColumn; ++c)
    for (int r = cellY; r <= lastRow; ++r) g.SetRoomCell(room - 1, c, r, tile);
  if (roomX == g.RoomX && roomY == g.RoomY && Form2) RedrawRoom(*Form2, room - 1);
}

uint8_t WarpByStagePlugin() {
  TGameState& g = Game();
  StageLibrary library(g.Area);
  auto mapChange = library.Export<MapChangeFn>("MapChange");
  if (!mapChange) return 0;
  uint8_t roomX = g.RoomX, roomY = g.RoomY, spanX = WarpRequest;
  uint8_t scratch = 0;  // one byte for the three parameters a warp has no use for
  const uint8_t warp = mapChange(&roomX, &roomY, &scratch, &scratch, &spanX, &scratch);
  library.Free();

  // An answer that names no room leads nowhere.
  if (warp == 0 || !OnGrid(roomX, roomY)) return 0;
  g.RoomX = roomX;
  g.RoomY = roomY;
  PlaySound(sndDoor, 1);
  if (Form2) EnterRoom(*Form2);
  return warp;
}

void CallRoomCleared() {
  TGameState& g = Game();
  switch (CallItemFound(fkCleared)) {
    case 1:
      SendStageState(255, g.Progress());
      break;
    case 2:
      SendMapChange(g.RoomX, g.RoomY, 0);
      CallMapChange(0, g.RoomX, g.RoomY);
      break;
    default:
      break;
  }
}
