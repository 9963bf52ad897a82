#pragma once
// The actors of a play frame: one keyed blit each, in slot order (later draws cover earlier
// ones), from the sprite, tile, status and character sheets.
#include <cstdint>

#include "media/ddcanvas.h"
#include "platform/video/surface.h"

// Weapon attacks are drawn only inside this part of the screen.
constexpr int kAttackMinX = 24, kAttackMinY = 24, kAttackMaxRight = 600, kAttackMaxBottom = 440;

// One keyed blit of R at the slot's (X, Y) when its State is not 0.
void BlitActor(plat::Surface& Dest, const plat::Surface& Src, uint8_t Slot, const plat::Rect& R);
void DrawEnemies(plat::Surface& Back, const plat::Surface& TileSet, const plat::Surface& Sprites);
void DrawActors(plat::Surface& Back, const plat::Surface& Sprites, const plat::Surface& Characters);
void DrawDropItems(plat::Surface& Back, const plat::Surface& Status);
void DrawStatusMark(plat::Surface& Dest, const plat::Surface& Sprites, uint8_t Slot);
// Fills the canvas's whole surface, (0, 0)-(640, 480), black.
void ClearCanvas(TDDCanvas& Canvas);
