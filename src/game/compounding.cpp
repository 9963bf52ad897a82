#include "game/compounding.h"

#include "game/game_state.h"

// Only the opening and closing until the compounding fills in the circle itself.
void ToggleCompoundMenu() {
  TGameState& g = Game();
  if (g.GameMode == gmPlay || g.GameMode == gmFacility) {
    g.GameMode = gmCompound;
    g.SubCursor = g.PlayerData.MagicSlot;
    g.MenuCursor = 0;
  } else if (g.GameMode == gmCompound) {
    g.GameMode = gmPlay;
  }
}
