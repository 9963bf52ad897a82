// Another player's machine announced something; this machine carries it out. The records
// come from outside, so each is checked against the ranges it indexes before any handler
// runs (NetRecordAcceptable); a record that fails is dropped whole.
#include "game/net_handlers.h"

#include <cstring>
#include <optional>
#include <string>

#include "game/boss_fight.h"
#include "game/fight_attacks.h"
#include "game/game_data_files.h"
#include "game/game_form.h"
#include "game/game_state.h"
#include "game/item_drops.h"
#include "game/item_inventory.h"
#include "game/item_treasure.h"
#include "game/magic_rain.h"
#include "game/net_players.h"
#include "game/stage_events.h"
#include "game/text_chat.h"
#include "game/town_house_table.h"
#include "game/town_houses.h"
#include "game/town_shop_stock.h"

namespace {

constexpr uint8_t kLastPlayerFrame = 83;
constexpr uint8_t kLastShotFrame = 64;
constexpr uint8_t kFreeShotFrame = 99;
constexpr uint8_t kLastScriptStep = 9;
constexpr uint8_t kSenderDied = 99;

// One callable made of one lambda per record layout.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Area 99 is refused, as is everything above 105. Areas 100 to 105 become room numbers 1 to 6 when
// OnEnterScreenMessage subtracts 99.
bool AreaValid(uint8_t area) { return area <= 98 || (area >= 100 && area <= 105); }
bool PlaceValid(uint8_t roomX, uint8_t roomY, uint8_t area) {
  return roomX < kGridSize && roomY < kGridSize && AreaValid(area);
}
bool IsOwnPlace(uint8_t roomX, uint8_t roomY, uint8_t area) {
  const TGameState& g = Game();
  return roomX == g.RoomX && roomY == g.RoomY && area == g.Area;
}
bool InRange(uint8_t v, uint8_t lo, uint8_t hi) { return v >= lo && v <= hi; }

// The sender a record names, where it names one; it must be the player the relay stamped.
template <class M>
std::optional<uint8_t> NamedSender(const M&) { return std::nullopt; }
// These plain overloads win over the template for their own type, so a layout listed here has its
// sender compared with the relay's. A layout left out falls back to the template and skips that
// comparison.
std::optional<uint8_t> NamedSender(const TPositionMsg& m) { return m.Sender; }
std::optional<uint8_t> NamedSender(const TEnterScreenMsg& m) { return m.Sender; }
std::optional<uint8_t> NamedSender(const TEnemySyncMsg& m) { return m.Controller; }
std::optional<uint8_t> NamedSender(const TChatCharMsg& m) { return m.Sender; }
std::optional<uint8_t> NamedSender(const TAttackMsg& m) { return m.Sender; }
std::optional<uint8_t> NamedSender(const TProjectilesMsg& m) { return m.Sender; }
std::optional<uint8_t> NamedSender(const TPlayerHitMsg& m) { return m.Sender; }
std::optional<uint8_t> NamedSender(const TTeamMsg& m) { return m.Sender; }
std::optional<uint8_t> NamedSender(const TGiftMsg& m) {
  if (m.Rec[0] == 250) return std::nullopt;  // the healing gift carries its value there
  return m.Sender;
}

// Whether each value of a record lies in the range it indexes (from: the relay's sender).
bool FieldsAcceptable(const TPositionMsg& m, uint8_t) {
  return m.Frame <= kLastPlayerFrame && PlaceValid(m.RoomX, m.RoomY, m.Area);
}
bool FieldsAcceptable(const TEnterScreenMsg& m, uint8_t) {
  return m.Controller < Game().PlayerCount && PlaceValid(m.RoomX, m.RoomY, m.Area);
}
bool FieldsAcceptable(const TEnemySyncMsg& m, uint8_t) {
  return m.ScriptStep <= kLastScriptStep;  // the controller is its sender
}
bool FieldsAcceptable(const TChatCharMsg&, uint8_t) { return true; }
bool FieldsAcceptable(const TAttackMsg& m, uint8_t) { return m.Direction <= 3 && m.WeaponKind <= 6; }
// One bad frame rejects all six shots. 99 lies outside the frame range but is let through, because
// OnProjectilesMessage turns it into a free slot.
bool FieldsAcceptable(const TProjectilesMsg& m, uint8_t) {
  for (const uint8_t frame : m.Frame)
    if (frame > kLastShotFrame && frame != kFreeShotFrame) return false;
  return true;
}
bool FieldsAcceptable(const TGiftMsg& m, uint8_t) {
  if (m.Rec[0] <= 249) return m.Rec[0] >= 1;  // an item record: id 0 is no item
  return true;
}
// State has two meanings. Below actRoomObject it is the new state of the enemy in Slot; from there
// on it is itself the table index of a room object. Actor is checked just where the handler reads
// it: for enemy state 7, and for a drop that is not being removed with Slot 255.
bool FieldsAcceptable(const TActorStateMsg& m, uint8_t) {
  if (m.State < actRoomObject) {
    if (!InRange(m.Slot, actEnemy, actEnemyLast)) return false;
    return m.State != 7 || m.Actor < kActorCount;
  }
  if (m.State > actRoomObjectLast) return false;
  return m.Slot == 255 || m.Actor < kActorCount;
}
bool FieldsAcceptable(const TPlayerHitMsg& m, uint8_t) {
  // The magic range covers three groups of six shots, 0 to 17, matching the groups
  // OnProjectilesMessage fills. The handler clears the named slot, so no other table entry may be
  // named here.
  return InRange(m.Slot, actRemoteMagic, actRemoteMagic + 17) ||
         InRange(m.Slot, actRemoteWeapon, actRemoteWeapon + 19) || m.Slot == kSenderDied;
}
bool FieldsAcceptable(const TStageStateMsg& m, uint8_t from) {
  return m.Code != 254 || (from == 0 && m.Value <= 98);  // the next stage is the host's
}
// Player 2 must therefore send Owner 3 when building and Owner 0 when demolishing. The cell limits
// stop one short of the last column and row.
bool FieldsAcceptable(const THouseMsg& m, uint8_t from) {
  // A house is built by its owner (number + 1); a demolished one is owned by nobody.
  return m.Owner == (m.Kind == 99 ? 0 : from + 1) && m.House <= 5 &&
         (m.Kind == 1 || m.Kind == 2 || m.Kind == 99) && m.CellX < kRoomColumns - 1 && m.CellY < kRoomRows - 1;
}
bool FieldsAcceptable(const TDropMsg& m, uint8_t from) {
  // The host hands out a house room's objects; the others upload theirs to the host only.
  if (Game().MyPlayerNo != 0 && from != 0) return false;
  return m.Slot <= 9 || InRange(m.Slot, 100, 105) || m.Slot == 255;
}
bool FieldsAcceptable(const TShopStockMsg& m, uint8_t) {
  // A removal names a stock entry: 0..6 never run out, 20 and up are past the stock.
  if (m.Item.MaskB == 255) return InRange(m.Item.Id, 7, 19);
  return m.Item.Id != 0;
}
bool FieldsAcceptable(const TMapChangeMsg& m, uint8_t) {
  const TGameState& g = Game();
  // The grid's current size and the fixed limit are both tested, so a width or height above
  // kGridSize cannot widen what is accepted.
  return m.RoomX < g.GridWidth && m.RoomY < g.GridHeight && m.RoomX < kGridSize && m.RoomY < kGridSize;
}
bool FieldsAcceptable(const TActorCopyMsg& m, uint8_t) { return m.Index <= 9; }
bool FieldsAcceptable(const TTeamMsg& m, uint8_t from) {
  if (m.Color > 9) return false;
  if (m.Flag == 0) return from == 0 && m.StageCount <= 3;  // the start: the host's only
  return true;
}
// This layout has no NamedSender overload, so the sender is compared here, for result 10 only:
// that is the case where OnMatchResultMessage uses it as an index into MatchScores.
bool FieldsAcceptable(const TMatchResultMsg& m, uint8_t from) {
  if (m.Result == 10) return m.Sender == from;
  if (m.Result == 50 || m.Result == 60) return from == 0;  // the decision is the host's
  return true;
}

}  // namespace

