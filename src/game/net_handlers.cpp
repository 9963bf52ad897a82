// Another player's machine announced something; this machine carries it out. The records
// come from outside, so each is checked against the ranges it indexes before any handler
// runs (NetRecordAcceptable); a record that fails is dropped whole.
#include "game/net_handlers.h"

#include <cstring>
#include <string>

#include "game/chat.h"
#include "game/data_files.h"
#include "game/game_form.h"
#include "game/game_state.h"
#include "game/houses.h"
#include "game/inventory.h"
#include "game/net_outcalls.h"
#include "game/network.h"
#include "game/spells.h"
#include "game/stage_events.h"

namespace {

constexpr uint8_t kLastPlayerFrame = 83;
constexpr uint8_t kLastShotFrame = 64;
constexpr uint8_t kFreeShotFrame = 99;
constexpr uint8_t kLastScriptStep = 9;
constexpr uint8_t kSenderDied = 99;

bool AreaValid(uint8_t area) { return area <= 98 || (area >= 100 && area <= 105); }
bool PlaceValid(const uint8_t* room) { return room[0] < kGridSize && room[1] < kGridSize && AreaValid(room[2]); }
bool IsOwnPlace(const uint8_t* room) {
  const TGameState& g = Game();
  return room[0] == g.RoomX && room[1] == g.RoomY && room[2] == g.Area;
}
bool InRange(uint8_t v, uint8_t lo, uint8_t hi) { return v >= lo && v <= hi; }

// Which records name their sender in byte 1.
bool NamesSenderInByte1(uint8_t kind, const uint8_t* m) {
  switch (kind) {
    case nmPosition: case nmEnterScreen: case nmChatChar: case nmAttack: case nmProjectiles:
    case nmPlayerHit: case nmTeam:
      return true;
    case nmGift: return m[2] != 250;  // the healing gift carries its value there
    default: return false;
  }
}

bool FieldsAcceptable(const uint8_t* m, uint8_t from) {
  const TGameState& g = Game();
  const uint8_t count = g.PlayerCount;
  switch (m[0]) {
    case nmPosition: return m[2] <= kLastPlayerFrame && PlaceValid(m + 3);
    case nmEnterScreen: return m[2] < count && PlaceValid(m + 3);
    case nmEnemySync: return m[1] < count && m[2] <= kLastScriptStep;
    case nmChatChar: return true;
    case nmAttack: return m[2] <= 3 && m[3] <= 6;
    case nmProjectiles:
      for (int i = 0; i < 6; ++i)
        if (m[14 + i] > kLastShotFrame && m[14 + i] != kFreeShotFrame) return false;
      return true;
    case nmGift:
      if (m[2] <= 249) return m[2] >= 1;  // an item record: id 0 is no item
      return true;
    case nmActorState: {
      const uint8_t s = m[2];
      if (s < actRoomObject) {
        if (!InRange(m[1], actEnemy, actEnemyLast)) return false;
        return s != 7 || m[3] < kActorCount;
      }
      if (s > actRoomObjectLast) return false;
      return m[1] == 255 || m[3] < kActorCount;
    }
    case nmPlayerHit:
      return InRange(m[2], actRemoteMagic, actRemoteMagic + 17) ||
             InRange(m[2], actRemoteWeapon, actRemoteWeapon + 19) || m[2] == kSenderDied;
    case nmStageState: return m[1] != 254 || m[4] <= 98;
    case nmHouse:
      return (m[1] == 0 || m[1] == from + 1) && m[5] <= 5 && (m[4] == 1 || m[4] == 2 || m[4] == 99) &&
             m[2] < kRoomColumns - 1 && m[3] < kRoomRows - 1;
    case nmDrop: return m[1] <= 9 || InRange(m[1], 100, 105) || m[1] == 255;
    case nmShopStock:
      // A removal names a stock entry: 0..6 never run out, 20 and up are past the stock.
      if (m[3] == 255) return InRange(m[1], 7, 19);
      return m[1] != 0;
    case nmMapChange: return m[2] < g.GridWidth && m[3] < g.GridHeight && m[2] < kGridSize && m[3] < kGridSize;
    case nmActorCopy: return m[32] <= 9;
    case nmTeam:
      if (m[4] > 9) return false;
      if (m[2] == 0) return from == 0 && m[3] <= 3;  // the start: the host's only
      return true;
    case nmMatchResult:
      if (m[1] == 10) return m[2] == from;
      if (m[1] == 50 || m[1] == 60) return from == 0;  // the decision is the host's
      return true;
    default: return false;
  }
}

}  // namespace

