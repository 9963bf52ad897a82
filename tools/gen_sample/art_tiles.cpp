// The tile set "Stage": 256 tiles of 16 x 16 (floors up to kSampleWallLimit, walls above),
// the room enemies right of the tiles and the overlay pictures from row 256.
#include <cmath>

#include "art_common.h"
#include "game/view_sprite_tables.h"

namespace art {

using namespace sample;

namespace {

// A window onto one 16 x 16 cell of the sheet. Painters work in local coordinates 0..15, and x0,
// y0 shift them to the cell's place on the sheet. It holds the sheet by reference, so the sheet
// has to outlive it.
struct Tile {
  Sheet& s;
  int x0, y0;
  uint8_t code;
  void px(int x, int y, uint8_t c) {
    // Pixels outside the cell are dropped, so painters may let a stone, leaf or petal run over the
    // edge without touching the neighbouring tile. Drawing straight through s skips this clipping.
    if (x >= 0 && y >= 0 && x < 16 && y < 16) s.set(x0 + x, y0 + y, c);
  }
  uint8_t at(int x, int y) const { return s.get(x0 + x, y0 + y); }
  void rect(int l, int t, int r, int b, uint8_t c) {  // r, b exclusive
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) px(x, y, c);
  }
  // The result is hashed from sheet position, tile code and salt. The arguments need not be
  // pixels: painters pass counters and odd rows such as (i, 99) to draw separate number streams,
  // and change the salt to get another pattern at the same coordinates.
  uint32_t noise(int x, int y, uint32_t salt = 0) const {
    return Hash(static_cast<uint32_t>(x0 + x), static_cast<uint32_t>(y0 + y), code * 31u + salt);
  }
};

// Speckled ground of one ramp: base shade with darker and lighter flecks.
void Speckle(Tile& t, Ramp ramp, int base, int spread, int density) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint32_t n = t.noise(x, y);
      int s = base;
      // The thresholds treat the noise as 0..255. With density 40, values 0..39 go dark and
      // 216..255 go light, about 16 percent at either end, and the rest keep the base shade.
      if (n < static_cast<uint32_t>(density)) s = base - spread;
      else if (n > 255u - static_cast<uint32_t>(density)) s = base + spread;
      t.px(x, y, Shade(ramp, s));
    }
}

// The variant sets the number of blades: 5, 6 or 7 by its remainder modulo 3. Where the blades
// stand comes from the noise, which differs from cell to cell.
void Grass(Tile& t, int variant) {
  Speckle(t, rGreen, 5, 1, 40);
  // Blades: little upright strokes.
  for (int i = 0; i < 5 + variant % 3; ++i) {
    // The added 1 keeps y in 1..14, so the lighter tip drawn at y - 1 stays inside the cell.
    const int x = static_cast<int>(t.noise(i, 99, 7) % 15), y = static_cast<int>(t.noise(i, 98, 7) % 14) + 1;
    t.px(x, y, Shade(rGreen, 8));
    t.px(x, y - 1, Shade(rGreen, 7));
  }
}

void Dirt(Tile& t) { Speckle(t, rBrown, 7, 1, 50); }

void PathTile(Tile& t) {
  Speckle(t, rSkin, 7, 1, 45);
  // Up to four pebbles are scattered; two may land on the same pixel.
  for (int i = 0; i < 4; ++i)
    t.px(static_cast<int>(t.noise(i, 50, 3) % 16), static_cast<int>(t.noise(i, 51, 3) % 16), Shade(rBrown, 6));
}

// The whole cell is filled with mortar first, and the stones then leave gaps in which it shows.
void Cobble(Tile& t, Ramp ramp, int base) {
  t.rect(0, 0, 16, 16, Shade(ramp, base - 3));  // mortar
  // Two rows of stones, offset like bricks.
  for (int row = 0; row < 2; ++row) {
    const int off = row ? 4 : 0;
    // Starting at -1 supplies the stone that enters from the left in the shifted row: there l is
    // -3 and columns 0..3 survive the clipping. In the unshifted row the same stone lies wholly
    // outside and vanishes.
    for (int k = -1; k < 2; ++k) {
      const int l = k * 8 + off + 1, tp = row * 8 + 1;
      // The shade varies by -1 to +1 per stone, so with base 8 a stone gets 7, 8 or 9.
      const int shade = base + static_cast<int>(t.noise(k + 3, row, 11) % 3) - 1;
      t.rect(l, tp, l + 7, tp + 6, Shade(ramp, shade));
      for (int x = l; x < l + 7; ++x) t.px(x, tp, Shade(ramp, shade + 2));
      // Drawn after the bright top row, so the corner pixel takes the weaker left-edge shade.
      for (int y = tp; y < tp + 6; ++y) t.px(l, y, Shade(ramp, shade + 1));
    }
  }
}

void WoodFloor(Tile& t, int base) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int plank = y / 4;
      // Gives the four planks fixed shades of base - 1, base, base + 1 and base - 1, from top to
      // bottom.
      int s = base + static_cast<int>((plank * 7 + 3) % 3) - 1;
      if (y % 4 == 3) s = base - 3;
      else if (t.noise(x / 3, y, 5) < 40) s -= 1;
      // The butt joint moves from plank to plank, to columns 3, 8, 13 and 2, so the joints do not
      // line up.
      const int seam = (plank * 5 + 3) % 16;
      if (x == seam && y % 4 != 3) s = base - 3;
      t.px(x, y, Shade(rBrown, s));
    }
}

void StoneFloor(Tile& t, Ramp ramp, int base) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int s = base + (t.noise(x, y) < 30 ? -1 : 0);
      if (x % 8 == 0 || y % 8 == 0) s = base + 2;
      // Tested last, so where a light edge meets a dark one, as at x = 0, y = 7, the dark shade
      // wins. That gives the 8 x 8 slabs their raised look.
      if (x % 8 == 7 || y % 8 == 7) s = base - 2;
      t.px(x, y, Shade(ramp, s));
    }
}

void Carpet(Tile& t, Ramp ramp) {
  t.rect(0, 0, 16, 16, Shade(ramp, 6));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if ((x + y) % 8 == 0 || (x - y + 16) % 8 == 0) t.px(x, y, Shade(ramp, 8));
  t.rect(7, 7, 9, 9, Shade(rYellow, 10));
}

void Water(Tile& t, int base, bool deep) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int s = base;
      // The wave is taken at the sheet position, not the local one, so ripples run on between
      // water cells that touch on the sheet, and different cells catch the wave at different
      // phases.
      const double w = std::sin((x + t.x0) * 0.6 + (y + t.y0) * 0.9);
      if (w > 0.85) s = base + 3;
      else if (w > 0.55) s = base + 1;
      t.px(x, y, Shade(deep ? rBlue : rSky, s));
    }
}