// Must pass before DispatchGameMessage gets the same record, since the handlers index their tables
// with its values unchecked. A record claiming to come from this machine's own player number is
// refused as well.
bool NetRecordAcceptable(const uint8_t* Msg, uint32_t Size, uint8_t From) {
  const TGameState& g = Game();
  if (From >= g.PlayerCount || From >= kMaxPlayers || From == g.MyPlayerNo) return false;
  bool acceptable = false;
  // The lambda is instantiated for each layout, and FieldsAcceptable has no fallback, so a new
  // layout needs its own overload to compile. If the record can't be read, acceptable keeps its
  // false.
  const bool read = VisitMessage(Msg, Size, [&](const auto& m) {
    const std::optional<uint8_t> named = NamedSender(m);
    acceptable = (!named || *named == From) && FieldsAcceptable(m, From);
  });
  return read && acceptable;
}

bool ReadPlayerPos(uint8_t Player, TPlayerPosRec& Rec) {
  if (Player >= kMaxPlayers) return false;
  return GetNetPlayerData(Player, sizeof Rec, &Rec);
}

void WritePlayerPos(uint8_t Player, const TPlayerPosRec& Rec) {
  if (Player < kMaxPlayers) SetNetPlayerData(Player, sizeof Rec, &Rec);
}

