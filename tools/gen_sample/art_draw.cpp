/*
 * Draws shapes, shaded balls and text into an in-memory grid of palette indices and turns the grid
 * into an 8-bit BMP. A sheet starts out filled with its key colour, which then stands for empty:
 * outline grows into it and copy skips it when keyed. Shapes and text all end in set, the one
 * place that changes a pixel after construction, so callers may draw past the sheet or clip edge
 * and the excess is dropped. Reading through get ignores the clip. When the drawing is done,
 * SaveSheet goes through ToBitmap to attach the palette, then encodes and writes.
 */
#include "art_draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/video/bmp.h"
#include "sample_io.h"

namespace art {

namespace {

// Each row must hold five characters, because the drawing loops read columns 0 to 4 without
// checking the length; only '#' paints a pixel.
struct Glyph {
  char ch;
  const char* rows[7];
};

// 5 x 7 label font.
const Glyph kFont[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'/', {"....#", "...#.", "...#.", "..#..", ".#...", ".#...", "#...."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'*', {".....", "#.#.#", ".###.", "#####", ".###.", "#.#.#", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
};

// Lower-case letters are looked up as capitals, so 'a' finds the glyph of 'A'. A character the
// font lacks gives nullptr, which both callers test before they read rows.
const Glyph* FindGlyph(char ch) {
  if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  for (const Glyph& g : kFont)
    if (g.ch == ch) return &g;
  return nullptr;
}

// 3 x 5 hex digits, five rows of three bits (high bit left).
const uint8_t kHex[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7},
    {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2},
    {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {7, 4, 4, 4, 7}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
};

}  // namespace

Sheet::Sheet(int w, int h, uint8_t key)
    : w_(w), h_(h), key_(key), px_(static_cast<size_t>(w) * h, key), clip_{0, 0, w, h} {}

// Both tests are needed: the clip is stored as given and may reach beyond the sheet, where the
// index would leave px_ or wrap into another row.
void Sheet::set(int x, int y, uint8_t c) {
  if (inside(x, y) && x >= clip_.left && y >= clip_.top && x < clip_.right && y < clip_.bottom)
    px_[static_cast<size_t>(y) * w_ + x] = c;
}

uint8_t Sheet::get(int x, int y) const {
  return inside(x, y) ? px_[static_cast<size_t>(y) * w_ + x] : key_;
}

void Sheet::fill(const Rect& r, uint8_t c) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) set(x, y, c);
}

void Sheet::frame(const Rect& r, uint8_t c) {
  // An empty rectangle must stop here: hline and vline swap reversed ends, so a width of 0 would
  // still paint two columns.
  if (r.right <= r.left || r.bottom <= r.top) return;
  hline(r.left, r.right - 1, r.top, c);
  hline(r.left, r.right - 1, r.bottom - 1, c);
  vline(r.left, r.top, r.bottom - 1, c);
  vline(r.right - 1, r.top, r.bottom - 1, c);
}

void Sheet::hline(int x0, int x1, int y, uint8_t c) {
  if (x0 > x1) std::swap(x0, x1);
  for (int x = x0; x <= x1; ++x) set(x, y, c);
}

void Sheet::vline(int x, int y0, int y1, uint8_t c) {
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; ++y) set(x, y, c);
}

// Bresenham's line with both ends included. dy is kept negative, so err sums the drift of the two
// axes and one loop serves all directions. From (0, 0) to (3, 1), dx is 3, dy is -1 and err starts
// at 2; the pixels are (0, 0), (1, 0), (2, 1) and (3, 1).
void Sheet::line(int x0, int y0, int x1, int y1, uint8_t c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

// Stamps a round dab at evenly spaced points along the longer axis. The dab is 2 * (t / 2) + 1
// wide, so t = 2 and t = 3 both give 3 x 3, and t = 4 gives 5 x 5 without its corners.
void Sheet::thickLine(int x0, int y0, int x1, int y1, int t, uint8_t c) {
  const int r = t / 2;
  const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
  for (int i = 0; i <= steps; ++i) {
    // Equal end points give steps = 0; the single pass then takes the start point instead of
    // dividing by zero.
    const int x = steps ? x0 + (x1 - x0) * i / steps : x0;
    const int y = steps ? y0 + (y1 - y0) * i / steps : y0;
    for (int yy = -r; yy <= r; ++yy)
      for (int xx = -r; xx <= r; ++xx)
        if (xx * xx + yy * yy <= r * r + r) set(x + xx, y + yy, c);
  }
}

void Sheet::disc(int cx, int cy, int r, uint8_t c) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x)
      if (x * x + y * y <= r * r + r / 2) set(cx + x, cy + y, c);
}

