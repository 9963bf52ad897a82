#pragma once
// A small 8-bit drawing kit for the sample picture sheets: shapes, shading, and two pixel
// fonts (a 3 x 5 hex font and a 5 x 7 font for labels), all in palette
// indices of the game's palette.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "palette.h"
#include "platform/video/bmp.h"
#include "platform/video/surface.h"

namespace art {

using plat::Rect;

class Sheet {
 public:
  Sheet(int w, int h, uint8_t key);
  int width() const { return w_; }
  int height() const { return h_; }
  uint8_t key() const { return key_; }
  const std::vector<uint8_t>& pixels() const { return px_; }

  void set(int x, int y, uint8_t c);
  // Drawing is limited to the clip rectangle (the whole sheet unless set).
  void setClip(const Rect& r) { clip_ = r; }
  void clearClip() { clip_ = {0, 0, w_, h_}; }
  uint8_t get(int x, int y) const;
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }

  void fill(const Rect& r, uint8_t c);
  void clear(const Rect& r) { fill(r, key_); }
  void frame(const Rect& r, uint8_t c);
  void hline(int x0, int x1, int y, uint8_t c);  // x1 inclusive
  void vline(int x, int y0, int y1, uint8_t c);  // y1 inclusive
  void line(int x0, int y0, int x1, int y1, uint8_t c);
  void thickLine(int x0, int y0, int x1, int y1, int t, uint8_t c);
  void disc(int cx, int cy, int r, uint8_t c);
  void ring(int cx, int cy, int r, uint8_t c);
  void ellipse(const Rect& r, uint8_t c);                 // filled, inside r
  // Raised panel: face colour, light top/left edge, dark bottom/right edge.
  void bevel(const Rect& r, uint8_t face, uint8_t light, uint8_t dark);
  // Radial shading of a ball (shades of one ramp, light from the upper left).
  void ball(int cx, int cy, int r, sample::Ramp ramp, int darkest = 3, int lightest = 14);
  // Pixels of colour c inside r get outline colour o wherever they border a key pixel.
  void outline(const Rect& r, uint8_t o);
  // Sets pixels in a checker pattern (phase 0 or 1).
  void dither(const Rect& r, uint8_t c, int phase = 0);
  // Copies r to (x, y) within the sheet; mirror flips left-right.
  void copy(const Rect& r, int x, int y, bool mirror = false, bool keyed = true);

  // Text in the 5 x 7 font (upper-case letters, digits, a few signs), scale 1..4.
  void text(int x, int y, std::string_view s, uint8_t c, int scale = 1);
  void textShadow(int x, int y, std::string_view s, uint8_t c, uint8_t shadow, int scale = 1);
  // Centred in r at the largest scale (up to maxScale) that fits, with a shadow.
  void label(const Rect& r, std::string_view s, uint8_t c, uint8_t shadow, int maxScale = 2);
  void tinyText(int x, int y, std::string_view s, uint8_t c);

  static int textWidth(std::string_view s, int scale = 1);
  static int textHeight(int scale = 1) { return 7 * scale; }

 private:
  int w_, h_;
  uint8_t key_;
  std::vector<uint8_t> px_;
  Rect clip_;
};

// Limits a sheet's drawing to one cell for the lifetime of the scope.
class Clip {
 public:
  Clip(Sheet& s, const Rect& r) : s_(s) { s_.setClip(r); }
  ~Clip() { s_.clearClip(); }
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

 private:
  Sheet& s_;
};

// Stretched glyph of the 5 x 7 font (for the big digits): each font pixel becomes sx x sy.
void BigGlyph(Sheet& s, int x, int y, char ch, int sx, int sy, uint8_t c);

// Saves the sheet as an 8-bit BMP with the game's palette (whole-file write).
// The sheet as an 8-bit bitmap in the sample palette, as written or embedded.
plat::Bitmap ToBitmap(const Sheet& s);
void SaveSheet(const Sheet& s, const std::filesystem::path& path);

}  // namespace art