// A raised wall block: light top edge, dark foot.
void WallFrame(Tile& t, Ramp ramp, int base) {
  // Replaces rows 0, 14 and 15 whole, so it has to come after the wall's body. With base 6 they
  // get shades 9, 3 and 2.
  for (int x = 0; x < 16; ++x) {
    t.px(x, 0, Shade(ramp, base + 3));
    t.px(x, 14, Shade(ramp, base - 3));
    t.px(x, 15, Shade(ramp, base - 4));
  }
}

void Bricks(Tile& t, Ramp ramp, int base) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int row = y / 4, off = (row % 2) * 4;
      // The noise is keyed by brick number, so one brick keeps one shade. In the shifted rows,
      // columns 0..3 are brick 0, 4..11 brick 1 and 12..15 brick 2.
      int s = base + static_cast<int>(t.noise((x + off) / 8, row, 2) % 3) - 1;
      if (y % 4 == 3 || (x + off) % 8 == 7) s = base - 3;
      else if (y % 4 == 0) s += 1;
      t.px(x, y, Shade(ramp, s));
    }
  // Comes last, because the brick loop writes the whole cell and would wipe the frame out.
  WallFrame(t, ramp, base);
}

void Hedge(Tile& t, int variant) {
  t.rect(0, 0, 16, 16, Shade(rForest, 3));
  for (int i = 0; i < 6; ++i) {
    // The variant goes into the salt, so hedges differ in where their six leaf clumps sit. Centres
    // fall in x 1..14 and y 1..12, and clumps near the edge are clipped; the dark fill shows
    // through the gaps.
    const int cx = static_cast<int>(t.noise(i, 1, 9 + variant) % 14) + 1;
    const int cy = static_cast<int>(t.noise(i, 2, 9 + variant) % 12) + 1;
    for (int y = -3; y <= 3; ++y)
      for (int x = -3; x <= 3; ++x)
        if (x * x + y * y <= 9) t.px(cx + x, cy + y, Shade(rForest, 6 + (x + y < -2 ? 2 : 0)));
  }
  for (int x = 0; x < 16; ++x) t.px(x, 15, Shade(rForest, 1));
}

// Painted from back to front: grass, trunk, then the canopy, which covers the trunk's top rows 9
// and 10.
void Trees(Tile& t, int variant) {
  Grass(t, variant);
  // Trunk with a round canopy on top, seen from the front.
  t.rect(6, 9, 10, 15, Shade(rBrown, 4));
  t.rect(6, 9, 7, 15, Shade(rBrown, 6));
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 16; ++x) {
      const int dx = x - 8, dy = y - 5;
      // Doubling dy squared flattens the circle. The limit 56 allows dx up to 7 and dy up to 5, so
      // the canopy spans columns 1..15 and rows 0..10.
      if (dx * dx + dy * dy * 2 <= 56) {
        int s = 5;
        // Light comes from the upper left: a low dx + dy is lit, a high one is in shadow. The
        // other round shapes here use the same test.
        if (dx + dy < -4) s = 8;
        else if (dx + dy > 5) s = 3;
        if (t.noise(x, y, 3) < 30) s += 1;
        t.px(x, y, Shade(rForest, s));
      }
    }
  for (int x = 3; x < 13; ++x) t.px(x, 15, Shade(rForest, 2));
}

// Variants 1 to 4 add a left rim, right rim, ridge or eaves on top of the shingles. Other values,
// 0 and 5..15 from DrawTile, leave the plain pattern.
void Roof(Tile& t, int variant) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int row = y / 4, off = (row % 2) * 2;
      const int u = (x + off) % 4;
      int s = 7;
      // The order of the tests ranks the lines: the shadow under a row beats the gap between
      // shingles, and the gap beats the lit top edge.
      if (y % 4 == 3) s = 4;
      else if (u == 0) s = 5;
      else if (y % 4 == 0) s = 9;
      t.px(x, y, Shade(rRed, s));
    }
  if (variant == 1) t.rect(0, 0, 2, 16, Shade(rRed, 3));
  if (variant == 2) t.rect(14, 0, 16, 16, Shade(rRed, 3));
  if (variant == 3) {
    t.rect(0, 0, 16, 3, Shade(rBrown, 5));
    t.rect(0, 0, 16, 1, Shade(rBrown, 8));
  }
  if (variant == 4) t.rect(0, 13, 16, 16, Shade(rBrown, 4));
}

void Plaster(Tile& t, int variant) {
  Speckle(t, rSkin, 11, 1, 25);
  // Timber frame.
  t.rect(0, 0, 16, 2, Shade(rBrown, 4));
  // The frame has a top and a left beam but no right one, so tiles laid side by side do not double
  // the post. Variant 3 supplies the right post where a wall ends.
  t.rect(0, 0, 2, 16, Shade(rBrown, 4));
  if (variant == 1) {  // window
    t.rect(4, 3, 12, 11, Shade(rBrown, 3));
    t.rect(5, 4, 11, 10, Shade(rSky, 6));
    // The panes and their glint go down before the bars; reversed, the glass would cover the bars.
    t.rect(5, 4, 8, 6, Shade(rSky, 11));
    t.rect(7, 4, 9, 10, Shade(rBrown, 4));
    t.rect(5, 6, 11, 7, Shade(rBrown, 4));
  } else if (variant == 2) {  // hanging shop sign
    t.rect(3, 3, 13, 11, Shade(rBrown, 6));
    t.rect(4, 4, 12, 10, Shade(rYellow, 8));
    t.rect(6, 6, 10, 8, Shade(rRed, 6));
  } else if (variant == 3) {  // corner post
    t.rect(12, 0, 16, 16, Shade(rBrown, 4));
  } else if (variant >= 4 && variant <= 6) {
    // Variants 4 and 6 run the brace down to the right, variant 5 down to the left.
    for (int i = 0; i < 16; ++i) t.px(i, variant == 5 ? 15 - i : i, Shade(rBrown, 4));
  }
  // The dark foot comes last so that it also runs across the posts and braces.
  for (int x = 0; x < 16; ++x) t.px(x, 15, Shade(rBrown, 3));
}

