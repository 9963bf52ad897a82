// The three stage tile sets ("STAGE" of Stage1..3.erg): 256 tiles of 16 x 16 (floor up to
// the wall limit, walls above) in each stage's own look, and the stage's enemies from x 256,
// four facings each. Stage 1 is a sunlit ruin overgrown with moss, stage 2 dark catacombs of
// bone and violet stone, stage 3 a fortress of basalt and glowing lava.
#include <cmath>
#include <string>

#include "art_common.h"
#include "contributors.h"
#include "stage_content.h"

namespace art {
namespace {

using namespace sample;

// The colours of one stage.
struct Look {
  // Counts from 1. The painters branch on it and the tile noise mixes it in, so the same code gets
  // a different grain in each stage.
  int stage;
  Ramp floor;
  // Base level for the floor ramp. Painters add to it or subtract from it, so changing it moves
  // slabs, joints and passage edges together.
  int floorShade;
  Ramp fleck;      // moss, dust or embers on the floor
  Ramp wall;
  // Base level for the wall ramp, used for the blocks and also for rubble, altar stones and doors.
  int wallShade;
  Ramp wallAccent;  // ivy, bone or glowing mortar
  Ramp pool;        // water, chasm or lava
  Ramp carpet;
  Ramp glow;        // event cells, warp pads
};

// Indexed by stage - 1, so the rows must stay in stage order.
constexpr Look kLooks[3] = {
    {1, rStone, 7, rForest, rStone, 4, rForest, rSky, rBrown, rYellow},
    {2, rStone, 3, rViolet, rViolet, 2, rGrey, rBlue, rViolet, rSky},
    {3, rGrey, 1, rOrange, rRed, 3, rOrange, rOrange, rRed, rYellow},
};

// A 16 x 16 window on the sheet with its top left at x0, y0. The methods here take tile
// coordinates and clip to the window. Calls made through s take sheet coordinates, so they must
// add x0 and y0 themselves, and this clip does not apply to them.
struct Tile {
  Sheet& s;
  int x0, y0;
  uint8_t code;
  const Look& look;
  // Painters may step outside the tile, as with the second half of a fleck at x 15. The test drops
  // such pixels instead of colouring the neighbouring tile.
  void px(int x, int y, uint8_t c) {
    if (x >= 0 && y >= 0 && x < 16 && y < 16) s.set(x0 + x, y0 + y, c);
  }
  // Right and bottom are exclusive: rect(0, 0, 16, 16) fills the tile, and an r not above l draws
  // nothing.
  void rect(int l, int t, int r, int b, uint8_t c) {
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) px(x, y, c);
  }
  // Hashes the sheet position together with the code and the stage. The arguments need not be a
  // pixel: painters also pass a slab number or a loop index with a made-up row, and use salt to
  // get another pattern at the same point. Negative offsets wrap in the unsigned cast, which is
  // well defined.
  uint32_t noise(int x, int y, uint32_t salt = 0) const {
    return Hash(static_cast<uint32_t>(x0 + x), static_cast<uint32_t>(y0 + y),
                code * 131u + salt + static_cast<uint32_t>(look.stage) * 7919u);
  }
};

// Flagstones: two by two slabs with a dark joint and a lit edge; flecks of the stage's colour.
void Flagstones(Tile& t, int shade, int flecks) {
  const Look& k = t.look;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Numbers the four slabs 0 to 3: pixel (9, 3) gives 1 + 0 = 1 and pixel (9, 12) gives 1 + 2
      // = 3.
      const int slab = (x / 8) + 2 * (y / 8);
      // Drawn from the slab number and not the pixel, so a whole slab moves together by -1, 0 or 1
      // level.
      int s = shade + static_cast<int>(t.noise(slab, 0, 3) % 3) - 1;
      if (t.noise(x, y) < 24) s -= 1;
      if (x % 8 == 0 || y % 8 == 0) s += 1;
      // Columns and rows 7 and 15 are joints, and 0 and 8 are lit edges. A tile therefore ends on
      // a joint and its neighbour begins on a lit edge, which carries the paving on across the
      // seam.
      if (x % 8 == 7 || y % 8 == 7) {
        // Moss grows in the joints of the ruins.
        t.px(x, y, k.stage == 1 && t.noise(x, y, 12) < 150 ? Shade(rForest, 4) : Shade(k.floor, shade - 3));
        continue;
      }
      t.px(x, y, Shade(k.floor, s));
    }
  // Flecks go on after the slabs and may land on a joint. Two can fall on the same pixel, so the
  // count is an upper limit.
  for (int i = 0; i < flecks; ++i) {
    const int x = static_cast<int>(t.noise(i, 40, 5) % 16), y = static_cast<int>(t.noise(i, 41, 5) % 16);
    // Stage 3 embers vary from level 9 to 12, while the other stages use one fixed level.
    const int fs = k.stage == 3 ? 9 + static_cast<int>(t.noise(i, 42) % 4) : k.stage == 2 ? 6 : 5;
    t.px(x, y, Shade(k.fleck, fs));
    if (k.stage == 1) t.px(x + 1, y, Shade(k.fleck, 4));
  }
  if (t.look.stage == 3) {  // embers glowing in the joints
    for (int i = 0; i < 3; ++i) {
      const int x = static_cast<int>(t.noise(i, 60, 1) % 16);
      // Row 7 is the joint between the upper and lower slabs. Only the column is drawn at random,
      // and the level rises from 8 to 10 over the three embers.
      t.px(x, 7, Shade(rOrange, 8 + i));
    }
  }
}

void Grass(Tile& t) {
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // One draw per pixel picks one of three levels: low values darken, high values lighten and
      // the rest stay at 5.
      const uint32_t n = t.noise(x, y, 21);
      t.px(x, y, Shade(rGreen, n < 40 ? 4 : n > 215 ? 6 : 5));
    }
  for (int i = 0; i < 6; ++i) {
    // The row is 1 to 14, so the paler tip one row above it always stays inside the tile.
    const int x = static_cast<int>(t.noise(i, 99, 7) % 15), y = static_cast<int>(t.noise(i, 98, 7) % 14) + 1;
    t.px(x, y, Shade(rGreen, 8));
    t.px(x, y - 1, Shade(rGreen, 7));
  }
}

