// The game's side of the session during play and set-up: one record a frame, the players
// coming and going, and the dispatch of game records, each checked before it is used.
#include "game/net_receive.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/net_handlers.h"
#include "game/net_players.h"
#include "game/text_chat.h"

namespace {

constexpr int kRecordsPerFrame = 64;

std::string Numbered(const char* format, int n) {
  char buf[64];
  std::snprintf(buf, sizeof(buf), format, n);
  return buf;
}

void OnPlayerJoined(const uint8_t* Msg, uint32_t Size) {
  TGameState& g = Game();
  const uint8_t n = g.PlayerCount;
  // The layer never lets more than its limit in; a table this full takes nobody more.
  if (n >= kNetMaxPlayers) return;
  StoreJoinedPlayer(Msg, n);
  g.PlayerNames[n].assign(JoinedPlayerName(Msg, Size).substr(0, 8));
  g.PlayerCount = static_cast<uint8_t>(n + 1);
  AddChatLine(Numbered("Add a Player(%d):", n) + g.PlayerNames[n].str(), 0, 0);
  if (g.MyPlayerNo == 0 && g.GameMode < gmTitle) {
    g.JoinMarker = 1;
    std::string line = "Please \"F4\" key to Addin Player:" + g.PlayerNames[n].str();
    AddChatLine(line.substr(0, 40), 0, 0);
  }
  if (n + 1 < kMaxPlayers) g.PlayerColors[n + 1] = static_cast<uint8_t>(n + 1);
  if (g.MyPlayerNo == 0) {
    for (uint8_t i = 0; i < 6; ++i) {
      const THouseRec& h = g.HouseTable[i];
      if (h.Owner > 0)
        SendHouse(static_cast<uint8_t>(h.CellX), static_cast<uint8_t>(h.CellY), h.Kind, i);
    }
  }
  InitRemotePlayerData(n);
}

void OnPlayerLeft(const uint8_t* Msg) {
  TGameState& g = Game();
  const uint8_t k = RemoveLeftPlayer(Msg, g.PlayerCount);
  if (k == 99 || k >= g.PlayerCount) return;
  ClearRemotePlayer(k);
  AddChatLine(Numbered("Disconnect a Player(%d):", k) + g.PlayerNames[k].str(), 0, 0);
  for (int i = k + 1; i < g.PlayerCount; ++i) g.PlayerNames[i - 1] = g.PlayerNames[i];
  g.PlayerNames[g.PlayerCount - 1] = {};
  g.PlayerCount = static_cast<uint8_t>(g.PlayerCount - 1);
  if (k < g.MyPlayerNo) g.MyPlayerNo = static_cast<uint8_t>(g.MyPlayerNo - 1);
}

}  // namespace

void InitRemotePlayerData(uint8_t Player) {
  TPlayerPosRec rec{};
  rec.RoomX = 0;
  rec.RoomY = 2;
  rec.Area = 0;
  rec.X = 200;
  rec.Y = 250;
  SetNetPlayerData(Player, sizeof(rec), &rec);
}

void PublishPlayerPosition() {
  TGameState& g = Game();
  const TActorRec& me = g.ActorTable[actPlayer];
  TPlayerPosRec rec{};
  rec.RoomX = g.RoomX;
  rec.RoomY = g.RoomY;
  rec.Area = g.Area;
  rec.X = static_cast<uint16_t>(me.X);
  rec.Y = static_cast<uint16_t>(me.Y);
  SetNetPlayerData(g.MyPlayerNo, sizeof(rec), &rec);
  std::memset(g.StageEventBlock(), 0, 5);
}

void PollNetwork() {
  TGameState& g = Game();
  // One record a frame falls behind in a full session (19 players walking send several
  // times what 60 frames take, measured in the soak): the poll takes what waits, up to
  // kRecordsPerFrame, so the frame time stays bounded.
  int taken = 0;
  for (int attempt = 0; taken < kRecordsPerFrame && attempt < kRecordsPerFrame + 4; ++attempt) {
    uint8_t fromKind = 0;
    uint32_t size = static_cast<uint32_t>(g.RecvBufferSize);
    const uint32_t r = ReceiveNetMessage(g.RecvBuffer.empty() ? nullptr : g.RecvBuffer.data(), fromKind, size);
    if (r == DPERR_BUFFERTOOSMALL) {
      if (size > static_cast<uint32_t>(g.RecvBufferSize)) {
        g.RecvBuffer.assign(size, 0);
        g.RecvBufferSize = static_cast<int32_t>(size);
      }
      continue;
    }
    if (r != DP_OK) break;
    ++taken;
    ++g.NetRecordsTaken;
    if (fromKind == kNetSystemKind) {
      HandleSessionEvent(g.RecvBuffer.data(), size);
    } else {
      const uint8_t from = LastSenderSlot(g.PlayerCount);
      if (from < kMaxPlayers) ++g.NetTakenFrom[from];
      HandleGameMessage(g.RecvBuffer.data(), size, from);
    }
    if (g.StandAlone == 1) break;  // the session was lost: nothing more comes
  }
  // A frame that took the most it may counts as busy: the queue may be behind.
  if (taken >= kRecordsPerFrame) {
    if (++g.NetBusyRun > g.NetLongestBusyRun) g.NetLongestBusyRun = g.NetBusyRun;
  } else {
    g.NetBusyRun = 0;
  }
}

void HandleSessionEvent(const uint8_t* Msg, uint32_t Size) {
  TGameState& g = Game();
  switch (NetSystemType(Msg, Size)) {
    case DPSYS_CREATEPLAYERORGROUP: OnPlayerJoined(Msg, Size); break;
    case DPSYS_DESTROYPLAYERORGROUP: OnPlayerLeft(Msg); break;
    case DPSYS_SESSIONLOST:
      g.StandAlone = 1;
      AddChatLine("Game Session is Lost...", 0, 0);
      break;
    default: break;
  }
}

void HandleGameMessage(const uint8_t* Msg, uint32_t Size, uint8_t From) {
  TGameState& g = Game();
  if (!NetRecordAcceptable(Msg, Size, From)) {
    ++g.NetRecordsDropped;
    return;
  }
  // A file a handler writes (stock, houses, room objects) may fail; the game goes on.
  try {
    DispatchGameMessage(Msg, Size, From);
  } catch (const std::exception& e) {
    AddChatLine(std::string(e.what()).substr(0, 60), 0, 0);
  }
}
