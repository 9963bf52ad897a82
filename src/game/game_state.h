#pragma once
// The game's one block of running state. Every game routine reads and writes it
// directly; parts of it are saved to files, handed to plug-ins and sent to peers,
// so the record layouts below are fixed byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "plugins/plugin_abi.h"

namespace plat {
struct ModuleRec;
}  // namespace plat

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

// ---- Input codes of the mode handlers ---------------------------------------------------
// The key dispatch hands a mode's handler a direction, or the code of the confirm or the
// cancel key. Three screens take codes of their own: the compound circle a pair, the
// level-up screen the two codes the other way round (20 from the confirm key puts a point
// on, 10 from the cancel key takes one back), the facility screen 10 from the cancel key;
// the menu bar takes one code from both keys.
constexpr uint8_t kInputUp = 0, kInputLeft = 1, kInputRight = 2, kInputDown = 3;
constexpr uint8_t kInputConfirm = 10, kInputCancel = 20;
constexpr uint8_t kInputCompoundConfirm = 4, kInputCompoundCancel = 5;
constexpr uint8_t kInputLevelUpConfirm = 20, kInputLevelUpCancel = 10;
constexpr uint8_t kInputFacilityCancel = 10;
constexpr uint8_t kInputMenuBarSelect = 5;

// ---- Records ----------------------------------------------------------------------
// TActorRec: the actor record the boss libraries walk in place (plugins/plugin_abi.h).

constexpr int kInventorySize = 20;  // entries of Items; Capacity div 5 + 1 of them are usable
constexpr uint8_t kWeaponKinds = 7;  // kinds 0..6; Weapon 10 (the skill slot) makes none
// Values of Condition.
enum : uint8_t { cdNone = 0, cdPoison = 1, cdCurse = 2, cdHypnosis = 3, cdParalysis = 4, cdDead = 11 };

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
  TItemRec Items[kInventorySize];
  TItemRec QuickItems[3];
  uint8_t Durability[kWeaponKinds];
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
constexpr int kOverlaysDrawn = 5;  // only the first five overlay records are drawn
constexpr int kActorCount = 139;
constexpr int kMaxPlayers = 20;
constexpr int kFlagCount = 14;
constexpr int kOptionCount = 12;
constexpr uint8_t kShieldOn = 10;  // ShieldFlag() while a spell shields the player

// Actor slot groups: the first slot of each, and the last of those of more than one.
enum : int {
  actPlayer = 0, actEnemy = 2, actEnemyLast = 8, actMagic = 9, actMagicLast = 14,
  actRemoteMagic = 15, actRemoteMagicLast = 32, actEffect = 33, actEffectLast = 62,
  actShot = 63, actShotLast = 71, actWeapon = 72, actRemoteWeapon = 73, actRemoteWeaponLast = 92,
  actNetPlayer = 100, actNetPlayerLast = 119, actRain = 120, actRainLast = 125,
  actBuildCursor = 126, actRoomObject = 127, actRoomObjectLast = 136, actHazard = 137, actLast = 138,
};
// Single slots inside the groups. A boss fight holds its body in the first enemy slot and
// its parts in the others. The hit spark at the own player is also the rising spirit of its
// death; a hit on boss part p sparks in actPartSpark + p (34..40), and one on network player
// p in actNetSpark + p.
enum : int {
  actBossBody = actEnemy, actBossPart = actEnemy + 1, actPlayerSpark = actEffect,
  actPartSpark = 32, actNetSpark = 42,
};
// Ends of the runs of slots freed together: a room entry frees the shots up to the attacks
// of network players 0 and 1; the end of a boss explosion frees the boss body up to here.
constexpr int actEntryClearLast = 74, actExplosionClearLast = 83;
constexpr int kRoomObjects = actRoomObjectLast - actRoomObject + 1;
constexpr uint8_t kDropState = 7;  // the State of a room object lying in its slot
constexpr uint8_t kSparkFrame = 3;  // the picture of a hit spark
// States of the enemy slots: a live enemy, one dying, and what a dead one leaves lying.
enum : uint8_t { esFree = 0, esLive = 1, esDying = 3, esMoney = 4, esHeart = 5, esBox = 6 };
// Whether a slot is one of the room's enemies.
inline bool IsEnemySlot(uint8_t slot) { return slot >= actEnemy && slot <= actEnemyLast; }