void Moss(Tile& t) {
  const Look& k = t.look;
  // The paving is laid one level darker and without flecks, so that whatever the stage puts on top
  // stands out.
  Flagstones(t, k.floorShade - 1, 0);
  if (k.stage == 1) {  // a cushion of moss
    // Halving x and y gives each 2 x 2 group one shared draw, so moss appears in clumps. The
    // level, 4 to 6, is still drawn for each pixel, and the paving shows where the clump draw
    // fails.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (t.noise(x / 2, y / 2, 9) < 190) t.px(x, y, Shade(rGreen, 4 + static_cast<int>(t.noise(x, y, 8) % 3)));
  } else if (k.stage == 2) {  // bones strewn about
    t.s.thickLine(t.x0 + 2, t.y0 + 4, t.x0 + 11, t.y0 + 9, 1, Shade(rGrey, 12));
    t.rect(1, 3, 3, 5, Shade(rGrey, 13));
    t.rect(10, 8, 12, 10, Shade(rGrey, 13));
    t.s.disc(t.x0 + 11, t.y0 + 13, 2, Shade(rGrey, 12));
    // Two dark pixels on either side of the disc's centre column at 11 turn it into a skull.
    t.px(10, 13, Shade(rGrey, 2));
    t.px(12, 13, Shade(rGrey, 2));
  } else {  // cracks with lava glowing through
    // The three cracks share the point (8, 8), so they read as one branching split. Move them
    // together.
    t.s.line(t.x0 + 1, t.y0 + 3, t.x0 + 8, t.y0 + 8, Shade(rOrange, 10));
    t.s.line(t.x0 + 8, t.y0 + 8, t.x0 + 14, t.y0 + 5, Shade(rYellow, 9));
    t.s.line(t.x0 + 8, t.y0 + 8, t.x0 + 10, t.y0 + 14, Shade(rOrange, 9));
  }
}

void Carpet(Tile& t) {
  const Look& k = t.look;
  if (k.stage == 1) {  // a trodden earth path
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        int s = 7 + (t.noise(x, y) < 40 ? -1 : t.noise(x, y) > 220 ? 1 : 0);
        t.px(x, y, Shade(rBrown, s));
      }
    for (int i = 0; i < 3; ++i)
      t.px(static_cast<int>(t.noise(i, 3) % 16), static_cast<int>(t.noise(i, 4) % 16), Shade(rStone, 9));
    // The earth path is complete here. The woven pattern below belongs to stages 2 and 3.
    return;
  }
  t.rect(0, 0, 16, 16, Shade(k.carpet, k.stage == 2 ? 3 : 5));
  // Two sets of diagonals eight pixels apart make a diamond lattice. Adding 16 keeps x - y
  // positive, as 0 - 15 + 16 = 1, and being a multiple of 8 it does not move the lines. The tile
  // is two periods wide, so the lattice meets itself at the edges.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if ((x + y) % 8 == 0 || (x - y + 16) % 8 == 0) t.px(x, y, Shade(k.carpet, k.stage == 2 ? 5 : 7));
  t.rect(7, 7, 9, 9, Shade(rYellow, k.stage == 2 ? 5 : 10));
}

void Rubble(Tile& t) {
  Flagstones(t, t.look.floorShade - 1, 2);
  for (int i = 0; i < 6; ++i) {
    // Both coordinates run from 1 to 13. A stone is three wide and two high, so the furthest one
    // covers columns 13 to 15 and rows 13 and 14 and is not cut off.
    const int x = static_cast<int>(t.noise(i, 20, 2) % 13) + 1, y = static_cast<int>(t.noise(i, 21, 2) % 13) + 1;
    t.rect(x, y, x + 3, y + 2, Shade(t.look.wall, t.look.wallShade + 2));
    // A brighter top left pixel suggests light from that side. A later stone can cover it.
    t.px(x, y, Shade(t.look.wall, t.look.wallShade + 4));
  }
}

void Passage(Tile& t) {
  const Look& k = t.look;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int s = k.floorShade + 2 + (t.noise(x, y) < 30 ? -1 : 0);
      if (y == 0 || x == 0) s += 2;
      // Tested after the lit edge, so the corners (15, 0) and (0, 15) come out dark. Event cells
      // and gates start from this tile and inherit the border.
      if (y == 15 || x == 15) s = k.floorShade - 1;
      t.px(x, y, Shade(k.floor, s));
    }
  if (k.stage == 3) t.rect(0, 7, 16, 9, Shade(rGrey, 4));  // the gate's track
}

void Planks(Tile& t) {
  // Boards are four pixels wide with the fourth column as the gap. Each board changes level
  // between 7 and 8 in pieces of five rows, since the draw uses x / 4 and y / 5.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      t.px(x, y, Shade(rBrown, x % 4 == 3 ? 3 : 7 + static_cast<int>(t.noise(x / 4, y / 5) % 2)));
  t.rect(0, 0, 16, 1, Shade(rBrown, 10));
  // Covers row 15, which would otherwise begin a fourth piece only one pixel high.
  t.rect(0, 15, 16, 16, Shade(rBrown, 2));
}

void EventCell(Tile& t, bool second) {
  const Look& k = t.look;
  Passage(t);
  // The two event cells have the same shape. Only this colour tells them apart, so it needs to
  // stay clear of the stage's glow ramp.
  const uint8_t g = Shade(second ? rPink : k.glow, 12);
  if (k.stage == 3) {  // a lever plate with a glowing rune
    // The plate covers the middle of the gate track that the stage 3 passage has already drawn,
    // leaving the track visible at both sides.
    t.rect(3, 3, 13, 13, Shade(rGrey, 4));
    t.rect(4, 4, 12, 12, Shade(rGrey, 7));
    t.rect(7, 2, 9, 10, Shade(rGrey, 11));
    t.s.disc(t.x0 + 8, t.y0 + 3, 2, Shade(rRed, 9));
    t.rect(5, 11, 11, 12, g);
  } else {  // an altar stone with a light on it
    // Body first, then a brighter top and a darker foot over it. The light is drawn last, with a
    // white spark one row above the stone.
    t.rect(2, 4, 14, 14, Shade(k.wall, k.wallShade + 5));
    t.rect(2, 4, 14, 6, Shade(k.wall, k.wallShade + 8));
    t.rect(2, 13, 14, 14, Shade(k.wall, k.wallShade + 1));
    t.s.disc(t.x0 + 8, t.y0 + 7, 2, g);
    t.px(8, 3, kWhite);
    t.px(8, 4, g);
  }
}

