// Boss files (Data/Boss<n>.dat), read alone and at the start of a fight up to the boss
// library. What must hold: a file is kept exactly when its rectangle count fits the sprite
// table and the file holds all its bytes; what is kept is the file's rectangles and life,
// and the rectangles past the file's count stay as they were; a refused file changes
// nothing; a fight whose library is not there changes nothing whatever the file.
#include <cstring>

#include "game/boss_start.h"
#include "game_fuzz_support.h"
#include "platform/app/error.h"
#include "platform/app/message_box.h"

namespace {

void MarkState(TGameState& g) {
  for (int k = 0; k < kMaxEnemyRects; ++k) g.EnemyRects[k] = {int16_t(k), 7, 9, int16_t(-k)};
  g.BossLife = 77;
  std::memset(g.BossFileKept, 0x5a, sizeof(g.BossFileKept));
  for (int s = actBossBody; s <= kBossShotLast; ++s) g.ActorTable[s] = {5, s, -s, 3, 1, 2, 4};
}

bool FightUnchanged(const TGameState& g, const TGameState& before) {
  using fuzzgame::Same;
  return Same(g.EnemyRects, before.EnemyRects) && g.BossLife == before.BossLife &&
         Same(g.BossFileKept, before.BossFileKept) && Same(g.ActorTable, before.ActorTable) &&
         g.BossActive == before.BossActive && g.BossDying == before.BossDying &&
         g.BossTick == before.BossTick && g.BossPhase == before.BossPhase &&
         g.EndingPending == before.EndingPending && g.BossModule == nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::SetMessageBoxHeadless(true);
  fuzzgame::FreshState state;
  TGameState& g = *state;
  fuzzgame::WriteFile("Data/Boss1.dat", data, size);
  MarkState(g);
  const TGameState before = g;
  const size_t count = size > 0 ? data[0] : 0;
  const bool valid = size > 0 && count <= kMaxEnemyRects && size >= 20 + 4 * count;

  try {
    LoadBossFile("Boss1.dat");
    FUZZ_CHECK(valid);
    for (size_t k = 0; k < kMaxEnemyRects; ++k) {
      const TEnemyRect& r = g.EnemyRects[k];
      if (k < count) {
        const uint8_t* f = data + 1 + 4 * k;
        FUZZ_CHECK(r.X == f[0] && r.Y == f[1] && r.Width == f[2] && r.Height == f[3]);
      } else {
        FUZZ_CHECK(fuzzgame::Same(r, before.EnemyRects[k]));
      }
    }
    FUZZ_CHECK(g.BossLife == data[1 + 4 * count]);
    FUZZ_CHECK(fuzzgame::Same(g.ActorTable, before.ActorTable) && g.BossActive == before.BossActive);
  } catch (const EGameError&) {
    FUZZ_CHECK(!valid);
    FUZZ_CHECK(FightUnchanged(g, before));
  }

  // The fight's start: the file is read first, then the library, which this folder lacks;
  // nothing of the fight may change before both are there.
  const TGameState beforeStart = g;
  StartBoss(1);
  FUZZ_CHECK(FightUnchanged(g, beforeStart));
  plat::ClearRecordedMessages();
  return 0;
}