void Cliff(Tile& t, int variant) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The halved and thirded coordinates give patches 2 pixels wide and 3 high, with shades 5 to
      // 7; the variant as salt rearranges them. Single dark pits are then added pixel by pixel.
      int s = 6 + static_cast<int>(t.noise(x / 2, y / 3, variant) % 3) - 1;
      if (t.noise(x, y, 40) < 18) s = 3;
      t.px(x, y, Shade(rStone, s));
    }
  // Cracks and a lit upper face.
  for (int i = 0; i < 6; ++i) t.px(3 + i, 5 + i / 2, Shade(rStone, 2));
  for (int i = 0; i < 5; ++i) t.px(12 - i, 9 + i / 2, Shade(rStone, 2));
  // The lit top and the dark foot overwrite the rock noise, so this loop has to follow it.
  for (int x = 0; x < 16; ++x) {
    t.px(x, 0, Shade(rStone, 10));
    t.px(x, 1, Shade(rStone, 8));
    t.px(x, 15, Shade(rStone, 1));
  }
}

// Edge variants 8..15 of a floor family: a darker rim on the named sides.
void FloorEdge(Tile& t, Ramp ramp, int base, int variant) {
  const uint8_t rim = Shade(ramp, base - 3);
  // Variants 8 to 11 mark one side (top, bottom, left, right) and 12 to 15 a corner. Variant 14,
  // for example, sets bottom and left and gives an L-shaped rim two pixels deep. Below 8 no side
  // is set and nothing is drawn.
  const bool top = variant == 8 || variant == 12 || variant == 13;
  const bool bottom = variant == 9 || variant == 14 || variant == 15;
  const bool left = variant == 10 || variant == 12 || variant == 14;
  const bool right = variant == 11 || variant == 13 || variant == 15;
  for (int i = 0; i < 16; ++i) {
    if (top) { t.px(i, 0, rim); t.px(i, 1, rim); }
    if (bottom) { t.px(i, 15, rim); t.px(i, 14, rim); }
    if (left) { t.px(0, i, rim); t.px(1, i, rim); }
    if (right) { t.px(15, i, rim); t.px(14, i, rim); }
  }
}

void Door(Tile& t) {
  Speckle(t, rSkin, 11, 1, 25);
  // The dark rectangle reaches one pixel beyond the leaf on the left, right and top, and that
  // margin is left standing as the frame. Both run to row 15, so the door has no lower frame.
  t.rect(2, 1, 14, 16, Shade(rBrown, 2));
  t.rect(3, 2, 13, 16, Shade(rBrown, 6));
  for (int y = 2; y < 16; ++y) {
    t.px(6, y, Shade(rBrown, 4));
    t.px(9, y, Shade(rBrown, 4));
  }
  t.rect(10, 8, 12, 10, Shade(rYellow, 12));
  t.rect(3, 2, 13, 3, Shade(rBrown, 9));
}

// The kind changes nothing but the arrow's colour: 0 is yellow, 1 is sky, and other values are
// green.
void Stairs(Tile& t, int kind) {
  t.rect(0, 0, 16, 16, Shade(rStone, 3));
  for (int step = 0; step < 4; ++step) {
    const int y = step * 4;
    // Each step is a pixel narrower on both sides and two shades darker than the one above: shades
    // 9, 7, 5 and 3, from columns 1..14 down to 4..11. This makes the flight seem to sink.
    t.rect(1 + step, y, 15 - step, y + 3, Shade(rStone, 9 - step * 2));
    t.rect(1 + step, y + 3, 15 - step, y + 4, Shade(rStone, 2));
  }
  // An arrow telling the way out.
  const uint8_t a = kind == 0 ? Shade(rYellow, 13) : kind == 1 ? Shade(rSky, 13) : Shade(rGreen, 12);
  // Draws a chevron pointing up: columns 7..9 in row 9, spreading to 4, 5, 11 and 12 in row 12.
  for (int i = 0; i < 4; ++i) {
    t.px(8 - i, 9 + i, a);
    t.px(8 + i, 9 + i, a);
    t.px(7 - i, 9 + i, a);
    t.px(9 + i, 9 + i, a);
  }
}

void Warp(Tile& t) {
  StoneFloor(t, rStone, 6);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The centre of a 16-pixel cell lies between pixels 7 and 8, hence 7.5, which keeps the
      // rings symmetrical. Distances outside both bands leave the stone floor visible.
      const double d = std::hypot(x - 7.5, y - 7.5);
      if (d > 5.2 && d < 7.0) t.px(x, y, Shade(rViolet, 11));
      else if (d > 2.0 && d < 3.2) t.px(x, y, Shade(rViolet, 13));
    }
  t.px(7, 7, kWhite);
  t.px(8, 8, Shade(rViolet, 14));
}

// The two halves join vertically: the head's blanket runs to its last row and the foot's starts at
// row 0, so the foot belongs directly below the head. The floor stays visible in columns 0 and 15.
void Bed(Tile& t, bool head) {
  WoodFloor(t, 7);
  t.rect(1, 0, 15, 16, Shade(rBrown, 3));
  if (head) {
    t.rect(2, 1, 14, 16, Shade(rGrey, 14));
    t.rect(3, 2, 13, 8, Shade(rGrey, 15));
    t.rect(3, 8, 13, 9, Shade(rGrey, 11));
    t.rect(2, 10, 14, 16, Shade(rBlue, 8));
  } else {
    t.rect(2, 0, 14, 14, Shade(rBlue, 8));
    for (int y = 0; y < 14; y += 3) t.rect(2, y, 14, y + 1, Shade(rBlue, 10));
    t.rect(1, 14, 15, 16, Shade(rBrown, 5));
  }
}

void Spikes(Tile& t) {
  Dirt(t);
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 2; ++j) {
      const int bx = 2 + k * 5, by = 3 + j * 7;
      for (int i = 0; i < 4; ++i) {
        t.px(bx + 1, by + i, Shade(rGrey, 12 - i * 2));
        // The upper two rows are one pixel wide and the lower two are three wide, lit on the left
        // and dark on the right, which makes a point.
        if (i > 1) { t.px(bx, by + i, Shade(rGrey, 7)); t.px(bx + 2, by + i, Shade(rGrey, 5)); }
      }
    }
}

void EventCell(Tile& t, bool second) {
  Cobble(t, rStone, 8);
  const uint8_t c = second ? Shade(rSky, 13) : Shade(rYellow, 13);
  t.px(8, 5, c); t.px(8, 6, c); t.px(8, 10, c); t.px(8, 9, c);
  t.px(5, 8, c); t.px(6, 8, c); t.px(10, 8, c); t.px(11, 8, c);
  t.px(8, 8, kWhite);
}