bool NetRecordAcceptable(const uint8_t* Msg, uint32_t Size, uint8_t From) {
  if (!Msg || Size == 0) return false;
  const uint8_t kind = Msg[0];
  const uint8_t length = NetMessageLength(kind);
  if (length == 0 || Size != length) return false;
  const TGameState& g = Game();
  if (From >= g.PlayerCount || From >= kMaxPlayers || From == g.MyPlayerNo) return false;
  if (NamesSenderInByte1(kind, Msg) && Msg[1] != From) return false;
  return FieldsAcceptable(Msg, From);
}

bool ReadPlayerPos(uint8_t Player, TPlayerPosRec& Rec) {
  if (Player >= kMaxPlayers) return false;
  return GetNetPlayerData(Player, sizeof Rec, &Rec);
}

void WritePlayerPos(uint8_t Player, const TPlayerPosRec& Rec) {
  if (Player < kMaxPlayers) SetNetPlayerData(Player, sizeof Rec, &Rec);
}

void DispatchGameMessage(const uint8_t* m, uint8_t From) {
  TGameState& g = Game();
  switch (m[0]) {
    case nmPosition: OnPositionMessage(m[1], m); break;
    case nmEnterScreen: OnEnterScreenMessage(m[1], m); break;
    case nmEnemySync: OnEnemySyncMessage(m); break;
    case nmChatChar: AddChatLine(std::string(1, static_cast<char>(m[2])), m[1], 1); break;
    case nmAttack: OnAttackMessage(m); break;
    case nmProjectiles: OnProjectilesMessage(m); break;
    case nmGift: OnGiftMessage(m); break;
    case nmActorState: OnActorStateMessage(m); break;
    case nmPlayerHit: OnPlayerHitMessage(m); break;
    case nmStageState: OnStageStateMessage(m); break;
    case nmHouse: NetSetHouse(m[2], m[3], m[4], m[1], m[5], g.Area != 0); break;
    case nmDrop: OnDropMessage(m, From); break;
    case nmShopStock: NetApplyShopStockChange(TItemRec{m[1], m[2], m[3], m[4]}); break;
    case nmMapChange:
      if (g.Area >= 1 && g.Area <= 99) CallMapChange(m[1], m[2], m[3]);
      break;
    case nmActorCopy: OnActorCopyMessage(m); break;
    case nmTeam: OnTeamMessage(m); break;
    case nmMatchResult: OnMatchResultMessage(m); break;
    default: break;
  }
}

void OnPositionMessage(uint8_t Sender, const uint8_t* Msg) {
  TGameState& g = Game();
  TPlayerPosRec rec{};
  if (!ReadPlayerPos(Sender, rec)) return;
  rec.RoomX = Msg[3];
  rec.RoomY = Msg[4];
  rec.Area = Msg[5];
  if (IsOwnPlace(Msg + 3)) {
    TActorRec& p = g.ActorTable[actNetPlayer + Sender];
    p.X = U16(Msg + 6);
    p.Y = U16(Msg + 8);
    p.State = 1;
    p.Frame = Msg[2];
    rec.X = U16(Msg + 6);
    rec.Y = U16(Msg + 8);
    rec.Frame = Msg[2];
  } else {
    ClearRemotePlayer(Sender);
  }
  WritePlayerPos(Sender, rec);
}

void OnEnterScreenMessage(uint8_t Sender, const uint8_t* Msg) {
  TGameState& g = Game();
  TPlayerPosRec rec{};
  if (!ReadPlayerPos(Sender, rec)) return;
  rec.RoomX = Msg[3];
  rec.RoomY = Msg[4];
  rec.Area = Msg[5];
  WritePlayerPos(Sender, rec);
  if (g.MyPlayerNo == 0 && Msg[5] > 99) LoadRoomObjects(Msg[5] - 99, 1, Sender);
  if (IsOwnPlace(Msg + 3)) {
    if (g.EnemyController == g.MyPlayerNo) {
      if (g.BossActive == 1) SendStageState(NetBossLife(), 1);
      else SendEnemySync(Sender);
    }
    SendPosition();
    if (g.Area < 99) {
      for (int s = actRoomObject; s <= actRoomObjectLast; ++s)
        if (g.ActorTable[s].State == kDropState) SendActorCopy(static_cast<uint8_t>(s - actRoomObject), g.ActorTable[s]);
    }
  } else {
    ClearRemotePlayer(Sender);
  }
  if (Sender == g.EnemyController && Msg[2] == g.MyPlayerNo) {
    g.EnemyController = g.MyPlayerNo;
    for (uint8_t k = 0; k < g.PlayerCount; ++k)
      if (k != g.MyPlayerNo && IsPlayerOnMyScreen(k)) SendEnemySync(k);
  }
}

