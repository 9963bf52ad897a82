#pragma once
// 8-bit palette surfaces and the blits the game relies on. Plain memory, no device.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Windows-style rectangle: right and bottom are exclusive.
struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
};

struct PaletteEntry {
  uint8_t red = 0, green = 0, blue = 0, flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};
using Palette = std::array<PaletteEntry, 256>;

enum class BltResult { Ok, NotDrawn, Busy };

class Surface {
 public:
  Surface(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  uint8_t* pixels() { return pixels_.data(); }
  const uint8_t* pixels() const { return pixels_.data(); }
  uint8_t at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void set(int x, int y, uint8_t v) { pixels_[static_cast<size_t>(y) * width_ + x] = v; }
  Rect bounds() const { return {0, 0, width_, height_}; }

  // Source colour key: pixels whose index lies in Low..High are not copied by keyed blits.
  void setColorKey(uint8_t low, uint8_t high) { hasKey_ = true; keyLow_ = low; keyHigh_ = high; }
  bool hasColorKey() const { return hasKey_; }
  uint8_t keyLow() const { return keyLow_; }
  uint8_t keyHigh() const { return keyHigh_; }
  bool isKey(uint8_t v) const { return hasKey_ && v >= keyLow_ && v <= keyHigh_; }

  // A canvas holding the surface's device context makes it busy for blits and presents.
  bool dcHeld() const { return dcHeld_; }
  void setDcHeld(bool held) { dcHeld_ = held; }

  // Memory surfaces are never lost while another program holds the display, so the
  // restore that callers make after such a loss always succeeds.
  bool restore() { return true; }

  // Exchanges the pictures of two surfaces of one size (a flip of the chain); false when
  // the sizes differ.
  bool swapPixels(Surface& other);

  void fill(uint8_t index);
  void fillRect(const Rect& r, uint8_t index);  // clipped to the surface

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
  bool hasKey_ = false;
  uint8_t keyLow_ = 0, keyHigh_ = 0;
  bool dcHeld_ = false;
};

// Copy src's rectangle to (x, y) of dst. No clipping: if the source rectangle is not
// wholly inside src, or the destination is not wholly inside dst, nothing is drawn.
BltResult BltFast(Surface& dst, int32_t x, int32_t y, const Surface& src, const Rect& srcRect,
                  bool useSourceKey);

// Stretched copy (nearest neighbour) of srcRect onto dstRect. Rectangles must lie inside
// their surfaces, as with BltFast.
BltResult Blt(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
              bool useSourceKey = false);

}  // namespace plat