// Grass goes down first because most props leave part of the cell open. The house body, fountain
// and counter then repaint the whole cell with a ground of their own.
void Prop(Tile& t) {
  // The town's solid things on a grass ground.
  Grass(t, t.code);
  switch (t.code) {
    case tcHouseBody:
      Plaster(t, 0);
      break;
    case tcHouseAnchor0:
    case tcWoodenHouseAnchor:
    case tcStoneHouseAnchor: {  // a plot stake with a little flag
      // The three anchors share one picture, and the flag's colour tells them apart: blue for
      // stone, orange for wooden, grey for the remaining one.
      const uint8_t flag = t.code == tcStoneHouseAnchor ? Shade(rBlue, 10)
                          : t.code == tcWoodenHouseAnchor ? Shade(rOrange, 10) : Shade(rGrey, 10);
      t.rect(7, 3, 9, 15, Shade(rBrown, 5));
      t.rect(9, 3, 14, 7, flag);
      t.rect(6, 14, 10, 15, Shade(rBrown, 2));
      break;
    }
    case tcFence:
      // The rails span the full width, so fences placed side by side join up. The posts come after
      // them and stand in front.
      t.rect(0, 5, 16, 7, Shade(rBrown, 7));
      t.rect(0, 10, 16, 12, Shade(rBrown, 6));
      for (int x : {2, 9}) {
        t.rect(x, 2, x + 3, 15, Shade(rBrown, 8));
        t.rect(x + 2, 2, x + 3, 15, Shade(rBrown, 4));
      }
      break;
    case tcStatue:
      t.rect(3, 12, 13, 16, Shade(rStone, 6));
      t.rect(3, 12, 13, 13, Shade(rStone, 10));
      t.rect(6, 3, 10, 12, Shade(rGrey, 10));
      t.rect(5, 0, 11, 4, Shade(rGrey, 12));
      t.rect(9, 3, 10, 12, Shade(rGrey, 6));
      break;
    case tcBarrel:
      t.rect(3, 2, 13, 15, Shade(rBrown, 6));
      t.rect(3, 2, 5, 15, Shade(rBrown, 8));
      t.rect(11, 2, 13, 15, Shade(rBrown, 3));
      t.rect(3, 4, 13, 5, Shade(rGrey, 5));
      t.rect(3, 11, 13, 12, Shade(rGrey, 5));
      t.rect(4, 2, 12, 3, Shade(rBrown, 10));
      break;
    case tcHealFountain:
      Cobble(t, rStone, 9);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const double d = std::hypot(x - 7.5, y - 8.0);
          // Beyond 7.2 the cobbles stay, from 5.6 to 7.2 comes the stone rim, and inside that the
          // water, where one diagonal in five is three shades lighter.
          if (d < 7.2 && d >= 5.6) t.px(x, y, Shade(rStone, 11));
          else if (d < 5.6) t.px(x, y, Shade(rSky, 9 + ((x + y) % 5 == 0 ? 3 : 0)));
        }
      t.px(7, 6, kWhite); t.px(8, 7, kWhite); t.px(6, 9, Shade(rSky, 14));
      break;
    case tcCrate:
      t.rect(2, 2, 14, 15, Shade(rBrown, 8));
      t.rect(2, 2, 14, 3, Shade(rBrown, 11));
      t.rect(2, 14, 14, 15, Shade(rBrown, 4));
      // This draws on the sheet itself, so the cell origin must be added by hand and the ends kept
      // within 0..15, since px does not clip it.
      t.s.line(t.x0 + 3, t.y0 + 3, t.x0 + 12, t.y0 + 13, Shade(rBrown, 5));
      t.s.line(t.x0 + 12, t.y0 + 3, t.x0 + 3, t.y0 + 13, Shade(rBrown, 5));
      break;
    case tcPillar:
      t.rect(4, 0, 12, 16, Shade(rGrey, 10));
      t.rect(4, 0, 6, 16, Shade(rGrey, 13));
      t.rect(10, 0, 12, 16, Shade(rGrey, 6));
      t.rect(3, 0, 13, 2, Shade(rGrey, 12));
      t.rect(3, 14, 13, 16, Shade(rGrey, 7));
      break;
    case tcCounter:
      WoodFloor(t, 7);
      t.rect(0, 3, 16, 13, Shade(rBrown, 5));
      t.rect(0, 3, 16, 5, Shade(rBrown, 10));
      t.rect(0, 12, 16, 13, Shade(rBrown, 2));
      break;
    case tcShelf:
      t.rect(1, 0, 15, 16, Shade(rBrown, 3));
      for (int row = 0; row < 3; ++row)
        for (int b = 0; b < 5; ++b) {
          static const Ramp kBook[5] = {rRed, rBlue, rGreen, rYellow, rViolet};
          // The books are one pixel wide. The b > 2 term pushes the last two along by one, to
          // columns 2, 4, 6, 9 and 11, and adding the row to the colour index shifts the colours
          // from shelf to shelf.
          t.rect(2 + b * 2 + (b > 2), 1 + row * 5, 3 + b * 2 + (b > 2), 5 + row * 5,
                 Shade(kBook[(b + row) % 5], 8));
        }
      break;
    case tcWell:
      t.rect(2, 6, 14, 15, Shade(rStone, 7));
      t.rect(2, 6, 14, 7, Shade(rStone, 11));
      t.rect(4, 7, 12, 11, Shade(rBlue, 3));
      t.rect(2, 1, 3, 7, Shade(rBrown, 6));
      t.rect(13, 1, 14, 7, Shade(rBrown, 6));
      t.rect(1, 0, 15, 2, Shade(rRed, 6));
      break;
    case tcSign:
      t.rect(7, 9, 9, 16, Shade(rBrown, 4));
      t.rect(2, 2, 14, 10, Shade(rBrown, 8));
      t.rect(3, 3, 13, 9, Shade(rBrown, 11));
      for (int x = 4; x < 12; x += 2) t.px(x, 5, Shade(rBrown, 4));
      for (int x = 4; x < 10; x += 2) t.px(x, 7, Shade(rBrown, 4));
      break;
    case tcLamp:
      t.rect(7, 5, 9, 16, Shade(rGrey, 4));
      t.rect(5, 1, 11, 6, Shade(rGrey, 3));
      t.rect(6, 2, 10, 5, Shade(rYellow, 14));
      t.rect(5, 14, 11, 16, Shade(rGrey, 5));
      break;
    // Catches the prop codes that have no case of their own. The limit 60 makes a boulder over
    // columns 1..15 and rows 4..14, with grass round it.
    default: {  // boulder
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          const int dx = x - 8, dy = y - 9;
          if (dx * dx + dy * dy * 2 <= 60) {
            int sh = 7;
            if (dx + dy < -4) sh = 10;
            else if (dx + dy > 4) sh = 4;
            t.px(x, y, Shade(rStone, sh));
          }
        }
      break;
    }
  }
}