// The kind is the distance from the first exit code, so the three exit codes must be consecutive
// and in order. It changes the arrow colour only: yellow for 0, sky for 1 and green for anything
// else.
void Stairs(Tile& t, int kind) {
  const Look& k = t.look;
  t.rect(0, 0, 16, 16, Shade(k.wall, 1));
  for (int step = 0; step < 4; ++step) {
    const int y = step * 4;
    // Each step down the tile loses a pixel on both sides and two levels of light. Widths run 14,
    // 12, 10, 8 and levels 12, 10, 8, 6, which gives the stair its depth.
    t.rect(1 + step, y, 15 - step, y + 3, Shade(k.floor, 12 - step * 2));
    t.rect(1 + step, y + 3, 15 - step, y + 4, Shade(k.floor, 3));
  }
  const uint8_t a = kind == 0 ? Shade(rYellow, 13) : kind == 1 ? Shade(rSky, 13) : Shade(rGreen, 12);
  for (int i = 0; i < 4; ++i) {  // an arrow up: the way out
    // Each row sets two pixels on either side of the tip. Row 4 fills columns 7 to 9, and by row 7
    // the strokes have spread to columns 4 and 5 and columns 11 and 12.
    t.px(8 - i, 4 + i, a);
    t.px(7 - i, 4 + i, a);
    t.px(8 + i, 4 + i, a);
    t.px(9 + i, 4 + i, a);
  }
  t.rect(7, 7, 9, 13, a);
}

void WarpPad(Tile& t) {
  const Look& k = t.look;
  Flagstones(t, k.floorShade, 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The middle of a 16 pixel tile lies between pixels 7 and 8, so measuring from 7.5 keeps the
      // rings symmetrical. Distances from 2 to 3.4 and from 5 to 7.2 are rings, up to 2 is the
      // core, and the paving shows in between.
      const double d = std::hypot(x - 7.5, y - 7.5);
      if (d > 5.0 && d < 7.2) t.px(x, y, Shade(rViolet, (x + y) % 3 ? 11 : 14));
      else if (d > 2.0 && d < 3.4) t.px(x, y, Shade(k.glow, 12));
      else if (d <= 2.0) t.px(x, y, Shade(rViolet, 8));
    }
  t.px(7, 7, kWhite);
}

void Spikes(Tile& t) {
  Flagstones(t, t.look.floorShade - 1, 0);
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 2; ++j) {
      // Spikes stand at columns 2, 7 and 12 and rows 3 and 10. Each is three wide and four high,
      // so the last one ends at column 14 and row 13.
      const int bx = 2 + k * 5, by = 3 + j * 7;
      for (int i = 0; i < 4; ++i) {
        t.px(bx + 1, by + i, Shade(rGrey, 13 - i * 2));
        // The sides start at the third row, so the spike has a thin point and a wide base. Left is
        // lighter than right.
        if (i > 1) { t.px(bx, by + i, Shade(rGrey, 7)); t.px(bx + 2, by + i, Shade(rGrey, 5)); }
      }
    }
}

void Door(Tile& t) {
  t.rect(0, 0, 16, 16, Shade(t.look.wall, t.look.wallShade));
  t.rect(2, 1, 14, 16, Shade(rBrown, 2));
  // One pixel smaller than the dark rectangle at the top and sides, which leaves that rectangle
  // visible as the frame. The door itself reaches the bottom edge.
  t.rect(3, 2, 13, 16, Shade(rBrown, 6));
  t.rect(6, 2, 7, 16, Shade(rBrown, 4));
  t.rect(9, 2, 10, 16, Shade(rBrown, 4));
  t.rect(10, 8, 12, 10, Shade(rYellow, 12));
}

// ---- walls ----
void Blocks(Tile& t, int variant) {
  const Look& k = t.look;
  // The second kind of wall sits one level darker, and every level below is counted from this
  // base.
  const int base = k.wallShade + (variant == 1 ? -1 : 0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Courses are five rows high and every odd one is shifted by 5. Vertical joints fall at
      // columns 7 and 15 on even courses and at 2 and 10 on odd ones.
      const int row = y / 5, off = (row % 2) * 5;
      // Must use the same offset as the joint test below, or the change of level would not line up
      // with the edges of the stones.
      int s = base + 2 + static_cast<int>(t.noise((x + off) / 8, row, 2) % 3) - 1;
      // The joint replaces the stone's level, while the top row of a course only brightens it.
      if (y % 5 == 4 || (x + off) % 8 == 7) s = base - 1;
      else if (y % 5 == 0) s += 2;
      t.px(x, y, Shade(k.wall, s));
    }
  if (k.stage == 1) {  // ivy hanging down
    // Three strands on the plain wall and six on the second kind.
    for (int i = 0; i < 3 + variant * 3; ++i) {
      const int x = static_cast<int>(t.noise(i, 30, 4) % 16);
      const int len = 3 + static_cast<int>(t.noise(i, 31, 4) % 9);
      // Every third pixel steps one column right so the strand sways. On column 15 that step is
      // clipped. Levels alternate between 5 and 7 to suggest leaves.
      for (int y = 0; y < len; ++y) t.px(x + (y % 3 == 2), y, Shade(rForest, 5 + (y % 2) * 2));
    }
  } else if (k.stage == 2) {  // bones in the mortar, a skull in the second kind
    t.rect(2, 4, 7, 5, Shade(rGrey, 11));
    t.rect(9, 14, 14, 15, Shade(rGrey, 10));
    if (variant == 1) {
      t.s.disc(t.x0 + 8, t.y0 + 8, 3, Shade(rGrey, 12));
      t.px(7, 8, kBlack);
      t.px(9, 8, kBlack);
      t.rect(7, 11, 10, 12, Shade(rGrey, 10));
    }
  } else {  // glowing mortar; the second kind is black obsidian
    if (variant == 1) {
      // Repaints every pixel, so none of the block pattern above survives in this kind. The
      // remainder test lights a regular scatter of pixels at level 5 on level 1.
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) t.px(x, y, Shade(rGrey, 1 + ((x * 3 + y * 5) % 11 == 0 ? 4 : 0)));
    } else {
      // Row 4 is the uppermost mortar row of the five-row courses, and parts of it glow where the
      // draw is low.
      for (int x = 0; x < 16; ++x)
        if (t.noise(x, 4, 6) < 90) t.px(x, 4, Shade(rOrange, 8));
    }
  }
  // A lit top edge and a dark foot, so walls stand out from the floor.
  for (int x = 0; x < 16; ++x) {
    // Comes after the ivy, bones and obsidian so the foot covers them. The obsidian keeps its dark
    // top and gets no lit edge.
    t.px(x, 15, Shade(k.wall, 0));
    if (variant != 1 || k.stage != 3) t.px(x, 0, Shade(k.wall, base + 5));
  }
}

