#pragma once
// The game's one block of running state. Every game routine reads and writes it
// directly; parts of it are saved to files, handed to plug-ins and sent to peers,
// so the record layouts below are fixed byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "plugins/plugin_abi.h"

// Pascal-style short string: a length byte and up to N single-byte (Shift-JIS) characters.
template <size_t N>
struct ShortString {
  uint8_t Len = 0;
  char Data[N] = {};

  std::string str() const { return std::string(Data, Len > N ? N : Len); }
  void assign(std::string_view s) {
    Len = static_cast<uint8_t>(s.size() > N ? N : s.size());
    std::memset(Data, 0, N);
    std::memcpy(Data, s.data(), Len);
  }
  bool empty() const { return Len == 0; }
};

// ---- Game modes ---------------------------------------------------------------
enum : uint8_t {
  gmPlay = 0, gmEnemyInfo = 1, gmCompound = 2, gmChat = 3, gmSendItem = 4, gmMenuBar = 5,
  gmStatus = 6, gmItems = 7, gmOptions = 8, gmLevelUp = 9, gmContinue = 10, gmFacility = 11,
  gmFacilitySlot = 12, gmMessage = 13, gmDeath = 14, gmStageSelect = 15, gmEnding = 16,
  gmTitle = 17, gmNetProvider = 18, gmHostJoin = 19, gmJoinName = 20, gmHostName = 21,
  gmNetSetup = 22, gmNetSetupChat = 23,
};

// ---- Records ----------------------------------------------------------------------
// TActorRec: the actor record the boss libraries walk in place (plugins/plugin_abi.h).

#pragma pack(push, 1)
struct TItemRec {
  uint8_t Id;
  uint8_t MaskA;
  uint8_t MaskB;  // the price in a shop stock
  uint8_t HerbCost;
};
static_assert(sizeof(TItemRec) == 4);

struct TPlayerData {
  uint8_t Life;
  uint8_t MaxLife;
  uint8_t ExpGauge;
  uint8_t Level;
  uint8_t MagicSlot;
  uint8_t Weapon;
  uint8_t Money;
  uint8_t Guard;
  uint8_t Attack;
  uint8_t Luck;
  uint8_t Mind;
  uint8_t Capacity;
  uint8_t Condition;
  uint8_t Character;
  uint16_t StageBits;
  uint8_t NextStage;
  uint8_t JewelA;
  uint8_t JewelB;
  uint8_t Herbs;
  uint8_t SkillKind;
  uint8_t SkillLevel;
  uint8_t WeaponBits;
  TItemRec Items[20];
  TItemRec QuickItems[3];
  uint8_t Durability[7];
};
static_assert(sizeof(TPlayerData) == 122);
static_assert(offsetof(TPlayerData, StageBits) == 14 && offsetof(TPlayerData, NextStage) == 16);
static_assert(offsetof(TPlayerData, Items) == 23 && offsetof(TPlayerData, QuickItems) == 103);
static_assert(offsetof(TPlayerData, Durability) == 115);

struct THouseRec {
  uint8_t Owner;  // player number + 1; 0 = the place is free
  uint8_t Unused1;
  int16_t CellX;
  int16_t CellY;
  uint8_t Kind;  // 1 wooden, 2 stone
  uint8_t Unused2;
};
static_assert(sizeof(THouseRec) == 8);
static_assert(offsetof(THouseRec, CellX) == 2 && offsetof(THouseRec, Kind) == 6);

struct TMapOverlay {
  uint8_t Code, X8, Y8, Width, Height;
};
static_assert(sizeof(TMapOverlay) == 5);
#pragma pack(pop)

// ---- Table sizes ------------------------------------------------------------------
constexpr int kMaxRooms = 16;
constexpr int kGridSize = 6;
constexpr int kRoomColumns = 40;   // 39 shown, column 39 stays 0
constexpr int kRoomRows = 30;      // 29 shown, row 29 stays 0
constexpr int kRoomCells = kRoomColumns * kRoomRows;  // 1200
constexpr int kMaxOverlays = 10;
constexpr int kActorCount = 139;
constexpr int kMaxPlayers = 20;
constexpr int kFlagCount = 14;
constexpr int kOptionCount = 12;

