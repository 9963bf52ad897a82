#include "game/screen_menus.h"

#include <algorithm>
#include <string>

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/text_message_window.h"
#include "game/view_sprite_tables.h"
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
  TGameState& g = Game();
  if (Key <= kInputDown) {
    if (Key == kInputLeft) --g.MenuCursor;
    if (Key == kInputRight) ++g.MenuCursor;
    if (g.MenuCursor < 0) g.MenuCursor = kMenuBarEntries - 1;
    if (g.MenuCursor > kMenuBarEntries - 1) g.MenuCursor = 0;
    PlaySound(sndMeter, 1);
    return;
  }
  if (Key != kInputMenuBarSelect) return;
  g.SubCursor = 0;
  g.PlayerListCursor = 0;
  switch (g.MenuCursor) {
    case mbStatus: g.GameMode = gmStatus; break;
    case mbChat: g.GameMode = gmChat; break;
    case mbSendItem: SetMenuMode(gmSendItem); break;
    case mbItems: SetMenuMode(gmItems); break;
    case mbOptions: SetMenuMode(gmOptions); break;
    case mbHelp:
      g.HelpPage() = 1;
      NextHelpPage();
      break;
    default: break;
  }
  PlaySound(sndSoundB, 1);
}

void SetMenuMode(uint8_t Mode) {
  TGameState& g = Game();
  if (g.PlayerDown) return;
  // The level-up screen ends only through its done row (which raises Guard and drains the
  // gauge), the stage select only by entering a stage: the menu keys leave both alone.
  if (g.GameMode == gmLevelUp || g.GameMode == gmStageSelect) return;
  if (g.GameMode == gmMenuBar && Mode == gmMenuBar) g.GameMode = gmPlay;
  else if (g.GameMode == gmPlay || g.GameMode == gmMenuBar) g.GameMode = Mode;
  else g.GameMode = gmPlay;
  g.MenuCursor = 0;
  g.SubCursor = 0;
  g.SendAmount() = 0;
  for (int i = 0; i < 4; ++i) g.DropAmounts()[i] = 0;
}

void NextHelpPage() {
  TGameState& g = Game();
  if (g.HelpPage() == 0) {
    g.GameMode = gmPlay;
  } else if (g.HelpPage() <= 3) {
    if (Form2) ClearMessageSurface(*Form2);
    std::string text;
    GetMessageText(static_cast<uint8_t>(g.HelpPage() - 1), text);
    ShowMessageWindow(text);
    ++g.HelpPage();
  } else {
    // 4 ends the help; a value beyond it (a corrupt flag byte) ends it too rather than
    // leaving the window with nothing to page to.
    g.HelpPage() = 0;
    g.GameMode = gmPlay;
  }
}