void OnEnemySyncMessage(const uint8_t* Msg) {
  TGameState& g = Game();
  const int n = g.BossActive == 1 ? 1 : 7;
  for (int i = 0; i < n; ++i) {
    TActorRec& e = g.ActorTable[actEnemy + i];
    e.State = Msg[32 + i];
    e.X = U16(Msg + 4 + 2 * i);
    e.Y = U16(Msg + 18 + 2 * i);
  }
  g.EnemyController = Msg[1];
  g.ScriptStep = Msg[2];
}

void OnAttackMessage(const uint8_t* Msg) {
  const uint8_t k = Msg[1];
  const TActorRec& p = Game().ActorTable[actNetPlayer + k];
  SpawnAttack(Msg[3], static_cast<uint8_t>(actRemoteWeapon + k), Msg[2], p.X, p.Y);
}

void OnProjectilesMessage(const uint8_t* Msg) {
  TGameState& g = Game();
  int group = -1;
  for (int i = 0; i < 3; ++i)
    if (g.ActorTable[actRemoteMagic + 6 * i].State == 0) group = i;
  if (group < 0) return;
  const TActorRec& p = g.ActorTable[actNetPlayer + Msg[1]];
  for (int i = 0; i < 6; ++i) {
    TActorRec& s = g.ActorTable[actRemoteMagic + 6 * group + i];
    if (Msg[14 + i] == 0) {
      s.State = 0;
      continue;
    }
    NetSetRemoteSpellKind(static_cast<uint8_t>(group), Msg[20]);
    s.Frame = Msg[14 + i];
    s.State = s.Frame == kFreeShotFrame ? 0 : 1;
    s.DX = StepValue(Msg[2 + i]);
    s.DY = StepValue(Msg[8 + i]);
    s.X = p.X;
    s.Y = p.Y;
  }
}

namespace {
// A gift never costs what the player holds: a counter full to the top stays full.
void AddSaturating(uint8_t& counter, uint8_t v) {
  const int sum = counter + v;
  counter = static_cast<uint8_t>(sum > 255 ? 255 : sum);
}
}  // namespace

void OnGiftMessage(const uint8_t* Msg) {
  TGameState& g = Game();
  TPlayerData& d = g.PlayerData;
  const uint8_t kind = Msg[2];
  const uint8_t v = Msg[4];
  std::string t;
  switch (kind) {
    case 255:
      AddMoney(v);  // past 255 the purse's money bag takes the full 255
      t = "Gold(" + std::to_string(v) + ") onz";
      break;
    case 254: AddSaturating(d.JewelA, v); t = "Jewel TypeA(" + std::to_string(v) + ")"; break;
    case 253: AddSaturating(d.JewelB, v); t = "Jewel TypeB(" + std::to_string(v) + ")"; break;
    case 252: AddSaturating(d.Herbs, v); t = "Herb(" + std::to_string(v) + ")"; break;
    case 251:
      if (v < 8) d.WeaponBits = static_cast<uint8_t>(d.WeaponBits | (1u << v));
      t = "Weapon";
      break;
    case 250:
      if (v < 9) NetStartRain(v);
      else NetApplyHealing(v, Msg[1]);
      PlaySound(sndHeal, 1);
      AddChatLine("Receive HealingMagic", 0, 0);
      return;
    default:
      AddItemEntry(TItemRec{Msg[2], Msg[3], Msg[4], Msg[5]});
      t = "Item";
      break;
  }
  PlaySound(sndSoundB, 1);
  AddChatLine("Receive From(" + g.PlayerNames[Msg[1] < kMaxPlayers ? Msg[1] : 0].str() + "):" + t, 0, 0);
}

void OnActorStateMessage(const uint8_t* Msg) {
  TGameState& g = Game();
  const uint8_t s = Msg[2];
  if (s < actRoomObject) {
    TActorRec& a = g.ActorTable[Msg[1]];
    a.State = s;
    switch (s) {
      case 3: a.Frame = 11; break;
      case 4: a.Frame = 16; break;
      case 5: a.Frame = 19; break;
      case 6: a.Frame = 61; break;
      case 7: {
        NetSpawnFromBox(Msg[1]);
        const TActorRec& at = g.ActorTable[Msg[3]];
        a.X = at.X;
        a.Y = at.Y - 16;
        a.DX = Msg[3];
        break;
      }
      default: a.Frame = 0; break;
    }
    return;
  }
  TActorRec& o = g.ActorTable[s];
  if (Msg[1] == 255) {
    o.State = 0;
    return;
  }
  const TActorRec& at = g.ActorTable[Msg[3]];
  o.State = kDropState;
  o.Frame = Msg[1];
  o.X = at.X;
  o.Y = at.Y - 16;
  o.DX = Msg[3];
}

