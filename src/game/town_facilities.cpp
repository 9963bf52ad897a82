/*
 * Runs the screen shared by the town's facilities as a state machine held in the game state.
 * EnterFacility resets FacilityState and fills the message lines and the menu, or loads a house
 * interior instead; the dialogs then move the state on, often through OfferYesNo and AnsweredYes.
 * FacilityMenuKey moves two separate cursors, SubCursor in the menu and MenuCursor in the item
 * grid, and the drawing functions only read that state. MenuHigh is the index of the last menu
 * item; at 0 the item panel is not drawn.
 */
#include "game/town_facilities.h"

#include <algorithm>
#include <exception>
#include <string>

#include "game/game_data_files.h"
#include "game/game_form.h"
#include "game/game_state.h"
#include "game/item_inventory.h"
#include "game/net_players.h"
#include "game/screen_menus.h"
#include "game/stage_load.h"
#include "game/text_font_list.h"
#include "game/town_facility_texts.h"
#include "game/view_sprite_tables.h"
#include "game/view_window_frame.h"
#include "media/ddraw.h"

namespace {

struct TFacilityMenu {
  const char* Line0;
  const char* Line1;
  const char* Items[4];
  int ItemCount;
};

// Greeting and main menu of kinds 0..6, before the "出る" every menu ends with.
const TFacilityMenu kFacilityMenus[7] = {
    {"我がマカレドニア教会へようこそ。", " 神に祈りをささげなさい", {"祈りを捧げる", "寄付する", "懺悔する"}, 3},
    {"魔法調合士のマー姉ちゃんへようこそ。", "調合する前に魔法のかけたい杖を準備してください",
     {"魔術調合する", "魔法の話を聞く", "薬草を購入する", "薬の調合を依頼"}, 4},
    {"いらっしゃい", "好きなものを見ていってくれや", {"商品を見る", "武器を鍛える"}, 2},
    {"いらっしゃいませ～", "アイテム屋ポンタで～す。", {"品物を見る", "所持品を販売する"}, 2},
    {"どうもいらしゃいませ。お疲れでがしょっ？", " 心行くまでお休みくんさい", {"泊まる"}, 1},
    {"ここは新たな技を極める修行場である", " そなたの持つことのできる技を調べてしんぜよう",
     {"スキルを得る", "スキルレベル"}, 2},
    {"あなたの夢がかないます！！", "私どもも貴方の住まいをお売りしています。",
     {"家を建てる", "家を売る", "代行鍵を作る"}, 3},
};

constexpr int kHouseEntryX = 280, kHouseEntryY = 164;

// Grows the menu by one from whatever MenuHigh says: 2 puts the exit at item 3, and -1, an empty
// menu, puts it at item 0.
void AppendExit() {
  TGameState& g = Game();
  SetMenuItem(g.MenuHigh + 1, "出る");
  ++g.MenuHigh;
}

// Kind 7 is house 0 with Area 100, kind 12 is house 5 with Area 105. EnterFacility has already
// checked that the house's Kind is 1 or 2, so the map read is HomeMap0.dat or HomeMap1.dat.
void EnterHouse(uint8_t kind) {
  TGameState& g = Game();
  const uint8_t h = static_cast<uint8_t>(kind - fkHouse0);
  const uint8_t area = static_cast<uint8_t>(kind + 93);
  g.GameMode = gmPlay;
  PlaySound(sndDoor, 1);
  // The house's map and room-object files are read before anything changes: a house that
  // cannot be read stays shut and the player stays in the town, which keeps its map, its
  // items and its Area, so no exit later saves an empty room over the house's file.
  TMapFile map;
  TRoomObjectFile objects{};
  bool haveObjects = false;
  try {
    map = ReadMapFile("HomeMap" + std::to_string(g.HouseTable[h].Kind - 1) + ".dat");
    // Areas 100 to 105 give object file numbers 1 to 6, one per house, while houses of the same
    // kind share a map file.
    haveObjects = ReadRoomObjects(area - 99, objects);
  } catch (const std::exception& e) {
    ShowGameError(e.what());
    return;
  }
  g.Area = area;
  KeepMapFile(map);
  g.RoomX = 0;
  g.RoomY = 0;
  LoadStage(0);
  SendEnterScreen();
  g.ActorTable[actPlayer].X = kHouseEntryX;
  g.ActorTable[actPlayer].Y = kHouseEntryY;
  if (haveObjects) PlaceRoomObjects(objects);
}

void Put(plat::Surface& dest, const plat::Surface& src, int32_t x, int32_t y, const plat::Rect& r) {
  BltFastSurface(dest, x, y, src, r, DDBLTFAST_SRCCOLORKEY);
}

void SetFacilityFont(TDDCanvas& canvas) {
  canvas.Font.Name = FontFaceName(Game().FontIndex);
  canvas.Font.Size = 10;
  canvas.Font.Color = clWhite;
  canvas.Brush.Style = TBrushStyle::bsClear;
}

bool GridShowsWeapons() {
  const uint8_t kind = Game().FacilityKind;
  return kind == fkChurch || kind == fkWeaponSmith || kind == fkInn || kind == fkTrainingHall;
}

// From state 2 on, the grid of the facilities that show item icons holds the player's own
// items instead of the stock.
bool GridShowsOwnItems() { return !GridShowsWeapons() && Game().FacilityState >= 2; }

// The last cell the cursor may stand on: entry 19, or in the player's items the last usable
// entry, since a cell past the capacity holds nothing that could be picked.
int LastGridCursor() { return GridShowsOwnItems() ? UsableItems() - 1 : kGridCursorLast; }

// In the other states left and right are ignored, so the picked cell cannot move while a yes/no
// answer about it is pending: the item shop reads MenuCursor again in its states 1 and 3.
bool GridLive() {
  const TGameState& g = Game();
  return g.FacilityState == 0 || g.FacilityState == 2 || g.FacilityState == 5 ||
         (g.FacilityState == 4 && g.FacilityKind == fkMagicMixer);
}

}  // namespace