// Decodes the record again and picks the lambda by its type. From is the relay's sender and goes
// on only to OnDropMessage, which needs it to choose an upload buffer; other handlers that need a
// sender take it from the record.
void DispatchGameMessage(const uint8_t* Msg, uint32_t Size, uint8_t From) {
  TGameState& g = Game();
  VisitMessage(Msg, Size, Overloaded{
      [](const TPositionMsg& m) { OnPositionMessage(m.Sender, m); },
      [](const TEnterScreenMsg& m) { OnEnterScreenMessage(m.Sender, m); },
      [](const TEnemySyncMsg& m) { OnEnemySyncMessage(m); },
      [](const TChatCharMsg& m) { AddChatLine(std::string(1, static_cast<char>(m.Ch)), m.Sender, 1); },
      [](const TAttackMsg& m) { OnAttackMessage(m); },
      [](const TProjectilesMsg& m) { OnProjectilesMessage(m); },
      [](const TGiftMsg& m) { OnGiftMessage(m); },
      [](const TActorStateMsg& m) { OnActorStateMessage(m); },
      [](const TPlayerHitMsg& m) { OnPlayerHitMessage(m); },
      [](const TStageStateMsg& m) { OnStageStateMessage(m); },
      [&](const THouseMsg& m) { SetHouse(m.CellX, m.CellY, m.Kind, m.Owner, m.House, g.Area != 0); },
      [&](const TDropMsg& m) { OnDropMessage(m, From); },
      [](const TShopStockMsg& m) { ApplyShopStockChange(m.Item); },
      [&](const TMapChangeMsg& m) {
        // The change is dropped outside areas 1 to 99, so area 0 and the rooms from 100 up are
        // left alone.
        if (g.Area >= 1 && g.Area <= 99) CallMapChange(m.Code, m.RoomX, m.RoomY);
      },
      [](const TActorCopyMsg& m) { OnActorCopyMessage(m); },
      [](const TTeamMsg& m) { OnTeamMessage(m); },
      [](const TMatchResultMsg& m) { OnMatchResultMessage(m); },
  });
}

// Updates both copies of a remote player: the stored position record and the actor drawn on this
// screen. The record is read first so that fields not set here survive the write; for a player
// elsewhere, that keeps the old X, Y and frame.
void OnPositionMessage(uint8_t Sender, const TPositionMsg& Msg) {
  TGameState& g = Game();
  TPlayerPosRec rec{};
  if (!ReadPlayerPos(Sender, rec)) return;
  rec.RoomX = Msg.RoomX;
  rec.RoomY = Msg.RoomY;
  rec.Area = Msg.Area;
  if (IsOwnPlace(Msg.RoomX, Msg.RoomY, Msg.Area)) {
    TActorRec& p = g.ActorTable[actNetPlayer + Sender];
    p.X = Msg.X;
    p.Y = Msg.Y;
    // This also ends the hit state 99 that OnPlayerHitMessage sets, as the next position puts the
    // actor back to 1.
    p.State = 1;
    p.Frame = Msg.Frame;
    rec.X = Msg.X;
    rec.Y = Msg.Y;
    rec.Frame = Msg.Frame;
  } else {
    ClearRemotePlayer(Sender);
  }
  WritePlayerPos(Sender, rec);
}

