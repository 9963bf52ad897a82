/*
 * Loads the town files, then puts the running state at the start of a game, in the network
 * provider mode.
 */
#include "game/game_start.h"

#include "game/game_data_files.h"
#include "game/game_state.h"
#include "game/text_chat.h"

void InitGameState() {
  LoadMapFile("Mapdat0.dat");
  LoadEnemyFile("Enemyda.dat");

  TGameState& g = Game();
  g.PlayerDown = 0;
  g.MenuCursor = 0;
  g.SubCursor = 0;
  g.RoomX = 0;
  g.RoomY = 2;
  g.SpellTimer = 0;
  g.SpellIdle = 1;
  g.RainIdle = 1;
  g.BossActive = 0;
  g.BossDying = 0;
  g.NetDialogPending = 0;
  g.Area = 0;

  TActorRec& me = g.ActorTable[actPlayer];
  me.State = 1;
  me.X = 200;
  me.Y = 250;
  me.DX = 0;
  me.DY = 0;

  g.GameMode = gmNetProvider;

  // One index serves both tables: actor slots 1..19 are freed, while item entry 0 stays as it was.
  for (int k = 1; k < kInventorySize; ++k) {
    g.ActorTable[k].State = 0;
    g.PlayerData.Items[k] = TItemRec{};
  }
  for (THouseRec& h : g.HouseTable) h.Owner = 0;
  // This covers DropAmounts at 8..11 too, so those amounts start at 1.
  for (uint8_t& o : g.Options) o = 1;
  for (uint8_t& f : g.GameFlags) f = 0;

  Randomize();
  ClearChat();
}
