#pragma once
// The game messages: small byte records whose byte 0 is the kind, each kind of one fixed
// length, with the builders that fill and send them and the readers that take one apart.
// No header, version or checksum; multi-byte values little-endian; 16-bit positions are the
// low 16 bits of the actor coordinate, read back unsigned.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/game_state.h"

// The 16-bit value at p, low byte first.
inline uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

enum : uint8_t {
  nmPosition = 2,
  nmEnterScreen = 3,
  nmEnemySync = 4,
  nmChatChar = 5,
  nmAttack = 6,
  nmProjectiles = 7,
  nmGift = 8,
  nmActorState = 9,
  nmPlayerHit = 11,
  nmStageState = 12,
  nmHouse = 15,
  nmDrop = 16,
  nmShopStock = 21,
  nmMapChange = 25,
  nmActorCopy = 28,
  nmTeam = 31,
  nmMatchResult = 50,
};

// Addressing: every other machine of the session.
constexpr uint8_t kToAll = 99;

// The length of a kind's records; 0 for a kind that is never sent.
uint8_t NetMessageLength(uint8_t Kind);

// ---- Layouts ----
struct TPositionMsg {   // nmPosition, 10 bytes
  uint8_t Sender, Frame, RoomX, RoomY, Area;
  uint16_t X, Y;
};
struct TEnterScreenMsg {  // nmEnterScreen, 6 bytes: the room the sender has just entered
  uint8_t Sender, Controller, RoomX, RoomY, Area;
};
struct TEnemySyncMsg {  // nmEnemySync, 40 bytes: enemy slots 2..8
  uint8_t Controller, ScriptStep;
  uint16_t X[7], Y[7];
  uint8_t State[7];
};
struct TChatCharMsg {  // nmChatChar, 3 bytes: a character, or 8 for a deletion
  uint8_t Sender, Ch;
};
struct TAttackMsg {  // nmAttack, 4 bytes
  uint8_t Sender, Direction, WeaponKind;
};
struct TProjectilesMsg {  // nmProjectiles, 21 bytes: magic slots 9..14
  uint8_t Sender;
  int32_t DX[6], DY[6];  // as step bytes on the wire (StepByte)
  uint8_t Frame[6];      // 99: the slot is free
  uint8_t SpellKind;
};
struct TGiftMsg {  // nmGift, 6 bytes
  uint8_t Sender;  // for the healing gift (250) the value that goes with it
  uint8_t Rec[4];  // [0] 0..249 an item (a TItemRec), 250 healing, 251 weapon, 252 herbs,
                   // 253 stones B, 254 stones A, 255 money; [2] the amount or code
};
struct TActorStateMsg {  // nmActorState, 4 bytes
  uint8_t Slot;    // the actor slot, or the object's Frame when State is 127 and up
  uint8_t State;   // the new State, or a room-object slot 127..136
  uint8_t Actor;   // the actor slot again, or where the object lies
};
struct TPlayerHitMsg {  // nmPlayerHit, 3 bytes: the hitting slot on the sender, 99 died
  uint8_t Sender, Slot;
};
struct TStageStateMsg {  // nmStageState, 5 bytes
  uint8_t Code, Area, Progress, Value;
};
struct THouseMsg {  // nmHouse, 6 bytes: owner is the sender + 1, or 0 for a demolished house
  uint8_t Owner, CellX, CellY, Kind, House;
};
struct TDropMsg {  // nmDrop, 8 bytes
  uint8_t Slot;    // 0..9 an object, 100..254 a batch's first record (room Slot - 99), 255 end
  uint8_t Rec[6];  // X div 8, Y div 8, Frame, DX, DY, Extra as the room-object file holds them
};
struct TShopStockMsg {  // nmShopStock, 5 bytes
  TItemRec Item;
};
struct TMapChangeMsg {  // nmMapChange, 4 bytes
  uint8_t Code, RoomX, RoomY;
};
struct TActorCopyMsg {  // nmActorCopy, 36 bytes: an actor record as laid out in memory
  TActorRec Actor;
  uint8_t Index;  // room-object index 0..9 (actor 127 + Index)
};
struct TTeamMsg {  // nmTeam, 5 bytes: flag 0 start, 1 ready, 10 colour changed
  uint8_t Sender, Flag, StageCount, Color;
};
struct TMatchResultMsg {  // nmMatchResult, 5 bytes: 10 score report, 50 won, 60 lost
  uint8_t Result, Sender, Color, Score;
};

std::vector<uint8_t> EncodeMessage(const TPositionMsg& m);
std::vector<uint8_t> EncodeMessage(const TEnterScreenMsg& m);
std::vector<uint8_t> EncodeMessage(const TEnemySyncMsg& m);
std::vector<uint8_t> EncodeMessage(const TChatCharMsg& m);
std::vector<uint8_t> EncodeMessage(const TAttackMsg& m);
std::vector<uint8_t> EncodeMessage(const TProjectilesMsg& m);
std::vector<uint8_t> EncodeMessage(const TGiftMsg& m);
std::vector<uint8_t> EncodeMessage(const TActorStateMsg& m);
std::vector<uint8_t> EncodeMessage(const TPlayerHitMsg& m);
std::vector<uint8_t> EncodeMessage(const TStageStateMsg& m);
std::vector<uint8_t> EncodeMessage(const THouseMsg& m);
std::vector<uint8_t> EncodeMessage(const TDropMsg& m);
std::vector<uint8_t> EncodeMessage(const TShopStockMsg& m);
std::vector<uint8_t> EncodeMessage(const TMapChangeMsg& m);
std::vector<uint8_t> EncodeMessage(const TActorCopyMsg& m);
std::vector<uint8_t> EncodeMessage(const TTeamMsg& m);
std::vector<uint8_t> EncodeMessage(const TMatchResultMsg& m);

