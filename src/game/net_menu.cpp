// The network provider screen. Entry n of the five fixed pictures stands for the n-th
// provider the platform lists; the fifth is play alone.
#include "game/net_menu.h"

#include "game/game_data_files.h"
#include "game/game_form.h"
#include "game/game_state.h"
#include "game/net_players.h"
#include "game/screen_menus.h"
#include "game/text_chat.h"
#include "game/view_sprite_tables.h"


namespace {

constexpr int kAloneEntry = 4;

// The cursor byte of the screen, with its last entry; nullptr in the name screens.
uint8_t* Cursor(int& last) {
  TGameState& g = Game();
  if (g.GameMode == gmNetProvider) {
    last = kAloneEntry;
    return &g.ProviderCursor();
  }
  if (g.GameMode == gmHostJoin) {
    last = 1;
    return &g.HostJoinChoice();
  }
  return nullptr;
}

// Makes the network system on the c-th listed provider.
bool CreateNetworkSystem(int c) { return CreateDirectPlay(c); }

void Blit(plat::Surface& back, int x, int y, const plat::Surface& src, const plat::Rect& r) {
  BltFastSurface(back, x, y, src, r, DDBLTFAST_SRCCOLORKEY);
}

// The menu windows of these screens have no border.
void Frame(plat::Surface& back, const plat::Surface& status, int x1, int y1, int x2, int y2) {
  DrawWindowFrame(back, status, x1, y1, x2, y2, false);
}

}  // namespace

void EnumerateProviders() { DirectPlayEnumerate(ProviderEnumCallback, nullptr); }

void EnumProviders(WindowHandle) {
  TGameState& g = Game();
  ResetNetEnumeration();
  g.ProviderCount = 0;
  g.StandAlone = 0;
  EnumerateProviders();  // each provider through ProviderEnumCallback
}

bool ProviderEnumCallback(const uint8_t Guid[16], const char*, uint32_t, uint32_t, void*) {
  AddProviderGuid(Guid);  // kept as the n-th provider for CreateDirectPlay(n)
  ++Game().ProviderCount;
  return true;
}

bool SessionEnumCallback(const TSessionDesc* Desc, uint32_t*, uint32_t, void*) {
  if (!Desc) return false;
  TGameState& g = Game();
  AddSessionGuid(Desc->Instance.data());
  g.SessionName = Desc->SessionName.substr(0, 8);
  g.GameMode = gmJoinName;
  return true;
}

bool PlayerEnumCallback(uint32_t Id, uint32_t, const std::string& Name, uint32_t, void*) {
  TGameState& g = Game();
  if (g.PlayerCount >= kNetMaxPlayers) return false;
  SetPlayerId(Id, g.PlayerCount);
  g.PlayerNames[g.PlayerCount].assign(Name.substr(0, 8));
  if (g.PlayerCount == 0) MakePlayerFolder(g.PlayerNames[0].str());
  g.PlayerCount = static_cast<uint8_t>(g.PlayerCount + 1);
  return true;
}

void NetMenuInput(uint8_t Key) {
  TGameState& g = Game();
  int last = 0;
  uint8_t* cursor = Cursor(last);
  // A cursor byte left beyond the list (it is shared with the stage's progress) is taken
  // back to the last entry before it moves.
  if (cursor && *cursor > last) *cursor = static_cast<uint8_t>(last);
  switch (Key) {
    case kInputUp:
    case kInputRight:
      if (cursor && *cursor > 0) --*cursor;
      PlaySound(sndMeter, 1);
      break;
    case kInputLeft:
    case kInputDown:
      if (cursor && *cursor < last) ++*cursor;
      PlaySound(sndMeter, 1);
      break;
    case kInputConfirm:
      if (g.GameMode >= gmNetProvider && g.GameMode <= gmHostName)
        NetMenuSelect(static_cast<uint8_t>(g.GameMode - gmNetProvider));
      PlaySound(sndSoundB, 1);
      break;
    default:
      break;
  }
}

void NetMenuSelect(uint8_t Choice) {
  TGameState& g = Game();
  g.MenuCursor = 0;
  switch (Choice) {
    case 0: {
      const int c = g.ProviderCursor();
      if (c < kAloneEntry) {
        if (CreateNetworkSystem(c)) g.GameMode = gmHostJoin;
        else AddChatLine("Failed to Make Network System", 0, 0);
      } else if (c == kAloneEntry) {
        g.StandAlone = 1;
        g.GameMode = gmTitle;
      }
      break;
    }
    case 1:
      if (g.HostJoinChoice() == 0) g.GameMode = gmHostName;
      else g.NetDialogPending = 1;  // the session search runs in the next frame
      break;
    case 2: {
      // The player list is built anew for each try, so a repeated confirm starts clean.
      g.PlayerCount = 0;
      EnumSessionPlayers(PlayerEnumCallback, 0);
      if (JoinSession(g.TypedName, 0, g.PlayerCount) == 0) {
        g.MyPlayerNo = g.PlayerCount;
        g.PlayerNames[g.PlayerCount].assign(g.TypedName.substr(0, 8));
        g.PlayerCount = static_cast<uint8_t>(g.PlayerCount + 1);
        g.GameMode = gmTitle;
        // A join that failed before this one left play alone set: this one is networked.
        g.StandAlone = 0;
        g.SessionTown = g.PlayerNames[0].str();
      } else {
        g.StandAlone = 1;
        AddChatLine("Failed to Connect Network", 0, 0);
      }
      break;
    }
    case 3:
      g.NetDialogPending = 1;
      break;
    default:
      break;
  }
}

void DrawNetMenu(plat::Surface& Back, const plat::Surface& Status, TDDCanvas& Canvas) {
  TGameState& g = Game();
  Frame(Back, Status, 32, 264, 300, 432);
  Blit(Back, 40, 280, Status, kNetHeadingRect);
  for (int i = 0; i < 5; ++i)
    Blit(Back, 48, 316 + 22 * i, Status, ProviderItemRect(i, i == g.ProviderCursor()));
  if (g.GameMode == gmHostJoin) {
    Frame(Back, Status, 340, 264, 616, 432);
    for (int i = 0; i < 2; ++i)
      Blit(Back, 440, 310 + 22 * i, Status, HostJoinItemRect(i, i == g.HostJoinChoice()));
  } else if (g.GameMode == gmJoinName || g.GameMode == gmHostName) {
    g.NameBlink() = g.NameBlink() >= 2 ? 0 : g.NameBlink() + 1;
    Frame(Back, Status, 340, 264, 616, 432);
    const int choice = g.HostJoinChoice() == 0 ? 0 : 1;
    Blit(Back, 448, 280, Status, HostJoinItemRect(choice, true));
    Blit(Back, 370, 330, Status, kNameLabelRect);
    const int b = g.NameBlink();
    Blit(Back, 348, 358, Status, plat::Rect{416 + 32 * b, 48, 448 + 32 * b, 80});
    UseChatFont(Canvas, 12);
    if (g.GameMode == gmJoinName) Canvas.TextOut(424, 304, g.SessionName);
    Canvas.TextOut(390, 358, g.TypedName);
    Canvas.ReleaseSurfaceDC();
  }
  DrawChatLines(Back, Canvas);
}
