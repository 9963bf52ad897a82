// Gifts to another player of the session: money, stones, herbs, a weapon or an inventory
// record to one player, or a counter amount to every other player.
#include "game/net_send_item.h"

#include <string>

#include "game/game_state.h"
#include "game/item_inventory.h"
#include "game/net_players.h"
#include "game/text_chat.h"
#include "game/view_sprite_tables.h"
#include "game/view_window_frame.h"
#include "media/ddraw.h"

namespace {

constexpr int kListRows = 7;
constexpr int kFirstWeapon = 4;
constexpr int kFirstItem = 11;
constexpr int kLastItem = 30;

void Blit(plat::Surface& back, int x, int y, const plat::Surface& src, const plat::Rect& r) {
  BltFastSurface(back, x, y, src, r, DDBLTFAST_SRCCOLORKEY);
}

std::string ListText(int entry) {
  const TGameState& g = Game();
  if (entry >= 0 && entry < g.PlayerCount && entry < kMaxPlayers) return g.PlayerNames[entry].str();
  if (entry == g.PlayerCount) return "All Players";
  return "";
}

// The counter of entries 0..3.
uint8_t& Counter(int entry) {
  // The reference lets SendItem subtract from the player's own data. Any entry outside 1..3 ends
  // at Money, so callers check for 0..3 first.
  TPlayerData& d = Game().PlayerData;
  switch (entry) {
    case 1: return d.JewelA;
    case 2: return d.JewelB;
    case 3: return d.Herbs;
    default: return d.Money;
  }
}

// First byte of a gift record, by counter entry. SendItem puts 251 there for a weapon and the
// item's Id for an inventory record, so all three kinds share one range of values.
constexpr uint8_t kCounterKinds[4] = {255, 254, 253, 252};

}  // namespace

void DrawPlayerList(plat::Surface& Dest, const plat::Surface& Src, TDDCanvas& Canvas) {
  TGameState& g = Game();
  DrawWindowFrame(Dest, Src, 408, 32, 616, 208, true);
  UseChatFont(Canvas, 12);
  const int h = Canvas.TextHeight("A");
  for (int i = 0; i < kListRows; ++i) Canvas.TextOut(432, 48 + i * h, ListText(g.PlayerListCursor + i));
  // DirectDraw cannot blit to a surface while its DC is held, so the text is finished and the DC
  // given back before the colour marks are drawn.
  Canvas.ReleaseSurfaceDC();
  if (g.StandAlone == 0) {
    for (int i = 0; i < kListRows; ++i) {
      const int entry = g.PlayerListCursor + i;
      if (entry >= g.PlayerCount || entry >= kMaxPlayers) continue;
      const int c = g.PlayerColors[entry] <= 9 ? g.PlayerColors[entry] : 0;
      Blit(Dest, 416, 48 + i * h, Src, {160 + 16 * c, 448, 176 + 16 * c, 464});
    }
  }
  // The bar stops on row 6 while PlayerListStep scrolls the names instead. With SubCursor 8 the
  // list starts at entry 2, so row 6 shows entry 8.
  const int r = g.SubCursor < 6 ? g.SubCursor : 6;
  for (int j = 0; j < 6; ++j) Blit(Dest, 424 + 32 * j, 48 + r * h, Src, ListCursorRect(h));
}

void DrawSendItemScreen(plat::Surface& Dest, const plat::Surface& Src, const plat::Surface& CharSrc,
                        TDDCanvas& Canvas) {
  TGameState& g = Game();
  DrawPlayerList(Dest, Src, Canvas);
  DrawWindowFrame(Dest, Src, 176, 128, 480, 336, false);
  Blit(Dest, 288, 144, Src, {0, 176, 72, 199});
  // The step climbs from 0 to 16 before it is reset, so each of the three arrow pictures stays for
  // 17 draws.
  if (g.SendArrowStep > 15) {
    g.SendArrowStep = 0;
    g.SendArrowPhase = g.SendArrowPhase >= 2 ? 0 : static_cast<uint8_t>(g.SendArrowPhase + 1);
  } else {
    ++g.SendArrowStep;
  }
  const int p = g.SendArrowPhase;
  Blit(Dest, 304, 204, Src, {416 + 32 * p, 48, 448 + 32 * p, 80});
  const int e = g.MenuCursor;
  if (e >= 0 && e <= 3) {
    Blit(Dest, 208, 204, Src, DropCounterRect(e));
    DrawNumber(Dest, Src, g.SendAmount(), 2, 208, 236);
  } else if (e >= kFirstWeapon && e < kFirstItem) {
    Blit(Dest, 208, 204, Src, WeaponIconRect(e - kFirstWeapon));
  } else if (e >= kFirstItem && e <= kLastItem) {
    const uint8_t id = g.PlayerData.Items[e - kFirstItem].Id;
    // Id 0 marks an empty place. Ids count from 1 and icons from 0, hence the Id - 1 below.
    if (id > 0) {
      plat::Rect r;
      ItemIconRect(static_cast<uint8_t>(id - 1), r);
      Blit(Dest, 208, 204, Src, r);
    }
  }
  // Only another player has a figure to show: the own entry and "All Players" are left out, and
  // the bounds keep the actor slot within the network players.
  if (g.SubCursor != g.MyPlayerNo && g.SubCursor != g.PlayerCount && g.SubCursor >= 0 && g.SubCursor < kMaxPlayers) {
    const uint8_t slot = static_cast<uint8_t>(actNetPlayer + g.SubCursor);
    plat::Rect r;
    CharacterRect(slot, r);
    Blit(Dest, 348, 248, CharSrc, r);
  }
  UseChatFont(Canvas, 12);
  Canvas.TextOut(348, 204, ListText(g.SubCursor));
  Canvas.ReleaseSurfaceDC();
}