// Cell (column, row) of room room0 + 1 (room0 0-based) in RoomBuffer: columns are contiguous runs of rows.
constexpr size_t RoomCellIndex(int room0, int column, int row) {
  return static_cast<size_t>(room0) * kRoomCells + static_cast<size_t>(column) * kRoomRows + row;
}

// One overlay blit of a room (map_view): where it goes on the play view, the sheet it comes
// from (the map-part sheet or the tile sheet) and the rectangle on that sheet.
struct TOverlayBlit {
  int16_t X, Y;
  bool FromParts;
  int16_t Left, Top, Right, Bottom;
};
// The overlay blits of one room in drawing order, worked out from its cells and the overlay
// records instead of scanning 39 x 29 cells every frame. Kept until a cell of that room is
// written (TGameState::SetRoomCell), the room's map layer is rendered again (room entry,
// redraw), or the records, Area or DarkStage differ from those it was made with.
struct TOverlayCache {
  int Room0 = -1;  // the room the blits belong to; -1 none
  uint8_t Area = 0, DarkStage = 0;
  TMapOverlay Records[kOverlaysDrawn] = {};
  std::vector<TOverlayBlit> Blits;
};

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
constexpr uint8_t kTreasureTrait = 99;  // the last enemy of a room that leaves a box
// The statistics of one room enemy (slots 2..8), filled from its kind when it appears.
#pragma pack(push, 1)
struct TEnemyStats {
  uint8_t Vitality;     // hit points left
  uint8_t Power;        // a touch costs 1 + Random(Power); also its experience
  uint8_t Armor;
  uint8_t Trait;        // behaviour: 3 no wall step, 8 leaves at the border, 255 a town person ...
  uint8_t Special;      // div 20 the touch's status effect, mod 20 its treasure; a person's text
  uint8_t Param;        // of the codes 6, 11 and 12; the charge's started flag
  uint8_t Pattern;      // its movement script
  uint8_t BaseFrame;    // first of its four sprite cells
  uint16_t FreezeTime;  // frames its script still waits
};
#pragma pack(pop)
static_assert(sizeof(TEnemyStats) == 10);

// ---- Records of the screens kept in the state ------------------------------------------
constexpr int kChatLineCount = 3;
constexpr uint8_t kChatNoSender = 99;  // notices and free lines
struct TChatLine {
  std::string Text;  // Shift-JIS bytes
  uint8_t Free = 1;  // 1 free, 0 in use
};

constexpr uint8_t kMessageEnd = 255;  // MessagePos once the text is complete
constexpr int kFontListSize = 15;

// Where the player comes back onto the town map when he leaves a building.
struct TTownReturnPos {
  uint8_t RoomX, RoomY;
  int16_t X, Y;
};

// Everything the game changes while it runs. The process has one default block; tests and
// side-by-side game instances make their own and point Game() at it with SetGame(). A new
// block holds the values the program starts with.
struct TGameState {
  // ---- Place in the world ----
  uint8_t GameMode = gmNetProvider;
  uint8_t Area = 0;
  uint8_t RoomX = 0, RoomY = 2;
  uint8_t RoomGrid[kGridSize][kGridSize] = {};  // [x][y], room number 1-based, 0 none
  uint8_t GridWidth = 0, GridHeight = 0;
  // Read freely; written only through SetRoomCell, which keeps the overlay blits in step.
  uint8_t RoomBuffer[kMaxRooms * kRoomCells] = {};
  TOverlayCache OverlayCache;
  uint8_t WallLimit = 0;
  uint8_t RoomHazards[kMaxRooms][2] = {};  // type, position
  uint8_t RoomEnemyLists[kMaxRooms][8] = {};
  TMapOverlay MapOverlays[kMaxOverlays] = {};
  uint8_t DarkStage = 0;
  int32_t FacingDX = 0, FacingDY = 4;
  TTownReturnPos TownReturnPos{};
  // The room-object records of one room on their way to a peer (the room-object file).
  uint8_t RoomTransfer[60] = {};
  uint8_t RoomTransferNo = 0;