void Sealed(Tile& t) {
  // The ordinary wall has to be laid first, because the crack is drawn over it. The three strokes
  // meet at (7, 7).
  Blocks(t, 0);
  // A wide crack: this wall can break.
  const uint8_t c = t.look.stage == 3 ? Shade(rOrange, 10) : t.look.stage == 2 ? Shade(rSky, 9) : Shade(rGrey, 13);
  t.s.line(t.x0 + 3, t.y0 + 1, t.x0 + 7, t.y0 + 7, c);
  t.s.line(t.x0 + 7, t.y0 + 7, t.x0 + 5, t.y0 + 14, c);
  t.s.line(t.x0 + 7, t.y0 + 7, t.x0 + 13, t.y0 + 10, c);
}

void Pool(Tile& t) {
  const Look& k = t.look;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // The wave takes sheet coordinates, so its phase depends on where the tile lies on the
      // sheet. It runs from -1 to 1, and the thresholds below cut it into bands.
      const double w = std::sin((x + t.x0) * 0.6 + (y + t.y0) * 0.9);
      int s;
      if (k.stage == 2) s = w > 0.9 ? 3 : 0;  // a black chasm with faint mist
      else if (k.stage == 3) s = w > 0.8 ? 12 : w > 0.3 ? 10 : 8;  // lava
      else s = w > 0.85 ? 11 : w > 0.55 ? 9 : 7;  // water
      // Level 0 in the chasm becomes plain black rather than the darkest colour of the pool ramp.
      t.px(x, y, k.stage == 2 && s == 0 ? kBlack : Shade(k.pool, s));
    }
  if (k.stage == 3)
    for (int i = 0; i < 4; ++i)
      t.px(static_cast<int>(t.noise(i, 7) % 16), static_cast<int>(t.noise(i, 8) % 16), Shade(rYellow, 13));
}

void Pillar(Tile& t) {
  const Look& k = t.look;
  Flagstones(t, k.floorShade, 0);
  const Ramp r = k.stage == 2 ? k.wall : rGrey;
  // Base level of the shaft: 10 in stage 1, 2 + 4 = 6 in stage 2 and 4 in stage 3. The sides, cap
  // and foot are offsets from it.
  const int b = k.stage == 3 ? 4 : k.stage == 1 ? 10 : k.wallShade + 4;
  t.rect(3, 0, 13, 16, Shade(r, b));
  t.rect(3, 0, 5, 16, Shade(r, b + 3));
  t.rect(11, 0, 13, 16, Shade(r, b - 2));
  // Cap and foot are one pixel wider than the shaft on both sides and are drawn after its shading,
  // so they cover the light and dark strips.
  t.rect(2, 0, 14, 2, Shade(r, b + 2));
  t.rect(2, 14, 14, 16, Shade(r, b - 1));
  if (k.stage == 1) t.s.line(t.x0 + 4, t.y0 + 2, t.x0 + 11, t.y0 + 13, Shade(rForest, 6));
}

void Gate(Tile& t) {
  Passage(t);
  // Iron bars with a cross bar: the gate is down.
  for (int x = 1; x < 16; x += 4) {
    // Bars start at columns 1, 5, 9 and 13 and are two pixels wide, with the left pixel relit just
    // below.
    t.rect(x, 0, x + 2, 16, Shade(rGrey, 6));
    t.rect(x, 0, x + 1, 16, Shade(rGrey, 10));
  }
  // Drawn after the bars so the cross bar passes in front of them.
  t.rect(0, 6, 16, 8, Shade(rGrey, 5));
  t.rect(0, 6, 16, 7, Shade(rGrey, 9));
  // Lights the lower right pixel of each bar, at columns 2, 6, 10 and 14.
  for (int x = 2; x < 16; x += 4) t.px(x, 15, Shade(rGrey, 12));
}

void Tree(Tile& t) {
  const Look& k = t.look;
  Flagstones(t, k.floorShade, 0);
  if (k.stage == 1) {  // a young tree
    // The trunk comes before the crown, which then hides its top.
    t.rect(6, 9, 10, 15, Shade(rBrown, 4));
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 16; ++x) {
        const int dx = x - 8, dy = y - 5;
        // Doubling the vertical term flattens the circle: the crown reaches 7 pixels sideways and
        // 5 up or down from (8, 5). The sign of dx + dy shades it as if lit from the upper left.
        if (dx * dx + dy * dy * 2 <= 56) t.px(x, y, Shade(rForest, dx + dy < -4 ? 8 : dx + dy > 5 ? 3 : 5));
      }
  } else if (k.stage == 2) {  // a tombstone
    t.rect(3, 3, 13, 15, Shade(rGrey, 6));
    t.s.disc(t.x0 + 8, t.y0 + 4, 5, Shade(rGrey, 6));
    t.rect(3, 3, 5, 15, Shade(rGrey, 9));
    t.rect(7, 4, 9, 11, Shade(rGrey, 3));
    t.rect(5, 6, 11, 8, Shade(rGrey, 3));
    t.rect(2, 14, 14, 16, Shade(rGrey, 3));
  } else {  // a brazier
    t.rect(4, 8, 12, 15, Shade(rGrey, 5));
    t.rect(4, 8, 12, 9, Shade(rGrey, 9));
    t.rect(6, 14, 10, 16, Shade(rGrey, 3));
    // The yellow core must follow the larger orange disc, which would otherwise hide it.
    t.s.disc(t.x0 + 8, t.y0 + 6, 4, Shade(rOrange, 9));
    t.s.disc(t.x0 + 8, t.y0 + 6, 2, Shade(rYellow, 13));
    t.px(8, 1, Shade(rYellow, 12));
  }
}

void Boulder(Tile& t) {
  const Look& k = t.look;
  Flagstones(t, k.floorShade, 0);
  if (k.stage == 2) {  // a burial urn
    t.s.ellipse({t.x0 + 3, t.y0 + 4, t.x0 + 13, t.y0 + 15}, Shade(rBrown, 6));
    t.rect(5, 2, 11, 5, Shade(rBrown, 5));
    t.rect(4, 2, 12, 3, Shade(rBrown, 8));
    t.rect(4, 9, 12, 10, Shade(rSky, 6));
    // The urn is finished, and the rock below is for stages 1 and 3.
    return;
  }
  const Ramp r = k.stage == 3 ? rGrey : rStone;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int dx = x - 8, dy = y - 9;
      // The same flattened circle as the tree crown, centred on (8, 9), so the rock spans columns
      // 1 to 15 and rows 4 to 14.
      if (dx * dx + dy * dy * 2 <= 60) t.px(x, y, Shade(r, dx + dy < -4 ? 10 : dx + dy > 4 ? 3 : 6));
    }
  if (k.stage == 3) t.s.line(t.x0 + 5, t.y0 + 8, t.x0 + 11, t.y0 + 11, Shade(rOrange, 9));
}