void SendItemInput(uint8_t Key) {
  TGameState& g = Game();
  TPlayerData& d = g.PlayerData;
  if (Key == kInputUp || Key == kInputDown) {
    // The amount belongs to the counter being left, so it starts again from 0 on the next entry.
    g.SendAmount() = 0;
    int e = g.MenuCursor + 1;
    // Weapons not owned are skipped. With WeaponBits 5 the cursor goes from entry 4 to 6, then
    // past 7..10 to the first item at 11.
    if (e >= kFirstWeapon && e < kFirstItem) {
      while (e < kFirstItem && !(d.WeaponBits & (1u << (e - kFirstWeapon)))) ++e;
    }
    // The first empty place ends the walk and returns to money. The test against kLastItem comes
    // first, so Items is not read past place 19.
    if (e >= kFirstItem && (e > kLastItem || d.Items[e - kFirstItem].Id == 0)) e = 0;
    g.MenuCursor = e;
    return;
  }
  if (g.MenuCursor < 0 || g.MenuCursor > 3) return;
  // This limit is for a single recipient; SendItem checks the total when the gift goes to
  // everybody.
  if (Key == kInputRight && g.SendAmount() < Counter(g.MenuCursor)) ++g.SendAmount();
  else if (Key == kInputLeft && g.SendAmount() > 0) --g.SendAmount();
}

void SendItem() {
  TGameState& g = Game();
  TPlayerData& d = g.PlayerData;
  const bool all = g.SubCursor == g.PlayerCount;
  const int e = g.MenuCursor;
  // A weapon or an inventory record exists once, so "All Players" is accepted only for the
  // counters.
  if (g.SubCursor == g.MyPlayerNo || (all && e >= kFirstWeapon) || g.SubCursor < 0 || g.SubCursor > g.PlayerCount ||
      e < 0 || e > kLastItem) {
    AddChatLine("Error!:Cannot Send in this Parameter", 0, 0);
    return;
  }
  const uint8_t to = all ? kToAll : static_cast<uint8_t>(g.SubCursor);
  const int recipients = all ? g.PlayerCount - 1 : 1;
  uint8_t rec[4] = {0, 0, 0, 0};
  if (e <= 3) {
    // Once per recipient from a byte: more than the counter holds would wrap it round and
    // make money out of nothing, so such a send is refused.
    if (g.SendAmount() * recipients > Counter(e)) {
      AddChatLine("Error!:Cannot Send in this Parameter", 0, 0);
      return;
    }
    // With 4 players, Money 50 and amount 15, three recipients cost 45 and 5 is left; amount 20
    // would need 60 and was refused above. The record carries the amount for one recipient, not
    // the total.
    Counter(e) = static_cast<uint8_t>(Counter(e) - g.SendAmount() * recipients);
    rec[0] = kCounterKinds[e];
    rec[2] = g.SendAmount();
  } else if (e < kFirstItem) {
    const int w = e - kFirstWeapon;
    g.SendAmount() = static_cast<uint8_t>(w);
    // The weapon is given away, not copied: for entry 6, w is 2 and the bit of value 4 is cleared.
    d.WeaponBits = static_cast<uint8_t>(d.WeaponBits & ~(1u << w));
    rec[0] = 251;
    rec[2] = static_cast<uint8_t>(w);
  } else {
    // Taken as a copy, so the record no longer depends on the inventory that RemoveItem changes.
    const TItemRec item = d.Items[e - kFirstItem];
    if (item.Id == 0) {
      AddChatLine("Error!:Cannot Send in this Parameter", 0, 0);
      return;
    }
    rec[0] = item.Id;
    rec[1] = item.MaskA;
    rec[2] = item.MaskB;
    rec[3] = item.HerbCost;
    RemoveItem(static_cast<uint8_t>(e - kFirstItem));
  }
  SendGift(to, rec);
  // Reached only after a gift was sent; the refusals above return early and leave the screen open.
  g.GameMode = gmPlay;
}

void PlayerListStep() {
  TGameState& g = Game();
  // The cursor may equal PlayerCount, which is the "All Players" entry, and goes back to 0 only
  // beyond it. Both cursors must be reset together, or the bar in DrawPlayerList would mark the
  // wrong name.
  ++g.SubCursor;
  if (g.SubCursor > g.PlayerCount) {
    g.SubCursor = 0;
    g.PlayerListCursor = 0;
  } else if (g.SubCursor > 6) {
    ++g.PlayerListCursor;
  }
}