// Sorts a code into one of four ranges: single tiles up to 31, floor families up to
// kSampleWallLimit, wall families up to 239, and props from 240. The wall branch counts its
// families from 128, so it expects the limit to be 127.
void DrawTile(Sheet& s, uint8_t code) {
  const plat::Rect r = TileRect(code);
  Tile t{s, r.left, r.top, code};
  // The low four bits are the variant within a family of 16. This works because the families start
  // at multiples of 16.
  const int v = code & 15;
  if (code <= 31) {
    switch (code) {
      case tcVoid:  // nothing: black with a faint grain, never drawn by a map
        t.rect(0, 0, 16, 16, kBlack);
        for (int i = 0; i < 6; ++i) t.px(static_cast<int>(t.noise(i, 1) % 16), static_cast<int>(t.noise(i, 2) % 16), Shade(rGrey, 1));
        break;
      case tcGrass: Grass(t, 0); break;
      case tcSpikes: Spikes(t); break;
      case tcGround: Dirt(t); break;
      case tcFlowers:
        Grass(t, 1);
        for (int i = 0; i < 5; ++i) {
          // Both coordinates lie in 1..14, so the petals to the right of and below the centre stay
          // in the cell.
          const int x = static_cast<int>(t.noise(i, 70) % 14) + 1, y = static_cast<int>(t.noise(i, 71) % 14) + 1;
          const Ramp fr = i % 3 == 0 ? rPink : i % 3 == 1 ? rYellow : rSky;
          t.px(x, y, Shade(fr, 12));
          t.px(x + 1, y, Shade(fr, 10));
          t.px(x, y + 1, Shade(fr, 10));
        }
       
        break;
      case tcPath: PathTile(t); break;
      case tcEventA: case tcEventB: EventCell(t, code == tcEventB); break;
      // Relies on the three exit codes following one another, because the difference is used as
      // the arrow kind 0, 1 or 2.
      case tcExitA: case tcExitB: case tcExitC: Stairs(t, code - tcExitA); break;
      case tcDoor: Door(t); break;
      case tcCobble: Cobble(t, rStone, 8); break;
      case tcBridge:
        // Every fourth column is a dark joint between upright boards. The others take shade 7 or
        // 8, chosen per block of 4 x 5 pixels, so a board does not flicker from pixel to pixel.
        for (int x = 0; x < 16; ++x)
          for (int y = 0; y < 16; ++y)
            t.px(x, y, Shade(rBrown, x % 4 == 3 ? 3 : 7 + static_cast<int>(t.noise(x / 4, y / 5) % 2)));
        t.rect(0, 0, 16, 1, Shade(rBrown, 10)); t.rect(0, 15, 16, 16, Shade(rBrown, 10));
       
        break;
      case tcSand: Speckle(t, rSkin, 11, 1, 40); break;
      case tcWarp: Warp(t); break;
      case tcWoodFloor: WoodFloor(t, 8); break;
      case tcStoneFloor: StoneFloor(t, rStone, 8); break;
      case tcCarpet: Carpet(t, rRed); break;
      case tcStraw: Speckle(t, rYellow, 7, 1, 60); break;
      case tcTallGrass: Grass(t, 2); for (int x = 1; x < 16; x += 3) { t.px(x, 4, Shade(rGreen, 9)); t.px(x, 5, Shade(rGreen, 8)); t.px(x + 1, 11, Shade(rGreen, 9)); t.px(x + 1, 12, Shade(rGreen, 8)); } break;
      case tcSnow: Speckle(t, rGrey, 14, 1, 40); break;
      case tcMarble: StoneFloor(t, rGrey, 12); t.s.line(t.x0 + 1, t.y0 + 3, t.x0 + 6, t.y0 + 12, Shade(rGrey, 9)); break;
      case tcMoss: Cobble(t, rStone, 7); for (int i = 0; i < 30; ++i) t.px(static_cast<int>(t.noise(i, 80) % 16), static_cast<int>(t.noise(i, 81) % 16), Shade(rForest, 7)); break;
      case tcDarkSoil: Speckle(t, rBrown, 4, 1, 50); break;
      case tcPlanks: WoodFloor(t, 10); break;
      case tcRug: Carpet(t, rBlue); break;
      case tcShadowGrass: Speckle(t, rForest, 4, 1, 40); break;
      case tcPuddle: Dirt(t); for (int y = 4; y < 12; ++y) for (int x = 3; x < 13; ++x) if ((x - 8) * (x - 8) + (y - 8) * (y - 8) * 2 < 26) t.px(x, y, Shade(rSky, (x + y) % 6 == 0 ? 11 : 8)); break;
      case tcRestA: Bed(t, true); break;
      case tcRestB: Bed(t, false); break;
      // Takes the codes up to 31 that no case above names.
      default: Water(t, 8, false); break;  // shallows
    }
  } else if (code <= kSampleWallLimit) {
    // Code 77, for example, gives (77 - 32) / 16 = 2 and variant 13: the lighter cobbles with a
    // dark rim at the top and right.
    const int family = (code - 32) / 16;
    // These repeat the family's colour for FloorEdge and must be kept in step with the painter
    // called in the same case. The base ignores the odd variants' change of one shade, so the rim
    // stays the same across a family.
    Ramp ramp = rGreen;
    int base = 5;
    switch (family) {
      case 0: Grass(t, v); ramp = rGreen; base = 5; break;
      case 1: Dirt(t); ramp = rBrown; base = 7; break;
      case 2: Cobble(t, rStone, 8 + (v & 1)); ramp = rStone; base = 8; break;
      case 3: WoodFloor(t, 8 + (v & 1)); ramp = rBrown; base = 8; break;
      case 4: StoneFloor(t, rStone, 9 - (v & 1)); ramp = rStone; base = 9; break;
      default: Speckle(t, rSkin, 11, 1, 40); ramp = rSkin; base = 11; break;
    }
    // Has to follow the switch, since the floor painters fill the whole cell.
    if (v >= 8) FloorEdge(t, ramp, base, v);
  } else if (code < 240) {
    // Code 210, for example, gives (210 - 128) / 16 = 5 and variant 2: plaster with the shop sign.
    const int family = (code - 128) / 16;
    switch (family) {
      case 0:
        Bricks(t, rRed, 6);
        // Two brick variants carry an extra: 12 has a lit window and 13 a crack.
        if (v == 12) { t.rect(5, 4, 11, 11, Shade(rGrey, 2)); t.rect(6, 5, 10, 10, Shade(rYellow, 9)); }
        if (v == 13) t.s.line(t.x0 + 4, t.y0 + 1, t.x0 + 9, t.y0 + 13, Shade(rRed, 2));
       
        break;
      case 1: Hedge(t, v); break;
      case 2: Trees(t, v); break;
      case 3: Water(t, 5, true); break;
      case 4: Roof(t, v); break;
      case 5: Plaster(t, v); break;
      default: Cliff(t, v); break;
    }
    if (family == 1 || family == 3) {  // walls that are not blocks still show a dark foot
      for (int x = 0; x < 16; ++x) t.px(x, 15, Shade(family == 1 ? rForest : rBlue, 1));
    }
  } else {
    Prop(t);
  }
}