void Statue(Tile& t) {
  const Look& k = t.look;
  Flagstones(t, k.floorShade, 0);
  const Ramp r = k.stage == 3 ? rGrey : rStone;
  t.rect(3, 12, 13, 16, Shade(r, 6));
  t.rect(3, 12, 13, 13, Shade(r, 10));
  t.rect(6, 4, 10, 12, Shade(r, 10));
  t.s.disc(t.x0 + 8, t.y0 + 3, 3, Shade(r, 11));
  // Darkens the right side of the body and any head pixels it crosses. The arms follow, so they
  // lie over the shading.
  t.rect(9, 4, 10, 12, Shade(r, 6));
  t.rect(4, 6, 12, 8, Shade(r, 9));
  // Only stages 2 and 3 give the statue glowing eyes. The stage 1 face stays blank.
  if (k.stage == 2) { t.px(7, 3, Shade(rSky, 12)); t.px(9, 3, Shade(rSky, 12)); }
  if (k.stage == 3) { t.px(7, 3, Shade(rRed, 10)); t.px(9, 3, Shade(rRed, 10)); }
}

// Paints one tile code. Named codes return from the switch. The rest fall out of it and become
// floor up to the wall limit, or blocks above it, where bit 4 of the code picks the kind of wall.
void DrawStageTile(Sheet& s, const Look& look, uint8_t code) {
  // The low four bits give the column and the high four the row: code 0x25 lands at x 80, y 32.
  // Changing this moves every tile on the sheet.
  Tile t{s, (code & 15) * 16, (code >> 4) * 16, code, look};
  switch (code) {
    case 0:  // nothing: black with a faint grain, never drawn by a map
      t.rect(0, 0, 16, 16, kBlack);
      for (int i = 0; i < 6; ++i) t.px(static_cast<int>(t.noise(i, 1) % 16), static_cast<int>(t.noise(i, 2) % 16), Shade(rGrey, 1));
      return;
    case scSpikes: Spikes(t); return;
    case scRubble: Rubble(t); return;
    case scPassage: Passage(t); return;
    case scWorn:
      if (look.stage == 1) Grass(t);
      else Flagstones(t, look.floorShade - 1, 8);
      return;
    case scEventA: case scEventB: EventCell(t, code == scEventB); return;
    // Relies on the three exit codes being consecutive, since the difference is passed on as kind
    // 0, 1 or 2.
    case scExitA: case scExitB: case scExitC: Stairs(t, code - scExitA); return;
    case scDoor: Door(t); return;
    case scCarpet: Carpet(t); return;
    case scMoss: Moss(t); return;
    case scPlanks: Planks(t); return;
    case scWarp: WarpPad(t); return;
    case scWall2: Blocks(t, 1); return;
    case scSealed: Sealed(t); return;
    case scPillar: Pillar(t); return;
    case scPool: Pool(t); return;
    case scGate: Gate(t); return;
    case scTree: Tree(t); return;
    case scBoulder: Boulder(t); return;
    case scStatue: Statue(t); return;
    default: break;
  }
  // The codes no map names still show a sensible floor or wall of the stage.
  if (code <= kStageWallLimit) {
    // Odd codes come out one level lighter than even ones, and the code also feeds the noise, so
    // spare floor tiles differ from each other.
    Flagstones(t, look.floorShade + (code & 1), 3);
    if (look.stage == 1) {  // tufts of grass pushing up between the slabs
      for (int i = 0; i < 2; ++i) {
        // Centres stay between 2 and 13 so that a whole tuft fits in the tile.
        const int cx = static_cast<int>(t.noise(i, 70, 1) % 12) + 2, cy = static_cast<int>(t.noise(i, 71, 1) % 12) + 2;
        // The ellipse test passes only up to 2 columns and 1 row from the centre, for example 4 +
        // 2 = 6, while 9 and 8 both exceed 7. The loops are simply a little larger than the shape.
        for (int y = -2; y <= 2; ++y)
          for (int x = -3; x <= 3; ++x)
            if (x * x + y * y * 2 <= 7 && t.noise(cx + x, cy + y, 72) < 200)
              t.px(cx + x, cy + y, Shade(rGreen, 4 + static_cast<int>(t.noise(x, y, 73) % 3)));
      }
    }
  }
  else Blocks(t, (code >> 4) & 1);
}

// ---- enemies ----
// Eyes by facing: none from behind (0), looking right (1) or left (2), both from the front (3).
void Eyes(Sheet& s, int cx, int cy, int gap, int facing, uint8_t white, uint8_t pupil) {
  if (facing == 0) return;
  // In profile both eyes slide three pixels towards the side faced.
  const int shift = facing == 1 ? 3 : facing == 2 ? -3 : 0;
  // The eyes also move closer in profile: a gap of 6 becomes 4, and 10 becomes 6.
  const int g = facing == 3 ? gap : gap * 2 / 3;
  for (int side : {-1, 1}) {
    // Integer division rounds towards zero on both sides, so an odd gap stays symmetrical: 5 gives
    // -2 and 2.
    const int ex = cx + shift + side * g / 2;
    s.fill({ex - 1, cy - 1, ex + 2, cy + 2}, white);
    // The pupil moves one more pixel the way the foe looks. Passing the same colour twice gives a
    // plain glowing eye.
    s.set(ex + (facing == 1) - (facing == 2), cy, pupil);
  }
}

