/*
 * Moves the menu bar cursor and switches the game mode that the menus run in. MenuBarInput turns a
 * confirmed entry into a mode, either directly or through SetMenuMode, while help goes to
 * NextHelpPage, which steps through message windows. The functions share their cursors, mode and
 * help page through Game().
 */
#include "game/menus.h"

#include <algorithm>
#include <string>

#include "game/game_state.h"
#include "game/game_form.h"
#include "game/message_window.h"
#include "game/sprite_tables.h"
#include "media/ddraw.h"

namespace {

void Put(plat::Surface& dest, const plat::Surface& src, int64_t x, int64_t y, const plat::Rect& r) {
  BltFastSurface(dest, static_cast<int32_t>(x), static_cast<int32_t>(y), src, r,
                 DDBLTFAST_SRCCOLORKEY);
}

}  // namespace

void DrawMenuBar(plat::Surface& Dest, const plat::Surface& Src, uint8_t Cursor) {
  Put(Dest, Src, kMenuBarX + kMenuBarStep * Cursor, kMenuBarY, kMenuBarCursorRect);
}

void MenuBarInput(uint8_t Key) {
  // Codes 0 and 3 end here too: they move nothing but still play the cursor sound.
  if (Key <= 3) {
    if (Key == 1) --Game().MenuCursor;
    if (Key == 2) ++Game().MenuCursor;
    if (Game().MenuCursor < 0) Game().MenuCursor = kMenuBarEntries - 1;
    if (Game().MenuCursor > kMenuBarEntries - 1) Game().MenuCursor = 0;
    PlaySound(4, 1);
    return;
  }
  if (Key != 5) return;
  Game().SubCursor = 0;
  Game().PlayerListCursor = 0;
  switch (Game().MenuCursor) {
    case mbStatus: Game().GameMode = gmStatus; break;
    case mbChat: Game().GameMode = gmChat; break;
    case mbSendItem: SetMenuMode(gmSendItem); break;
    case mbItems: SetMenuMode(gmItems); break;
    case mbOptions: SetMenuMode(gmOptions); break;
    case mbHelp:
      Game().HelpPage() = 1;
      NextHelpPage();
      break;
    default: break;
  }
  PlaySound(3, 1);
}

void SetMenuMode(uint8_t Mode) {
  if (Game().PlayerDown) return;
  // Works as a toggle: from play or the menu bar it enters Mode, and from any other mode it
  // returns to play, whatever Mode asks for.
  if (Game().GameMode == gmMenuBar && Mode == gmMenuBar) Game().GameMode = gmPlay;
  else if (Game().GameMode == gmPlay || Game().GameMode == gmMenuBar) Game().GameMode = Mode;
  else Game().GameMode = gmPlay;
  Game().MenuCursor = 0;
  Game().SubCursor = 0;
  Game().SendAmount() = 0;
  for (int i = 0; i < 4; ++i) Game().DropAmounts()[i] = 0;
}

void NextHelpPage() {
  // HelpPage holds the page to show next. Opened at 1, it shows texts 0, 1 and 2 on three calls
  // and stands at 4, so the fourth call ends the help.
  if (Game().HelpPage() == 0) {
    Game().GameMode = gmPlay;
  } else if (Game().HelpPage() <= 3) {
    if (Form2) ClearMessageSurface(*Form2);
    std::string text;
    GetMessageText(static_cast<uint8_t>(Game().HelpPage() - 1), text);
    ShowMessageWindow(text);
    ++Game().HelpPage();
  } else {
    // 4 ends the help; a value beyond it (a corrupt flag byte) ends it too rather than
    // leaving the window with nothing to page to.
    Game().HelpPage() = 0;
    Game().GameMode = gmPlay;
  }
}
