/*
 * Starts a network session by working the game's menus from code, then reports on it.
 * StartNetworkPlay sets the mode and cursors in the shared game state, calls the menu handlers in
 * order, and reads GameMode and StandAlone afterwards to learn whether a step worked. NetStateText
 * and NetHoldSatisfied only read that same state, the one to print it, the other to tell a waiting
 * script whether its condition is met.
 */
#include "net_play.h"

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

#include "game/game_state.h"
#include "game/net_handlers.h"
#include "game/net_menu.h"
#include "game/net_players.h"
#include "game/net_setup.h"

namespace {

constexpr uint8_t kTcpIpEntry = 1;
constexpr size_t kNameLength = 8;  // the name screen counts up to eight characters
constexpr int kJoinTries = 150;  // 100 ms apart: a loaded machine may open its session late

bool Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return false;
}

// The name screen's text: Name put in, then the keys typed as on the screen.
void EnterName(const std::string& name, const std::vector<uint8_t>& keys) {
  TGameState& g = Game();
  g.TypedName = name;
  // The cursor goes to the end of the name, so the typed keys follow it: a six-letter name gives
  // 6, a twelve-letter one is held at 8.
  g.MenuCursor = static_cast<int32_t>(std::min<size_t>(name.size(), kNameLength));
  for (const uint8_t vk : keys) NameEntryKey(vk);
}

}  // namespace

bool StartNetworkPlay(bool host, const std::string& name, const std::vector<uint8_t>& NameKeys,
                      std::string* error) {
  TGameState& g = Game();
  g.GameMode = gmNetProvider;
  g.ProviderCursor() = kTcpIpEntry;
  NetMenuSelect(0);
  if (g.GameMode != gmHostJoin) return Fail(error, "the network system could not be made");
  g.HostJoinChoice() = host ? 0 : 1;
  if (host) {
    NetMenuSelect(1);
    EnterName(name, NameKeys);
    NetMenuSelect(3);
    NetDialogStep();
    if (g.GameMode != gmTitle || g.StandAlone != 0) return Fail(error, "the session could not be hosted");
    return true;
  }
  for (int i = 0; i < kJoinTries; ++i) {
    // A failed try may have left another mode behind, so each one starts again from this menu.
    g.GameMode = gmHostJoin;
    NetMenuSelect(1);
    NetDialogStep();
    if (g.GameMode == gmJoinName) {
      EnterName(name, NameKeys);
      NetMenuSelect(2);
      if (g.GameMode == gmTitle && g.StandAlone == 0) return true;
    }
    // With 150 tries these sleeps alone add up to 15 seconds before the join is given up.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return Fail(error, "no session could be joined");
}

std::string NetStateText() {
  const TGameState& g = Game();
  std::ostringstream s;
  s << "StandAlone=" << int(g.StandAlone) << '\n';
  s << "PlayerCount=" << int(g.PlayerCount) << '\n';
  s << "MyPlayerNo=" << int(g.MyPlayerNo) << '\n';
  s << "EnemyController=" << int(g.EnemyController) << '\n';
  s << "RecordsTaken=" << g.NetRecordsTaken << '\n';
  s << "RecordsDropped=" << g.NetRecordsDropped << '\n';
  s << "SentToAll=" << g.NetSentToAll << '\n';
  s << "LongestBusyRun=" << g.NetLongestBusyRun << '\n';
  if (g.StandAlone == 0) {
    for (uint8_t k = 0; k < g.PlayerCount && k < kMaxPlayers; ++k) {
      if (k == g.MyPlayerNo) continue;
      TPlayerPosRec rec{};
      // A player whose position cannot be read gets no position line, but its SentTo and TakenFrom
      // lines still follow below.
      if (!ReadPlayerPos(k, rec)) continue;
      s << "Player" << int(k) << '=' << int(rec.RoomX) << ',' << int(rec.RoomY) << ',' << rec.X << ','
        << rec.Y << '\n';
    }
    for (uint8_t k = 0; k < g.PlayerCount && k < kMaxPlayers; ++k) {
      if (k == g.MyPlayerNo) continue;
      s << "SentTo" << int(k) << '=' << g.NetSentTo[k] << '\n';
      s << "TakenFrom" << int(k) << '=' << g.NetTakenFrom[k] << '\n';
    }
  }
  return s.str();
}

bool NetHoldSatisfied(const ScriptHold& hold, int64_t heldMs) {
  // Both values outlive the call and are shared by all holds. The time kept is when a call first
  // noticed a new count, not when the record came in, so the answer is only as fine as the calls
  // are frequent.
  static uint32_t lastTaken = 0;
  static auto lastChange = std::chrono::steady_clock::now();
  const TGameState& g = Game();
  if (g.NetRecordsTaken != lastTaken) {
    lastTaken = g.NetRecordsTaken;
    lastChange = std::chrono::steady_clock::now();
  }
  switch (hold.kind) {
    case ScriptHold::Players: return g.PlayerCount >= hold.value;
    case ScriptHold::Mode: return g.GameMode == hold.value;
    case ScriptHold::Quiet:
      // Both clocks must run out. With quiet=500, a hold 600 ms old still waits if the count last
      // changed 200 ms ago; a hold just begun waits even after a long silence.
      return heldMs >= hold.value &&
             std::chrono::steady_clock::now() - lastChange >= std::chrono::milliseconds(hold.value);
  }
  return true;
}
