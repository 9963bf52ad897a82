// The rest on a rest cell inside a house: the inn's rest for nothing.
#include "game/town_house_rest.h"

#include "game/game_data_files.h"
#include "game/game_state.h"
#include "game/view_hud.h"

void HouseRest() {
  TGameState& g = Game();
  StartGaugeAnim(0, 1);
  if (g.PlayerData.Condition != 2) g.PlayerData.Condition = 0;
  SavePlayerFile("Player");
  g.GameMode = gmContinue;
  g.SubCursor = 0;
  g.ActorTable[actPlayer].State = 2;
  g.InvulnerableTimer() = 1;
}
