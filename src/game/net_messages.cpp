/*
 * Turns pieces of the game state into fixed-length byte records, passes them to the transport, and
 * reads such records back into layout structs. Going out, a sending function fills a layout from
 * Game() and its arguments, EncodeMessage writes it through Out, and Send gives the bytes and the
 * own player number to SendGameMessage. SendToOwnScreen comes in between for records that go only
 * to players in the same room, chosen by the place records the transport keeps. Coming in,
 * DecodeMessage checks kind and length with Fits, then reads the offsets its encoder wrote, so the
 * two must change together.
 */
#include "game/net_messages.h"

#include <cstring>

#include "game/text_chat.h"
#include "media/dplay.h"

namespace {

// Builds one record. The buffer gets its full length up front, filled with zeros, so a byte no
// setter touches goes out as 0. Offsets are not checked against that length, and the kind must be
// one NetMessageLength knows, since byte 0 is written at once.
class Out {
 public:
  explicit Out(uint8_t kind) : bytes_(NetMessageLength(kind), 0) { bytes_[0] = kind; }
  Out& U8(size_t at, uint8_t v) {
    bytes_[at] = v;
    return *this;
  }
  // Keeps the low 16 bits of v, low byte first: 0x1234 at 6 puts 0x34 in byte 6 and 0x12 in byte
  // 7.
  Out& U16(size_t at, uint32_t v) {
    bytes_[at] = static_cast<uint8_t>(v);
    bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
    return *this;
  }
  Out& I32(size_t at, int32_t v) {
    // Shifting the unsigned form keeps the two's complement bytes of a negative value: -2 becomes
    // FE FF FF FF, which the free I32 below turns back into -2.
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(u >> (8 * i));
    return *this;
  }
  // Moves the buffer out, so it has to be the last call on a builder.
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// The null and length tests come before data[0] is read. Once this returns true, a reader can use
// its fixed offsets without further bounds checks.
bool Fits(const uint8_t* data, size_t size, uint8_t kind) {
  return data && size == NetMessageLength(kind) && data[0] == kind;
}

int32_t I32(const uint8_t* p) {
  // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 128 or more
  // shifted by 24 would run into the sign bit.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

// The length travels in one byte, which holds as long as no kind grows past 255 bytes; the longest
// now is 40.
void Send(uint8_t to, const std::vector<uint8_t>& rec) {
  SendGameMessage(Game().MyPlayerNo, to, static_cast<uint8_t>(rec.size()), rec.data());
}

// Once to each other player whose last known room is the own one.
void SendToOwnScreen(const std::vector<uint8_t>& rec) {
  const TGameState& g = Game();
  for (uint8_t k = 0; k < g.PlayerCount && k < kMaxPlayers; ++k)
    if (k != g.MyPlayerNo && IsPlayerOnMyScreen(k)) Send(k, rec);
}

}  // namespace

// Both Out and Fits take their length from here, so a wrong number breaks sending and reading
// alike. A new kind needs its length here, an encoder and decoder pair, and a case in
// VisitMessage.
uint8_t NetMessageLength(uint8_t Kind) {
  switch (Kind) {
    case nmPosition: return 10;
    case nmEnterScreen: return 6;
    case nmEnemySync: return 40;
    case nmChatChar: return 3;
    case nmAttack: return 4;
    case nmProjectiles: return 21;
    case nmGift: return 6;
    case nmActorState: return 4;
    case nmPlayerHit: return 3;
    case nmStageState: return 5;
    case nmHouse: return 6;
    case nmDrop: return 8;
    case nmShopStock: return 5;
    case nmMapChange: return 4;
    case nmActorCopy: return 36;
    case nmTeam: return 5;
    case nmMatchResult: return 5;
    default: return 0;
  }
}

// For example -1 travels as 254 and -234 as 21, while 20 stays 20. Outside the range the two
// meanings overlap: a step of 21 would be read back as -234, and -235 would arrive as 20.
uint8_t StepByte(int32_t Step) { return static_cast<uint8_t>(Step >= 0 ? Step : Step + 255); }
int32_t StepValue(uint8_t Byte) { return Byte > 20 ? Byte - 255 : Byte; }

// ---- Layouts ----

std::vector<uint8_t> EncodeMessage(const TPositionMsg& m) {
  return Out(nmPosition).U8(1, m.Sender).U8(2, m.Frame).U8(3, m.RoomX).U8(4, m.RoomY).U8(5, m.Area)
      .U16(6, m.X).U16(8, m.Y).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TPositionMsg& o) {
  if (!Fits(d, n, nmPosition)) return false;
  // The brace list fills the members in the order the struct declares them. Reordering same-typed
  // fields there would still compile but swap values here, as in the other readers written this
  // way.
  o = {d[1], d[2], d[3], d[4], d[5], U16(d + 6), U16(d + 8)};
  return true;
}

std::vector<uint8_t> EncodeMessage(const TEnterScreenMsg& m) {
  return Out(nmEnterScreen).U8(1, m.Sender).U8(2, m.Controller).U8(3, m.RoomX).U8(4, m.RoomY)
      .U8(5, m.Area).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TEnterScreenMsg& o) {
  if (!Fits(d, n, nmEnterScreen)) return false;
  o = {d[1], d[2], d[3], d[4], d[5]};
  return true;
}

std::vector<uint8_t> EncodeMessage(const TEnemySyncMsg& m) {
  Out out(nmEnemySync);
  out.U8(1, m.Controller).U8(2, m.ScriptStep);
  // X takes bytes 4..17, Y 18..31 and State 32..38. Bytes 3 and 39 are not written and stay 0.
  for (int i = 0; i < 7; ++i) out.U16(4 + 2 * i, m.X[i]).U16(18 + 2 * i, m.Y[i]).U8(32 + i, m.State[i]);
  return out.Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TEnemySyncMsg& o) {
  if (!Fits(d, n, nmEnemySync)) return false;
  o.Controller = d[1];
  o.ScriptStep = d[2];
  for (int i = 0; i < 7; ++i) {
    o.X[i] = U16(d + 4 + 2 * i);
    o.Y[i] = U16(d + 18 + 2 * i);
    o.State[i] = d[32 + i];
  }
  return true;
}

std::vector<uint8_t> EncodeMessage(const TChatCharMsg& m) {
  return Out(nmChatChar).U8(1, m.Sender).U8(2, m.Ch).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TChatCharMsg& o) {
  if (!Fits(d, n, nmChatChar)) return false;
  o = {d[1], d[2]};
  return true;
}

std::vector<uint8_t> EncodeMessage(const TAttackMsg& m) {
  return Out(nmAttack).U8(1, m.Sender).U8(2, m.Direction).U8(3, m.WeaponKind).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TAttackMsg& o) {
  if (!Fits(d, n, nmAttack)) return false;
  o = {d[1], d[2], d[3]};
  return true;
}

std::vector<uint8_t> EncodeMessage(const TProjectilesMsg& m) {
  Out out(nmProjectiles);
  out.U8(1, m.Sender).U8(20, m.SpellKind);
  // Three runs of six bytes: DX at 2..7, DY at 8..13 and Frame at 14..19, with SpellKind after
  // them at 20.
  for (int i = 0; i < 6; ++i) out.U8(2 + i, StepByte(m.DX[i])).U8(8 + i, StepByte(m.DY[i])).U8(14 + i, m.Frame[i]);
  return out.Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TProjectilesMsg& o) {
  if (!Fits(d, n, nmProjectiles)) return false;
  o.Sender = d[1];
  for (int i = 0; i < 6; ++i) {
    o.DX[i] = StepValue(d[2 + i]);
    o.DY[i] = StepValue(d[8 + i]);
    o.Frame[i] = d[14 + i];
  }
  o.SpellKind = d[20];
  return true;
}

std::vector<uint8_t> EncodeMessage(const TGiftMsg& m) {
  return Out(nmGift).U8(1, m.Sender).U8(2, m.Rec[0]).U8(3, m.Rec[1]).U8(4, m.Rec[2]).U8(5, m.Rec[3]).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TGiftMsg& o) {
  if (!Fits(d, n, nmGift)) return false;
  o.Sender = d[1];
  std::memcpy(o.Rec, d + 2, 4);
  return true;
}

std::vector<uint8_t> EncodeMessage(const TActorStateMsg& m) {
  return Out(nmActorState).U8(1, m.Slot).U8(2, m.State).U8(3, m.Actor).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TActorStateMsg& o) {
  if (!Fits(d, n, nmActorState)) return false;
  o = {d[1], d[2], d[3]};
  return true;
}

std::vector<uint8_t> EncodeMessage(const TPlayerHitMsg& m) {
  return Out(nmPlayerHit).U8(1, m.Sender).U8(2, m.Slot).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TPlayerHitMsg& o) {
  if (!Fits(d, n, nmPlayerHit)) return false;
  o = {d[1], d[2]};
  return true;
}

std::vector<uint8_t> EncodeMessage(const TStageStateMsg& m) {
  return Out(nmStageState).U8(1, m.Code).U8(2, m.Area).U8(3, m.Progress).U8(4, m.Value).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TStageStateMsg& o) {
  if (!Fits(d, n, nmStageState)) return false;
  o = {d[1], d[2], d[3], d[4]};
  return true;
}

std::vector<uint8_t> EncodeMessage(const THouseMsg& m) {
  return Out(nmHouse).U8(1, m.Owner).U8(2, m.CellX).U8(3, m.CellY).U8(4, m.Kind).U8(5, m.House).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, THouseMsg& o) {
  if (!Fits(d, n, nmHouse)) return false;
  o = {d[1], d[2], d[3], d[4], d[5]};
  return true;
}

std::vector<uint8_t> EncodeMessage(const TDropMsg& m) {
  Out out(nmDrop);
  out.U8(1, m.Slot);
  for (int i = 0; i < 6; ++i) out.U8(2 + i, m.Rec[i]);
  return out.Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TDropMsg& o) {
  if (!Fits(d, n, nmDrop)) return false;
  o.Slot = d[1];
  std::memcpy(o.Rec, d + 2, 6);
  return true;
}

std::vector<uint8_t> EncodeMessage(const TShopStockMsg& m) {
  return Out(nmShopStock).U8(1, m.Item.Id).U8(2, m.Item.MaskA).U8(3, m.Item.MaskB).U8(4, m.Item.HerbCost).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TShopStockMsg& o) {
  if (!Fits(d, n, nmShopStock)) return false;
  o.Item = {d[1], d[2], d[3], d[4]};
  return true;
}

std::vector<uint8_t> EncodeMessage(const TMapChangeMsg& m) {
  return Out(nmMapChange).U8(1, m.Code).U8(2, m.RoomX).U8(3, m.RoomY).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TMapChangeMsg& o) {
  if (!Fits(d, n, nmMapChange)) return false;
  o = {d[1], d[2], d[3]};
  return true;
}

// The actor record at [4..31] with its padding bytes as zeros.
std::vector<uint8_t> EncodeMessage(const TActorCopyMsg& m) {
  // The fields are written one by one rather than copied as a block, so the bytes sent do not
  // depend on what the sender's padding holds. The offsets leave the gaps of a struct with 4-byte
  // aligned integers: State at 4, then X at 8.
  const TActorRec& a = m.Actor;
  return Out(nmActorCopy).U8(4, a.State).I32(8, a.X).I32(12, a.Y).U8(16, a.Frame).I32(20, a.DX)
      .I32(24, a.DY).U8(28, a.Extra).U8(32, m.Index).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TActorCopyMsg& o) {
  if (!Fits(d, n, nmActorCopy)) return false;
  // Clears what the caller's struct held before, so no old value remains in a part of the actor
  // the record does not carry.
  o.Actor = {};
  o.Actor.State = d[4];
  o.Actor.X = I32(d + 8);
  o.Actor.Y = I32(d + 12);
  o.Actor.Frame = d[16];
  o.Actor.DX = I32(d + 20);
  o.Actor.DY = I32(d + 24);
  o.Actor.Extra = d[28];
  o.Index = d[32];
  return true;
}

std::vector<uint8_t> EncodeMessage(const TTeamMsg& m) {
  return Out(nmTeam).U8(1, m.Sender).U8(2, m.Flag).U8(3, m.StageCount).U8(4, m.Color).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TTeamMsg& o) {
  if (!Fits(d, n, nmTeam)) return false;
  o = {d[1], d[2], d[3], d[4]};
  return true;
}

std::vector<uint8_t> EncodeMessage(const TMatchResultMsg& m) {
  return Out(nmMatchResult).U8(1, m.Result).U8(2, m.Sender).U8(3, m.Color).U8(4, m.Score).Take();
}
bool DecodeMessage(const uint8_t* d, size_t n, TMatchResultMsg& o) {
  if (!Fits(d, n, nmMatchResult)) return false;
  o = {d[1], d[2], d[3], d[4]};
  return true;
}

// ---- Places and sending ----

bool IsPlayerOnMyScreen(uint8_t Player) {
  // Compares the place record stored for that player with the own current room and area, so the
  // answer is only as fresh as the last record written.
  if (Player >= kMaxPlayers) return false;
  TPlayerPosRec rec{};
  if (!GetNetPlayerData(Player, sizeof rec, &rec)) return false;
  const TGameState& g = Game();
  return rec.RoomX == g.RoomX && rec.RoomY == g.RoomY && rec.Area == g.Area;
}

void SendGameMessage(uint8_t From, uint8_t To, uint8_t Size, const uint8_t* Data) {
  TGameState& g = Game();
  if (From == To || g.StandAlone == 1) return;
  // The result is not examined: a refused send is lost.
  if (SendToPlayer(Data, From, To, Size) != DP_OK) return;
  // Counts only sends the transport accepted. A broadcast raises the common counter and that of
  // each receiver: with three players and From 0, NetSentTo[1] and NetSentTo[2] go up.
  if (To == kToAll) {
    ++g.NetSentToAll;
    for (int k = 0; k < g.PlayerCount && k < kMaxPlayers; ++k)
      if (k != From) ++g.NetSentTo[k];
  } else if (To < kMaxPlayers) {
    ++g.NetSentTo[To];
  }
}

void SendPosition() {
  const TGameState& g = Game();
  const TActorRec& me = g.ActorTable[actPlayer];
  Send(kToAll, EncodeMessage(TPositionMsg{g.MyPlayerNo, me.Frame, g.RoomX, g.RoomY, g.Area,
                                          static_cast<uint16_t>(me.X), static_cast<uint16_t>(me.Y)}));
}

// Announces the new room and who is to control its enemies. That is the sender, unless this
// machine holds control now and the highest-numbered player's last known place is the current
// room; then that player is named. With three players, own number 0 in control and player 2 here,
// the record says 2. RoomX, RoomY and Area must already hold the new room.
void SendEnterScreen() {
  TGameState& g = Game();
  uint8_t controller = g.MyPlayerNo;
  if (g.EnemyController == g.MyPlayerNo && g.PlayerCount > 0 &&
      IsPlayerOnMyScreen(static_cast<uint8_t>(g.PlayerCount - 1)))
    controller = static_cast<uint8_t>(g.PlayerCount - 1);
  Send(kToAll, EncodeMessage(TEnterScreenMsg{g.MyPlayerNo, controller, g.RoomX, g.RoomY, g.Area}));
  // Has to follow the choice above, which tests the old value; set earlier, the test for holding
  // control would always succeed.
  g.EnemyController = g.MyPlayerNo;
  // The other players reappear as they announce their positions.
  for (int a = actNetPlayer; a < actNetPlayer + kMaxPlayers; ++a) g.ActorTable[a].State = 0;
}

// Takes the seven enemy slots as they stand, with State but without frames or steps. Coordinates
// are cut to 16 bits.
void SendEnemySync(uint8_t ToPlayer) {
  const TGameState& g = Game();
  TEnemySyncMsg m{};
  m.Controller = g.EnemyController;
  m.ScriptStep = g.ScriptStep;
  for (int i = 0; i < 7; ++i) {
    const TActorRec& e = g.ActorTable[actEnemy + i];
    m.X[i] = static_cast<uint16_t>(e.X);
    m.Y[i] = static_cast<uint16_t>(e.Y);
    m.State[i] = e.State;
  }
  Send(ToPlayer, EncodeMessage(m));
}

void SendChatChar(uint8_t Ch) { Send(kToAll, EncodeMessage(TChatCharMsg{Game().MyPlayerNo, Ch})); }

void SendAttack(uint8_t Direction, uint8_t WeaponKind) {
  SendToOwnScreen(EncodeMessage(TAttackMsg{Game().MyPlayerNo, Direction, WeaponKind}));
}

void SendProjectiles(uint8_t SpellKind) {
  const TGameState& g = Game();
  TProjectilesMsg m{};
  m.Sender = g.MyPlayerNo;
  for (int i = 0; i < 6; ++i) {
    const TActorRec& a = g.ActorTable[actMagic + i];
    // The steps of a free slot go out too, whatever they hold; the 99 in Frame is what marks them
    // as meaningless.
    m.DX[i] = a.DX;
    m.DY[i] = a.DY;
    m.Frame[i] = a.State == 0 ? 99 : a.Frame;
  }
  m.SpellKind = SpellKind;
  SendToOwnScreen(EncodeMessage(m));
}

void SendGift(uint8_t ToPlayer, const uint8_t Rec[4]) {
  TGiftMsg m{};
  m.Sender = Game().MyPlayerNo;
  std::memcpy(m.Rec, Rec, 4);
  Send(ToPlayer, EncodeMessage(m));
  AddChatLine("Sending Done...", 0, 0);
}

// Uses the gift layout with Rec[0] at 250, and Value takes the place of the sender's number; a
// Value of 0 is replaced by the own number. Value 30 with Code 2 gives the bytes 8, 30, 250, 0, 2,
// 0.
void SendHealing(uint8_t Value, uint8_t Code) {
  TGiftMsg m{};
  m.Sender = Value != 0 ? Value : Game().MyPlayerNo;
  m.Rec[0] = 250;
  m.Rec[2] = Code;
  Send(kToAll, EncodeMessage(m));
}

void SendActorState(uint8_t Actor, uint8_t State, uint8_t Frame) {
  if (State == 3) return;  // a dying enemy is never announced, only what it turns into
  // State has two meanings. Below actRoomObject it is a plain new state and the slot goes first:
  // slot 4 cleared is sent as 4, 0, 4. From there up it names the room-object slot, and Frame goes
  // first: State 130 with Frame 12 from slot 4 is sent as 12, 130, 4.
  const uint8_t first = State < actRoomObject ? Actor : Frame;
  SendToOwnScreen(EncodeMessage(TActorStateMsg{first, State, Actor}));
}

void SendPlayerHit(uint8_t Actor) { Send(kToAll, EncodeMessage(TPlayerHitMsg{Game().MyPlayerNo, Actor})); }

// Area and progress are read at the time of the call, so a caller that changes either must do so
// first if the new value is to go out.
void SendStageState(uint8_t Code, uint8_t Value) {
  TGameState& g = Game();
  Send(kToAll, EncodeMessage(TStageStateMsg{Code, g.Area, g.Progress(), Value}));
}

void SendHouse(uint8_t CellX, uint8_t CellY, uint8_t Kind, uint8_t House) {
  // The + 1 keeps player 0 apart from the 0 that means no owner: player 0 is sent as 1, player 2
  // as 3. Kind 99 is the demolition.
  const uint8_t owner = Kind == 99 ? 0 : static_cast<uint8_t>(Game().MyPlayerNo + 1);
  Send(kToAll, EncodeMessage(THouseMsg{owner, CellX, CellY, Kind, House}));
}

void SendDrop(const uint8_t Rec[6], uint8_t ToPlayer, uint8_t Slot) {
  TDropMsg m{};
  m.Slot = Slot;
  std::memcpy(m.Rec, Rec, 6);
  Send(ToPlayer, EncodeMessage(m));
}

void SendShopStock(const TItemRec& Rec) { Send(kToAll, EncodeMessage(TShopStockMsg{Rec})); }

// The record holds Code first, unlike the parameter list here.
void SendMapChange(uint8_t RoomX, uint8_t RoomY, uint8_t Code) {
  Send(kToAll, EncodeMessage(TMapChangeMsg{Code, RoomX, RoomY}));
}

void SendActorCopy(uint8_t Index, const TActorRec& Actor) {
  SendToOwnScreen(EncodeMessage(TActorCopyMsg{Actor, Index}));
}

void SendTeam(uint8_t Flag) {
  const TGameState& g = Game();
  // Only player 0, the host, sends the real stage count; the 0 from the others is a filler.
  const uint8_t stages = g.MyPlayerNo == 0 ? g.NetStageCount : 0;
  const uint8_t color = g.MyPlayerNo < kMaxPlayers ? g.PlayerColors[g.MyPlayerNo] : 0;
  Send(kToAll, EncodeMessage(TTeamMsg{g.MyPlayerNo, Flag, stages, color}));
}

// Counts the inventory entries with Id 32 as the score, so three such entries give 3. Any ToPlayer
// but 0 gets a record. With 0 nothing is sent, and only results 50 and 60 show a line.
void SendMatchResult(uint8_t Result, uint8_t ToPlayer) {
  TGameState& g = Game();
  uint8_t score = 0;
  for (const TItemRec& item : g.PlayerData.Items)
    if (item.Id == 32) ++score;  // all 20 entries, also those beyond the usable ones
  // The host gets no record from itself, as SendGameMessage drops what is addressed to its sender,
  // so its own score is entered here directly, whatever the result code.
  if (g.MyPlayerNo == 0) g.MatchScores[0] = score;
  const uint8_t color = g.MyPlayerNo < kMaxPlayers ? g.PlayerColors[g.MyPlayerNo] : 0;
  if (ToPlayer != 0) {
    Send(ToPlayer, EncodeMessage(TMatchResultMsg{Result, g.MyPlayerNo, color, score}));
    return;
  }
  // The host addressing itself: the result is shown here and nothing is sent.
  if (Result == 50) AddChatLine("You Won!!...", 0, 0);
  else if (Result == 60) AddChatLine("You Lose...", 0, 0);
}