  // ---- Flags and counters of the play ----
  uint8_t StandAlone = 0, BossActive = 0, BossDying = 0, PlayerDown = 0, SoundOK = 0, SpeedStep = 0;
  uint8_t NetDialogPending = 0, JoinMarker = 0, SpellTimer = 0, SpellIdle = 1, RainIdle = 1, ExpPool = 0;
  uint8_t ScriptStep = 0, MarketPrice = 25;
  // 1 once a full bag was announced on the event cell the player stands on; the visit ends,
  // and the flag with it, when a step meets a cell that is no event cell.
  uint8_t BagFullSaid = 0;
  int32_t MenuCursor = 0, SubCursor = 0;
  uint8_t PlayerListCursor = 0;
  uint8_t FontIndex = 0;
  int32_t PlayStartTick = 0;

  // ---- Session ----
  uint8_t PlayerCount = 0, MyPlayerNo = 0, EnemyController = 0;
  ShortString<8> PlayerNames[kMaxPlayers] = {};
  uint8_t PlayerColors[kMaxPlayers] = {};
  uint8_t MatchScores[kMaxPlayers] = {};
  uint8_t ScoreReports = 0, NetStageCount = 2;
  uint8_t StageList[3] = {};
  ShortString<8> StageLibName{};
  // The stage numbers the settings key lists, in increasing order, and how many a network
  // game found.
  uint8_t InstalledStages[98] = {};
  uint8_t InstalledCount = 0;
  // The network screens: the name typed in modes 20 and 21 (Shift-JIS bytes), the session
  // found last, the number of providers the last enumeration listed.
  std::string TypedName;
  std::string SessionName;
  int ProviderCount = 0;
  // The town folder of this session, fixed when it is hosted or joined, so the houses and
  // room objects stay in one folder when the host leaves and the numbers move down.
  std::string SessionTown;
  // The one receive buffer of the network poll: it only grows.
  std::vector<uint8_t> RecvBuffer;
  int32_t RecvBufferSize = 0;
  // Records taken by the poll, and those among them dropped as malformed or out of range.
  uint32_t NetRecordsTaken = 0, NetRecordsDropped = 0;
  // Game records sent to every other player, and to each one (a record to all counts for
  // every player known when it went out), taken from each one (by the relay's sender), and
  // the longest run of frames that each took the most a frame takes: a run as long as the
  // play means the queue is behind.
  uint32_t NetSentToAll = 0;
  uint32_t NetSentTo[kMaxPlayers] = {};
  uint32_t NetTakenFrom[kMaxPlayers] = {};
  uint32_t NetBusyRun = 0, NetLongestBusyRun = 0;
  // On the host: each client's room-object upload, kept apart so two uploads never mix.
  uint8_t RoomUploads[kMaxPlayers][60] = {};
  uint8_t RoomUploadNo[kMaxPlayers] = {};
  // The send screen's arrow: its frame counter and phase 0..2, apart from the HUD's gauge.
  uint8_t SendArrowStep = 0, SendArrowPhase = 0;

  // ---- Flag bytes, options ----
  uint8_t GameFlags[kFlagCount] = {};
  uint8_t Options[kOptionCount] = {};
  // Named bytes inside the flags and options:
  // Every write to a room's cells comes here: the map file, houses stamped or demolished,
  // stage map changes, cells received from a peer. A cell outside the tables is ignored.
  void SetRoomCell(int room0, int column, int row, uint8_t code);

