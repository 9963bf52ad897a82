// The session steps of the network menus, the name entry, the set-up screen of a network
// game, the command line's two keys and the match's result screen.
#include "game/net_setup.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "game/game_data_files.h"
#include "game/game_form.h"
#include "game/game_state.h"
#include "game/net_menu.h"
#include "game/net_players.h"
#include "game/net_send_item.h"
#include "game/text_chat.h"
#include "game/view_window_frame.h"
#include "media/ddraw.h"
#include "platform/app/cursor.h"
#include "platform/app/error.h"

namespace {

constexpr int kMaxNameLength = 8;

std::vector<std::string>& ProgramParameters() {
  // Built on the first call, so the list exists whenever SetProgramParameters or ReadCommandLine
  // first asks for it.
  static std::vector<std::string> params;
  return params;
}

void Blit(plat::Surface& back, int x, int y, const plat::Surface& src, const plat::Rect& r) {
  BltFastSurface(back, x, y, src, r, DDBLTFAST_SRCCOLORKEY);
}

// A picture of a selected row blinks: it is left out in the first half of the phase.
bool Hidden(int row) {
  const TGameState& g = Game();
  return g.SubCursor == row && g.MenuBlink <= 2;
}

}  // namespace

void SetProgramParameters(const std::vector<std::string>& Params) { ProgramParameters() = Params; }

void NetDialogStep() {
  TGameState& g = Game();
  plat::ShowCursor(true);
  if (g.GameMode == gmHostJoin) {
    EnumNetSessions(SessionEnumCallback);
  } else if (g.GameMode == gmHostName) {
    // Without a session the game falls back to the title and play alone. The names and the player
    // number are set only once both the session and the local player exist.
    if (!HostSession(g.TypedName)) {
      g.GameMode = gmTitle;
      g.StandAlone = 1;
    } else if (!CreateLocalPlayer(g.TypedName)) {
      AddChatLine("Failed to Create Player", 0, 0);
    } else {
      g.PlayerNames[0].assign(g.TypedName.substr(0, kMaxNameLength));
      // The host is player 0, and the set-up screen recognises him by that number.
      g.MyPlayerNo = 0;
      g.PlayerCount = 1;
      g.GameMode = gmTitle;
      // Taken from the stored name and not from TypedName, so the town and its folder use the same
      // name, cut to 8 characters, that the players see.
      g.SessionTown = g.PlayerNames[0].str();
      MakePlayerFolder(g.PlayerNames[0].str());
    }
  }
  // Showing and hiding work on a count, as in Win32, and the cursor is hidden only below 0. One
  // call might not be enough, so it is lowered until the result is negative.
  while (plat::ShowCursor(false) >= 0) {
  }
  g.NetDialogPending = 0;
}

void NameEntryKey(uint16_t Key) {
  TGameState& g = Game();
  if (Key == 13 || Key == 16) {
    NetMenuSelect(static_cast<uint8_t>(g.GameMode - gmNetProvider));
    // Continuing is allowed only with "loadplayer=" and a value that counts as on; "expertmode="
    // returns 2 and leaves it at 0. StandAlone is read after NetMenuSelect, so the test sees the
    // state that call leaves.
    g.CanContinue() = 0;
    if (g.StandAlone == 0 && ReadCommandLine() == 1) g.CanContinue() = 1;
    return;
  }
  if (Key == 8 && g.MenuCursor > 0) {
    PlaySound(sndMeter, 1);
    // MenuCursor counts the typed characters beside TypedName. The check keeps pop_back off an
    // empty string, where it is undefined.
    if (!g.TypedName.empty()) g.TypedName.pop_back();
    --g.MenuCursor;
    return;
  }
  if (g.MenuCursor < kMaxNameLength) {
    ++g.MenuCursor;
    PlaySound(sndMeter, 1);
    // The sum is kept to one byte: Key 65 becomes 97, which is 'a'.
    g.TypedName.push_back(static_cast<char>(static_cast<uint8_t>((Key & 0xFF) + 32)));
  }
}

