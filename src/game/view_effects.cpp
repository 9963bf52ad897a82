#include "game/view_effects.h"

#include "game/enemy_scripts.h"
#include "game/game_state.h"
#include "game/net_players.h"

EnemyTraitFn EnemyTraitSource = nullptr;
ActorStateFn ActorStateSink = nullptr;

namespace {

uint8_t TraitOf(uint8_t slot) {
  if (EnemyTraitSource) return EnemyTraitSource(slot);
  return EnemyTraitOfSlot(slot);
}

void AnnounceOutcome(uint8_t slot, uint8_t state, uint8_t frame) {
  if (ActorStateSink) ActorStateSink(slot, state, frame);
  else SendActorState(slot, state, frame);
}

}  // namespace

void AnimateEffects() {
  TGameState& g = Game();
  for (int a = actEffect; a < actShot; ++a) {
    TActorRec& e = g.ActorTable[a];
    if (e.State != 1) continue;
    ++e.Frame;
    // A burst that arrives beyond its last picture ends at once instead of wrapping round.
    if (e.Frame >= kEffectFrames) e.State = 0;
  }
  for (int a = actEnemy; a <= actEnemyLast; ++a) {
    TActorRec& e = g.ActorTable[a];
    if (e.State != esDying) continue;
    ++e.Frame;
    if (e.Frame < kDyingEndFrame) continue;
    // Drawn for every enemy, before the tests, so the sequence of draws stays the same.
    const uint32_t r = Random(20);
    const uint8_t trait = TraitOf(static_cast<uint8_t>(a));
    if (trait == kTreasureTrait) {
      e.State = esBox;
      e.Frame = kBoxFrame;
    } else if (r < 3) {
      e.State = esMoney;  // Frame stays 16, the first money picture
    } else if (r < 17) {
      e.State = esFree;
    } else {
      e.State = esHeart;
      e.Frame = kHeartFirst;
    }
    if (g.StandAlone != 1) AnnounceOutcome(static_cast<uint8_t>(a), e.State, e.Frame);
  }
}

void AnimateDrops() {
  for (int a = actEnemy; a <= actEnemyLast; ++a) {
    TActorRec& e = Game().ActorTable[a];
    // A picture number beyond its cycle (set from a network record) falls back to the
    // cycle's start rather than counting on through unrelated pictures.
    if (e.State == esMoney) {
      ++e.Frame;
      if (e.Frame >= kMoneyEnd) e.Frame = kMoneyFirst;
    } else if (e.State == esHeart) {
      ++e.Frame;
      if (e.Frame >= kHeartEnd) e.Frame = kHeartFirst;
    }
  }
}
