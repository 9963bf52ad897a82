// The inventory screen (gmItems): the four counter cells and the inventory in a grid of
// 20 cells; choosing the magic, filling the quick slots, and dropping onto the floor.
#include "game/item_drops.h"
#include "game/screen_items.h"

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/item_inventory.h"
#include "game/net_players.h"
#include "game/view_sprite_tables.h"
#include "game/view_window_frame.h"
#include "media/ddraw.h"

namespace {

constexpr int kCells = 20;
constexpr uint8_t kNoDropSlot = 255;

// Row of each cell: 0..3 the counters, 4..11 and 12..19 the inventory entries 0..15.
void CellPos(int i, int& x, int& y) {
  const int first = i < 4 ? 0 : i < 12 ? 4 : 12;
  y = i < 4 ? 160 : i < 12 ? 200 : 240;
  x = 200 + 32 * (i - first);
}

// The last cell the cursor may reach: the usable entries, as far as the grid shows them.
int LastCell() {
  const int last = UsableItems() + kCounterCells - 1;
  return last < kCells - 1 ? last : kCells - 1;
}

// The inventory entry under the cursor, or -1 on a counter cell or past the usable ones.
int CursorEntry() {
  const int32_t c = Game().MenuCursor;
  if (c < kCounterCells || c > LastCell()) return -1;
  return c - kCounterCells;
}

void Put(plat::Surface& dest, const plat::Surface& src, int x, int y, const plat::Rect& r) {
  BltFastSurface(dest, x, y, src, r, DDBLTFAST_SRCCOLORKEY);
}

// A room object 16 pixels above the player.
TActorRec& LayDown(uint8_t k) {
  TGameState& g = Game();
  TActorRec& a = g.ActorTable[actRoomObject + k];
  a.X = g.ActorTable[actPlayer].X;
  a.Y = g.ActorTable[actPlayer].Y - 16;
  a.State = kDropState;
  return a;
}

}  // namespace

void DrawItemScreen(plat::Surface& Dest, const plat::Surface& Src) {
  const TGameState& g = Game();
  DrawWindowFrame(Dest, Src, 144, 112, 512, 336, false);
  Put(Dest, Src, 288, 120, kItemTitleRect);
  const int last = LastCell();
  for (int i = 0; i < kCells; ++i) {
    int x = 0, y = 0;
    CellPos(i, x, y);
    Put(Dest, Src, x, y, i <= last ? kOpenCellRect : kClosedCellRect);
    if (i < kCounterCells) {
      Put(Dest, Src, x, y, CounterIconRect(i));
    } else if (const uint8_t id = g.PlayerData.Items[i - kCounterCells].Id; id != 0) {
      Put(Dest, Src, x, y, ItemIcon(static_cast<uint8_t>(id - 1)));
    }
  }
  if (g.MenuCursor >= 0 && g.MenuCursor < kCells) {
    int x = 0, y = 0;
    CellPos(g.MenuCursor, x, y);
    Put(Dest, Src, x, y, kCellCursorRect);
  }
  if (g.MenuCursor >= 0 && g.MenuCursor < kCounterCells)
    DrawNumber(Dest, Src, Game().DropAmounts()[g.MenuCursor], 2, 416, 160);
}

void ItemMenuInput(uint8_t Key) {
  TGameState& g = Game();
  if (Key == kInputRight && g.MenuCursor < LastCell()) ++g.MenuCursor;
  else if (Key == kInputLeft && g.MenuCursor > 0) --g.MenuCursor;
  if (g.MenuCursor > LastCell()) g.MenuCursor = LastCell();  // the capacity may have shrunk
  if (g.MenuCursor < 0) g.MenuCursor = 0;
}

void ItemMenuSelect() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  if (g.MenuCursor >= 0 && g.MenuCursor < kCounterCells) {
    uint8_t& amount = g.DropAmounts()[g.MenuCursor];
    if (amount > 0) --amount;
    return;
  }
  const int e = CursorEntry();
  if (e < 0) return;
  const uint8_t id = p.Items[e].Id;
  if (id >= 1 && id <= 5) {
    p.MagicSlot = static_cast<uint8_t>(e);  // cast with the cancel key in play
    return;
  }
  if (id < 6 || id == 32 || (id >= 17 && id <= 22)) return;
  for (TItemRec& q : p.QuickItems) {
    if (q.Id != 0) continue;
    q = p.Items[e];
    RemoveItem(static_cast<uint8_t>(e));
    return;
  }
}

void DropItemKey() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  const uint8_t k = FreeDropSlot();
  if (k == kNoDropSlot || k >= 10) return;
  if (g.MenuCursor >= 0 && g.MenuCursor < kCounterCells) {
    const uint8_t n = static_cast<uint8_t>(g.MenuCursor);
    uint8_t amount = g.DropAmounts()[n];
    // Never more than the counter holds (it may have fallen since the amount was picked).
    const uint8_t have = AddCounter(n, 0);
    if (amount > have) amount = have;
    if (amount == 0) return;
    PlaySound(sndSoundB, 1);
    AddCounter(n, -static_cast<int32_t>(amount));
    TActorRec& a = LayDown(k);
    a.Frame = kCounterBagFrame;
    a.DX = g.Area < 100 ? actNetPlayer + g.MyPlayerNo : kBagMoney + n;  // the origin mark
    a.DY = amount;
    a.Extra = static_cast<uint8_t>(kBagMoney + n);
    g.DropAmounts()[n] = 0;
    SendActorCopy(k, a);
    return;
  }
  const int e = CursorEntry();
  if (e < 0 || p.Items[e].Id == 0) return;
  PlaySound(sndSoundB, 1);
  const TItemRec rec = p.Items[e];
  TActorRec& a = LayDown(k);
  a.Frame = static_cast<uint8_t>(rec.Id + 3);
  a.DX = rec.MaskA;
  a.DY = rec.MaskB;
  a.Extra = rec.HerbCost;
  RemoveItem(static_cast<uint8_t>(e));
  SendActorCopy(k, a);
}