void EnterFacility(uint8_t Kind, bool Keep) {
  TGameState& g = Game();
  if (Kind > fkHouse5) return;
  // A house whose record names no house kind has no interior to enter.
  if (Kind >= fkHouse0) {
    const uint8_t houseKind = g.HouseTable[Kind - fkHouse0].Kind;
    if (houseKind != 1 && houseKind != 2) return;
  }
  g.FacilityKind = Kind;
  g.FacilityState = 0;
  // A mode already at gmFacility or above is kept, so a caller that leaves the grid has to set
  // gmFacility itself, as the house dealer's cancel does.
  if (g.GameMode < gmFacility) SetMenuMode(gmFacility);
  if (Kind >= fkHouse0) {
    EnterHouse(Kind);
    return;
  }
  const TFacilityMenu& m = kFacilityMenus[Kind];
  if (Kind == fkHouseDealer && g.StandAlone == 1) {
    SetFacilityLine(0, "ネットワークプレイでないと家は建てられません");
    g.MenuHigh = -1;
    AppendExit();
    return;
  }
  // At the dealer 255 means a house was just bought. Clearing it at the door keeps a 255 set
  // elsewhere, such as the church's donation mark, from opening the building menu.
  if (Kind == fkHouseDealer && !Keep) g.OfferPrice = 0;
  if (!Keep) {
    SetFacilityLine(0, m.Line0);
    SetFacilityLine(1, m.Line1);
  }
  for (int i = 0; i < m.ItemCount; ++i) SetMenuItem(i, m.Items[i]);
  g.MenuHigh = static_cast<int8_t>(m.ItemCount - 1);
  // Replaces the menu just written: item 0 explains the building, AppendExit makes the exit item
  // 1, and the dealer's dialog answers both in state 3.
  if (Kind == fkHouseDealer && g.OfferPrice == 255) {
    SetMenuItem(0, "建て方を聞く");
    g.MenuHigh = 0;
    g.FacilityState = 3;
  }
  AppendExit();
}

void SetYesNoMenu() {
  TGameState& g = Game();
  g.MenuHigh = 1;
  SetMenuItem(0, "はい");
  SetMenuItem(1, "いいえ");
}

void OfferYesNo(uint8_t Price, uint8_t Id, uint8_t Next) {
  TGameState& g = Game();
  g.OfferPrice = Price;
  g.OfferId = Id;
  SetYesNoMenu();
  g.FacilityState = Next;
}

// MenuHigh 0 takes the panel off the screen and stops up and down; SubCursor is left as it was, so
// the answer can still be read from it.
bool AnsweredYes(uint8_t Back) {
  TGameState& g = Game();
  g.MenuHigh = 0;
  g.FacilityState = Back;
  return g.SubCursor == 0;
}

// ---- Drawing ----------------------------------------------------------------------------

void DrawFacilityMenu(plat::Surface& Back, const plat::Surface& Tiles, TDDCanvas& Canvas) {
  const TGameState& g = Game();
  if (g.GameMode == gmFacilitySlot) DrawStockGrid(Back, Tiles);
  DrawWindowFrame(Back, Tiles, 96, 32, 544, 128, true);
  if (g.MenuHigh > 0) DrawFacilityItems(Back, Tiles, Canvas);
  SetFacilityFont(Canvas);
  const int h = Canvas.TextHeight("A");
  for (int i = 0; i < 2; ++i) {
    const std::string line = g.FacilityLines[i].str();
    if (!line.empty()) Canvas.TextOut(120, 48 + i * h, line);
  }
  Canvas.ReleaseSurfaceDC();
}