void Sheet::ring(int cx, int cy, int r, uint8_t c) {
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      const int d = x * x + y * y;
      // The lower limit is the disc formula for r - 1, so a ring is exactly the disc without the
      // next smaller one. Rings of radius 8 and 7 thus meet without gaps.
      if (d <= r * r + r / 2 && d > (r - 1) * (r - 1) + (r - 1) / 2) set(cx + x, cy + y, c);
    }
}

void Sheet::ellipse(const Rect& r, uint8_t c) {
  const double cx = (r.left + r.right - 1) / 2.0, cy = (r.top + r.bottom - 1) / 2.0;
  const double rx = r.width() / 2.0, ry = r.height() / 2.0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const double u = (x - cx) / rx, v = (y - cy) / ry;
      if (u * u + v * v <= 1.0) set(x, y, c);
    }
}

void Sheet::bevel(const Rect& r, uint8_t face, uint8_t light, uint8_t dark) {
  fill(r, face);
  hline(r.left, r.right - 1, r.top, light);
  vline(r.left, r.top, r.bottom - 1, light);
  hline(r.left, r.right - 1, r.bottom - 1, dark);
  vline(r.right - 1, r.top, r.bottom - 1, dark);
}

void Sheet::ball(int cx, int cy, int r, sample::Ramp ramp, int darkest, int lightest) {
  if (r <= 0) return;
  const double lx = cx - r * 0.4, ly = cy - r * 0.4;
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      if (x * x + y * y > r * r + r / 2) continue;
      // Distance from a light point up and left of the centre, scaled so that 1 means the darkest
      // shade. With the default shades 3 to 14 the middle pixel has d of about 0.40, which takes 4
      // off 14 and gives 10.
      const double d = std::hypot(cx + x - lx, cy + y - ly) / (r * 1.4);
      int s = lightest - static_cast<int>(d * (lightest - darkest) + 0.5);
      // At the lower right rim d reaches about 1.12, which would give shade 2, so the result is
      // held at darkest.
      s = std::clamp(s, darkest, lightest);
      set(cx + x, cy + y, sample::Shade(ramp, s));
    }
}

void Sheet::outline(const Rect& r, uint8_t o) {
  std::vector<uint8_t> copy = px_;
  auto at = [&](int x, int y) {
    return inside(x, y) ? copy[static_cast<size_t>(y) * w_ + x] : key_;
  };
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      if (at(x, y) != key_) continue;
      bool near = false;
      for (int k = 0; k < 4 && !near; ++k) {
        const int nx = x + (k == 0) - (k == 1), ny = y + (k == 2) - (k == 3);
        // Pixels outside r are not looked at, so a figure in the next cell cannot cast a rim into
        // this one.
        if (nx < r.left || ny < r.top || nx >= r.right || ny >= r.bottom) continue;
        // Pixels that already have colour o do not count, so a second call with the same rectangle
        // and colour adds no second rim.
        if (at(nx, ny) != key_ && at(nx, ny) != o) near = true;
      }
      if (near) set(x, y, o);
    }
}

void Sheet::dither(const Rect& r, uint8_t c, int phase) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (((x + y) & 1) == (phase & 1)) set(x, y, c);
}

