#include "game/game_state.h"

#include "game/chat.h"
#include "game/data_files.h"
#include "platform/app/clock.h"

uint8_t GameMode = gmNetProvider;
uint8_t Area = 0;
uint8_t RoomX = 0, RoomY = 2;
uint8_t RoomGrid[kGridSize][kGridSize];
uint8_t GridWidth = 0, GridHeight = 0;
uint8_t RoomBuffer[kMaxRooms * kRoomCells];
uint8_t WallLimit = 0;
uint8_t RoomHazards[kMaxRooms][2];
uint8_t RoomEnemyLists[kMaxRooms][8];
TMapOverlay MapOverlays[kMaxOverlays];
uint8_t DarkStage = 0;
int32_t FacingDX = 0, FacingDY = 4;

uint8_t StandAlone = 0, BossActive = 0, BossDying = 0, PlayerDown = 0, SoundOK = 0, SpeedStep = 0;
uint8_t NetDialogPending = 0, JoinMarker = 0, SpellTimer = 0, SpellIdle = 1, RainIdle = 1, ExpPool = 0;
uint8_t ScriptStep = 0, MarketPrice = 25;
int32_t MenuCursor = 0, SubCursor = 0;
uint8_t PlayerListCursor = 0;
uint8_t FontIndex = 0;
int32_t PlayStartTick = 0;

uint8_t PlayerCount = 0, MyPlayerNo = 0, EnemyController = 0;
ShortString<8> PlayerNames[kMaxPlayers];
uint8_t PlayerColors[kMaxPlayers];
uint8_t MatchScores[kMaxPlayers];
uint8_t ScoreReports = 0, NetStageCount = 2;
uint8_t StageList[3];
ShortString<8> StageLibName;

uint8_t GameFlags[kFlagCount];
uint8_t Options[kOptionCount];

TActorRec ActorTable[kActorCount];
TPlayerData PlayerData;
THouseRec HouseTable[6];

TEnemyKind EnemyKinds[kMaxEnemyKinds];
uint8_t EnemyScripts[kMaxScripts * 10];
TEnemyRect EnemyRects[kMaxEnemyRects];

uint32_t RandSeed = 0;

uint32_t Random(uint32_t n) {
  RandSeed = RandSeed * 134775813u + 1u;
  return static_cast<uint32_t>((static_cast<uint64_t>(n) * RandSeed) >> 32);
}

void Randomize() { RandSeed = plat::TimeOfDayMs(); }

void InitGameState() {
  LoadMapFile("Mapdat0.dat");
  LoadEnemyFile("Enemyda.dat");

  PlayerDown = 0;
  MenuCursor = 0;
  SubCursor = 0;
  RoomX = 0;
  RoomY = 2;
  SpellTimer = 0;
  SpellIdle = 1;
  RainIdle = 1;
  BossActive = 0;
  BossDying = 0;
  NetDialogPending = 0;
  Area = 0;

  TActorRec& me = ActorTable[actPlayer];
  me.State = 1;
  me.X = 200;
  me.Y = 250;
  me.DX = 0;
  me.DY = 0;

  GameMode = gmNetProvider;

  for (int k = 1; k <= 19; ++k) {
    ActorTable[k].State = 0;
    PlayerData.Items[k] = TItemRec{};
  }
  for (THouseRec& h : HouseTable) h.Owner = 0;
  for (uint8_t& o : Options) o = 1;
  for (uint8_t& f : GameFlags) f = 0;

  Randomize();
  ClearChat();
}