// ---- enemies ----------------------------------------------------------------------------
void Eyes(Sheet& s, int x, int y, int gap, uint8_t white, uint8_t pupil, int look) {
  s.fill({x, y, x + 3, y + 3}, white);
  s.fill({x + gap, y, x + gap + 3, y + 3}, white);
  // With look 0 the pupil sits in the middle of the 3 x 3 white. Values from -1 to 1 keep it
  // inside.
  s.set(x + 1 + look, y + 1, pupil);
  s.set(x + gap + 1 + look, y + 1, pupil);
}

// Shapes are placed by offsets from the top left of r, for a picture of about 32 x 32. Apart from
// the outline, the drawing calls are not told about r, so new offsets have to stay inside it to
// keep out of the next picture. Frame must be 0 or 1, as it is used directly as a pixel shift.
void DrawEnemy(Sheet& s, int kind, int frame, const plat::Rect& r) {
  const int x = r.left, y = r.top, w = r.width();
  const int bob = frame;  // second picture: a small change of pose
  switch (kind) {
    case 0: {  // slime
      // In frame 1 the body grows one pixel to either side and its top drops by two, while the
      // bottom stays at y + 30. The slime squashes without leaving the ground, and its eyes sink
      // by one.
      const plat::Rect body{x + 3 - bob, y + 12 + bob * 2, x + 29 + bob, y + 30};
      s.ellipse(body, Shade(rGreen, 7));
      s.ellipse({body.left + 3, body.top + 2, body.right - 8, body.top + 9}, Shade(rGreen, 11));
      Eyes(s, x + 10, y + 18 + bob, 9, kWhite, kBlack, 0);
      break;
    }
    case 1: {  // bat
      s.ellipse({x + 11, y + 10, x + 21, y + 22}, Shade(rViolet, 4));
      for (int i = 0; i < 10; ++i) {
        const int wy = frame ? 14 - i / 2 : 10 + i / 2;
        s.vline(x + 10 - i, wy, wy + 5 - i / 3, Shade(rViolet, 6));
        s.vline(x + 21 + i, wy, wy + 5 - i / 3, Shade(rViolet, 6));
      }
      s.set(x + 13, y + 14, Shade(rRed, 13));
      s.set(x + 18, y + 14, Shade(rRed, 13));
      break;
    }
    case 2: {  // rat
      s.ellipse({x + 4, y + 14, x + 24, y + 28}, Shade(rGrey, 7));
      s.ellipse({x + 18, y + 12, x + 29, y + 23}, Shade(rGrey, 8));
      s.disc(x + 21, y + 12, 2, Shade(rPink, 10));
      s.set(x + 25, y + 16, kBlack);
      // In frame 1 the tail's tip rises three pixels and the feet below move two pixels towards
      // each other.
      s.line(x + 4, y + 22, x + 1, y + 28 - bob * 3, Shade(rPink, 9));
      s.hline(x + 7 + bob * 2, x + 9 + bob * 2, y + 28, Shade(rGrey, 4));
      s.hline(x + 17 - bob * 2, x + 19 - bob * 2, y + 28, Shade(rGrey, 4));
      break;
    }
    case 3: {  // beetle
      s.ellipse({x + 6, y + 6, x + 26, y + 29}, Shade(rBlue, 6));
      s.vline(x + 16, y + 9, y + 28, Shade(rBlue, 2));
      s.ellipse({x + 9, y + 9, x + 14, y + 16}, Shade(rBlue, 11));
      s.ellipse({x + 11, y + 2, x + 21, y + 9}, Shade(rGrey, 3));
      for (int i = 0; i < 3; ++i) {
        // The XOR staggers the legs. In frame 0 the left ones are offset by 0, 1, 0 and the right
        // ones by 1, 0, 1; frame 1 swaps the two patterns, so the legs alternate as in walking.
        s.hline(x + 2, x + 6, y + 12 + i * 6 + (bob ^ (i & 1)), Shade(rGrey, 3));
        s.hline(x + 26, x + 30, y + 12 + i * 6 + (bob ^ (~i & 1)), Shade(rGrey, 3));
      }
      break;
    }
    case 4: {  // ghost
      s.ellipse({x + 6, y + 3 + bob, x + 26, y + 22 + bob}, Shade(rGrey, 13));
      s.fill({x + 6, y + 12 + bob, x + 26, y + 26 + bob}, Shade(rGrey, 13));
      // The hem is four discs, of which every second one is lifted by two pixels. The frame swaps
      // which ones, so the hem ripples.
      for (int k = 0; k < 4; ++k) s.disc(x + 8 + k * 5, y + 27 + bob - ((k + frame) & 1) * 2, 2, Shade(rGrey, 13));
      s.fill({x + 11, y + 10 + bob, x + 14, y + 15 + bob}, Shade(rBlue, 2));
      s.fill({x + 18, y + 10 + bob, x + 21, y + 15 + bob}, Shade(rBlue, 2));
      break;
    }
    case 5: {  // imp
      s.ellipse({x + 8, y + 8, x + 24, y + 26}, Shade(rRed, 7));
      s.line(x + 9, y + 9, x + 7, y + 3, Shade(rYellow, 12));
      s.line(x + 22, y + 9, x + 24, y + 3, Shade(rYellow, 12));
      Eyes(s, x + 11, y + 13, 7, Shade(rYellow, 14), kBlack, 0);
      s.hline(x + 13, x + 19, y + 20, Shade(rRed, 2));
      s.line(x + 24, y + 20, x + 29, y + 14 + bob * 3, Shade(rGrey, 10));
      // The feet end at y + 30 and y + 29 in frame 0 and trade lengths in frame 1.
      s.fill({x + 10, y + 26, x + 13, y + 30 - bob}, Shade(rRed, 5));
      s.fill({x + 19, y + 26, x + 22, y + 29 + bob}, Shade(rRed, 5));
      break;
    }
    case 6: {  // snake
      for (int i = 0; i < 24; ++i) {
        // The body is a chain of 24 overlapping discs along a sine of height 4. Frame 1 moves the
        // phase by 1.5 radians, about a quarter of a wave, so the body wriggles while the head
        // stays put.
        const int sx = x + 4 + i, sy = y + 20 + static_cast<int>(std::sin((i + bob * 3) * 0.5) * 4);
        s.disc(sx, sy, 3, Shade(rGreen, 6 + (i % 4 == 0 ? 2 : 0)));
      }
      s.disc(x + 27, y + 14, 4, Shade(rGreen, 8));
      s.set(x + 28, y + 13, kBlack);
      s.line(x + 30, y + 15, x + 31, y + 17, Shade(rRed, 9));
      break;
    }
    default: {  // floating eye
      s.ball(x + 16, y + 15 + bob, 11, rGrey, 9, 15);
      // The iris and pupil share the same shift, two pixels left in frame 0 and right in frame 1,
      // so they must be changed together.
      s.disc(x + 16 + (frame ? 2 : -2), y + 15 + bob, 5, Shade(rRed, 7));
      s.disc(x + 16 + (frame ? 2 : -2), y + 15 + bob, 2, kBlack);
      for (int i = 0; i < 3; ++i) s.line(x + 9 + i * 7, y + 26 + bob, x + 8 + i * 7, y + 31, Shade(rPink, 8));
      break;
    }
  }
  (void)w;
  // Comes after the switch so that the outline is made from the finished figure.
  s.outline(r, Shade(rGrey, 0));
}