// Actor slot groups.
enum : int {
  actPlayer = 0, actEnemy = 2, actEnemyLast = 8, actMagic = 9, actRemoteMagic = 15,
  actEffect = 33, actShot = 63, actWeapon = 72, actRemoteWeapon = 73, actNetPlayer = 100,
  actRain = 120, actBuildCursor = 126, actRoomObject = 127, actHazard = 137, actLast = 138,
};

// Cell (column, row) of room room0 + 1 (room0 0-based) in RoomBuffer: columns are contiguous runs of rows.
constexpr size_t RoomCellIndex(int room0, int column, int row) {
  return static_cast<size_t>(room0) * kRoomCells + static_cast<size_t>(column) * kRoomRows + row;
}

// ---- Place in the world -----------------------------------------------------------
extern uint8_t GameMode;
extern uint8_t Area;
extern uint8_t RoomX, RoomY;
extern uint8_t RoomGrid[kGridSize][kGridSize];  // [x][y], room number 1-based, 0 none
extern uint8_t GridWidth, GridHeight;
extern uint8_t RoomBuffer[kMaxRooms * kRoomCells];
extern uint8_t WallLimit;
extern uint8_t RoomHazards[kMaxRooms][2];      // type, position
extern uint8_t RoomEnemyLists[kMaxRooms][8];
extern TMapOverlay MapOverlays[kMaxOverlays];
extern uint8_t DarkStage;
extern int32_t FacingDX, FacingDY;

// ---- Flags and counters of the play -----------------------------------------------
extern uint8_t StandAlone, BossActive, BossDying, PlayerDown, SoundOK, SpeedStep;
extern uint8_t NetDialogPending, JoinMarker, SpellTimer, SpellIdle, RainIdle, ExpPool;
extern uint8_t ScriptStep, MarketPrice;
extern int32_t MenuCursor, SubCursor;
extern uint8_t PlayerListCursor;
extern uint8_t FontIndex;
extern int32_t PlayStartTick;

// ---- Session ------------------------------------------------------------------------
extern uint8_t PlayerCount, MyPlayerNo, EnemyController;
extern ShortString<8> PlayerNames[kMaxPlayers];
extern uint8_t PlayerColors[kMaxPlayers];
extern uint8_t MatchScores[kMaxPlayers];
extern uint8_t ScoreReports, NetStageCount;
extern uint8_t StageList[3];
extern ShortString<8> StageLibName;

// ---- Flag bytes, options ------------------------------------------------------------
extern uint8_t GameFlags[kFlagCount];
inline uint8_t* const StageEventBlock = &GameFlags[5];  // 5 bytes
inline uint8_t& Progress = GameFlags[5];
inline uint8_t& HelpPage = GameFlags[4];
inline uint8_t& PendingHouseKind = GameFlags[12];
extern uint8_t Options[kOptionCount];
inline uint8_t* const DropAmounts = &Options[8];  // money, stones A, stones B, herbs

// ---- Actors, player, houses ---------------------------------------------------------
extern TActorRec ActorTable[kActorCount];
extern TPlayerData PlayerData;
extern THouseRec HouseTable[6];

// ---- Enemy data filled by the enemy file ---------------------------------------------
constexpr int kMaxEnemyKinds = 16;
constexpr int kMaxScripts = 7;
constexpr int kMaxEnemyRects = 32;
struct TEnemyKind {
  uint8_t Bytes[8];
};
struct TEnemyRect {
  int16_t X, Y, Width, Height;
};
extern TEnemyKind EnemyKinds[kMaxEnemyKinds];  // kind k (1-based) at index k-1
extern uint8_t EnemyScripts[kMaxScripts * 10];
extern TEnemyRect EnemyRects[kMaxEnemyRects];

// ---- Random generator -----------------------------------------------------------------
// seed := seed * 134775813 + 1; result (n * seed) div 2^32.
extern uint32_t RandSeed;
uint32_t Random(uint32_t n);
void Randomize();  // seed from the time of day (through the injectable clock)

// The current room number (1-based, 0 = none) and whether it indexes the tables.
inline uint8_t CurrentRoom() {
  return (RoomX < kGridSize && RoomY < kGridSize) ? RoomGrid[RoomX][RoomY] : 0;
}
inline bool RoomValid(int room1) { return room1 >= 1 && room1 <= kMaxRooms; }

void InitGameState();
