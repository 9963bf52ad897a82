// The status sheet "Status": the HUD panel and gauges, window pieces, digits, icons, labels
// and menu entries of every screen.
#include <cmath>
#include <string>

#include "art_common.h"
#include "game/view_sprite_tables.h"

namespace art {

using namespace sample;

namespace {

constexpr uint8_t kNavy = Shade(rBlue, 2);
constexpr uint8_t kNavyLight = Shade(rBlue, 4);
constexpr uint8_t kGold = Shade(rYellow, 11);
constexpr uint8_t kGoldDark = Shade(rYellow, 6);
constexpr uint8_t kText = Shade(rGrey, 15);
constexpr uint8_t kShadow = Shade(rBlue, 0);
constexpr uint8_t kHighlight = Shade(rYellow, 14);

// A recessed slot: dark inside, dark top-left edge, light bottom-right edge.
void Inset(Sheet& s, const plat::Rect& r, uint8_t inside) {
  s.fill(r, inside);
  s.hline(r.left, r.right - 1, r.top, Shade(rBlue, 0));
  s.vline(r.left, r.top, r.bottom - 1, Shade(rBlue, 0));
  s.hline(r.left, r.right - 1, r.bottom - 1, Shade(rSky, 8));
  s.vline(r.right - 1, r.top, r.bottom - 1, Shade(rSky, 8));
}

// A button-like label: a raised plate with the text centred.
void Plate(Sheet& s, const plat::Rect& r, std::string_view text, bool highlighted, int maxScale = 2) {
  if (highlighted) {
    s.bevel(r, Shade(rOrange, 7), Shade(rYellow, 13), Shade(rOrange, 3));
    s.label(r, text, kHighlight, Shade(rOrange, 2), maxScale);
  } else {
    s.bevel(r, Shade(rBlue, 5), Shade(rBlue, 8), Shade(rBlue, 1));
    s.label(r, text, kText, kShadow, maxScale);
  }
}

// Text on the sheet's key (drawn over a window): white with a dark shadow.
void Caption(Sheet& s, const plat::Rect& r, std::string_view text, uint8_t c = kText, int maxScale = 2) {
  s.clear(r);
  s.label(r, text, c, kShadow, maxScale);
}

// Entries of a list that the game puts at one x: the words start at the left edge.
void ListCaption(Sheet& s, const plat::Rect& r, std::string_view text, uint8_t c = kText) {
  s.clear(r);
  s.textShadow(r.left + 3, r.top + (r.height() - 8) / 2, text, c, kShadow);
}

void ListPlate(Sheet& s, const plat::Rect& r, std::string_view text) {
  s.bevel(r, Shade(rOrange, 7), Shade(rYellow, 13), Shade(rOrange, 3));
  s.textShadow(r.left + 3, r.top + (r.height() - 8) / 2, text, kHighlight, Shade(rOrange, 2));
}

// Corner brackets of a cursor: keyed inside so what it marks shows through.
void Brackets(Sheet& s, const plat::Rect& r, uint8_t c, int len) {
  const int l = r.left, t = r.top, rr = r.right - 1, b = r.bottom - 1;
  for (int k = 0; k < 2; ++k) {
    s.hline(l, l + len, t + k, c);
    s.hline(rr - len, rr, t + k, c);
    s.hline(l, l + len, b - k, c);
    s.hline(rr - len, rr, b - k, c);
    s.vline(l + k, t, t + len, c);
    s.vline(rr - k, t, t + len, c);
    s.vline(l + k, b - len, b, c);
    s.vline(rr - k, b - len, b, c);
  }
}

void Digits(Sheet& s) {
  for (int d = 0; d < 10; ++d) {
    const plat::Rect r = DigitRect(d);
    Clip clip(s, r);
    const char ch = static_cast<char>('0' + d);
    // 5 x 7 glyph at 2 x 3: 10 x 21, centred, white over a gold lower half, dark rim.
    const int gx = r.left + 3, gy = r.top + 5;
    BigGlyph(s, gx, gy, ch, 2, 3, kText);
    for (int y = gy + 11; y < gy + 21; ++y)
      for (int x = gx; x < gx + 10; ++x)
        if (s.get(x, y) == kText) s.set(x, y, Shade(rYellow, 13));
    s.outline(r, kShadow);
  }
}

void WindowPieces(Sheet& s) {
  // The fill tile: deep blue with a faint weave, so big windows do not look flat.
  const plat::Rect f = kWindowFillRect;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      s.set(f.left + x, f.top + y, ((x + y * 3) % 8 == 0) ? kNavyLight : Shade(rBlue, 3));
  // Border pieces: gold beads on a 8-pixel pitch, two per piece.
  auto bead = [&](int x, int y) {
    s.fill({x, y, x + 4, y + 4}, kGold);
    s.set(x, y, Shade(rYellow, 14));
    s.set(x + 1, y, Shade(rYellow, 14));
    s.set(x, y + 1, Shade(rYellow, 14));
    s.set(x + 3, y + 3, kGoldDark);
    s.set(x + 2, y + 3, kGoldDark);
    s.set(x + 3, y + 2, kGoldDark);
  };
  const plat::Rect h = kBorderHRect, v = kBorderVRect;
  s.clear(h);
  s.clear(v);
  for (int k = 0; k < 2; ++k) {
    s.hline(h.left + 2 + k * 8 + 4, h.left + 2 + k * 8 + 7, h.top + 3, kGoldDark);  // chain link
    s.vline(v.left + 3, v.top + 2 + k * 8 + 4, v.top + 2 + k * 8 + 7, kGoldDark);
    bead(h.left + 2 + k * 8, h.top + 2);
    bead(v.left + 2, v.top + 2 + k * 8);
  }
}

void ChatPieces(Sheet& s) {
  // The input box: a dark field with a faint lower rim, so the tiled box reads as one strip.
  const plat::Rect t = kChatBoxTileRect;
  s.fill(t, Shade(rBlue, 1));
  s.hline(t.left, t.right - 1, t.bottom - 1, Shade(rBlue, 4));
  // The caret: a bright bar.
  s.fill(kChatCaretRect, Shade(rGrey, 15));
}

void Ticks(Sheet& s) {
  // Gauge ticks 2 x 8: full is bright, empty a dark notch.
  for (int y = 0; y < 8; ++y) {
    s.set(kGaugeFullRect.left, kGaugeFullRect.top + y, Shade(rOrange, 12 - y / 3));
    s.set(kGaugeFullRect.left + 1, kGaugeFullRect.top + y, Shade(rRed, 9 - y / 3));
    s.set(kGaugeEmptyRect.left, kGaugeEmptyRect.top + y, Shade(rBlue, 1));
    s.set(kGaugeEmptyRect.left + 1, kGaugeEmptyRect.top + y, Shade(rBlue, 3));
  }
  // Spell timer ticks 2 x 16.
  for (int y = 0; y < 16; ++y) {
    s.set(kTimerFullRect.left, kTimerFullRect.top + y, Shade(rSky, 13));
    s.set(kTimerFullRect.left + 1, kTimerFullRect.top + y, Shade(rSky, 9));
    s.set(kTimerEmptyRect.left, kTimerEmptyRect.top + y, Shade(rGrey, 4));
    s.set(kTimerEmptyRect.left + 1, kTimerEmptyRect.top + y, Shade(rGrey, 2));
  }
}

void Cursors(Sheet& s) {
  // 32 x 32 cell cursor (options, item cells, the facility grid).
  Brackets(s, kCellCursorRect, kHighlight, 7);
  s.frame({kCellCursorRect.left + 2, kCellCursorRect.top + 2, kCellCursorRect.right - 2, kCellCursorRect.bottom - 2},
          Shade(rOrange, 10));
  // 48 x 32 frame (level-up rows, the enemy cursor).
  Brackets(s, kLevelUpCursorRect, kHighlight, 9);
  {
    const plat::Rect r = kLevelUpCursorRect;
    s.disc(r.left + 24, r.top + 1, 1, Shade(rRed, 10));
  }
  // 16 x 16 compounding cursor.
  s.ring(kCompoundCursorRect.left + 8, kCompoundCursorRect.top + 8, 7, kHighlight);
  s.ring(kCompoundCursorRect.left + 8, kCompoundCursorRect.top + 8, 6, Shade(rOrange, 10));
  // The list cursor bar, laid over the chosen line after its text: clear over the rows the
  // letters stand in (the first twelve of a 14-pixel line of the size-10 face) and a bright
  // underline in the two rows below them, which only descenders reach, so the chosen line
  // reads as written.
  {
    const plat::Rect r{48, 80, 80, 80 + kListCursorMaxHeight};
    s.clear(r);
    s.hline(r.left, r.right - 1, r.top + 12, Shade(rSky, 14));
    s.hline(r.left, r.right - 1, r.top + 13, Shade(rSky, 9));
  }
  // Menu-bar marker 48 x 16: a bright frame with two pointers.
  {
    const plat::Rect r = kMenuBarCursorRect;
    s.frame(r, kHighlight);
    s.frame({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, Shade(rOrange, 9));
    for (int i = 0; i < 3; ++i) {
      s.vline(r.left + 2 + i, r.top + 5 + i, r.bottom - 6 - i, kHighlight);
      s.vline(r.right - 3 - i, r.top + 5 + i, r.bottom - 6 - i, kHighlight);
    }
  }
}

void Boxes(Sheet& s) {
  Inset(s, kNumberBoxRect, Shade(rBlue, 1));
  Inset(s, kOpenCellRect, Shade(rBlue, 1));
  {
    const plat::Rect r = kClosedCellRect;  // a locked cell
    Inset(s, r, Shade(rGrey, 3));
    s.line(r.left + 6, r.top + 6, r.right - 7, r.bottom - 7, Shade(rGrey, 6));
    s.line(r.right - 7, r.top + 6, r.left + 6, r.bottom - 7, Shade(rGrey, 6));
  }
  {
    const plat::Rect r = kOptionCheckRect;  // a tick over the option box
    s.thickLine(r.left + 7, r.top + 16, r.left + 13, r.top + 23, 3, Shade(rGreen, 11));
    s.thickLine(r.left + 13, r.top + 23, r.left + 25, r.top + 8, 3, Shade(rGreen, 11));
    s.outline(r, Shade(rForest, 1));
  }
  Plate(s, kLevelUpDoneRect, "DONE", false);
  {
    const plat::Rect r = kSpecialSlotIconRect;  // the skill slot: a star in a ring
    s.ring(r.left + 16, r.top + 16, 13, Shade(rViolet, 9));
    DrawStar(s, r.left + 16, r.top + 16, 10, Shade(rViolet, 13), kWhite);
    s.textShadow(r.left + 10, r.top + 24, "SP", kText, kShadow, 1);
    s.outline(r, Shade(rViolet, 2));
  }
}

void CounterIcons(Sheet& s) {
  for (int k = 0; k < 4; ++k) {
    const plat::Rect r = CounterIconRect(k);
    switch (k) {
      case 0: DrawCoinBag(s, {r.left + 4, r.top + 3, r.right - 4, r.bottom - 2}, 0); break;
      case 1: DrawGem(s, r.left + 16, r.top + 16, 11, rRed); s.outline(r, Shade(rRed, 2)); break;
      case 2: DrawGem(s, r.left + 16, r.top + 16, 11, rBlue); s.outline(r, Shade(rBlue, 1)); break;
      default: DrawHerb(s, {r.left + 4, r.top + 2, r.right - 4, r.bottom - 2}); break;
    }
  }
  // Stones for the compounding circle, 16 x 16, and its exit mark.
  DrawGem(s, kStoneARect.left + 8, kStoneARect.top + 8, 6, rRed);
  s.outline(kStoneARect, Shade(rRed, 2));
  DrawGem(s, kStoneBRect.left + 8, kStoneBRect.top + 8, 6, rBlue);
  s.outline(kStoneBRect, Shade(rBlue, 1));
  {
    const plat::Rect r = kCompoundExitRect;
    s.bevel({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, Shade(rRed, 6), Shade(rRed, 10), Shade(rRed, 2));
    s.line(r.left + 4, r.top + 4, r.right - 5, r.bottom - 5, kText);
    s.line(r.right - 5, r.top + 4, r.left + 4, r.bottom - 5, kText);
  }
}

void Arrows(Sheet& s) {
  for (int p = 0; p < 3; ++p) {
    const plat::Rect r = ArrowRect(p);
    const int off = p * 4;  // the arrow moves on with each phase
    Clip clip(s, r);
    s.fill({r.left + 3 + off, r.top + 12, r.left + 15 + off, r.top + 20}, Shade(rGreen, 10));
    for (int i = 0; i < 10; ++i) s.vline(r.left + 15 + off + i, r.top + 6 + i, r.top + 25 - i, Shade(rGreen, 10 + (i < 3)));
    s.outline(r, Shade(rForest, 1));
  }
}

void CompoundCircle(Sheet& s) {
  // The eight stone places (16 x 16, relative to the picture's corner) lie round the point
  // (71.5, 71.5), the outer six about 57 pixels out: the circle is drawn round that point with
  // its rim through the outer stones, so it just fills the picture to the right and below, and
  // the stones there reach past it as they reach past the rim on the left and at the top.
  static const int kPos[8][2] = {{56, 8}, {56, 120}, {120, 40}, {120, 72}, {8, 40}, {8, 72}, {32, 56}, {88, 56}};
  const plat::Rect r = kCompoundCircleRect;
  const double mx = 71.5, my = 71.5;
  Clip clip(s, r);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const double d = std::hypot(x - mx, y - my);
      if (d > 56.0) continue;
      uint8_t c = Shade(rViolet, 2);
      if (d > 54.8) c = Shade(rViolet, 11);
      else if (std::abs(d - 51.5) < 0.7 || std::abs(d - 26) < 0.7) c = Shade(rViolet, 8);
      s.set(r.left + x, r.top + y, c);
    }
  const int cx = r.left + 72, cy = r.top + 72;
  for (int k = 0; k < 6; ++k) {  // a hexagram
    const double a0 = k * 3.14159 / 3 - 3.14159 / 2, a1 = a0 + 2 * 3.14159 / 3;
    s.line(cx + static_cast<int>(std::cos(a0) * 48), cy + static_cast<int>(std::sin(a0) * 48),
           cx + static_cast<int>(std::cos(a1) * 48), cy + static_cast<int>(std::sin(a1) * 48), Shade(rViolet, 10));
  }
  // Sockets: the two inner places get a round one; the outer six sit on the rim, so theirs is
  // the cup on the inner side of the rim, a whole shape inside the picture for each of them,
  // covered by the stone set there.
  for (int n = 0; n < 8; ++n) {
    const double sx = kPos[n][0] + 7.5, sy = kPos[n][1] + 7.5;
    const bool outer = n < 6;
    const bool across = std::abs(mx - sx) >= std::abs(my - sy);  // the middle lies left or right
    const int ux = across ? (sx < mx ? 1 : -1) : 0, uy = across ? 0 : (sy < my ? 1 : -1);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const double dx = x - 7.5, dy = y - 7.5;
        const double d = std::hypot(dx, dy), along = dx * ux + dy * uy;
        if (d > 7.6 || (outer && along < 0)) continue;
        const bool rim = d > 5.6 || (outer && along < 1.0);
        s.set(r.left + kPos[n][0] + x, r.top + kPos[n][1] + y, rim ? Shade(rViolet, 12) : Shade(rViolet, 1));
      }
  }
}

void HudPanel(Sheet& s) {
  const plat::Rect r = kStatusPanelRect;  // 448 x 96, shown at (96, 368)
  const int x = r.left, y = r.top;
  // Rounded plate.
  for (int yy = 0; yy < 96; ++yy)
    for (int xx = 0; xx < 448; ++xx) {
      const int dx = std::min(xx, 447 - xx), dy = std::min(yy, 95 - yy);
      if (dx < 6 && dy < 6 && (6 - dx) * (6 - dx) + (6 - dy) * (6 - dy) > 36) continue;
      s.set(x + xx, y + yy, ((xx + yy * 3) % 8 == 0) ? kNavyLight : Shade(rBlue, 3));
    }
  s.hline(x + 6, x + 441, y, kGold);
  s.hline(x + 6, x + 441, y + 1, kGoldDark);
  s.hline(x + 6, x + 441, y + 95, kGoldDark);
  s.vline(x, y + 6, y + 89, kGold);
  s.vline(x + 447, y + 6, y + 89, kGoldDark);
  // Weapon and magic slots (icons drawn at rel (32, 32) and (384, 32)). The magic icons keep
  // their first seven columns clear, so the magic slot starts right of the experience track
  // whose second row reaches under the icon's left edge.
  Inset(s, {x + 30, y + 30, x + 66, y + 66}, Shade(rBlue, 1));
  Inset(s, {x + 390, y + 30, x + 420, y + 66}, Shade(rBlue, 1));
  s.textShadow(x + 31, y + 20, "WEAPON", Shade(rSky, 12), kShadow);
  s.textShadow(x + 391, y + 20, "MAGIC", Shade(rSky, 12), kShadow);
  // Life track: ticks at rel (112 + 3i, 32), 8 high.
  Inset(s, {x + 110, y + 30, x + 250, y + 42}, Shade(rBlue, 0));
  s.textShadow(x + 112, y + 20, "LIFE", Shade(rRed, 12), kShadow);
  DrawHeart(s, x + 100, y + 36, 4, Shade(rRed, 9), Shade(rPink, 14), Shade(rRed, 3));
  // Experience track: two rows at rel (256 + 3i, 28) and (256 + 3i, 36), 38 ticks in the first
  // and up to 44 in the second (a full gauge of 80), the last ending at rel 387.
  Inset(s, {x + 254, y + 26, x + 390, y + 46}, Shade(rBlue, 0));
  s.textShadow(x + 256, y + 16, "EXP", Shade(rGreen, 12), kShadow);
  // Menu-bar entries: 48 x 16 boxes at rel (80 + 48i, 64).
  static const char* const kEntries[kMenuBarEntries] = {"STATUS", "CHAT", "SEND", "ITEMS", "OPTION", "HELP"};
  for (int i = 0; i < kMenuBarEntries; ++i) {
    const plat::Rect e{x + 80 + 48 * i, y + 64, x + 128 + 48 * i, y + 80};
    s.bevel({e.left + 1, e.top + 1, e.right - 1, e.bottom - 1}, Shade(rBlue, 5), Shade(rBlue, 8), Shade(rBlue, 1));
    s.label(e, kEntries[i], kText, kShadow, 1);
  }
  s.textShadow(x + 12, y + 70, "F1", Shade(rYellow, 12), kShadow);
}

void QuickPanel(Sheet& s) {
  const plat::Rect r = kQuickPanelRect;  // 158 x 128, shown at (24, 16); icons at rel (16 + 36i, 48)
  const int x = r.left, y = r.top;
  s.bevel({x, y + 24, x + 136, y + 96}, Shade(rBlue, 3), Shade(rSky, 8), Shade(rBlue, 0));
  s.hline(x + 1, x + 134, y + 25, kGoldDark);
  s.textShadow(x + 8, y + 30, "QUICK ITEMS", Shade(rSky, 12), kShadow);
  for (int i = 0; i < 3; ++i) {
    Inset(s, {x + 14 + 36 * i, y + 46, x + 50 + 36 * i, y + 82}, Shade(rBlue, 1));
    s.tinyText(x + 30 + 36 * i, y + 86, std::to_string(i + 1), Shade(rYellow, 12));
  }
}

void Labels(Sheet& s) {
  static const char* const kStats[6] = {"LEVEL", "ATTACK", "LUCK", "MIND", "CAPACITY", "SKILL"};
  for (int k = 0; k < 6; ++k) Caption(s, StatLabelRect(k), kStats[k], Shade(rSky, 13), 1);
  // The option labels stand at one x, so their words start at the same column; they sit low in
  // their 18 rows, level with the middle of the 32-pixel option boxes beside them.
  static const char* const kOptions[5] = {"MUSIC", "PLAY TIME", "GAUGE", "QUICK ITEM", "FONT"};
  for (int k = 0; k < 5; ++k) {
    const plat::Rect r = OptionLabelRect(k);
    s.clear(r);
    s.textShadow(r.left + 3, r.bottom - 9, kOptions[k], kText, kShadow);
  }
  Plate(s, kWaveMusicMarkRect, "WAVE", false, 1);
  Plate(s, kMidiMusicMarkRect, "MIDI", false, 1);
  Caption(s, kLevelUpTitleRect, "LEVEL UP!", kHighlight, 2);
  Caption(s, kItemTitleRect, "ITEMS", kHighlight, 2);
  Caption(s, kSendTitleRect, "SEND", kHighlight, 2);
  static const char* const kSkills[7] = {"", "TRAPS", "MONSTER LORE", "SMITHING", "PRAYER", "SWORDSMANSHIP", "MAGIC LORE"};
  for (int k = 1; k <= 6; ++k) Caption(s, SkillNameRect(k), kSkills[k], Shade(rYellow, 13), 1);
  // Continue menu rows, normal and highlighted.
  static const char* const kRows[3] = {"CONTINUE", "LOAD", "QUIT"};
  for (int row = 0; row < 3; ++row) {
    Caption(s, ContinueItemRect(row, false), kRows[row], kText, 1);
    Plate(s, ContinueItemRect(row, true), kRows[row], true, 1);
  }
  // Title menu.
  ListCaption(s, TitleItems[0], "NEW GAME");
  ListCaption(s, TitleItems[1], "CONTINUE");
  ListPlate(s, TitleItems[2], "NEW GAME");
  ListPlate(s, TitleItems[3], "CONTINUE");
  // Stat presets: letters in the cells of 14 pixels (preset 3 takes two cells: "AB").
  static const char kPreset[3] = {'A', 'B', 'C'};
  for (int p = 0; p < 3; ++p) {
    const plat::Rect r = PresetRect(p);
    s.clear(r);
    BigGlyph(s, r.left + 2, r.top + 2, kPreset[p], 2, 3, Shade(rYellow, 13));
    s.outline(r, kShadow);
  }
  Caption(s, kTitlePageHeadingRect, "NEW HERO", Shade(rSky, 13), 1);
  Plate(s, kTitleStartRect, "START", false, 1);
  {
    const plat::Rect r = kNoContinueRect;
    s.bevel(r, Shade(rGrey, 3), Shade(rGrey, 5), Shade(rGrey, 1));
    s.label(r, "NO DATA", Shade(rRed, 11), kBlack, 1);
  }
  // Network menus.
  static const char* const kProviders[5] = {"IPX", "TCP/IP", "MODEM", "SERIAL", "PLAY ALONE"};
  for (int i = 0; i < 5; ++i) {
    ListCaption(s, ProviderItemRect(i, false), kProviders[i]);
    ListPlate(s, ProviderItemRect(i, true), kProviders[i]);
  }
  static const char* const kHostJoin[2] = {"HOST", "JOIN"};
  for (int i = 0; i < 2; ++i) {
    ListCaption(s, HostJoinItemRect(i, false), kHostJoin[i]);
    ListPlate(s, HostJoinItemRect(i, true), kHostJoin[i]);
  }
  Caption(s, kNetHeadingRect, "NETWORK GAME", Shade(rSky, 13), 2);
  Caption(s, kNameLabelRect, "NAME:", Shade(rSky, 13), 2);
  Caption(s, kJoinMarkerRect, "PLAYER JOINED", kHighlight, 1);
  // Network set-up and the match result.
  Plate(s, kReadyEntryRect, "OK", false, 1);
  Plate(s, kReadyEntrySelRect, "OK", true, 1);
  Plate(s, kReadyMarkRect, "READY", false, 1);
  static const char* const kRowLabels[3] = {"1ST", "2ND", "3RD"};
  for (int i = 0; i < 3; ++i) Caption(s, StageRowLabelRect(i), kRowLabels[i], kText, 1);
  Caption(s, {kStageListHeadingRect.left + 2, kStageListHeadingRect.top, kStageListHeadingRect.right,
              kStageListHeadingRect.bottom}, "STAGE LIST", Shade(rSky, 13), 2);
  Caption(s, kResultHeadingRect, "RESULT", kHighlight, 2);
  {
    const plat::Rect r = kStageMarkRect;  // a pennant on a pole
    s.fill({r.left + 6, r.top + 2, r.left + 8, r.bottom - 2}, Shade(rBrown, 6));
    for (int i = 0; i < 12; ++i) s.vline(r.left + 8 + i, r.top + 3 + i / 2, r.top + 16 - i / 2, Shade(rRed, 9));
    s.outline(r, kShadow);
  }
  static const Ramp kTeams[10] = {rRed, rBlue, rGreen, rYellow, rViolet, rSky, rOrange, rPink, rGrey, rBrown};
  for (int c = 0; c < 10; ++c) {
    const plat::Rect r = ColourMarkRect(c);
    s.ball(r.left + 8, r.top + 8, 6, kTeams[c], 5, 14);
    s.outline(r, kShadow);
  }
}

void Icons(Sheet& s) {
  for (int w = 0; w < 7; ++w) {
    const plat::Rect r = WeaponIconRect(w);
    DrawWeaponIcon(s, r.left, r.top, w);
  }
  for (int c = 0; c < kItemIconsDrawn; ++c) {
    const plat::Rect r = ItemIcon(static_cast<uint8_t>(c));
    Clip clip(s, r);
    DrawItemIcon(s, r.left, r.top, c);
  }
}

}  // namespace

void DrawStatusSheet(Sheet& s) {
  Boxes(s);
  WindowPieces(s);
  ChatPieces(s);
  Ticks(s);
  Cursors(s);
  Digits(s);
  CounterIcons(s);
  Arrows(s);
  CompoundCircle(s);
  QuickPanel(s);
  HudPanel(s);
  Icons(s);
  Labels(s);
}

}  // namespace art