// Works like DrawEnemy, with offsets for pictures of about 48 x 48 and a pose shift of 0 or 2
// pixels.
void DrawBigEnemy(Sheet& s, int kind, int frame, const plat::Rect& r) {
  const int x = r.left, y = r.top;
  const int step = frame ? 2 : 0;
  switch (kind) {
    case 0: {  // golem
      s.bevel({x + 10, y + 12, x + 38, y + 38}, Shade(rStone, 7), Shade(rStone, 10), Shade(rStone, 3));
      s.bevel({x + 15, y + 2, x + 33, y + 14}, Shade(rStone, 8), Shade(rStone, 11), Shade(rStone, 4));
      s.fill({x + 19, y + 6, x + 22, y + 9}, Shade(rOrange, 13));
      s.fill({x + 26, y + 6, x + 29, y + 9}, Shade(rOrange, 13));
      // The arms swing against each other: in frame 1 this one drops by two pixels and the other
      // rises by two.
      s.bevel({x + 2, y + 14 + step, x + 10, y + 34 + step}, Shade(rStone, 6), Shade(rStone, 9), Shade(rStone, 3));
      s.bevel({x + 38, y + 14 - step, x + 46, y + 34 - step}, Shade(rStone, 6), Shade(rStone, 9), Shade(rStone, 3));
      // The feet end at y + 47 and y + 45 in frame 0 and at y + 45 and y + 47 in frame 1, so the
      // figure shifts its weight. The knight and the ogre step in the same way.
      s.bevel({x + 12, y + 38, x + 21, y + 47 - step}, Shade(rStone, 5), Shade(rStone, 8), Shade(rStone, 2));
      s.bevel({x + 27, y + 38, x + 36, y + 45 + step}, Shade(rStone, 5), Shade(rStone, 8), Shade(rStone, 2));
      break;
    }
    case 1: {  // knight
      s.fill({x + 14, y + 16, x + 34, y + 38}, Shade(rGrey, 9));
      s.fill({x + 14, y + 16, x + 18, y + 38}, Shade(rGrey, 12));
      s.ellipse({x + 15, y + 2, x + 33, y + 18}, Shade(rGrey, 10));
      s.fill({x + 18, y + 9, x + 30, y + 11}, kBlack);
      s.fill({x + 22, y + 0, x + 26, y + 4}, Shade(rRed, 8));
      s.fill({x + 16, y + 38, x + 22, y + 47 - step}, Shade(rGrey, 6));
      s.fill({x + 26, y + 38, x + 32, y + 45 + step}, Shade(rGrey, 6));
      s.thickLine(x + 38, y + 4 + step, x + 38, y + 36, 2, Shade(rGrey, 14));
      s.fill({x + 34, y + 24, x + 43, y + 27}, Shade(rBrown, 5));
      s.ellipse({x + 4, y + 18, x + 16, y + 36}, Shade(rBlue, 7));
      s.disc(x + 10, y + 27, 2, Shade(rYellow, 12));
      break;
    }
    case 2: {  // ogre
      s.ellipse({x + 8, y + 10, x + 40, y + 42}, Shade(rBrown, 7));
      s.ellipse({x + 14, y + 2, x + 34, y + 20}, Shade(rBrown, 8));
      Eyes(s, x + 18, y + 8, 9, kWhite, kBlack, 1);
      s.hline(x + 19, x + 29, y + 15, Shade(rBrown, 2));
      s.set(x + 20, y + 14, kWhite);
      s.set(x + 28, y + 14, kWhite);
      s.fill({x + 12, y + 40, x + 20, y + 47 - step}, Shade(rBrown, 5));
      s.fill({x + 28, y + 40, x + 36, y + 45 + step}, Shade(rBrown, 5));
      // The shaft's upper end and the knob below both subtract step, which keeps the club in one
      // piece as it lifts.
      s.thickLine(x + 42, y + 10 - step, x + 44, y + 40, 4, Shade(rBrown, 4));
      s.disc(x + 42, y + 9 - step, 5, Shade(rBrown, 5));
      break;
    }
    default: {  // wraith
      for (int yy = 0; yy < 44; ++yy) {
        // The cloak widens by one pixel on both sides every three rows, from a half width of 6 at
        // the top to 20 at the hem.
        const int half = 6 + yy / 3;
        s.hline(x + 24 - half, x + 23 + half, y + 2 + yy + step / 2, Shade(rViolet, 3 + (yy < 14 ? 1 : 0)));
      }
      // Cuts notches into the hem by painting the key colour back over the cloak, so it must come
      // after the cloak and before the outline. Shallow and deep notches alternate and change
      // places with the frame.
      for (int k = 0; k < 6; ++k) s.fill({x + 4 + k * 7, y + 42 + ((k + frame) & 1) * 3, x + 8 + k * 7, y + 47}, kKeySprite);
      s.ellipse({x + 16, y + 6, x + 32, y + 20}, Shade(rGrey, 1));
      s.fill({x + 19, y + 11, x + 22, y + 14}, Shade(rSky, 14));
      s.fill({x + 26, y + 11, x + 29, y + 14}, Shade(rSky, 14));
      s.thickLine(x + 6, y + 26, x + 14, y + 22 + step, 3, Shade(rViolet, 6));
      s.thickLine(x + 42, y + 26, x + 34, y + 22 - step, 3, Shade(rViolet, 6));
      break;
    }
  }
  s.outline(r, Shade(rGrey, 0));
}