void OnPlayerHitMessage(const uint8_t* Msg) {
  TGameState& g = Game();
  const uint8_t k = Msg[1];
  TActorRec& p = g.ActorTable[actNetPlayer + k];
  if (p.State == 0) return;
  p.State = 99;
  TActorRec& spark = g.ActorTable[actNetSpark + k];
  spark.State = 1;
  spark.X = p.X + 4;
  spark.Y = p.Y - 4;
  spark.Frame = kSparkFrame;
  spark.DX = 0;
  if (Msg[2] == kSenderDied) {
    spark.State = 0;
    AddChatLine(("Dead Player...:" + g.PlayerNames[k].str()).substr(0, 23), 0, 0);
  } else {
    g.ActorTable[Msg[2]].State = 0;
  }
}

void OnDropMessage(const uint8_t* Msg, uint8_t From) {
  TGameState& g = Game();
  if (g.MyPlayerNo != 0) {
    if (g.Area > 99 && Msg[1] <= 9) {
      TActorRec& o = g.ActorTable[actRoomObject + Msg[1]];
      o.State = kDropState;
      o.X = Msg[2] * 8;
      o.Y = Msg[3] * 8;
      o.Frame = Msg[4];
      o.DX = Msg[5];
      o.DY = Msg[6];
      o.Extra = Msg[7];
    }
    return;
  }
  // The host collects each client's upload in that client's own buffer: two players
  // leaving their houses at once must not write one's objects into the other's room.
  if (From >= kMaxPlayers) return;
  std::memcpy(g.RoomTransfer, g.RoomUploads[From], sizeof(g.RoomTransfer));
  g.RoomTransferNo = g.RoomUploadNo[From];
  struct Keep {
    TGameState& g;
    uint8_t from;
    ~Keep() {
      std::memcpy(g.RoomUploads[from], g.RoomTransfer, sizeof(g.RoomTransfer));
      g.RoomUploadNo[from] = g.RoomTransferNo;
    }
  } keep{g, From};
  EditRoomObjects(Msg + 2, Msg[1]);
}

void OnActorCopyMessage(const uint8_t* Msg) {
  std::memcpy(&Game().ActorTable[actRoomObject + Msg[32]], Msg + 4, sizeof(TActorRec));
}

void OnStageStateMessage(const uint8_t* Msg) {
  TGameState& g = Game();
  const uint8_t code = Msg[1];
  if (code < 250) {
    if (g.BossActive == 1) NetSetBossLife(code);
  } else if (code == 254) {
    g.PlayerData.NextStage = Msg[4];
  } else if (code == 250) {
    if (g.BossActive == 1) NetBossDefeated(1);
    NetApplyBossDeadResult(1, Msg[4]);
  } else if (code == 255) {
    if (Msg[3] > g.Progress()) {
      if (g.BossActive == 1) NetBossDefeated(0);
      else g.Progress() = Msg[3];
    }
  }
}

void OnTeamMessage(const uint8_t* Msg) {
  TGameState& g = Game();
  if (Msg[2] == 0) {
    g.PlayerColors[0] = Msg[4];
    g.NetStageCount = Msg[3];
    // A start that reaches a machine already playing only updates the colour and count.
    if (g.GameMode == gmNetSetup || g.GameMode == gmNetSetupChat) {
      g.GameMode = gmPlay;
      StartNetworkMusic();
    }
    return;
  }
  g.PlayerColors[Msg[1]] = Msg[4];
}

void OnMatchResultMessage(const uint8_t* Msg) {
  TGameState& g = Game();
  switch (Msg[1]) {
    case 10:
      g.MatchScores[Msg[2]] = Msg[4];
      if (g.Progress() != 254) {
        SendMatchResult(10, kToAll);
        g.Progress() = 254;
        g.GameMode = gmEnding;
      }
      if (g.MyPlayerNo == 0) DecideMatchWinner();
      break;
    case 50: AddChatLine("You Won!!...", 0, 0); break;
    case 60: AddChatLine("You Lose...", 0, 0); break;
    default: break;
  }
}

void DecideMatchWinner() {
  TGameState& g = Game();
  g.ScoreReports = static_cast<uint8_t>(g.ScoreReports + 1);
  if (g.ScoreReports < g.PlayerCount - 1) return;
  const int count = g.PlayerCount < kMaxPlayers ? g.PlayerCount : kMaxPlayers;
  uint8_t best = 0;
  for (int i = 0; i < count; ++i)
    if (g.MatchScores[i] > best) best = g.MatchScores[i];
  for (int i = 0; i < count; ++i) {
    if (g.MatchScores[i] != best) continue;
    for (int j = 0; j < count; ++j)
      SendMatchResult(g.PlayerColors[j] == g.PlayerColors[i] ? 50 : 60, static_cast<uint8_t>(j));
  }
}