uint8_t ReadCommandLine() {
  const std::vector<std::string>& p = ProgramParameters();
  // Exactly two parameters are expected, the key with its "=" and then the number as a parameter
  // of its own.
  if (p.size() != 2 || Game().StandAlone != 0) return 0;
  int n = 0;
  const char* first = p[1].data();
  const char* last = first + p[1].size();
  auto [ptr, ec] = std::from_chars(first, last, n);
  // The whole text must be a number: for "12x" ptr stops at the x and the error is thrown. This
  // happens before the key is compared, so an unknown key with a bad number throws as well.
  if (p[1].empty() || ec != std::errc() || ptr != last)
    throw EGameError("'" + p[1] + "' is not a valid integer value");
  // Only the low byte counts: 1 and 257 are on, 0 and 256 are off.
  const bool on = (n & 0xFF) != 0;
  if (p[0] == "loadplayer=") return on ? 1 : 0;
  if (p[0] == "expertmode=") return on ? 2 : 0;
  return 0;
}

void NetSetupInput(uint8_t Key) {
  TGameState& g = Game();
  const bool host = g.MyPlayerNo == 0;
  // Once the player is ready all four arrows act as up, so the announced colour can no longer be
  // changed with left or right.
  if (g.SetupReady() == 1 && Key <= kInputDown) Key = kInputUp;
  switch (Key) {
    case kInputLeft:
    case kInputRight:
      if (g.SubCursor == 0) {
        uint8_t& c = g.PlayerColors[g.MyPlayerNo < kMaxPlayers ? g.MyPlayerNo : 0];
        // Both keys step forward through colours 0..9 and from 9 back to 0; each change is
        // announced to the others.
        c = c >= 9 ? 0 : static_cast<uint8_t>(c + 1);
        SendTeam(10);
      } else if (g.SubCursor == 2) {
        // The count goes round from 1 to the smaller of 3 and the installed stages: with two
        // installed it runs 1, 2, 1.
        const int most = g.InstalledCount < 3 ? g.InstalledCount : 3;
        g.NetStageCount = g.NetStageCount < most ? static_cast<uint8_t>(g.NetStageCount + 1) : 1;
      }
      break;
    case kInputUp:
    case kInputDown: {
      // Row numbers do not follow the screen: row 2 is drawn at the top, row 0 below it and row 1
      // at the bottom. Only the host can go up from 0 to 2, which keeps the stage choice from the
      // guests.
      const bool down = Key == kInputDown;
      if (g.SubCursor == 0 && down) g.SubCursor = 1;
      else if (g.SubCursor == 1 && !down) g.SubCursor = 0;
      else if (g.SubCursor == 2 && down) g.SubCursor = 0;
      else if (g.SubCursor == 0 && !down && host) g.SubCursor = 2;
      break;
    }
    case kInputConfirm:
      if (g.SubCursor == 1) {
        g.SetupReady() = 1;
        // The host goes into play at once, while a guest only reports that he is ready and stays
        // in the present mode.
        if (host) {
          SendTeam(0);
          StartNetworkMusic();
          g.GameMode = gmPlay;
        } else {
          SendTeam(1);
        }
      } else if (g.SubCursor == 2 && host) {
        // Confirm on the stage row chooses which entry is edited: with three stages it goes 0, 1,
        // 2, 0.
        g.StageListEntry() = g.StageListEntry() + 1 >= g.NetStageCount ? 0 : static_cast<uint8_t>(g.StageListEntry() + 1);
      }
      break;
    case kInputCancel:
      if (g.SubCursor == 2 && host && g.InstalledCount > 0) {
        // One pick counter serves all entries, so the next entry goes on from the stage picked
        // last. With four installed, pick 3 is followed by 0.
        g.InstalledPick() = g.InstalledPick() + 1 >= g.InstalledCount ? 0 : static_cast<uint8_t>(g.InstalledPick() + 1);
        if (g.StageListEntry() < 3) g.StageList[g.StageListEntry()] = g.InstalledStages[g.InstalledPick()];
      }
      break;
    default: break;
  }
  PlaySound(sndMeter, 1);
}

