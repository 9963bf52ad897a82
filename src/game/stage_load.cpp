#include "game/stage_load.h"

#include <algorithm>
#include <cstdio>

#include "game/boss_start.h"
#include "game/game_data_files.h"
#include "game/game_form.h"
#include "game/game_room_entry.h"
#include "game/game_state.h"
#include "game/stage_library.h"
#include "game/view_window_frame.h"
#include "media/ddraw.h"
#include "platform/module/module.h"

const TStagePlace StagePlaces[kStagePlaceCount] = {{254, 80}, {112, 96}, {160, 128},
                                                   {128, 48}, {48, 16},  {144, 176}};

namespace {

constexpr int kMapX = 172, kMapY = 108;
constexpr plat::Rect kStageMapRect{0, 0, 296, 216};
constexpr plat::Rect kStageCursorRect{0, 216, 32, 248};
constexpr plat::Rect kAreaDotRect{32, 216, 36, 224};
constexpr plat::Rect kClearedMarkA{40, 216, 72, 248};
constexpr plat::Rect kClearedMarkB{72, 216, 104, 248};

// The start room a stage gave, checked against the grid just loaded: a room outside the
// grid, or a grid cell without a room, would show an empty screen with the player in no
// room at all. The first room the grid holds (in file order) stands in for it.
void KeepStartRoomOnTheGrid() {
  TGameState& g = Game();
  if (g.RoomX < kGridSize && g.RoomY < kGridSize && g.RoomGrid[g.RoomX][g.RoomY] != 0) return;
  for (int y = 0; y < g.GridHeight && y < kGridSize; ++y) {
    for (int x = 0; x < g.GridWidth && x < kGridSize; ++x) {
      if (g.RoomGrid[x][y] != 0) {
        std::fprintf(stderr, "%s: the start room (%d, %d) is not on the map; entering (%d, %d) instead\n",
                     g.StageLibName.str().c_str(), g.RoomX, g.RoomY, x, y);
        g.RoomX = static_cast<uint8_t>(x);
        g.RoomY = static_cast<uint8_t>(y);
        return;
      }
    }
  }
}

void LoadTileSet() {
  if (!Form2) return;
  plat::ModuleHandle library = nullptr;
  if (StageHasLibrary(Game().Area)) {
    library = plat::LoadLibrary(StageLibraryPath());
  } else {
    library = plat::LoadLibrary("Glimmet");  // the town's tiles come with the base bitmaps
  }
  struct Release {
    plat::ModuleHandle m;
    ~Release() {
      if (m) plat::FreeLibrary(m);
    }
  } release{library};
  // Without a library the bitmap file "STAGE" in the current folder stands in; without
  // that too the load raises.
  Form2->LoadLibraryBitmap(library, "STAGE");
}

}  // namespace

void StageSetup(uint8_t StageNo, uint8_t Reload, std::string& MapName, std::string& EnemyName) {
  TGameState& g = Game();
  g.DarkStage = 0;
  g.StageLibName.assign("Stage" + std::to_string(StageNo));
  uint8_t startX = 0, startY = 0, dark = 0;
  if (StageNo == 0) {
    MapName = "Mapdat0";
    EnemyName = "Enemyda.dat";
    startX = 0;
    startY = 2;
  } else {
    MapName = "Mapdat" + std::to_string(g.Area);
    EnemyName = "Enemyd" + std::to_string(g.Area) + ".dat";
    StageLibrary library(StageNo);
    if (auto initialize = library.Export<StageInitializeFn>("StageInitialize")) initialize(&startX, &startY, &dark);
    library.Free();
    if (dark == 1) g.DarkStage = 1;
  }
  if (Reload == 1) return;
  // Another stage than the one the player was heading for starts from the beginning.
  if (g.Area != 0 && g.PlayerData.NextStage != g.Area) std::fill_n(g.StageEventBlock(), 5, uint8_t{0});
  g.RoomX = startX;
  g.RoomY = startY;
}