void DrawFacilityItems(plat::Surface& Back, const plat::Surface& Tiles, TDDCanvas& Canvas) {
  const TGameState& g = Game();
  DrawWindowFrame(Back, Tiles, 424, 176, 584, 312, true);
  SetFacilityFont(Canvas);
  const int h = Canvas.TextHeight("A");
  for (int i = 0; i <= g.MenuHigh && i < 7; ++i) {
    const std::string item = g.MenuItems[i].str();
    if (!item.empty()) Canvas.TextOut(440, 192 + i * h, item);
  }
  Canvas.ReleaseSurfaceDC();
  const plat::Rect bar = FacilityCursorRect(h);
  // Nine steps of 16 pixels run from 440 to the panel's right edge at 584.
  for (int k = 0; k < 9; ++k) Put(Back, Tiles, 440 + 16 * k, 192 + g.SubCursor * h, bar);
}

void DrawStockGrid(plat::Surface& Back, const plat::Surface& Tiles) {
  const TGameState& g = Game();
  const bool weapons = GridShowsWeapons();
  const TItemRec* shown = GridShowsOwnItems() ? g.PlayerData.Items : g.ShopStock;
  for (int i = 0; i < kGridCells; ++i) {
    // Eight cells a row: cell 10 is column 2 of row 1, at x 192, y 228.
    const int x = 128 + (i % 8) * 32, y = 188 + (i / 8) * 40;
    Put(Back, Tiles, x, y, kOpenCellRect);
    const uint8_t id = shown[i].Id;
    // Ids start at 1 and icon indexes at 0; id 0 is an empty entry and shows only the bare cell.
    if (id == 0) continue;
    Put(Back, Tiles, x, y, weapons ? WeaponIconRect(id - 1) : ItemIcon(static_cast<uint8_t>(id - 1)));
  }
  // The row is capped at 2, so cursor 19 lands in column 3 of row 2, at x 224, y 268, one place
  // right of the last cell drawn.
  const int r = std::min(g.MenuCursor / 8, 2);
  Put(Back, Tiles, 128 + (g.MenuCursor - 8 * r) * 32, 188 + 40 * r, kCellCursorRect);
}

// ---- Keys -----------------------------------------------------------------------------------

void FacilityMenuKey(uint8_t Key) {
  TGameState& g = Game();
  const bool slotMode = g.GameMode == gmFacilitySlot;
  switch (Key) {
    case kInputUp:
      if (g.SubCursor > 0 && g.MenuHigh != 0) --g.SubCursor;
      break;
    case kInputDown:
      if (g.SubCursor < g.MenuHigh && g.MenuHigh != 0) ++g.SubCursor;
      break;
    case kInputLeft:
      if (g.MenuCursor > 0 && slotMode && GridLive()) --g.MenuCursor;
      break;
    case kInputRight:
      if (g.MenuCursor < LastGridCursor() && slotMode && GridLive()) ++g.MenuCursor;
      break;
    case kInputFacilityCancel:
      if (g.FacilityKind == fkHouseDealer && (g.FacilityState == 2 || g.FacilityState == 5)) {
        // The key pick of the house dealer keeps its main menu on screen; the cancel key
        // gives up the pick and goes back to that menu.
        g.GameMode = gmFacility;
        g.SubCursor = 0;
        EnterFacility(fkHouseDealer, true);
      } else if (g.MenuHigh != 0) {
        // With a menu up, cancel steps down through its items and wraps to the first after the
        // last; it leaves for play only when MenuHigh is 0.
        ++g.SubCursor;
        if (g.SubCursor > g.MenuHigh) g.SubCursor = 0;
      } else {
        g.GameMode = gmPlay;
      }
      break;
    default:
      break;
  }
}

bool LuckBeatsHundred() {
  // Drawn in a statement of its own because C++ does not fix which operand of > is evaluated
  // first, and swapping the draws would change the outcome.
  const uint32_t luck = Random(Game().PlayerData.Luck);
  return luck > Random(100);
}

// An empty entry beyond the usable ones does not count, so a purchase can be refused although the
// array still has a gap.
bool HasFreeItemEntry() {
  const int usable = UsableItems();
  for (int i = 0; i < usable; ++i)
    if (Game().PlayerData.Items[i].Id == 0) return true;
  return false;
}

bool LuckAbove(uint32_t Limit) { return Random(Game().PlayerData.Luck) > Limit; }