void DrawNetSetup(plat::Surface& Back, const plat::Surface& Status, const plat::Surface&, TDDCanvas& Canvas) {
  TGameState& g = Game();
  const bool host = g.MyPlayerNo == 0;
  DrawWindowFrame(Back, Status, 32, 264, 300, 432, false);
  if (!Hidden(2))
    for (int i = 0; i < g.NetStageCount && i < 3; ++i) Blit(Back, 56 + 32 * i, 288, Status, {320, 448, 352, 478});
  if (!Hidden(1))
    Blit(Back, 120, 370, Status, g.SubCursor == 1 ? plat::Rect{504, 424, 528, 444} : plat::Rect{480, 424, 504, 444});
  // The list of chosen stages opens only while the host stands on the stage row.
  if (host && g.SubCursor == 2) {
    DrawWindowFrame(Back, Status, 340, 264, 616, 432, false);
    for (int i = 0; i < g.NetStageCount && i < 3; ++i) {
      Blit(Back, 356, 310 + 32 * i, Status, {320, 448, 352, 478});
      // The edited entry blinks like a selected row.
      if (i != g.StageListEntry() || g.MenuBlink > 2) DrawNumber(Back, Status, g.StageList[i], 1, 430, 310 + 32 * i);
      Blit(Back, 356, 326 + 32 * i, Status, {448 + 32 * i, 320, 480 + 32 * i, 336});
    }
    Blit(Back, 412, 280, Status, {309, 320, 448, 340});
  }
  if (!host && g.SetupReady() == 1) Blit(Back, 100, 370, Status, {544, 424, 588, 444});
  DrawPlayerList(Back, Status, Canvas);
  // A number beyond the player table falls back to entry 0, so the colour and name below are read
  // within their tables.
  const uint8_t me = g.MyPlayerNo < kMaxPlayers ? g.MyPlayerNo : 0;
  if (!Hidden(0)) {
    const int c = g.PlayerColors[me];
    Blit(Back, 48, 328, Status, {160 + 16 * c, 448, 176 + 16 * c, 464});
  }
  UseChatFont(Canvas, 12);
  Canvas.TextOut(64, 328, g.PlayerNames[me].str());
  Canvas.ReleaseSurfaceDC();
  // One step a draw through 0..5: Hidden leaves the selected picture out at 0..2 and shows it at
  // 3..5, three draws each.
  g.MenuBlink = g.MenuBlink >= 5 ? 0 : static_cast<uint8_t>(g.MenuBlink + 1);
  if (g.GameMode == gmNetSetupChat) DrawChatInput(Back, Status, Canvas);
  // The chat comes last so that its lines lie over the windows.
  DrawChatLines(Back, Canvas);
}

void DrawMatchResult(plat::Surface& Back, const plat::Surface& Status, TDDCanvas& Canvas) {
  TGameState& g = Game();
  DrawWindowFrame(Back, Status, 140, 108, 500, 320, false);
  Blit(Back, 266, 132, Status, {360, 448, 464, 474});
  const int count = g.PlayerCount < kMaxPlayers ? g.PlayerCount : kMaxPlayers;
  uint8_t best = 0;
  // The highest score must be known before any name is written, so it is found in a pass of its
  // own.
  for (int i = 0; i < count; ++i)
    if (g.MatchScores[i] > best) best = g.MatchScores[i];
  UseChatFont(Canvas, 12);
  const int h = Canvas.TextHeight("A");
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if (g.MatchScores[i] != best) continue;
    // Colour is the team, so a top scorer brings in everyone who shares his. With scores 3, 1, 2
    // and colours 4, 4, 5 the names of players 0 and 1 are listed.
    for (int j = 0; j < count; ++j)
      if (g.PlayerColors[j] == g.PlayerColors[i]) {
        ++n;
        Canvas.TextOut(152, 140 + n * h, g.PlayerNames[j].str());
      }
  }
  Canvas.ReleaseSurfaceDC();
  // One picture for each point of the best score, 32 pixels apart; a best of 0 draws none.
  for (int k = 0; k < best; ++k) Blit(Back, 280 + 32 * k, 214, Status, {0, 288, 32, 320});
}
