// The sprite sheet "Patex51": effects, shots, drops, the spirit, status marks, the hazard,
// the aura pictures and the weapon attack pictures.
#include <cmath>

#include "art_common.h"
#include "game/view_sprite_tables.h"

namespace art {

using namespace sample;

namespace {

// Angles built from this follow the sheet's axes, where y grows downwards: 0 points right, a
// quarter turn points down, and a growing angle turns clockwise on the picture.
constexpr double kPi = 3.14159265358979;

plat::Rect F(int frame) { return SpriteRect(frame); }
// Integer halving picks the right one of the two middle columns when the width is even: a width of
// 32 gives left + 16. Cy does the same with rows.
int Cx(const plat::Rect& r) { return r.left + r.width() / 2; }
int Cy(const plat::Rect& r) { return r.top + r.height() / 2; }

// A burst of rays and a core; strength 0..1 makes it smaller and dimmer.
void Burst(Sheet& s, const plat::Rect& r, double size, Ramp ramp, int bright) {
  const int cx = Cx(r), cy = Cy(r);
  // The halving is done in integers before the scaling, and the product is cut down: a 32 x 32
  // frame with size 0.55 gives 16 * 0.55 = 8.8, so rad is 8.
  const int rad = static_cast<int>(std::min(r.width(), r.height()) / 2 * size);
  for (int k = 0; k < 8; ++k) {
    // Even rays sit on the multiples of 45 degrees at full length. Odd ones are turned a further
    // 0.2 radians and cut to two thirds, so with rad 8 they are 5 long, which makes the burst look
    // uneven.
    const double a = k * kPi / 4 + (k & 1) * 0.2;
    const int len = (k & 1) ? rad * 2 / 3 : rad;
    s.thickLine(cx, cy, cx + static_cast<int>(std::cos(a) * len), cy + static_cast<int>(std::sin(a) * len),
                k & 1 ? 1 : 2, Shade(ramp, bright - 2));
  }
  // The core goes on after the rays to cover the place where they meet. The lower limit of 1 keeps
  // both discs present when rad is so small that the division gives 0.
  s.disc(cx, cy, std::max(1, rad / 2), Shade(ramp, bright));
  s.disc(cx, cy, std::max(1, rad / 4), kWhite);
}

void Fireball(Sheet& s, const plat::Rect& r, int dirX, int dirY, Ramp ramp) {
  // The centre moves 5 pixels forward along the direction of flight to make room for the tail.
  // Callers pass a unit step on one axis, and a positive dirY points down.
  const int cx = Cx(r) + dirX * 5, cy = Cy(r) + dirY * 5;
  // The loop runs from the far end to the near one, so larger, brighter discs cover smaller,
  // dimmer ones: k = 5 is 15 pixels back with radius 1 and shade 6, k = 1 is 3 pixels back with
  // radius 5 and shade 10.
  for (int k = 5; k >= 1; --k) {  // tail behind the ball
    const int tx = cx - dirX * k * 3, ty = cy - dirY * k * 3;
    s.disc(tx, ty, 6 - k, Shade(ramp, 6 + (5 - k)));
  }
  s.ball(cx, cy, 7, ramp, 7, 15);
  s.disc(cx, cy, 2, kWhite);
}

// The dark disc, 2 pixels wider than the ball, shows as a rim, so an orb needs no outline call. A
// positive lift moves both upwards by that many pixels.
void Orb(Sheet& s, const plat::Rect& r, Ramp ramp, int radius, int lift = 0) {
  s.disc(Cx(r), Cy(r) - lift, radius + 2, Shade(ramp, 4));
  s.ball(Cx(r), Cy(r) - lift, radius, ramp, 6, 15);
}

void Smoke(Sheet& s, const plat::Rect& r, int stage) {
  // Dying enemy: a puff that grows and thins out over five pictures.
  const int cx = Cx(r), cy = Cy(r);
  // Six round puffs sit at 0.6 * rad from the centre, each with radius rad / 2. At stage 4 rad is
  // 14, so the offset is 8 and the puff radius 7: the cloud reaches 15 pixels out and still fits a
  // 32-pixel picture. A further stage would outgrow it.
  const int rad = 6 + stage * 2;
  for (int k = 0; k < 6; ++k) {
    const double a = k * kPi / 3 + stage * 0.4;
    const int px = cx + static_cast<int>(std::cos(a) * rad * 0.6), py = cy + static_cast<int>(std::sin(a) * rad * 0.6);
    for (int y = -rad / 2; y <= rad / 2; ++y)
      for (int x = -rad / 2; x <= rad / 2; ++x) {
        if (x * x + y * y > rad * rad / 4) continue;
        // The checkerboard is taken from sheet coordinates, not from the puff's own x and y.
        // Overlapping puffs therefore skip the same pixels; with local coordinates one puff could
        // fill the holes of another.
        if (stage >= 3 && ((px + x + py + y) & 1)) continue;  // thinning
        // The shade drops by two per stage, and the upper left half of each puff is one step
        // lighter: 14 and 13 at stage 0, 6 and 5 at stage 4.
        s.set(px + x, py + y, Shade(rGrey, 13 - stage * 2 + ((x + y) < 0 ? 1 : 0)));
      }
  }
  if (stage < 4) DrawStar(s, cx, cy, 5 - stage, Shade(rViolet, 13), kWhite);
}

void Sparkle(Sheet& s, const plat::Rect& r, int phase, Ramp ramp) {
  const int cx = Cx(r), cy = Cy(r);
  // The arm length repeats every three phases, so phases 0 to 4 give 3, 4, 5, 3, 4. The diagonal
  // dots come on odd phases, which keeps phases 0 and 3 from looking alike.
  const int len = 3 + (phase % 3);
  for (int i = -len; i <= len; ++i) {
    s.set(cx + i, cy, Shade(ramp, 14 - std::abs(i)));
    s.set(cx, cy + i, Shade(ramp, 14 - std::abs(i)));
  }
  if (phase & 1) {
    s.set(cx - 2, cy - 2, Shade(ramp, 12));
    s.set(cx + 2, cy + 2, Shade(ramp, 12));
    s.set(cx + 2, cy - 2, Shade(ramp, 12));
    s.set(cx - 2, cy + 2, Shade(ramp, 12));
  }
  // Set last, because both arms of the cross have already written this pixel.
  s.set(cx, cy, kWhite);
}

// Phase 0 or 1 selects one of two pictures that differ in the hem, the wing tips and the dither.
// The hem discs alternate by the parity of k + phase: the middle one hangs 2 pixels lower in phase
// 0, the outer two in phase 1.
void Ghost(Sheet& s, const plat::Rect& r, int phase) {
  const int x = r.left, y = r.top;
  s.ellipse({x + 7, y + 2, x + 25, y + 20}, Shade(rSky, 14));
  s.fill({x + 7, y + 11, x + 25, y + 24}, Shade(rSky, 14));
  for (int k = 0; k < 3; ++k)
    s.disc(x + 10 + k * 6, y + 24 + ((k + phase) & 1) * 2, 3, Shade(rSky, 14));
  // Key colour is dithered over the lower body to make it fade out. This has to follow the body
  // and hem, which would otherwise paint over the holes.
  s.dither({x + 7, y + 22, x + 25, y + 30}, kKeySprite, phase);
  s.fill({x + 11, y + 9, x + 14, y + 13}, Shade(rBlue, 3));
  s.fill({x + 18, y + 9, x + 21, y + 13}, Shade(rBlue, 3));
  // Little wings to show it rises.
  s.line(x + 6, y + 12, x + 1, y + 7 + phase * 3, Shade(rGrey, 15));
  // The wing root stays at row 12 while the tip moves from row 7 to row 10 between the phases,
  // which gives the flap.
  s.line(x + 25, y + 12, x + 30, y + 7 + phase * 3, Shade(rGrey, 15));
  s.outline(r, Shade(rSky, 5));
}

// The condition picks both the target rectangle and the drawing. Values other than 1 to 3 take the
// default branch; the caller passes 1 to 4.
void ConditionMark(Sheet& s, int condition) {
  const plat::Rect r = ConditionMarkRect(condition);
  const int x = r.left, y = r.top;
  switch (condition) {
    case 1:  // poison: green bubbles
      s.disc(x + 5, y + 10, 3, Shade(rGreen, 8));
      s.disc(x + 10, y + 6, 2, Shade(rGreen, 10));
      s.disc(x + 12, y + 11, 2, Shade(rGreen, 7));
      s.set(x + 4, y + 9, Shade(rGreen, 14));
      break;
    case 2:  // curse: a purple skull
      s.disc(x + 8, y + 7, 5, Shade(rViolet, 10));
      s.fill({x + 5, y + 11, x + 11, y + 15}, Shade(rViolet, 10));
      s.fill({x + 5, y + 6, x + 8, y + 9}, Shade(rViolet, 2));
      s.fill({x + 9, y + 6, x + 12, y + 9}, Shade(rViolet, 2));
      s.vline(x + 7, y + 12, y + 14, Shade(rViolet, 3));
      s.vline(x + 9, y + 12, y + 14, Shade(rViolet, 3));
      break;
    case 3:  // hypnosis: a swirl
      // A spiral of 40 single dots. The last one has an angle of 39 * 0.45 = 17.55 radians, nearly
      // three turns, and a radius of 0.5 + 39 * 0.16 = 6.74, so it stays inside a 16-pixel mark
      // centred on 8.
      for (int i = 0; i < 40; ++i) {
        const double a = i * 0.45, rad = 0.5 + i * 0.16;
        s.set(x + 8 + static_cast<int>(std::cos(a) * rad), y + 8 + static_cast<int>(std::sin(a) * rad), Shade(rPink, 12));
      }
      break;
    default:  // paralysis: a yellow zigzag
      s.thickLine(x + 9, y + 1, x + 4, y + 8, 2, Shade(rYellow, 13));
      s.thickLine(x + 4, y + 8, x + 11, y + 8, 2, Shade(rYellow, 13));
      s.thickLine(x + 11, y + 8, x + 6, y + 15, 2, Shade(rYellow, 13));
      break;
  }
  s.outline(r, kBlack);
}

void DeadMark(Sheet& s) {
  const plat::Rect r = kDeadMarkRect;
  s.bevel({r.left, r.top + 2, r.right, r.bottom - 2}, Shade(rRed, 4), Shade(rRed, 8), Shade(rRed, 1));
  // The text area starts 12 pixels in so that the centred word stays clear of the cross, whose arm
  // begins at column 2 and ends before column 9.
  s.label({r.left + 12, r.top, r.right, r.bottom}, "DEAD", Shade(rGrey, 15), kBlack, 1);
  // A little grave cross on the left.
  s.fill({r.left + 4, r.top + 4, r.left + 7, r.bottom - 3}, Shade(rGrey, 13));
  s.fill({r.left + 2, r.top + 7, r.left + 9, r.top + 10}, Shade(rGrey, 13));
}

void Hazard(Sheet& s) {
  const plat::Rect r = kHazardRect;
  s.bevel({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, Shade(rStone, 7), Shade(rStone, 11), Shade(rStone, 2));
  // Warning stripes round a riveted plate.
  for (int i = 0; i < 60; ++i)
    for (int j = 0; j < 5; ++j) {
      // Stripes are four diagonals wide and repeat every eight. As i and j enter only as a sum,
      // the top and left bands give the same colour where they overlap in the top left corner. The
      // loop length of 60 fits a 64-pixel picture with its 2-pixel margin.
      const bool stripe = ((i + j) / 4) % 2 == 0;
      const uint8_t c = stripe ? Shade(rYellow, 11) : Shade(rGrey, 1);
      s.set(r.left + 2 + i, r.top + 2 + j, c);
      s.set(r.left + 2 + i, r.bottom - 7 + j, c);
      s.set(r.left + 2 + j, r.top + 2 + i, c);
      s.set(r.right - 7 + j, r.top + 2 + i, c);
    }
  for (int k = 0; k < 4; ++k) {
    // The two bits of k choose the corner: bit 0 picks left or right, bit 1 top or bottom, so the
    // rivets land at (12, 12), (52, 12), (12, 52) and (52, 52).
    const int px = r.left + (k & 1 ? 52 : 12), py = r.top + (k & 2 ? 52 : 12);
    s.disc(px, py, 2, Shade(rGrey, 13));
  }
  // Arrows: it slides to and fro.
  const int cy = r.top + 32;
  s.thickLine(r.left + 16, cy, r.left + 48, cy, 2, Shade(rSky, 12));
  s.thickLine(r.left + 16, cy, r.left + 22, cy - 6, 2, Shade(rSky, 12));
  s.thickLine(r.left + 16, cy, r.left + 22, cy + 6, 2, Shade(rSky, 12));
  s.thickLine(r.left + 48, cy, r.left + 42, cy - 6, 2, Shade(rSky, 12));
  s.thickLine(r.left + 48, cy, r.left + 42, cy + 6, 2, Shade(rSky, 12));
  s.outline(r, kBlack);
}

// Aura: black outside the lit shape, a dithered rim, see-through inside.
template <typename Inside>
void AuraMask(Sheet& s, const plat::Rect& r, Inside inside) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      // The callback gets coordinates relative to the picture's corner. Pixels at -2 or deeper
      // inside are not written at all, so they must already hold the key colour when this runs.
      const double d = inside(x - r.left, y - r.top);  // < 0 inside, > 0 outside (pixels)
      if (d > 4) s.set(x, y, kBlack);
      else if (d > 0) s.set(x, y, ((x + y) & 1) ? kBlack : Shade(rViolet, 2));
      else if (d > -2) s.set(x, y, ((x + y) & 1) ? Shade(rViolet, 4) : kKeySprite);
    }
}

void Auras(Sheet& s) {
  for (int form = 1; form <= 2; ++form) {
    const TAuraEntry& e = AuraForms[form];
    // The centre is the middle of the pixel grid, and the radius leaves 5 pixels for the rim. With
    // a Size of 64, c is 31.5 and rad 27: the edge pixels nearest the centre are then about 4.5
    // outside, just past the limit of 4, so the border is solid black all round.
    const double c = e.Size / 2.0 - 0.5, rad = e.Size / 2.0 - 5;
    AuraMask(s, e.Src, [&](int x, int y) { return std::hypot(x - c, y - c) - rad; });
  }
  for (int f = 0; f < 4; ++f) {
    const TAuraEntry& e = AuraBeams[f];
    const double n = e.Size;
    AuraMask(s, e.Src, [&](int x, int y) {
      // Distance along the beam from the player's side and across it.
      double along = 0, across = 0;
      // Each beam is mapped to the same pair of values, with along = 0 at the player's side, so
      // the shape below is written once. Left and up count back from n - 1 to stay on whole pixels
      // from 0 to n - 1.
      switch (f) {
        case 0: along = y; across = x - n / 2; break;           // down
        case 1: along = x; across = y - n / 2; break;           // right
        case 2: along = n - 1 - x; across = y - n / 2; break;   // left
        default: along = n - 1 - y; across = x - n / 2; break;  // up
      }
      // The half width grows with distance, from 14 at the player's side to 14 + 90 * 0.34 = 44.6
      // after 90 pixels.
      const double half = 14 + along * 0.34;
      // This turns positive in the last five rows of the beam and reaches 5 in the very last,
      // which AuraMask paints black. The beam thus closes with a rim instead of a hard cut.
      const double endFade = along - (n - 6);
      // Taking the larger value intersects the two shapes: a pixel counts as inside only if it is
      // within the width and before the far end.
      return std::max(std::abs(across) - half, endFade);
    });
  }
}

// ---- weapon attacks --------------------------------------------------------------------
void SwingPicture(Sheet& s, const plat::Rect& r, int dir, int stage) {
  Clip clip(s, r);
  // The blade sweeps clockwise through the quarter in front of the holder.
  const double centre = -kPi / 2 + dir * kPi / 2;
  // Stages 0, 1 and 2 stand 45 degrees before the centre direction, on it, and 45 degrees after.
  // For dir 1 the centre is 0, so stage 2 points down and to the right. At stage 0 the angle
  // equals the start of the trail, so the trail loop draws nothing.
  const double a = centre - kPi / 4 + stage * kPi / 4;
  // Hilt on the side facing the holder.
  const int hx = r.left + 16 - static_cast<int>(std::round(std::cos(centre) * 14));
  const int hy = r.top + 16 - static_cast<int>(std::round(std::sin(centre) * 14));
  // Motion trail: the arc already swept.
  for (double t = centre - kPi / 4; t < a; t += 0.05)
    for (int rad = 12; rad < 22; rad += 3)
      s.set(hx + static_cast<int>(std::cos(t) * rad), hy + static_cast<int>(std::sin(t) * rad), Shade(rSky, 13));
  const int tx = hx + static_cast<int>(std::cos(a) * 22), ty = hy + static_cast<int>(std::sin(a) * 22);
  const int gx = hx + static_cast<int>(std::cos(a) * 6), gy = hy + static_cast<int>(std::sin(a) * 6);
  s.thickLine(gx, gy, tx, ty, 3, Shade(rGrey, 12));
  s.line(gx, gy, tx, ty, kWhite);
  // The guard is drawn at a right angle to the blade, 5 pixels to either side of the point where
  // grip and blade meet.
  const double p = a + kPi / 2;
  s.thickLine(gx + static_cast<int>(std::cos(p) * 5), gy + static_cast<int>(std::sin(p) * 5),
              gx - static_cast<int>(std::cos(p) * 5), gy - static_cast<int>(std::sin(p) * 5), 2, Shade(rYellow, 10));
  s.thickLine(hx, hy, gx, gy, 2, Shade(rBrown, 5));
  s.outline(r, Shade(rGrey, 1));
}

void SpinPicture(Sheet& s, const plat::Rect& r, bool boomerang, int phase) {
  Clip clip(s, r);
  const int cx = Cx(r), cy = Cy(r);
  // One phase is an eighth of a turn. The four-bladed form looks the same every quarter turn, so
  // two phases are enough to make it spin.
  const double base = phase * kPi / 4;
  if (boomerang) {
    for (int k = 0; k < 2; ++k) {
      const double a = base + k * kPi * 0.6;
      s.thickLine(cx, cy, cx + static_cast<int>(std::cos(a) * 13), cy + static_cast<int>(std::sin(a) * 13), 4,
                  Shade(rBrown, 8 - k));
    }
    s.disc(cx, cy, 3, Shade(rBrown, 10));
  } else {
    for (int k = 0; k < 4; ++k) {
      const double a = base + k * kPi / 2;
      s.thickLine(cx, cy, cx + static_cast<int>(std::cos(a) * 13), cy + static_cast<int>(std::sin(a) * 13), 2,
                  Shade(rGrey, 13));
    }
    s.disc(cx, cy, 3, Shade(rGrey, 8));
  }
  s.ring(cx, cy, 14, Shade(rSky, 12));
  // Everything painted so far, arms, hub and ring, is thinned here with the key colour. The
  // strokes after this line stay solid, so moving them above it would make the weapon itself fade
  // too.
  s.dither({r.left, r.top, r.right, r.bottom}, kKeySprite, 0);  // faint motion ring only
  s.thickLine(cx, cy, cx + static_cast<int>(std::cos(base) * 12), cy + static_cast<int>(std::sin(base) * 12), 3,
              boomerang ? Shade(rBrown, 8) : Shade(rGrey, 14));
  s.thickLine(cx, cy, cx - static_cast<int>(std::cos(base) * 12), cy - static_cast<int>(std::sin(base) * 12), 3,
              boomerang ? Shade(rBrown, 7) : Shade(rGrey, 12));
  s.disc(cx, cy, 2, boomerang ? Shade(rBrown, 11) : kWhite);
  s.outline(r, Shade(rGrey, 1));
}

// dirX is 1 for moving right and -1 for moving left; it tilts the spokes one way or the other and
// puts the speed lines on the trailing side.
void SlidePicture(Sheet& s, const plat::Rect& r, int dirX) {
  Clip clip(s, r);
  const int cx = Cx(r), cy = Cy(r) + 4;
  s.disc(cx, cy, 10, Shade(rGrey, 9));
  s.disc(cx, cy, 6, Shade(rGrey, 5));
  for (int k = 0; k < 6; ++k) {
    const double a = k * kPi / 3 + (dirX > 0 ? 0.3 : -0.3);
    s.thickLine(cx, cy, cx + static_cast<int>(std::cos(a) * 10), cy + static_cast<int>(std::sin(a) * 10), 1, Shade(rGrey, 13));
  }
  for (int k = 0; k < 3; ++k) {  // speed lines behind it
    const int y = cy - 6 + k * 6;
    // These lines depend on the clip. In a 32-pixel picture moving right they start at column 4
    // and run to columns -2, -4 and -6, which lie in the neighbouring picture. The end points come
    // in falling order for dirX 1 and rising order for -1.
    s.hline(cx - dirX * 12, cx - dirX * (18 + k * 2), y, Shade(rSky, 12));
  }
  s.outline(r, Shade(rGrey, 1));
}

void LongThrust(Sheet& s, const plat::Rect& r, int dir) {
  Clip clip(s, r);
  // A long blade reaching away from the holder (dir 0 up, 1 right, 2 down, 3 left).
  const bool vertical = dir == 0 || dir == 2;
  // The length suits a picture 64 pixels long and 16 across: dir 0 runs from row 62 to row 2, dir
  // 2 from row 1 to row 61.
  const int len = 60;
  int x0, y0, x1, y1;
  if (vertical) {
    x0 = x1 = r.left + 8;
    y0 = dir == 0 ? r.bottom - 2 : r.top + 1;
    y1 = dir == 0 ? y0 - len : y0 + len;
  } else {
    y0 = y1 = r.top + 8;
    x0 = dir == 3 ? r.right - 2 : r.left + 1;
    x1 = dir == 3 ? x0 - len : x0 + len;
  }
  // The grip takes the first sixth, 10 of the 60 pixels. On the axis that does not change the
  // difference is 0, so one formula serves all four directions.
  const int gx = x0 + (x1 - x0) / 6, gy = y0 + (y1 - y0) / 6;
  s.thickLine(gx, gy, x1, y1, 3, Shade(rGrey, 12));
  s.line(gx, gy, x1, y1, kWhite);
  s.thickLine(x0, y0, gx, gy, 2, Shade(rBrown, 5));
  if (vertical) s.hline(gx - 5, gx + 5, gy, Shade(rYellow, 10));
  else s.vline(gx, gy - 5, gy + 5, Shade(rYellow, 10));
  s.outline(r, Shade(rGrey, 1));
}

// The picture numbers are a fixed layout: 0 to 11 are swings, three stages for each direction, 12
// and 13 the boomerang, 14 and 15 the four-bladed spinner, 16 and 17 the slide right and left, 18
// to 21 the thrusts. Both direction loops use 0 up, 1 right, 2 down, 3 left.
void Attacks(Sheet& s) {
  for (int dir = 0; dir < 4; ++dir)
    for (int stage = 0; stage < 3; ++stage) SwingPicture(s, AttackRect(dir * 3 + stage), dir, stage);
  SpinPicture(s, AttackRect(12), true, 0);
  SpinPicture(s, AttackRect(13), true, 1);
  SpinPicture(s, AttackRect(14), false, 0);
  SpinPicture(s, AttackRect(15), false, 1);
  SlidePicture(s, AttackRect(16), 1);
  SlidePicture(s, AttackRect(17), -1);
  for (int dir = 0; dir < 4; ++dir) LongThrust(s, AttackRect(18 + dir), dir);
}

// The border is dashed, four pixels on and four off, counted from the left and top edges. Opposite
// sides therefore have their dashes at the same places.
void BuildCursor(Sheet& s) {
  const plat::Rect r = F(62);
  for (int x = r.left; x < r.right; ++x)
    if (((x - r.left) / 4) % 2 == 0) {
      s.set(x, r.top, Shade(rYellow, 13));
      s.set(x, r.bottom - 1, Shade(rYellow, 13));
    }
  for (int y = r.top; y < r.bottom; ++y)
    if (((y - r.top) / 4) % 2 == 0) {
      s.set(r.left, y, Shade(rYellow, 13));
      s.set(r.right - 1, y, Shade(rYellow, 13));
    }
  s.label({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, "BUILD", Shade(rYellow, 14), kBlack, 1);
}

}  // namespace

// Pictures go straight into their rectangles on the one sheet, so where two rectangles share
// pixels the later call wins. That makes the order matter for the flame and the sparkles.
void DrawSpriteSheet(Sheet& s) {
  // Effect burst, frames 0..6 (frame 2 also serves as the left-flying shot, 45).
  Burst(s, F(0), 0.55, rYellow, 14);
  {
    const plat::Rect r = F(1);  // a rising flame; its top row is shared with sparkles 56, 57
    s.ellipse({r.left + 3, r.top + 18, r.right - 3, r.bottom - 1}, Shade(rOrange, 8));
    s.ellipse({r.left + 8, r.top + 10, r.right - 8, r.bottom - 8}, Shade(rYellow, 11));
    s.ellipse({r.left + 12, r.top + 22, r.right - 12, r.bottom - 12}, Shade(rYellow, 14));
    s.outline(r, Shade(rRed, 3));
  }
  Fireball(s, F(2), -1, 0, rOrange);
  Burst(s, F(3), 0.9, rYellow, 13);
  Burst(s, F(4), 0.75, rOrange, 11);
  Burst(s, F(5), 0.6, rRed, 9);
  {
    const plat::Rect r = F(6);  // the last wisp of the burst
    for (int k = 0; k < 4; ++k) {
      const int px = r.left + 4 + (k & 1) * 7, py = r.top + 4 + (k >> 1) * 7;
      s.disc(px, py, 2, Shade(rGrey, 11));
      s.set(px, py, Shade(rGrey, 14));
    }
    // The puffs are thinned first and the yellow spark is set afterwards, so the dither cannot
    // remove it.
    s.dither({r.left + 2, r.top + 2, r.right - 2, r.bottom - 2}, kKeySprite, 0);
    s.set(r.left + 8, r.top + 8, Shade(rYellow, 12));
  }
  // Enemy shots. A shot is still drawn at y 448, where the lowest eight rows of a 32-pixel
  // picture fall below the map view; nothing paints those screen rows again, so the shot
  // pictures keep their bottom eight rows clear.
  Orb(s, F(7), rRed, 6, 2);
  // With lift 2 the centre is at row 14 of a 32-pixel picture, and the rim of radius 8 ends near
  // row 22, above the clear rows 24 to 31. A larger radius needs more lift.
  Orb(s, F(8), rViolet, 6, 2);
  Fireball(s, F(9), 1, 0, rRed);
  Fireball(s, F(10), -1, 0, rRed);
  // Dying enemy 11..15 (also the dark magic's cycle).
  for (int i = 0; i < 5; ++i) Smoke(s, F(11 + i), i);
  // Money bag 16..18, heart 19..24 (also the plain magic's and the rain's cycle).
  for (int i = 0; i < 3; ++i) DrawCoinBag(s, {F(16 + i).left + 4, F(16 + i).top + 3, F(16 + i).right - 4, F(16 + i).bottom - 2}, i);
  // The radii swell and shrink to make the heart beat; odd pictures also get a white glint.
  static const int kHeartR[6] = {5, 6, 7, 6, 5, 6};
  for (int i = 0; i < 6; ++i) {
    const plat::Rect r = F(19 + i);
    DrawHeart(s, Cx(r), Cy(r), kHeartR[i], Shade(rRed, 9), Shade(rPink, 14), Shade(rRed, 3));
    if (i % 2 == 1) s.set(r.left + 12, r.top + 3, kWhite);
  }
  // Small shots 25..29.
  {
    const plat::Rect a = F(25), b = F(26), c = F(27), d = F(28), e = F(29);
    s.thickLine(a.left + 3, a.bottom - 4, a.right - 4, a.top + 3, 2, Shade(rSky, 13));  // ice shard
    s.line(a.left + 4, a.bottom - 4, a.right - 4, a.top + 4, kWhite);
    s.ellipse({b.left + 3, b.top + 4, b.right - 3, b.bottom - 4}, Shade(rGreen, 9));  // leaf
    s.line(b.left + 4, b.top + 8, b.right - 4, b.top + 8, Shade(rForest, 3));
    Orb(s, c, rGreen, 4);                                                              // poison bubble
    s.ball(Cx(d), Cy(d), 5, rStone, 3, 11);                                            // rock
    Sparkle(s, e, 1, rYellow);                                                         // spark
    // The bubble and the spark are left out: the bubble has the dark rim from Orb, and the spark
    // is meant to stay a bare glow.
    for (const plat::Rect& r : {a, b, d}) s.outline(r, Shade(rGrey, 1));
  }
  // Magic pictures.
  {
    const plat::Rect r = F(30);  // ice crystal
    for (int k = 0; k < 3; ++k) {
      // Each stroke runs through the centre to both sides, so three of them at 60-degree steps
      // make six arms.
      const double an = k * kPi / 3;
      s.thickLine(Cx(r) - static_cast<int>(std::cos(an) * 13), Cy(r) - static_cast<int>(std::sin(an) * 13),
                  Cx(r) + static_cast<int>(std::cos(an) * 13), Cy(r) + static_cast<int>(std::sin(an) * 13), 2, Shade(rSky, 13));
    }
    s.disc(Cx(r), Cy(r), 3, kWhite);
    s.outline(r, Shade(rBlue, 3));
  }
  {
    const plat::Rect r = F(31);  // fire pillar 24 x 40
    s.ellipse({r.left + 1, r.top + 6, r.right - 1, r.bottom}, Shade(rRed, 8));
    s.ellipse({r.left + 5, r.top + 2, r.right - 5, r.bottom - 6}, Shade(rOrange, 11));
    s.ellipse({r.left + 8, r.top + 12, r.right - 8, r.bottom - 10}, Shade(rYellow, 14));
    s.outline(r, Shade(rRed, 2));
  }
  for (int i = 0; i < 2; ++i) {  // barrier ring 32, 33
    const plat::Rect r = F(32 + i);
    s.ring(Cx(r), Cy(r), 21, Shade(rSky, 11));
    s.ring(Cx(r), Cy(r), 20, Shade(rSky, 8));
    for (int k = 0; k < 6; ++k) {
      // The second picture turns the stars by 30 degrees, half their spacing, so alternating the
      // two makes them appear to travel round the ring.
      const double a = k * kPi / 3 + i * kPi / 6;
      DrawStar(s, Cx(r) + static_cast<int>(std::cos(a) * 20), Cy(r) + static_cast<int>(std::sin(a) * 20), 3,
               Shade(rSky, 14), kWhite);
    }
  }
  {
    const plat::Rect r = F(34);  // lightning bolt
    s.thickLine(r.left + 20, r.top + 1, r.left + 10, r.top + 16, 3, Shade(rYellow, 13));
    s.thickLine(r.left + 10, r.top + 16, r.left + 20, r.top + 16, 3, Shade(rYellow, 13));
    s.thickLine(r.left + 20, r.top + 16, r.left + 11, r.top + 30, 3, Shade(rYellow, 13));
    s.outline(r, Shade(rYellow, 3));
  }
  Orb(s, F(35), rPink, 4);  // blinking shot
  Orb(s, F(36), rGreen, 9);
  Orb(s, F(37), rBlue, 9);
  for (int i = 0; i < 2; ++i) {  // whirlwind 38, 39
    const plat::Rect r = F(38 + i);
    for (int k = 0; k < 6; ++k) {
      // Bands are stacked from the foot upwards, the half width growing from 4 to 14. The sideways
      // shift alternates from band to band and flips between the two pictures, which gives the
      // sway.
      const int w = 4 + k * 2, y = r.bottom - 4 - k * 4;
      const int off = ((k + i) & 1) ? 2 : -2;
      s.hline(Cx(r) - w + off, Cx(r) + w + off, y, Shade(rGrey, 13 - k));
      s.hline(Cx(r) - w + off + 2, Cx(r) + w + off - 2, y + 1, Shade(rGrey, 10 - k / 2));
    }
    s.outline(r, Shade(rGrey, 4));
  }
  static const Ramp kElements[4] = {rRed, rSky, rGreen, rYellow};
  for (int i = 0; i < 4; ++i) {
    Orb(s, F(40 + i), kElements[i], 8);
    DrawStar(s, Cx(F(40 + i)), Cy(F(40 + i)), 4, kWhite, kWhite);
  }
  Burst(s, F(44), 1.0, rOrange, 13);  // the boss explosion
  s.ring(Cx(F(44)), Cy(F(44)), 14, Shade(rRed, 9));
  Fireball(s, F(46), 0, 1, rOrange);
  Fireball(s, F(47), 0, -1, rOrange);
  Fireball(s, F(48), 1, 0, rOrange);
  {
    const plat::Rect r = F(49);  // vortex
    for (int i = 0; i < 90; ++i) {
      // Ninety small discs wind out through about four turns, to a radius of 1 + 89 * 0.16 =
      // 15.24, while the shade cycles through 8 to 12.
      const double a = i * 0.28, rad = 1 + i * 0.16;
      s.disc(Cx(r) + static_cast<int>(std::cos(a) * rad), Cy(r) + static_cast<int>(std::sin(a) * rad), 1,
             Shade(rViolet, 8 + (i % 5)));
    }
  }
  {
    const plat::Rect r = F(50);  // great star
    DrawStar(s, Cx(r), Cy(r), 22, Shade(rYellow, 12), kWhite);
    s.ring(Cx(r), Cy(r), 12, Shade(rOrange, 11));
    s.outline(r, Shade(rOrange, 3));
  }
  for (int i = 0; i < 5; ++i) {  // blue flame cycle 51..55
    const plat::Rect r = F(51 + i);
    // The outer flame's top rises by 0, 1, 2, 0, 1 pixels over the cycle, while the inner flame's
    // top sinks by one each picture, so the two do not move together.
    const int lift = (i % 3);
    s.ellipse({r.left + 6, r.top + 8 - lift, r.right - 6, r.bottom - 3}, Shade(rBlue, 8));
    s.ellipse({r.left + 10, r.top + 5 + i, r.right - 10, r.bottom - 7}, Shade(rSky, 12));
    s.disc(Cx(r), Cy(r) + 4, 3, kWhite);
    s.outline(r, Shade(rBlue, 2));
  }
  // Falling sparkles 56..60 (also the top of the flame 1).
  for (int i = 0; i < 5; ++i) {
    // The flame of frame 1 has already painted into pixels shared with these frames. They are
    // wiped first so that each sparkle stands on a bare background, which means this loop has to
    // stay after the flame.
    s.clear(F(56 + i));
    Sparkle(s, F(56 + i), i, rSky);
  }
  DrawChest(s, F(61));
  BuildCursor(s);
  Ghost(s, F(63), 0);
  Ghost(s, F(64), 1);
  for (int c = 1; c <= 4; ++c) ConditionMark(s, c);
  DeadMark(s);
  Hazard(s);
  Auras(s);
  Attacks(s);
}

}  // namespace art
