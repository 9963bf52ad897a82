#include "game/net_players.h"

#include "game/game_form.h"
#include "game/game_state.h"
#include "media/geometry.h"

namespace {
}  // namespace

int32_t NearRemotePlayer() {
  const TGameState& g = Game();
  if (g.StandAlone != 0) return 0;
  const TActorRec& me = g.ActorTable[actPlayer];
  // The network players shown on this screen; one shown down (99) is walked over.
  for (int k = 0; k < kMaxPlayers; ++k) {
    const TActorRec& a = g.ActorTable[actNetPlayer + k];
    if (a.State == 0 || a.State == 99) continue;
    if (InWindow(me.X, a.X, me.Y, a.Y, -40, 40)) return me.X - a.X;
  }
  return 0;
}

void ClearRemotePlayer(uint8_t Player) {
  if (Player >= kMaxPlayers) return;
  TGameState& g = Game();
  g.ActorTable[actNetPlayer + Player].State = 0;
  // The player's weapon and hit spark belong to the room he has left as well.
  g.ActorTable[actRemoteWeapon + Player].State = 0;
  g.ActorTable[actNetSpark + Player].State = 0;
}

void StartNetworkMusic() {
  if (Game().WaveMusic() == 1) PlaySound(sndMusic, -1);
  else PlayMusic("bgm0");
}