// ---- overlays (drawn over the actors: crowns, roofs, arches) ----------------------------
void DrawStageOverlay(Sheet& s, const TOverlayPicture& o) {
  // The table counts Y from the start of the overlay area, so the base row is added here.
  const plat::Rect r = RectWH(o.X, kOverlayBaseRow + o.Y, o.W, o.H);
  const int x = r.left, y = r.top;
  switch (o.Code) {
    case 163: {  // broad tree: crown over the top 40 rows, trunk below stays see-through
      for (int yy = 0; yy < 44; ++yy)
        for (int xx = 0; xx < 48; ++xx) {
          const int dx = xx - 24, dy = yy - 22;
          // The factor 1.3 flattens the crown: it reaches 22 pixels sideways but 19 up and down,
          // which is rows 3..41.
          if (dx * dx + dy * dy * 1.3 <= 22 * 22) {
            int sh = 5;
            // One hash value per 3 x 3 block gives leaf clumps. The coordinates are local, so the
            // crown looks the same wherever the picture lies on the sheet.
            const uint32_t n = Hash(xx / 3, yy / 3, 163);
            if (dx + dy < -14) sh = 9;
            else if (dx + dy < -4) sh = 7;
            else if (dx + dy > 16) sh = 3;
            if (n < 50) sh += 1;
            s.set(x + xx, y + yy, Shade(rForest, sh));
          }
        }
      // Painted after the crown, so the trunk covers its lowest rows, 40 and 41.
      s.fill({x + 21, y + 40, x + 28, y + 64}, Shade(rBrown, 4));
      s.fill({x + 21, y + 40, x + 23, y + 64}, Shade(rBrown, 7));
      s.fill({x + 20, y + 60, x + 29, y + 64}, Shade(rBrown, 3));
      s.outline(r, Shade(rForest, 0));
      break;
    }
    case 164: {  // pine
      // The tiers are 16 rows high but start 11 apart, so each lower one overlaps the tier above
      // by five rows. They start at rows 2, 13 and 24 and end with half widths of 9, 11 and 13;
      // the last stops at row 39, just above the trunk.
      for (int tier = 0; tier < 3; ++tier)
        for (int yy = 0; yy < 16; ++yy) {
          const int half = 4 + yy * (6 + tier * 2) / 16;
          const int rowY = y + 2 + tier * 11 + yy;
          for (int xx = -half; xx <= half; ++xx)
            s.set(x + 16 + xx, rowY, Shade(rForest, xx < 0 ? 6 : 4));
        }
      s.fill({x + 14, y + 40, x + 18, y + 48}, Shade(rBrown, 4));
      s.outline(r, Shade(rForest, 0));
      break;
    }
    case 225: {  // rock arch over a passage
      s.fill({x, y, x + 64, y + 14}, Shade(rStone, 7));
      s.fill({x, y, x + 64, y + 3}, Shade(rStone, 11));
      s.fill({x, y, x + 12, y + 32}, Shade(rStone, 6));
      s.fill({x + 52, y, x + 64, y + 32}, Shade(rStone, 5));
      // Scoops the curve out of the underside of the lintel with the key colour. It must precede
      // the outline, which is then made with the opening in place.
      s.ellipse({x + 12, y + 6, x + 52, y + 28}, kKeySprite);
      s.outline(r, Shade(rStone, 1));
      break;
    }
    case 195: {  // striped shop awning
      for (int xx = 0; xx < 96; ++xx) {
        const uint8_t c = (xx / 12) % 2 ? Shade(rRed, 8) : Shade(rGrey, 14);
        // Gives each 12-pixel stripe its own scallop: the depth climbs from 22 to 28 at the
        // stripe's middle and falls back to 23. The depth is exclusive, so the lowest painted row
        // is 27.
        const int depth = 22 + ((xx % 12) < 6 ? (xx % 6) : 6 - (xx % 6));
        for (int yy = 4; yy < depth; ++yy) s.set(x + xx, y + yy, c);
      }
      s.fill({x, y, x + 96, y + 4}, Shade(rBrown, 4));
      s.outline(r, Shade(rGrey, 1));
      break;
    }
    case 213: {  // town gate arch
      s.fill({x, y, x + 80, y + 16}, Shade(rStone, 8));
      for (int xx = 0; xx < 80; xx += 8) s.fill({x + xx, y, x + xx + 5, y + 4}, Shade(rStone, 11));
      s.fill({x, y + 16, x + 14, y + 48}, Shade(rStone, 7));
      s.fill({x + 66, y + 16, x + 80, y + 48}, Shade(rStone, 6));
      s.ellipse({x + 14, y + 8, x + 66, y + 40}, kKeySprite);
      // The ellipse is widest at row 24. From there down the opening is cut straight, so the curve
      // does not close again at the bottom.
      s.fill({x + 14, y + 24, x + 66, y + 48}, kKeySprite);
      // The plaque hangs into the top of the arch, so drawing it before the cut would lose part of
      // its lower rows.
      s.fill({x + 34, y + 4, x + 46, y + 12}, Shade(rYellow, 10));
      s.outline(r, Shade(rStone, 1));
      break;
    }
    // Also the picture for codes that have no case above.
    default: {  // banner on a pole
      s.fill({x + 2, y, x + 5, y + 48}, Shade(rBrown, 5));
      s.fill({x + 5, y + 4, x + 28, y + 30}, Shade(rBlue, 7));
      // Six tassels hang from the cloth, alternately four and two pixels long.
      for (int i = 0; i < 6; ++i) s.fill({x + 5 + i * 4, y + 30, x + 7 + i * 4, y + 34 - (i & 1) * 2}, Shade(rBlue, 7));
      DrawStar(s, x + 16, y + 16, 6, Shade(rYellow, 12), kWhite);
      s.outline(r, Shade(rBlue, 1));
      break;
    }
  }
}

}  // namespace

// Nothing is cleared here, so pixels that no shape covers keep what the caller put on the sheet.
void DrawTileSheet(Sheet& s) {
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int c = 0; c < 256; ++c) DrawTile(s, static_cast<uint8_t>(c));
  for (int k = 0; k < 8; ++k)
    for (int f = 0; f < 2; ++f) {
      // The small enemies fill entries 0..15, two frames side by side: kind 5 in frame 1 is 8 + 2
      // + 1 = 11. The big ones follow from 16 to 23, so the table needs at least 24 entries in
      // this order.
      const plat::Rect r = SampleEnemyRects[(k / 4) * 8 + (k % 4) * 2 + f];
      DrawEnemy(s, k, f, r);
    }
  for (int k = 0; k < 4; ++k)
    for (int f = 0; f < 2; ++f) DrawBigEnemy(s, k, f, SampleEnemyRects[16 + k * 2 + f]);
  for (const TOverlayPicture& o : StageOverlayPictures) DrawStageOverlay(s, o);
}

}  // namespace art