void DrawFoe(Sheet& s, Foe foe, int facing, const plat::Rect& r) {
  const int x = r.left, y = r.top;
  // Foes are placed around x + 16. Turning moves this centre by a pixel, and only the parts drawn
  // from cx follow, while those drawn from x stay put.
  const int cx = x + 16 + (facing == 1 ? 1 : facing == 2 ? -1 : 0);
  const int dir = facing == 1 ? 1 : facing == 2 ? -1 : 0;  // where the head points
  // Foes that share a case share one shape and differ in ramps and small details, so a change to
  // the shape alters both.
  switch (foe) {
    case Foe::Slime:
    case Foe::Cinder: {  // the cinder slime: a charred blob with glowing cracks
      const bool cinder = foe == Foe::Cinder;
      const Ramp body = cinder ? rBrown : rGreen;
      s.ellipse({x + 3, y + 12, x + 29, y + 30}, Shade(body, cinder ? 2 : 7));
      s.ellipse({x + 7, y + 14, x + 20, y + 20}, Shade(body, cinder ? 5 : 11));
      if (cinder) {
        s.line(x + 6, y + 26, x + 12, y + 23, Shade(rOrange, 11));
        s.line(x + 19, y + 24, x + 26, y + 27, Shade(rOrange, 11));
        s.set(x + 12, y + 23, Shade(rYellow, 14));
        s.set(x + 19, y + 24, Shade(rYellow, 14));
      }
      s.set(x + 22, y + 10, Shade(cinder ? rOrange : rForest, 6));
      s.line(x + 15, y + 12, x + 18, y + 8, Shade(cinder ? rOrange : rForest, 7));
      Eyes(s, cx, y + 21, 10, facing, kWhite, kBlack);
      break;
    }
    case Foe::Bat:
    case Foe::EmberBat: {
      const Ramp body = foe == Foe::Bat ? rViolet : rRed;
      s.ellipse({x + 11, y + 10, x + 21, y + 22}, Shade(body, 4));
      // Draws both wings outwards from the body as mirrored columns. Each pair of steps drops them
      // a row, and their height offset shrinks from 5 to 2 at the tip. Seen from behind, the wings
      // sit two rows higher.
      for (int i = 0; i < 10; ++i) {
        const int wy = 10 + i / 2 - (facing == 0 ? 2 : 0);
        s.vline(x + 10 - i, y + wy, y + wy + 5 - i / 3, Shade(body, 6));
        s.vline(x + 21 + i, y + wy, y + wy + 5 - i / 3, Shade(body, 6));
      }
      Eyes(s, cx, y + 14, 5, facing, Shade(foe == Foe::Bat ? rRed : rYellow, 13), kBlack);
      if (foe == Foe::EmberBat) s.disc(x + 16, y + 24, 2, Shade(rYellow, 12));
      break;
    }
    case Foe::Beetle:
      s.ellipse({x + 6, y + 6, x + 26, y + 29}, Shade(rForest, 5));
      s.vline(x + 16, y + 9, y + 28, Shade(rForest, 2));
      s.ellipse({x + 9, y + 9, x + 14, y + 16}, Shade(rForest, 9));
      for (int i = 0; i < 3; ++i) {
        s.hline(x + 2, x + 6, y + 12 + i * 6, Shade(rBrown, 3));
        s.hline(x + 26, x + 30, y + 12 + i * 6, Shade(rBrown, 3));
      }
      if (facing != 0) {
        // The head is at the lower end from the front and near the top in profile, where dir * 6
        // also pushes it sideways. From behind, the other branch draws a smaller head without the
        // horn.
        const int hy = facing == 3 ? y + 27 : y + 6;
        s.ellipse({cx - 5 + dir * 6, hy - 3, cx + 5 + dir * 6, hy + 4}, Shade(rBrown, 4));
        s.line(cx - 3 + dir * 8, hy, cx - 5 + dir * 12, hy - 4, Shade(rBrown, 8));
      } else {
        s.ellipse({x + 11, y + 2, x + 21, y + 8}, Shade(rBrown, 4));
      }
      break;
    case Foe::Archer:
    case Foe::Imp: {
      const Ramp skin = foe == Foe::Archer ? rGreen : rRed;
      s.ellipse({x + 9, y + 14, x + 23, y + 28}, Shade(foe == Foe::Archer ? rBrown : rRed, 5));
      s.disc(cx, y + 10, 6, Shade(skin, 7));
      s.line(cx - 5, y + 8, cx - 8, y + 3, Shade(skin, foe == Foe::Imp ? 12 : 8));
      s.line(cx + 5, y + 8, cx + 8, y + 3, Shade(skin, foe == Foe::Imp ? 12 : 8));
      Eyes(s, cx, y + 10, 6, facing, Shade(rYellow, 14), kBlack);
      s.fill({x + 11, y + 27, x + 14, y + 31}, Shade(rBrown, 3));
      s.fill({x + 18, y + 27, x + 21, y + 31}, Shade(rBrown, 3));
      if (foe == Foe::Archer) {  // the bow on the side it faces
        // Front and back views use the right side as well, so only facing left moves the bow.
        const int bx = facing == 2 ? x + 5 : x + 26;
        s.line(bx, y + 10, bx + (facing == 2 ? -2 : 2), y + 19, Shade(rBrown, 8));
        // The two limbs meet two pixels outside the string at y + 19. The straight string joins
        // their far ends.
        s.line(bx + (facing == 2 ? -2 : 2), y + 19, bx, y + 28, Shade(rBrown, 8));
        s.vline(bx, y + 10, y + 28, Shade(rGrey, 12));
      } else {  // a fireball in the hand
        s.disc(facing == 2 ? x + 6 : x + 26, y + 18, 3, Shade(rOrange, 11));
        s.set(facing == 2 ? x + 6 : x + 26, y + 17, Shade(rYellow, 14));
      }
      break;
    }
    case Foe::Golem:
    case Foe::MagmaGolem: {
      const Ramp st = foe == Foe::Golem ? rStone : rGrey;
      const int b = foe == Foe::Golem ? 7 : 3;
      // The last level is held at 0 or above. The stone golem gets 7 - 3 = 4 and the magma golem 3
      // - 3 = 0.
      s.bevel({x + 6, y + 10, x + 26, y + 28}, Shade(st, b), Shade(st, b + 3), Shade(st, b - 3 < 0 ? 0 : b - 3));
      s.bevel({x + 10, y + 2, x + 22, y + 11}, Shade(st, b + 1), Shade(st, b + 4), Shade(st, 1));
      s.bevel({x + 1, y + 11, x + 6, y + 24}, Shade(st, b - 1), Shade(st, b + 2), Shade(st, 1));
      s.bevel({x + 26, y + 11, x + 31, y + 24}, Shade(st, b - 1), Shade(st, b + 2), Shade(st, 1));
      s.bevel({x + 8, y + 28, x + 14, y + 32}, Shade(st, b - 1), Shade(st, b + 1), Shade(st, 1));
      s.bevel({x + 18, y + 28, x + 24, y + 32}, Shade(st, b - 1), Shade(st, b + 1), Shade(st, 1));
      const uint8_t eye = foe == Foe::Golem ? Shade(rSky, 13) : Shade(rYellow, 13);
      // Uses the fixed centre instead of cx, because the head block does not move when the golem
      // turns.
      if (facing != 0) Eyes(s, x + 16, y + 6, 6, facing, eye, eye);
      if (foe == Foe::MagmaGolem) {
        s.line(x + 8, y + 13, x + 16, y + 22, Shade(rOrange, 10));
        s.line(x + 16, y + 22, x + 24, y + 15, Shade(rOrange, 10));
      } else {
        s.line(x + 8, y + 12, x + 12, y + 18, Shade(rForest, 6));
      }
      break;
    }
    case Foe::Sprite:
      s.disc(x + 16, y + 16, 7, Shade(rGreen, 9));
      for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159 / 4;
        // Eight rays, an eighth of a turn apart. The cast drops the fraction, so a diagonal one
        // reaches 9 pixels each way, from about 9.19.
        s.line(x + 16, y + 16, x + 16 + static_cast<int>(std::cos(a) * 13), y + 16 + static_cast<int>(std::sin(a) * 13),
               Shade(rForest, 5));
      }
      // Covers the inner ends of the rays and most of the green disc, of which a rim is left.
      s.disc(x + 16, y + 16, 5, Shade(rPink, 10));
      Eyes(s, cx, y + 16, 5, facing, kWhite, kBlack);
      break;
    case Foe::Wisp:
      // Radii go from 11 down to 1 while levels rise from 4 to 14. The largest must come first, or
      // it would hide the brighter ones inside.
      for (int rr = 11; rr > 0; rr -= 2) s.disc(x + 16, y + 17, rr, Shade(rSky, 15 - rr));
      // The tip trails away from the movement: x + 10 facing right, x + 18 facing left and x + 14
      // otherwise.
      s.line(x + 16, y + 6, x + 14 - dir * 4, y + 1, Shade(rSky, 11));
      Eyes(s, cx, y + 17, 6, facing, Shade(rBlue, 2), Shade(rBlue, 2));
      break;
    case Foe::Phantom:
    case Foe::Wraith: {
      const Ramp c = foe == Foe::Phantom ? rGrey : rSky;
      s.ellipse({x + 7, y + 2, x + 25, y + 20}, Shade(c, foe == Foe::Phantom ? 12 : 11));
      s.fill({x + 7, y + 11, x + 25, y + 27}, Shade(c, foe == Foe::Phantom ? 12 : 11));
      // Four discs along the lower edge, every other one two pixels higher, make a ragged hem.
      for (int k = 0; k < 4; ++k) s.disc(x + 9 + k * 5, y + 27 - (k & 1) * 2, 2, Shade(c, 11));
      if (facing != 0) {
        Eyes(s, cx, y + 11, 7, facing, Shade(rBlue, 1), foe == Foe::Phantom ? Shade(rRed, 10) : Shade(rSky, 15));
        if (facing == 3) s.fill({x + 14, y + 17, x + 19, y + 20}, Shade(rBlue, 1));
      }
      if (foe == Foe::Wraith)
        for (int k = 0; k < 3; ++k) s.set(x + 8 + k * 8, y + 5 + k * 3, kWhite);
      break;
    }
    case Foe::Spider:
      s.vline(x + 16, y + 0, y + 8, Shade(rGrey, 12));
      s.ellipse({x + 9, y + 8, x + 23, y + 24}, Shade(rGrey, 3));
      for (int i = 0; i < 4; ++i) {
        // Legs start three rows apart at the body and end six rows apart, so they fan out. The
        // next line mirrors them.
        s.line(x + 10, y + 12 + i * 3, x + 2, y + 8 + i * 6, Shade(rGrey, 5));
        s.line(x + 22, y + 12 + i * 3, x + 30, y + 8 + i * 6, Shade(rGrey, 5));
      }
      Eyes(s, cx, y + 13, 5, facing, Shade(rRed, 12), Shade(rRed, 14));
      s.fill({x + 14, y + 17, x + 18, y + 20}, Shade(rRed, 6));
      break;
    case Foe::Sentinel:
      s.fill({x + 11, y + 12, x + 21, y + 26}, Shade(rGrey, 11));
      for (int k = 0; k < 4; ++k) s.hline(x + 11, x + 20, y + 14 + k * 3, Shade(rGrey, 5));
      s.disc(x + 16, y + 8, 6, Shade(rGrey, 13));
      if (facing != 0) {
        Eyes(s, cx, y + 8, 6, facing, kBlack, Shade(rSky, 13));
        if (facing == 3) s.hline(x + 14, x + 18, y + 12, kBlack);
      }
      s.fill({x + 12, y + 26, x + 15, y + 31}, Shade(rGrey, 10));
      s.fill({x + 17, y + 26, x + 20, y + 31}, Shade(rGrey, 10));
      // The pole stands on the right except when facing left. The block on top repeats the same
      // choice and must move with it.
      s.thickLine(facing == 2 ? x + 6 : x + 26, y + 4, facing == 2 ? x + 6 : x + 26, y + 30, 1, Shade(rBrown, 6));
      s.fill({facing == 2 ? x + 4 : x + 24, y + 2, facing == 2 ? x + 9 : x + 29, y + 6}, Shade(rGrey, 13));
      break;
    case Foe::Ghoul:
      s.ellipse({x + 9, y + 12, x + 23, y + 28}, Shade(rGreen, 3));
      // The head leans two pixels further than cx already does, and the eyes are given the same
      // centre.
      s.disc(cx + dir * 2, y + 9, 6, Shade(rGreen, 5));
      Eyes(s, cx + dir * 2, y + 9, 6, facing, Shade(rYellow, 12), kBlack);
      // Facing right, this arm ends at x + 24 instead of x + 4, crossing the body so both arms
      // reach forward. The next line does the same for facing left, ending at x + 8.
      s.thickLine(x + 10, y + 15, x + 4 + (facing == 1 ? 20 : 0), y + 20, 1, Shade(rGreen, 4));
      s.thickLine(x + 22, y + 15, x + 28 - (facing == 2 ? 20 : 0), y + 20, 1, Shade(rGreen, 4));
      s.fill({x + 11, y + 27, x + 14, y + 31}, Shade(rGreen, 2));
      s.fill({x + 18, y + 27, x + 21, y + 31}, Shade(rGreen, 2));
      break;
    case Foe::BonePile:
      for (int k = 0; k < 7; ++k) {
        // Hashing the bone number and the facing gives each view its own heap. Starts run from x +
        // 4 to x + 23, so a bone eight long ends no further than x + 31.
        const int bx = x + 4 + static_cast<int>(Hash(k, facing, 3) % 20), by = y + 16 + static_cast<int>(Hash(k, facing, 4) % 10);
        s.thickLine(bx, by, bx + 8, by + (k % 3) - 1, 1, Shade(rGrey, 11 + k % 3));
      }
      s.disc(x + 16, y + 14, 6, Shade(rGrey, 13));
      if (facing != 0) {
        Eyes(s, cx, y + 14, 6, facing, kBlack, Shade(rViolet, 12));
        s.hline(x + 14, x + 18, y + 18, kBlack);
      }
      break;
    case Foe::Hound: {
      // The head sits at the end faced, or in the middle for front and back. The eyes use this
      // position, not cx.
      const int head = facing == 2 ? x + 5 : facing == 1 ? x + 26 : x + 16;
      s.ellipse({x + 5, y + 12, x + 27, y + 26}, Shade(rRed, 4));
      s.ellipse({x + 8, y + 13, x + 20, y + 18}, Shade(rOrange, 8));
      s.disc(head, facing == 0 ? y + 10 : facing == 3 ? y + 22 : y + 14, 5, Shade(rRed, 5));
      for (int k = 0; k < 4; ++k) s.fill({x + 7 + k * 5, y + 25, x + 10 + k * 5, y + 31}, Shade(rRed, 2));
      if (facing != 0) Eyes(s, head, facing == 3 ? y + 22 : y + 13, 4, facing, Shade(rYellow, 14), kBlack);
      // The tail is at the right end when facing left and at the left end in the other three
      // views.
      s.line(facing == 2 ? x + 27 : x + 5, y + 14, facing == 2 ? x + 31 : x + 1, y + 8, Shade(rOrange, 11));
      break;
    }
    case Foe::FlameEye:
      s.disc(x + 16, y + 15, 12, Shade(rOrange, 8));
      s.ball(x + 16, y + 15, 9, rGrey, 9, 15);
      if (facing != 0) {
        s.disc(x + 16 + dir * 3, y + 15 + (facing == 3 ? 2 : 0), 4, Shade(rRed, 8));
        s.disc(x + 16 + dir * 3, y + 15 + (facing == 3 ? 2 : 0), 2, kBlack);
      } else {
        // From behind, a red ball of the same size covers the pale eyeball.
        s.ball(x + 16, y + 15, 9, rRed, 3, 8);
      }
      // Lashes start four pixels apart and end five apart, so they spread towards the top.
      for (int k = 0; k < 5; ++k) s.line(x + 8 + k * 4, y + 4, x + 6 + k * 5, y + 0, Shade(rYellow, 11));
      break;
    case Foe::Salamander:
      for (int i = 0; i < 22; ++i) {
        const bool across = facing == 1 || facing == 2;
        // Steps always run from the tail to the head: upwards for right and front, downwards for
        // left and back. The last five discs are smaller and form the neck.
        const int along = facing == 2 || facing == 0 ? 26 - i : 5 + i;
        // Truncation keeps the sway between -2 and 2, since the sine never quite reaches 1 at
        // these steps.
        const int wave = static_cast<int>(std::sin(i * 0.5) * 3);
        const int px = across ? x + along : x + 16 + wave, py = across ? y + 18 + wave : y + along;
        s.disc(px, py, i > 16 ? 2 : 3, Shade(rOrange, 6 + (i % 4 == 0 ? 3 : 0)));
      }
      {
        // Placed just beyond the last body disc, which ends at offset 26 or 5 depending on the
        // facing.
        const int hx = facing == 1 ? x + 28 : facing == 2 ? x + 4 : x + 16;
        const int hy = facing == 0 ? y + 4 : facing == 3 ? y + 28 : y + 18;
        s.disc(hx, hy, 4, Shade(rRed, 7));
        if (facing != 0) Eyes(s, hx, hy - 1, 4, facing, Shade(rYellow, 14), kBlack);
      }
      break;
    default:
      break;
  }
  // Has to come last, when the figure is complete, so that the outline takes in every part.
  s.outline(r, Shade(rGrey, 0));
}