void Sheet::copy(const Rect& r, int x, int y, bool mirror, bool keyed) {
  // The source is read in full before anything is written, so source and target may overlap.
  // Reading ignores the clip; writing obeys it.
  std::vector<uint8_t> buf;
  for (int yy = r.top; yy < r.bottom; ++yy)
    for (int xx = r.left; xx < r.right; ++xx) buf.push_back(get(xx, yy));
  const int w = r.width();
  for (int yy = 0; yy < r.height(); ++yy)
    for (int xx = 0; xx < w; ++xx) {
      const uint8_t v = buf[static_cast<size_t>(yy) * w + (mirror ? w - 1 - xx : xx)];
      if (keyed && v == key_) continue;
      set(x + xx, y + yy, v);
    }
}

// Each character takes 5 columns and a gap of 1, and the last gap is dropped: 3 characters at
// scale 2 give 36 - 2 = 34.
int Sheet::textWidth(std::string_view s, int scale) {
  return s.empty() ? 0 : static_cast<int>(s.size()) * 6 * scale - scale;
}

void Sheet::text(int x, int y, std::string_view s, uint8_t c, int scale) {
  for (char ch : s) {
    if (const Glyph* g = FindGlyph(ch)) {
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g->rows[row][col] == '#')
            fill({x + col * scale, y + row * scale, x + (col + 1) * scale, y + (row + 1) * scale},
                 c);
    }
    // Unknown characters still advance, which keeps the drawn width equal to textWidth.
    x += 6 * scale;
  }
}

void Sheet::textShadow(int x, int y, std::string_view s, uint8_t c, uint8_t shadow, int scale) {
  text(x + 1, y + 1, s, shadow, scale);
  text(x, y, s, c, scale);
}

void Sheet::label(const Rect& r, std::string_view s, uint8_t c, uint8_t shadow, int maxScale) {
  int scale = maxScale;
  // The + 1 leaves room for the shadow. In a 60 x 20 box, 7 characters need 83 columns at scale 2,
  // so scale 1 with 42 is used and the text starts 9 columns in and 6 rows down. Scale 1 is taken
  // even if it does not fit, and only the clip and the sheet then limit the text.
  while (scale > 1 && (textWidth(s, scale) + 1 > r.width() || textHeight(scale) + 1 > r.height()))
    --scale;
  const int w = textWidth(s, scale), h = textHeight(scale);
  const int x = r.left + (r.width() - w - 1) / 2, y = r.top + (r.height() - h - 1) / 2;
  textShadow(x, y, s, c, shadow, scale);
}

void Sheet::tinyText(int x, int y, std::string_view s, uint8_t c) {
  for (char ch : s) {
    // v stays -1 for anything but 0-9 and capital A-F; such a character, lower-case hex included,
    // leaves an empty 4-column step.
    int v = -1;
    if (ch >= '0' && ch <= '9') v = ch - '0';
    if (ch >= 'A' && ch <= 'F') v = ch - 'A' + 10;
    if (v >= 0)
      for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 3; ++col)
          if (kHex[v][row] & (4 >> col)) set(x + col, y + row, c);
    x += 4;
  }
}

void BigGlyph(Sheet& s, int x, int y, char ch, int sx, int sy, uint8_t c) {
  const Glyph* g = FindGlyph(ch);
  if (!g) return;
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 5; ++col)
      if (g->rows[row][col] == '#')
        s.fill({x + col * sx, y + row * sy, x + (col + 1) * sx, y + (row + 1) * sy}, c);
}

// The pixels are taken over as they lie in the sheet, top row first and width bytes per row
// without padding.
plat::Bitmap ToBitmap(const Sheet& s) {
  plat::Bitmap bmp;
  bmp.width = s.width();
  bmp.height = s.height();
  bmp.bitsPerPixel = 8;
  bmp.colors = sample::SamplePalette();
  bmp.colorsUsed = 256;
  bmp.pixels = s.pixels();
  return bmp;
}

void SaveSheet(const Sheet& s, const std::filesystem::path& path) {
  sample::WriteIfChanged(path, plat::WriteBmp8(ToBitmap(s)));
}

}  // namespace art
