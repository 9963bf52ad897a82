// Enemy files as the rooms use them: the file is loaded over a sample map, then the enemies
// of some of its rooms are placed and run for a number of frames. What must hold: a refused
// file leaves the enemy tables as they were; every live enemy has the statistics of a kind
// the file holds and shows one of that kind's four cells, all inside the file's rectangles;
// no table is read or written outside its bounds (the sanitizers see to that).
#include <string>

#include "game/enemy_scripts.h"
#include "game/game_data_files.h"
#include "game_fuzz_support.h"
#include "platform/app/error.h"
#include "platform/app/message_box.h"

namespace {

constexpr int kRoomsPlayed = 3;
constexpr int kFramesPerRoom = 30;

bool EnemyTablesSame(const TGameState& g, const TGameState& b) {
  using fuzzgame::Same;
  return Same(g.EnemyKinds, b.EnemyKinds) && Same(g.EnemyScripts, b.EnemyScripts) &&
         Same(g.EnemyRects, b.EnemyRects) && g.EnemyKindCount == b.EnemyKindCount &&
         g.EnemyScriptCount == b.EnemyScriptCount && g.EnemyRectCount == b.EnemyRectCount;
}

void CheckEnemies(const TGameState& g) {
  for (int slot = actEnemy; slot <= actEnemyLast; ++slot) {
    const TActorRec& a = g.ActorTable[slot];
    if (a.State != 1) continue;
    const TEnemyStats& s = g.EnemyStats[slot - actEnemy];
    bool ofAKind = false;
    for (int k = 0; k < g.EnemyKindCount && k < kMaxEnemyKinds; ++k)
      ofAKind |= g.EnemyKinds[k].Bytes[6] == s.BaseFrame && g.EnemyKinds[k].Bytes[5] == s.Pattern;
    FUZZ_CHECK(ofAKind);
    FUZZ_CHECK(a.Frame >= s.BaseFrame && a.Frame <= s.BaseFrame + 3);
    FUZZ_CHECK(a.Frame < g.EnemyRectCount && g.EnemyRectCount <= kMaxEnemyRects);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    for (const char* map : {"Data/Mapdat1.dat", "Data/Mapdat2.dat", "Data/Mapdat3.dat"})
      fuzzgame::UseSampleFile(map);
    plat::SetMessageBoxHeadless(true);
    return true;
  }();
  (void)ready;
  fuzzgame::FreshState state;
  TGameState& g = *state;
  const uint32_t mix = fuzzgame::Mix(data, size);
  g.StandAlone = 1;
  g.GameMode = gmPlay;
  g.RandSeed = mix;
  LoadMapFile("Mapdat" + std::to_string(1 + mix % 3) + ".dat");
  TActorRec& me = g.ActorTable[actPlayer];
  me.State = 1;
  me.X = 320;
  me.Y = 240;
  g.PlayerData.MaxLife = g.PlayerData.Life = 200;
  g.PlayerData.Capacity = 10;

  fuzzgame::WriteFile("Data/Fuzzenemy.dat", data, size);
  const TGameState before = g;
  try {
    LoadEnemyFile("Fuzzenemy.dat");
  } catch (const EGameError&) {
    FUZZ_CHECK(EnemyTablesSame(g, before));
    return 0;
  }

  // A few rooms of the grid, from a place the input picks.
  const int cells = g.GridWidth * g.GridHeight;
  int played = 0;
  for (int n = 0; n < cells && played < kRoomsPlayed; ++n) {
    const int at = static_cast<int>((mix / 3 + n) % cells);
    const uint8_t x = static_cast<uint8_t>(at % g.GridWidth), y = static_cast<uint8_t>(at / g.GridWidth);
    const int room = g.RoomGrid[x][y];
    if (!RoomValid(room)) continue;
    ++played;
    g.RoomX = x;
    g.RoomY = y;
    SpawnScreenEnemies(static_cast<uint8_t>(room - 1));
    CheckEnemies(g);
    for (int f = 0; f < kFramesPerRoom; ++f) {
      g.PlayerData.Life = g.PlayerData.MaxLife;  // the run goes on past any touch
      g.GameMode = gmPlay;
      UpdateEnemies();
      CheckEnemies(g);
    }
  }
  plat::ClearRecordedMessages();
  return 0;
}