  uint8_t& SendAmount() { return GameFlags[1]; }         // the amount on the send screen
  uint8_t& HelpPage() { return GameFlags[4]; }           // key-help page shown, 0 none
  uint8_t& Progress() { return GameFlags[5]; }           // first byte of the stage events
  uint8_t* StageEventBlock() { return &GameFlags[5]; }   // 5 bytes the stage library keeps
  uint8_t& PendingHouseKind() { return GameFlags[12]; }  // the house about to be built
  uint8_t* DropAmounts() { return &Options[8]; }         // money, stones A, stones B, herbs
  // The other uses of the bytes, by entry; the screens that share a byte never run together.
  uint8_t& PresetPick() { return GameFlags[0]; }       // title menu: the stat preset 0..3
  uint8_t& ChatCountdown() { return GameFlags[0]; }    // frames the chat lines still show
  uint8_t& CharacterPick() { return GameFlags[1]; }    // title menu: the character picture 0..6
  uint8_t& InstalledPick() { return GameFlags[1]; }    // network set-up: InstalledStages index
  uint8_t& CanContinue() { return GameFlags[2]; }      // title menu: 1 = a saved player may go on
  uint8_t& StageListEntry() { return GameFlags[2]; }   // network set-up: the StageList entry edited
  uint8_t& InvulnerableTimer() { return GameFlags[2]; }  // frames left unhurt after a hit
  uint8_t& ParalysisTimer() { return GameFlags[3]; }   // frames left paralysed
  uint8_t& ShieldFlag() { return GameFlags[3]; }       // kShieldOn while a spell shields
  uint8_t& TeleportCalls() { return GameFlags[3]; }    // calls of the enemies' teleport step
  uint8_t& SetupReady() { return GameFlags[3]; }       // network set-up: 1 = ready (started)
  uint8_t& ProviderCursor() { return GameFlags[5]; }   // network menus: the provider, 4 alone
  uint8_t& HostJoinChoice() { return GameFlags[6]; }   // network menus: 0 host, 1 join
  uint8_t& NameBlink() { return GameFlags[7]; }        // network name screens: blink phase 0..2
  uint8_t& SkillCharges() { return GameFlags[10]; }    // uses of the special skill slot left
  uint8_t& AuraForm() { return GameFlags[11]; }        // 0 none, 1..3
  uint8_t& LifeRefill() { return GameFlags[13]; }      // 1: the next empty life refills instead
  uint8_t& MusicOn() { return Options[0]; }
  uint8_t& ShowPlayTime() { return Options[1]; }
  uint8_t& ShowGauges() { return Options[2]; }
  uint8_t& ShowQuickItems() { return Options[3]; }
  uint8_t& WaveMusic() { return Options[4]; }          // 1: music from wave files, 0 MIDI
  uint8_t WaveMusic() const { return Options[4]; }

  // ---- Actors, player, houses ----
  TActorRec ActorTable[kActorCount] = {};
  TPlayerData PlayerData{};
  THouseRec HouseTable[6] = {};

  // ---- Enemy data filled by the enemy file ----
  TEnemyKind EnemyKinds[kMaxEnemyKinds] = {};  // kind k (1-based) at index k-1
  uint8_t EnemyScripts[kMaxScripts * 10] = {};
  TEnemyRect EnemyRects[kMaxEnemyRects] = {};
  // How many kinds, scripts and rectangles the current enemy file holds: indexes past
  // them meet values of an earlier file, or none.
  uint8_t EnemyKindCount = 0, EnemyScriptCount = 0, EnemyRectCount = 0;

  // ---- Room enemies ----
  TEnemyStats EnemyStats[7] = {};  // slot 2 at index 0
  long double OrbitAngle = 0;      // the one rotation every orbiting enemy shares
  uint8_t RespawnTimer = 0;        // shared by all reviving enemies
  uint8_t EnemyCursorBlink = 0;    // the enemy information screen's cursor, 0..10

  // ---- Boss fight ----
  plat::ModuleRec* BossModule = nullptr;  // the boss library of the running fight, or none
  uint8_t BossLife = 0;
  uint8_t BossPhase = 0;   // only the boss library gives it a meaning
  uint16_t BossTick = 0;   // BossMove calls 1..99, 0; explosion restarts while dying
  uint8_t EndingPending = 0;  // 255: the ending follows the explosion
  uint8_t BossFileKept[10] = {};  // the boss file's bytes after the life that nothing reads

  // ---- Random generator ----
  uint32_t RandSeed = 0;

  // ---- Own magic and the player's screens ----
  uint8_t CastSlot = 0;          // inventory entry of the magic cast last
  uint8_t TimedSpellKind = 0;    // the kind (9 or 10) whose timer SpellTimer counts
  int32_t ShotSpeed = 4;         // pixels per frame of homing shots
  uint8_t MagnetOn = 0;          // 1 while the item magnet pulls the room objects
  long double RingAngle = 0;     // turning angle of the ring pattern, radians
  uint8_t SpellTick = 0;         // frame counter of the timed-spell countdown, 0..11
  uint8_t RemoteSpellKinds[3] = {};  // spell kind of each group of the peers' projectiles
  uint8_t LevelUpPoints = 0;     // points granted by the running level-up
  uint8_t StatusBlink = 0;       // blink counter of the weapon icon on the status screen