// The stage's name and emblem in the free corner below the enemies, so a sheet is known at a
// glance in a picture viewer; no map cell or enemy rectangle reaches there.
void DrawEmblem(Sheet& s, const Look& look, const char* name) {
  // The tiles end at row 255, so the label, 24 rows high from here, stays clear of them.
  const int y = 300;
  s.label({0, y, 256, y + 24}, name, Shade(look.glow, 12), Shade(look.wall, 1), 2);
}

void DrawStageSheet(Sheet& s, int stage) {
  // Stages count from 1 and the table from 0, so the stage must be 1, 2 or 3.
  const Look& look = kLooks[stage - 1];
  // The counter is an int because a uint8_t would wrap from 255 to 0 and never end the loop.
  for (int c = 0; c < 256; ++c) DrawStageTile(s, look, static_cast<uint8_t>(c));
  const std::vector<Foe> foes = StageFoePictures(stage);
  // The position in this list chooses the cell, so reordering the foes moves their pictures on the
  // sheet.
  for (size_t k = 0; k < foes.size(); ++k)
    for (int f = 0; f < 4; ++f) DrawFoe(s, foes[k], f, FoeCell(static_cast<int>(k), f));
  static const char* const kNames[3] = {"OVERGROWN RUINS", "CATACOMBS", "EMBER FORTRESS"};
  DrawEmblem(s, look, kNames[stage - 1]);
}

}  // namespace
}  // namespace art

// Writes Stage1Tiles.bmp to Stage3Tiles.bmp, each from its own new sheet. The folder is created
// with its parents first. One that already exists is accepted, and a failure to create it throws.
void WriteStageArt(const std::filesystem::path& outDir) {
  std::filesystem::create_directories(outDir);
  for (int n = 1; n <= 3; ++n) {
    const sample::StageSheetSize size = sample::kStageSheetSizes[n - 1];
    art::Sheet sheet(size.width, size.height, sample::kKeySprite);
    art::DrawStageSheet(sheet, n);
    art::SaveSheet(sheet, outDir / ("Stage" + std::to_string(n) + "Tiles.bmp"));
  }
}
