#pragma once
// The title menu (new character or continue), the new player, and the background shared by
// the title and network screens.
#include <cstdint>

#include "media/ddcanvas.h"
#include "platform/video/surface.h"

// The blink phase (MenuBlink) and the installed stage count (InstalledCount) are kept in
// the game state.

struct TStatPreset {
  uint8_t Attack, Luck, Mind, Capacity;
};
extern const TStatPreset StatPresets[4];
// The pictures (TitleItems, CharacterCells and the rest) are in game/view_sprite_tables.h.

// Key 0 up, 1 left, 2 right, 3 down, 10 confirm, 20 cancel.
void TitleMenuInput(uint8_t Key);
void StartGame();
void NewPlayer();
void CheckPlayerFile();
void DrawMenuBackground(plat::Surface& Back, const plat::Surface& Src, TDDCanvas& Canvas);
void DrawTitleMenu(plat::Surface& Back, const plat::Surface& Status, const plat::Surface& Chars,
                   TDDCanvas& Canvas);