void LoadStage(uint8_t Mode) {
  TGameState& g = Game();
  if (g.Area < 99) {
    std::string mapName, enemyName;
    StageSetup(g.Area, Mode, mapName, enemyName);
    LoadMapFile(mapName + ".dat");
    LoadEnemyFile(enemyName);
    if (Mode != 1) KeepStartRoomOnTheGrid();
    LoadTileSet();
    if (g.SoundOK) PlayMusic("bgm" + std::to_string(g.Area));
  }

  g.SpellIdle = 1;
  g.PlayerDown = 0;
  g.BossDying = 0;
  g.BossActive = 0;
  // No fight outlives its stage: a library still held would stay loaded under the next one.
  ReleaseBossLibrary();
  g.FacingDX = 0;
  g.FacingDY = 4;

  if (Mode != 1) {
    if (Form2) EnterRoom(*Form2);
    TActorRec& me = g.ActorTable[actPlayer];
    me.State = 1;
    me.X = kStageEntryX;
    me.Y = kStageEntryY;
    me.DX = 0;
    me.DY = 0;
    me.Frame = static_cast<uint8_t>(g.PlayerData.Character * 12);
  }
  for (int slot = actWeapon; slot <= actRainLast; ++slot) g.ActorTable[slot].State = 0;
  g.SkillCharges() = static_cast<uint8_t>(g.PlayerData.SkillKind == 6 ? g.PlayerData.SkillLevel / 40 + 1
                                                                       : g.PlayerData.SkillLevel / 10 + 1);
  g.GameMode = gmPlay;
  if (g.MusicOn()) PlaySound(sndMusic, -1);
  if (g.Area == 0) LoadHouseFile();
}

bool StageBitSet(uint8_t StageNo) {
  // 2 to the power StageNo + 1, kept to 16 bits: from stage 15 on the mask is 0 and the
  // test holds.
  const uint32_t shift = uint32_t{StageNo} + 1;
  const uint16_t mask = shift < 16 ? static_cast<uint16_t>(1u << shift) : 0;
  return (Game().PlayerData.StageBits & mask) == mask;
}

void EnterStage(uint8_t Stage) {
  TGameState& g = Game();
  // The stage block is one stage's progress: it goes with the stage the player was heading
  // for, and a different stage starts without it (else a boss could come on before its
  // event, carried over from a stage left half-way).
  if (Stage != g.PlayerData.NextStage) std::fill_n(g.StageEventBlock(), 5, uint8_t{0});
  g.PlayerData.NextStage = Stage;
  g.Area = Stage;
  LoadStage(0);
}

void DrawStageMap(plat::Surface& Dest, const plat::Surface& MapSrc, const plat::Surface& Src) {
  TGameState& g = Game();
  DrawWindowFrame(Dest, Src, kMapX, kMapY, 468, 324, false);
  BltFastSurface(Dest, kMapX, kMapY, MapSrc, kStageMapRect, DDBLTFAST_SRCCOLORKEY);
  if (g.MenuCursor >= 0 && g.MenuCursor < kStagePlaceCount) {
    const TStagePlace& p = StagePlaces[g.MenuCursor];
    BltFastSurface(Dest, kMapX + p.X, kMapY + p.Y, MapSrc, kStageCursorRect, DDBLTFAST_SRCCOLORKEY);
  }
  plat::Rect mark = kClearedMarkB;
  if (g.SubCursor > 5) {
    g.SubCursor = 0;
    if (g.Area < kStagePlaceCount) {
      const TStagePlace& p = StagePlaces[g.Area];
      BltFastSurface(Dest, 188 + p.X, 124 + p.Y, MapSrc, kAreaDotRect, DDBLTFAST_SRCCOLORKEY);
    }
    mark = kClearedMarkA;
  }
  ++g.SubCursor;
  for (uint8_t stage : {uint8_t{1}, uint8_t{2}}) {
    if (StageBitSet(stage))
      BltFastSurface(Dest, kMapX + StagePlaces[stage].X, kMapY + StagePlaces[stage].Y, MapSrc, mark,
                     DDBLTFAST_SRCCOLORKEY);
  }
}

void StageSelectInput(uint8_t Key) {
  TGameState& g = Game();
  if (Key <= kInputLeft) {
    g.MenuCursor = g.MenuCursor >= kStagePlaceCount - 1 ? 0 : g.MenuCursor + 1;
  } else if (Key <= kInputDown) {
    g.MenuCursor = g.MenuCursor <= 0 ? kStagePlaceCount - 1 : g.MenuCursor - 1;
  } else if (Key == kInputConfirm) {
    const int place = g.MenuCursor;
    if (place >= 0 && place <= 3 && !StageBitSet(static_cast<uint8_t>(place)) && place != g.Area) {
      PlaySound(sndDoor, 1);
      EnterStage(static_cast<uint8_t>(place));
    } else {
      PlaySound(sndSword, 1);
    }
  }
}