  // ---- Chat lines and input ----
  TChatLine ChatLines[kChatLineCount];  // index 0 at the top
  uint8_t ChatSenders[kChatLineCount] = {kChatNoSender, kChatNoSender, kChatNoSender};
  std::string ChatInput;  // the line being typed
  uint8_t ChatLength = 0;  // characters in ChatInput, 0..27
  int32_t ChatBlink = 0;   // caret frame counter, 0..16

  // ---- Message window ----
  std::string MessageText;        // the text being shown, filler first
  uint8_t MessagePos = kMessageEnd;  // 1-based position of the next byte
  uint16_t MessageX = 0;          // x of the last drawn character on the text surface
  uint16_t MessageY = 0;          // y of the current line on the text surface

  // ---- Town facilities ----
  uint8_t FacilityKind = 0;   // the facility entered last: 0..6, 7..12 house 0..5
  uint8_t FacilityState = 0;  // the dialog's state, 0 its main menu
  uint8_t OfferPrice = 0;     // the price named last; 255 also marks a donation or a bought house
  int8_t MenuHigh = 0;        // index of the last menu item
  ShortString<20> MenuItems[7] = {};
  ShortString<50> FacilityLines[2] = {};  // the two message lines
  TItemRec ShopStock[20] = {};            // the stock of the shop opened last
  // Which stock file ShopStock holds: 0 "Shopdat0" (the smith), 1 "Shopdat1" (the item shop),
  // 255 none yet. A stock change from a peer may only replace the item shop's own entries.
  uint8_t ShopStockFile = 255;
  uint8_t OfferId = 0;        // the item the offer waiting for an answer is about

  // ---- Menus ----
  uint8_t MenuBlink = 0;  // blink phase 0..5 of the title and network set-up screens
  ShortString<32> FontList[kFontListSize] = {};  // Shift-JIS face names
  uint8_t FontCount = 0;

  // ---- Weapon attacks and the HUD's gauge animation ----
  // The weapon kind of each network player's attack (slots 73..92); slot 72 always moves
  // by the player's current Weapon.
  uint8_t AttackKinds[93] = {};
  // Life (kind 0) or the experience gauge (kind 1) moving by the low byte of the step once
  // per HUD frame. The step is the animation's own: no screen counts frames in it.
  uint8_t GaugeAnimOn = 0, GaugeAnimKind = 0;
  int32_t GaugeAnimStep = 0;
};

namespace game_detail {
extern TGameState* current;  // never null; SetGame is the one writer
}  // namespace game_detail

// The block game routines work on: the process's own, or the one SetGame last named.
inline TGameState& Game() { return *game_detail::current; }
// Points Game() at `state`; nullptr goes back to the process's own block. The caller keeps
// `state` alive while it is current.
void SetGame(TGameState* state);

// ---- Random generator -----------------------------------------------------------------
// seed := seed * 134775813 + 1; result (n * seed) div 2^32, on Game().RandSeed.
uint32_t Random(uint32_t n);
void Randomize();  // seed from the time of day (through the injectable clock)

// The actor in `slot` of the current block.
inline TActorRec& Actor(int slot) { return Game().ActorTable[slot]; }
// The statistics of the enemy in `slot` (actEnemy .. actEnemyLast).
inline TEnemyStats& StatsOf(uint8_t slot) { return Game().EnemyStats[slot - actEnemy]; }

// The current room number (1-based, 0 = none) and whether it indexes the tables.
inline uint8_t CurrentRoom() {
  const TGameState& g = Game();
  return (g.RoomX < kGridSize && g.RoomY < kGridSize) ? g.RoomGrid[g.RoomX][g.RoomY] : 0;
}
inline bool RoomValid(int room1) { return room1 >= 1 && room1 <= kMaxRooms; }
// The current room as a 0-based index of the room tables, or -1 when the grid cell holds
// no room (0) or a number past the tables.
inline int CurrentRoomIndex() {
  const int room = CurrentRoom();
  return RoomValid(room) ? room - 1 : -1;
}

