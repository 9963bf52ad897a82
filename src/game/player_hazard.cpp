#include "game/player_hazard.h"

#include "game/game_state.h"

void StartHazard(uint8_t Pos, uint8_t HazardType) {
  TActorRec& h = Actor(actHazard);
  h.X = 8;
  h.Y = 8;
  h.DX = 2;
  if (HazardType == 1) h.Y = Pos * 16;
  else if (HazardType == 2) h.X = Pos * 16;
  h.State = HazardType;
  h.Extra = 0;
}

void MoveHazard() {
  TActorRec& h = Actor(actHazard);
  if (h.State != 1 && h.State != 2) {
    // A room without a hazard switches only its State off; a touch flag left from the room
    // before would keep every warp cell harmless here, so it goes with the hazard.
    h.Extra = 0;
    return;
  }
  if (h.State == 1) {
    h.X += h.DX;
    if (h.X < 16) h.DX = 2;
    else if (h.X > 544) h.DX = -2;
  } else {
    h.Y += h.DX;
    if (h.Y < 16) h.DX = 2;
    else if (h.Y > 384) h.DX = -2;
  }
  const int32_t dx = h.X - Actor(actPlayer).X;
  const int32_t dy = h.Y - Actor(actPlayer).Y;
  h.Extra = (-58 < dx && dx < 40 && -48 < dy && dy < 48) ? CarryFlag : 0;
}
