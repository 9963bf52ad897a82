#pragma once
// Shared helpers of the sample sheets: a repeatable noise source and the sheet drawers.
#include <cstdint>

#include "art_draw.h"

namespace art {

// Repeatable per-pixel noise in 0..255 (the same picture on every run).
inline uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return (h ^ (h >> 16)) & 255u;
}

// The drawers of the five sheets (each fills a sheet of the size view_sprite_tables.h gives).
void DrawSpriteSheet(Sheet& s);    // Patex51
void DrawTileSheet(Sheet& s);      // Stage
void DrawStatusSheet(Sheet& s);    // Status
void DrawCharacterSheet(Sheet& s); // pChr
void DrawMapPartSheet(Sheet& s);   // Mapp

// Little figures reused by several sheets.
void DrawHeart(Sheet& s, int cx, int cy, int r, uint8_t fill, uint8_t light, uint8_t edge);
void DrawStar(Sheet& s, int cx, int cy, int r, uint8_t c, uint8_t core);
void DrawCoinBag(Sheet& s, const plat::Rect& r, int glint);
void DrawGem(Sheet& s, int cx, int cy, int r, sample::Ramp ramp);
void DrawHerb(Sheet& s, const plat::Rect& r);
void DrawChest(Sheet& s, const plat::Rect& r);
// Weapon picture of kind w (0..9) inside a 32 x 32 cell at (x, y).
void DrawWeaponIcon(Sheet& s, int x, int y, int w);
// Item icon of an item code (id - 1) inside a 32 x 32 cell at (x, y).
void DrawItemIcon(Sheet& s, int x, int y, int code);

}  // namespace art