// Notes the sender's new place, then brings a newcomer on this screen up to date with the enemies,
// this player's position and the dropped items. Last comes a possible handover of enemy control.
void OnEnterScreenMessage(uint8_t Sender, const TEnterScreenMsg& Msg) {
  TGameState& g = Game();
  TPlayerPosRec rec{};
  if (!ReadPlayerPos(Sender, rec)) return;
  rec.RoomX = Msg.RoomX;
  rec.RoomY = Msg.RoomY;
  rec.Area = Msg.Area;
  WritePlayerPos(Sender, rec);
  // The host alone loads the objects of a room above 99, and does so even when it stands elsewhere
  // itself.
  if (g.MyPlayerNo == 0 && Msg.Area > 99) LoadRoomObjects(Msg.Area - 99, 1, Sender);
  if (IsOwnPlace(Msg.RoomX, Msg.RoomY, Msg.Area)) {
    // Only the machine controlling the enemies answers with their state, so a newcomer does not
    // get competing versions. This tests the controller as it was before the handover below.
    if (g.EnemyController == g.MyPlayerNo) {
      if (g.BossActive == 1) SendStageState(g.BossLife, 1);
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
  // The leaving controller has named this machine as its successor. Control is taken first, and
  // then the players on this screen get a sync, which makes them record the new controller.
  if (Sender == g.EnemyController && Msg.Controller == g.MyPlayerNo) {
    g.EnemyController = g.MyPlayerNo;
    for (uint8_t k = 0; k < g.PlayerCount; ++k)
      if (k != g.MyPlayerNo && IsPlayerOnMyScreen(k)) SendEnemySync(k);
  }
}

void OnEnemySyncMessage(const TEnemySyncMsg& Msg) {
  TGameState& g = Game();
  // In a boss fight only the first enemy slot is taken from the record; the other six keep their
  // local values.
  const int n = g.BossActive == 1 ? 1 : 7;
  for (int i = 0; i < n; ++i) {
    TActorRec& e = g.ActorTable[actEnemy + i];
    e.State = Msg.State[i];
    e.X = Msg.X[i];
    e.Y = Msg.Y[i];
  }
  g.EnemyController = Msg.Controller;
  g.ScriptStep = Msg.ScriptStep;
}

// The attack starts from where this machine last placed the sender, as the record brings no
// position. Each sender has one weapon slot, actRemoteWeapon plus its number.
void OnAttackMessage(const TAttackMsg& Msg) {
  const uint8_t k = Msg.Sender;
  const TActorRec& p = Game().ActorTable[actNetPlayer + k];
  SpawnAttack(Msg.WeaponKind, static_cast<uint8_t>(actRemoteWeapon + k), Msg.Direction, p.X, p.Y);
}

void OnProjectilesMessage(const TProjectilesMsg& Msg) {
  TGameState& g = Game();
  int group = -1;
  // A group counts as free when its first shot has state 0. The search does not stop at a hit, so
  // the highest free group wins: with 0 and 2 free, 2 is used. With none free the volley is
  // dropped.
  for (int i = 0; i < 3; ++i)
    if (g.ActorTable[actRemoteMagic + 6 * i].State == 0) group = i;
  if (group < 0) return;
  const TActorRec& p = g.ActorTable[actNetPlayer + Msg.Sender];
  for (int i = 0; i < 6; ++i) {
    TActorRec& s = g.ActorTable[actRemoteMagic + 6 * group + i];
    if (Msg.Frame[i] == 0) {
      s.State = 0;
      continue;
    }
    g.RemoteSpellKinds[group] = Msg.SpellKind;
    s.Frame = Msg.Frame[i];
    s.State = s.Frame == kFreeShotFrame ? 0 : 1;
    s.DX = Msg.DX[i];
    s.DY = Msg.DY[i];
    s.X = p.X;
    s.Y = p.Y;
  }
}

namespace {
// A gift never costs what the player holds: a counter full to the top stays full.
void AddSaturating(uint8_t& counter, uint8_t v) {
  // The sum is made in int, so 250 + 10 gives 260 and is cut to 255 instead of wrapping to 4.
  const int sum = counter + v;
  counter = static_cast<uint8_t>(sum > 255 ? 255 : sum);
}
}  // namespace

void OnGiftMessage(const TGiftMsg& Msg) {
  TGameState& g = Game();
  TPlayerData& d = g.PlayerData;
  const uint8_t kind = Msg.Rec[0];
  const uint8_t v = Msg.Rec[2];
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
      // The value is a bit number: 3 sets bit 8 in WeaponBits. From 8 up the bit would fall
      // outside the byte, so nothing is set.
      if (v < 8) d.WeaponBits = static_cast<uint8_t>(d.WeaponBits | (1u << v));
      t = "Weapon";
      break;
    case 250:
      // Values 0 to 8 start a rain and larger ones heal. This case returns early because its sound
      // and chat line differ from those shared by the other gifts.
      if (v < 9) StartRain(v);
      else ApplyHealing(v, Msg.Sender);
      PlaySound(sndHeal, 1);
      AddChatLine("Receive HealingMagic", 0, 0);
      return;
    default:
      AddItemEntry(TItemRec{Msg.Rec[0], Msg.Rec[1], Msg.Rec[2], Msg.Rec[3]});
      t = "Item";
      break;
  }
  PlaySound(sndSoundB, 1);
  AddChatLine("Receive From(" + g.PlayerNames[Msg.Sender < kMaxPlayers ? Msg.Sender : 0].str() + "):" + t, 0, 0);
}

// Below actRoomObject the enemy in Slot gets the state and the frame that belongs to it. Otherwise
// State picks the room object, and Slot is either the frame of the drop or 255 to remove it.
void OnActorStateMessage(const TActorStateMsg& Msg) {
  TGameState& g = Game();
  const uint8_t s = Msg.State;
  if (s < actRoomObject) {
    TActorRec& a = g.ActorTable[Msg.Slot];
    a.State = s;
    switch (s) {
      case 3: a.Frame = 11; break;
      case 4: a.Frame = 16; break;
      case 5: a.Frame = 19; break;
      case 6: a.Frame = 61; break;
      case 7: {
        // For state 7 the enemy's slot is reused for what the box released. It is placed 16 pixels
        // above the actor named in the record, and DX keeps that actor's number.
        SpawnFromBox(0, Msg.Slot);
        const TActorRec& at = g.ActorTable[Msg.Actor];
        a.X = at.X;
        a.Y = at.Y - 16;
        a.DX = Msg.Actor;
        break;
      }
      default: a.Frame = 0; break;
    }
    return;
  }
  TActorRec& o = g.ActorTable[s];
  if (Msg.Slot == 255) {
    o.State = 0;
    return;
  }
  const TActorRec& at = g.ActorTable[Msg.Actor];
  o.State = kDropState;
  o.Frame = Msg.Slot;
  o.X = at.X;
  o.Y = at.Y - 16;
  o.DX = Msg.Actor;
}

// Does nothing for a remote player whose actor is not active here. Otherwise it marks the actor as
// hit, shows a spark beside it and removes the shot or weapon that struck; a death clears the
// spark again and is announced in the chat.
void OnPlayerHitMessage(const TPlayerHitMsg& Msg) {
  TGameState& g = Game();
  const uint8_t k = Msg.Sender;
  TActorRec& p = g.ActorTable[actNetPlayer + k];
  if (p.State == 0) return;
  p.State = 99;
  TActorRec& spark = g.ActorTable[actNetSpark + k];
  spark.State = 1;
  spark.X = p.X + 4;
  spark.Y = p.Y - 4;
  spark.Frame = kSparkFrame;
  spark.DX = 0;
  if (Msg.Slot == kSenderDied) {
    spark.State = 0;
    // The prefix takes 15 of the 23 characters, which leaves 8 for the name.
    AddChatLine(("Dead Player...:" + g.PlayerNames[k].str()).substr(0, 23), 0, 0);
  } else {
    g.ActorTable[Msg.Slot].State = 0;
  }
}

void OnDropMessage(const TDropMsg& Msg, uint8_t From) {
  TGameState& g = Game();
  if (g.MyPlayerNo != 0) {
    // A client accepts objects only while it is in a room above 99, and only for slots 0 to 9.
    // Positions travel in units of 8 pixels, so a value of 12 becomes 96.
    if (g.Area > 99 && Msg.Slot <= 9) {
      TActorRec& o = g.ActorTable[actRoomObject + Msg.Slot];
      o.State = kDropState;
      o.X = Msg.Rec[0] * 8;
      o.Y = Msg.Rec[1] * 8;
      o.Frame = Msg.Rec[2];
      o.DX = Msg.Rec[3];
      o.DY = Msg.Rec[4];
      o.Extra = Msg.Rec[5];
    }
    return;
  }
  // The host collects each client's upload in that client's own buffer: two players
  // leaving their houses at once must not write one's objects into the other's room.
  if (From >= kMaxPlayers) return;
  // EditRoomObjects is given no buffer, so the sender's upload is swapped into the shared
  // RoomTransfer before the call.
  std::memcpy(g.RoomTransfer, g.RoomUploads[From], sizeof(g.RoomTransfer));
  g.RoomTransferNo = g.RoomUploadNo[From];
  // The destructor stores the edited buffer and its number back on leaving the function, even if
  // EditRoomObjects throws. Without it the sender's next record would start from the old contents.
  struct Keep {
    TGameState& g;
    uint8_t from;
    ~Keep() {
      std::memcpy(g.RoomUploads[from], g.RoomTransfer, sizeof(g.RoomTransfer));
      g.RoomUploadNo[from] = g.RoomTransferNo;
    }
  } keep{g, From};
  EditRoomObjects(Msg.Rec, Msg.Slot);
}

void OnActorCopyMessage(const TActorCopyMsg& Msg) {
  // The whole record is overwritten. The index was limited to 0 to 9 on acceptance, so it stays
  // within the room objects.
  Game().ActorTable[actRoomObject + Msg.Index] = Msg.Actor;
}

// Codes below 250 are the boss's life itself, and count only during a boss fight; 250, 254 and 255
// are commands. 251 to 253 do nothing.
void OnStageStateMessage(const TStageStateMsg& Msg) {
  TGameState& g = Game();
  const uint8_t code = Msg.Code;
  if (code < 250) {
    if (g.BossActive == 1) g.BossLife = code;
  } else if (code == 254) {
    g.PlayerData.NextStage = Msg.Value;
  } else if (code == 250) {
    if (g.BossActive == 1) BossDefeated(1);
    ApplyBossDeadResult(1, Msg.Value);
  } else if (code == 255) {
    // Progress only moves forward, so a late or repeated record cannot set it back. During a boss
    // fight the news ends the fight through BossDefeated instead of being stored here.
    if (Msg.Progress > g.Progress()) {
      if (g.BossActive == 1) BossDefeated(0);
      else g.Progress() = Msg.Progress;
    }
  }
}

// Flag 0 is the host's start, which is why the colour goes to player 0. With another flag the
// record only changes the sender's colour.
void OnTeamMessage(const TTeamMsg& Msg) {
  TGameState& g = Game();
  if (Msg.Flag == 0) {
    g.PlayerColors[0] = Msg.Color;
    g.NetStageCount = Msg.StageCount;
    // A start that reaches a machine already playing only updates the colour and count.
    if (g.GameMode == gmNetSetup || g.GameMode == gmNetSetupChat) {
      g.GameMode = gmPlay;
      StartNetworkMusic();
    }
    return;
  }
  g.PlayerColors[Msg.Sender] = Msg.Color;
}

void OnMatchResultMessage(const TMatchResultMsg& Msg) {
  TGameState& g = Game();
  switch (Msg.Result) {
    case 10:
      g.MatchScores[Msg.Sender] = Msg.Score;
      // The first report makes this machine send its own result and enter the ending. Progress 254
      // marks that as done, so later reports are not answered and the machines do not keep
      // triggering each other.
      if (g.Progress() != 254) {
        SendMatchResult(10, kToAll);
        g.Progress() = 254;
        g.GameMode = gmEnding;
      }
      // The score is stored above before this call, so the last report is part of the decision.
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
  // The host does not report to itself, so one report fewer than the player count is enough: with
  // four players the third goes on.
  if (g.ScoreReports < g.PlayerCount - 1) return;
  const int count = g.PlayerCount < kMaxPlayers ? g.PlayerCount : kMaxPlayers;
  uint8_t best = 0;
  for (int i = 0; i < count; ++i)
    if (g.MatchScores[i] > best) best = g.MatchScores[i];
  // Winning goes by colour, not by player. With scores 30, 80, 50 and colours 1, 2, 2 the best is
  // 80, so players 1 and 2 are sent 50 and player 0 is sent 60.
  for (int i = 0; i < count; ++i) {
    if (g.MatchScores[i] != best) continue;
    for (int j = 0; j < count; ++j)
      SendMatchResult(g.PlayerColors[j] == g.PlayerColors[i] ? 50 : 60, static_cast<uint8_t>(j));
  }
}
