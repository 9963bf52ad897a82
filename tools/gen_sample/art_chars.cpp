// The character sheet "pChr": seven characters, each a block of 4 x 3 cells of 48 x 48 with
// the walking pictures down, right, left and up (two steps each). Faces and eyes look the
// way the character walks; from behind only the hair shows.
#include <cmath>

#include "art_common.h"
#include "game/view_sprite_tables.h"

namespace art {

using namespace sample;

namespace {

struct Look {
  Ramp hair;
  int hairShade;
  Ramp tunic;
  int tunicShade;
  Ramp trim;
  const char* name;
  int headgear;  // 0 none, 1 pointed hat, 2 helmet, 3 hood, 4 long hair, 5 bandana, 6 headband
};

const Look kLooks[kCharacterCount] = {
    {rBrown, 5, rBlue, 7, rYellow, "swordsman", 0},
    {rYellow, 12, rRed, 6, rYellow, "mage", 1},
    {rBrown, 8, rForest, 6, rBrown, "ranger", 3},
    {rGrey, 6, rGrey, 10, rBlue, "knight", 2},
    {rYellow, 13, rGrey, 14, rPink, "priestess", 4},
    {rGrey, 3, rViolet, 5, rRed, "thief", 5},
    {rSkin, 9, rOrange, 8, rRed, "monk", 6},
};

constexpr uint8_t kSkin = Shade(rSkin, 10);
constexpr uint8_t kSkinDark = Shade(rSkin, 7);
constexpr uint8_t kEye = Shade(rBlue, 1);

// dir: 0 down, 1 right, 3 up (left is drawn as the mirror of right).
void Figure(Sheet& s, int x, int y, const Look& l, int dir, int step) {
  const uint8_t tunic = Shade(l.tunic, l.tunicShade), tunicDark = Shade(l.tunic, l.tunicShade - 2);
  const uint8_t tunicLight = Shade(l.tunic, l.tunicShade + 2);
  const uint8_t hair = Shade(l.hair, l.hairShade), hairDark = Shade(l.hair, l.hairShade - 2);
  const uint8_t trim = Shade(l.trim, 10);
  const uint8_t boots = Shade(rBrown, 3);
  Clip clip(s, {x, y, x + 48, y + 48});
  // Ground shadow.
  for (int yy = 43; yy < 47; ++yy)
    for (int xx = 13; xx < 35; ++xx) {
      const double u = (xx - 23.5) / 11.0, v = (yy - 44.5) / 2.2;
      if (u * u + v * v <= 1.0 && ((xx + yy) & 1)) s.set(x + xx, y + yy, Shade(rGrey, 1));
    }
  const int sw = step ? 2 : -2;  // stride
  if (dir == 0 || dir == 3) {
    // Legs (one lifted on the second step).
    s.fill({x + 18, y + 36, x + 23, y + 44 - (step ? 2 : 0)}, tunicDark);
    s.fill({x + 25, y + 36, x + 30, y + 44 - (step ? 0 : 2)}, tunicDark);
    s.fill({x + 17, y + 41 - (step ? 2 : 0), x + 23, y + 45 - (step ? 2 : 0)}, boots);
    s.fill({x + 25, y + 41 - (step ? 0 : 2), x + 31, y + 45 - (step ? 0 : 2)}, boots);
    // Arms swinging against the legs.
    s.fill({x + 11, y + 24 + sw, x + 16, y + 35 + sw}, tunicDark);
    s.fill({x + 32, y + 24 - sw, x + 37, y + 35 - sw}, tunicDark);
    s.fill({x + 11, y + 34 + sw, x + 16, y + 37 + sw}, kSkin);
    s.fill({x + 32, y + 34 - sw, x + 37, y + 37 - sw}, kSkin);
    // Body.
    s.fill({x + 15, y + 23, x + 33, y + 38}, tunic);
    s.fill({x + 15, y + 23, x + 18, y + 38}, tunicLight);
    s.fill({x + 15, y + 32, x + 33, y + 34}, trim);
    if (l.headgear == 4) s.fill({x + 14, y + 36, x + 34, y + 40}, tunic);  // robe hem
    // Head.
    s.disc(x + 24, y + 14, 10, kSkin);
    if (dir == 3) {  // from behind: all hair
      s.disc(x + 24, y + 14, 10, hair);
      s.fill({x + 17, y + 8, x + 22, y + 11}, Shade(l.hair, l.hairShade + 2));
      if (l.headgear == 4) s.fill({x + 15, y + 14, x + 33, y + 30}, hair);
    } else {
      // Fringe and sides.
      s.fill({x + 14, y + 4, x + 34, y + 11}, hair);
      s.fill({x + 14, y + 4, x + 17, y + 19}, hair);
      s.fill({x + 31, y + 4, x + 34, y + 19}, hair);
      if (l.headgear == 4) {
        s.fill({x + 13, y + 8, x + 17, y + 30}, hair);
        s.fill({x + 31, y + 8, x + 35, y + 30}, hair);
      }
      // Eyes looking at the viewer.
      s.fill({x + 19, y + 13, x + 22, y + 17}, kEye);
      s.fill({x + 26, y + 13, x + 29, y + 17}, kEye);
      s.set(x + 19, y + 13, kWhite);
      s.set(x + 26, y + 13, kWhite);
      s.hline(x + 22, x + 25, y + 20, kSkinDark);
      s.set(x + 17, y + 17, Shade(rPink, 11));
      s.set(x + 30, y + 17, Shade(rPink, 11));
    }
  } else {  // facing right
    // Legs in stride.
    s.fill({x + 20 + sw, y + 36, x + 25 + sw, y + 44}, tunicDark);
    s.fill({x + 23 - sw, y + 36, x + 28 - sw, y + 44}, Shade(l.tunic, l.tunicShade - 3));
    s.fill({x + 20 + sw, y + 41, x + 27 + sw, y + 45}, boots);
    s.fill({x + 23 - sw, y + 41, x + 30 - sw, y + 45}, boots);
    // Body in profile.
    s.fill({x + 18, y + 23, x + 30, y + 38}, tunic);
    s.fill({x + 18, y + 23, x + 20, y + 38}, tunicLight);
    s.fill({x + 18, y + 32, x + 30, y + 34}, trim);
    if (l.headgear == 4) s.fill({x + 17, y + 36, x + 31, y + 40}, tunic);
    // The near arm swings.
    s.thickLine(x + 24, y + 25, x + 24 + sw * 2, y + 34, 4, tunicDark);
    s.fill({x + 22 + sw * 2, y + 34, x + 27 + sw * 2, y + 37}, kSkin);
    // Head with the face to the right: hair behind, one eye and the nose in front.
    s.disc(x + 24, y + 14, 10, kSkin);
    s.fill({x + 14, y + 4, x + 30, y + 10}, hair);
    s.fill({x + 14, y + 4, x + 22, y + 20}, hair);
    s.fill({x + 14, y + 18, x + 19, y + 22}, hairDark);
    if (l.headgear == 4) s.fill({x + 13, y + 10, x + 20, y + 30}, hair);
    s.fill({x + 28, y + 13, x + 31, y + 17}, kEye);
    s.set(x + 29, y + 13, kWhite);
    s.set(x + 34, y + 16, kSkinDark);
    s.set(x + 34, y + 17, kSkinDark);
    s.hline(x + 29, x + 32, y + 20, kSkinDark);
  }
  // Headgear over the hair.
  switch (l.headgear) {
    case 1: {  // pointed hat
      const uint8_t hat = Shade(rViolet, 6);
      const int tip = dir == 1 ? -3 : 0;  // the tip falls back when walking sideways
      for (int i = 0; i < 8; ++i) s.hline(x + 24 + tip - i * 3 / 2, x + 24 + tip + i * 3 / 2, y + i, hat);
      s.fill({x + 11, y + 7, x + 37, y + 10}, Shade(rViolet, 4));
      s.fill({x + 17, y + 5, x + 31, y + 7}, Shade(rYellow, 12));
      break;
    }
    case 2: {  // helmet
      const uint8_t helm = Shade(rGrey, 11);
      s.fill({x + 14, y + 3, x + 34, y + 11}, helm);
      s.fill({x + 14, y + 3, x + 34, y + 5}, Shade(rGrey, 14));
      s.fill({x + 23, y + 0, x + 26, y + 4}, Shade(rRed, 8));
      if (dir == 3) s.disc(x + 24, y + 14, 9, helm);
      break;
    }
    case 3: {  // hood
      const uint8_t hood = Shade(rForest, 5);
      s.fill({x + 13, y + 3, x + 35, y + 9}, hood);
      s.fill({x + 13, y + 3, x + 16, y + 24}, hood);
      s.fill({x + 32, y + 3, x + 35, y + 24}, hood);
      if (dir == 3) s.disc(x + 24, y + 14, 10, hood);
      break;
    }
    case 5:  // bandana
      s.fill({x + 14, y + 6, x + 34, y + 10}, Shade(rRed, 7));
      if (dir != 0) s.fill({x + 10, y + 8, x + 15, y + 12}, Shade(rRed, 6));
      break;
    case 6:  // headband
      s.fill({x + 14, y + 8, x + 34, y + 11}, Shade(rRed, 8));
      break;
    default:
      break;
  }
  s.outline({x, y, x + 48, y + 48}, Shade(rGrey, 0));
}

void CharacterBlock(Sheet& s, int c) {
  const int bx = CharSheetBlocks[c].X * kCharBlockWidth, by = CharSheetBlocks[c].Y * kCharBlockHeight;
  const Look& l = kLooks[c];
  for (int f = 0; f < 8; ++f) {
    const int cx = bx + CharFrameCells[f].X, cy = by + CharFrameCells[f].Y;
    const int dirFrame = f / 2, step = f % 2;  // 0 down, 1 right, 2 left, 3 up
    if (dirFrame == 2) {
      // Left: the right-facing picture mirrored.
      const int rx = bx + CharFrameCells[2 + step].X, ry = by + CharFrameCells[2 + step].Y;
      s.copy({rx, ry, rx + 48, ry + 48}, cx, cy, true);
    } else {
      Figure(s, cx, cy, l, dirFrame, step);
    }
  }
}

}  // namespace

void DrawCharacterSheet(Sheet& s) {
  for (int c = 0; c < kCharacterCount; ++c) CharacterBlock(s, c);
  // Frames 8..11 of a character read the row below its block. Where no other character's
  // block lies there (below the last block row, and right of the last block), that row
  // repeats the character's own first pictures.
  for (int c = 0; c < kCharacterCount; ++c) {
    const int bx = CharSheetBlocks[c].X * kCharBlockWidth, by = CharSheetBlocks[c].Y * kCharBlockHeight;
    bool taken = false;
    for (int o = 0; o < kCharacterCount; ++o)
      if (CharSheetBlocks[o].X == CharSheetBlocks[c].X && CharSheetBlocks[o].Y == CharSheetBlocks[c].Y + 1)
        taken = true;
    if (!taken && by + 144 + 48 <= s.height()) s.copy({bx, by, bx + 192, by + 48}, bx, by + 144);
  }
}

}  // namespace art