// Each reader takes a record of exactly its kind and length, else false; what the values
// may index is the handlers' to check.
bool DecodeMessage(const uint8_t* Data, size_t Size, TPositionMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TEnterScreenMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TEnemySyncMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TChatCharMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TAttackMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TProjectilesMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TGiftMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TActorStateMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TPlayerHitMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TStageStateMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, THouseMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TDropMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TShopStockMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TMapChangeMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TActorCopyMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TTeamMsg& Out);
bool DecodeMessage(const uint8_t* Data, size_t Size, TMatchResultMsg& Out);

// Reads a record into the layout of its kind and hands that layout to Visit (callable with
// each of them); false, and Visit not called, for a record that is no kind above at its
// length. The one way from received bytes to values, so a layout and its reader agree.
template <class Layout, class F>
bool VisitMessageAs(const uint8_t* Data, size_t Size, F& Visit) {
  Layout m{};
  if (!DecodeMessage(Data, Size, m)) return false;
  Visit(static_cast<const Layout&>(m));
  return true;
}
template <class F>
bool VisitMessage(const uint8_t* Data, size_t Size, F&& Visit) {
  if (!Data || Size == 0) return false;
  switch (Data[0]) {
    case nmPosition: return VisitMessageAs<TPositionMsg>(Data, Size, Visit);
    case nmEnterScreen: return VisitMessageAs<TEnterScreenMsg>(Data, Size, Visit);
    case nmEnemySync: return VisitMessageAs<TEnemySyncMsg>(Data, Size, Visit);
    case nmChatChar: return VisitMessageAs<TChatCharMsg>(Data, Size, Visit);
    case nmAttack: return VisitMessageAs<TAttackMsg>(Data, Size, Visit);
    case nmProjectiles: return VisitMessageAs<TProjectilesMsg>(Data, Size, Visit);
    case nmGift: return VisitMessageAs<TGiftMsg>(Data, Size, Visit);
    case nmActorState: return VisitMessageAs<TActorStateMsg>(Data, Size, Visit);
    case nmPlayerHit: return VisitMessageAs<TPlayerHitMsg>(Data, Size, Visit);
    case nmStageState: return VisitMessageAs<TStageStateMsg>(Data, Size, Visit);
    case nmHouse: return VisitMessageAs<THouseMsg>(Data, Size, Visit);
    case nmDrop: return VisitMessageAs<TDropMsg>(Data, Size, Visit);
    case nmShopStock: return VisitMessageAs<TShopStockMsg>(Data, Size, Visit);
    case nmMapChange: return VisitMessageAs<TMapChangeMsg>(Data, Size, Visit);
    case nmActorCopy: return VisitMessageAs<TActorCopyMsg>(Data, Size, Visit);
    case nmTeam: return VisitMessageAs<TTeamMsg>(Data, Size, Visit);
    case nmMatchResult: return VisitMessageAs<TMatchResultMsg>(Data, Size, Visit);
    default: return false;
  }
}

// A projectile step in one byte: v itself for v >= 0, v + 255 below 0; steps stay in
// -234..20. Read back: a byte above 20 is b - 255.
uint8_t StepByte(int32_t Step);
int32_t StepValue(uint8_t Byte);

// ---- The last known place of each player ----
#pragma pack(push, 1)
struct TPlayerPosRec {  // 10 bytes, kept as the transport's local data of that player
  uint8_t RoomX, RoomY, Area, Unused1;
  uint16_t X, Y;
  uint8_t Frame, Unused2;
};
#pragma pack(pop)
static_assert(sizeof(TPlayerPosRec) == 10);

// True when the player's last known room and area are the own current ones; false when
// they differ or there is no record for that number.
bool IsPlayerOnMyScreen(uint8_t Player);

// ---- Sending ----
// Nothing when From equals To or in stand-alone play; otherwise the transport's send.
void SendGameMessage(uint8_t From, uint8_t To, uint8_t Size, const uint8_t* Data);

void SendPosition();
void SendEnterScreen();
void SendEnemySync(uint8_t ToPlayer);
void SendChatChar(uint8_t Ch);
void SendAttack(uint8_t Direction, uint8_t WeaponKind);
void SendProjectiles(uint8_t SpellKind);
// To ToPlayer (or 99); afterwards "Sending Done..." on the own screen.
void SendGift(uint8_t ToPlayer, const uint8_t Rec[4]);
void SendHealing(uint8_t Value, uint8_t Code);
void SendActorState(uint8_t Actor, uint8_t State, uint8_t Frame);
void SendPlayerHit(uint8_t Actor);
void SendStageState(uint8_t Code, uint8_t Value);
void SendHouse(uint8_t CellX, uint8_t CellY, uint8_t Kind, uint8_t House);
void SendDrop(const uint8_t Rec[6], uint8_t ToPlayer, uint8_t Slot);
void SendShopStock(const TItemRec& Rec);
void SendMapChange(uint8_t RoomX, uint8_t RoomY, uint8_t Code);
void SendActorCopy(uint8_t Index, const TActorRec& Actor);
void SendTeam(uint8_t Flag);
void SendMatchResult(uint8_t Result, uint8_t ToPlayer);
