#include "platform/video/surface.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {
bool inside(const Rect& r, int w, int h) {
  return r.left >= 0 && r.top >= 0 && r.right <= w && r.bottom <= h && r.left < r.right &&
         r.top < r.bottom;
}

// One row of a keyed copy, written without a branch per pixel so the compiler turns it into
// vector code: every destination byte is stored, with the source pixel or its own value.
// `v - low <= span` in 8-bit arithmetic is `low <= v <= low + span`.
void CopyRowKeyed(uint8_t* d, const uint8_t* s, int64_t w, uint8_t low, uint8_t span) {
  for (int64_t i = 0; i < w; ++i) {
    const uint8_t v = s[i];
    d[i] = static_cast<uint8_t>(v - low) <= span ? d[i] : v;
  }
}
}  // namespace

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, 0) {}

bool Surface::swapPixels(Surface& other) {
  if (other.width_ != width_ || other.height_ != height_) return false;
  pixels_.swap(other.pixels_);
  return true;
}

void Surface::fill(uint8_t index) { std::fill(pixels_.begin(), pixels_.end(), index); }

void Surface::fillRect(const Rect& r, uint8_t index) {
  int l = std::max(r.left, 0), t = std::max(r.top, 0);
  int rr = std::min<int32_t>(r.right, width_), b = std::min<int32_t>(r.bottom, height_);
  if (l >= rr) return;
  for (int y = t; y < b; ++y)
    std::memset(pixels_.data() + static_cast<size_t>(y) * width_ + l, index,
                static_cast<size_t>(rr - l));
}

BltResult BltFast(Surface& dst, int32_t x, int32_t y, const Surface& src, const Rect& srcRect,
                  bool useSourceKey) {
  if (dst.dcHeld() || src.dcHeld()) return BltResult::Busy;
  if (!inside(srcRect, src.width(), src.height())) return BltResult::NotDrawn;
  // 64-bit sums: a caller's wild coordinates must not wrap into the surface.
  const int64_t w = srcRect.width(), h = srcRect.height();
  if (x < 0 || y < 0 || int64_t{x} + w > dst.width() || int64_t{y} + h > dst.height())
    return BltResult::NotDrawn;
  // A key range whose low end lies above its high end holds no index: an opaque copy.
  const bool keyed = useSourceKey && src.hasColorKey() && src.keyLow() <= src.keyHigh();
  const uint8_t low = src.keyLow();
  const uint8_t span = static_cast<uint8_t>(src.keyHigh() - src.keyLow());
  for (int64_t row = 0; row < h; ++row) {
    const uint8_t* s = src.pixels() + (srcRect.top + row) * src.width() + srcRect.left;
    uint8_t* d = dst.pixels() + (y + row) * dst.width() + x;
    if (!keyed)
      std::memmove(d, s, static_cast<size_t>(w));
    else
      CopyRowKeyed(d, s, w, low, span);
  }
  return BltResult::Ok;
}

BltResult Blt(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
              bool useSourceKey) {
  if (dst.dcHeld() || src.dcHeld()) return BltResult::Busy;
  if (!inside(srcRect, src.width(), src.height()) || !inside(dstRect, dst.width(), dst.height()))
    return BltResult::NotDrawn;
  const bool keyed = useSourceKey && src.hasColorKey() && src.keyLow() <= src.keyHigh();
  const uint8_t low = src.keyLow();
  const uint8_t span = static_cast<uint8_t>(src.keyHigh() - src.keyLow());
  const int64_t dw = dstRect.width(), dh = dstRect.height();
  const int64_t sw = srcRect.width(), sh = srcRect.height();
  // The windowed present copies the back buffer at its own size every frame: row copies.
  // (Not within one surface, where a left-to-right copy and a row copy differ.)
  if (dw == sw && dh == sh && &dst != &src) {
    for (int64_t row = 0; row < dh; ++row) {
      const uint8_t* s = src.pixels() + (srcRect.top + row) * src.width() + srcRect.left;
      uint8_t* d = dst.pixels() + (dstRect.top + row) * dst.width() + dstRect.left;
      if (keyed)
        CopyRowKeyed(d, s, dw, low, span);
      else
        std::memcpy(d, s, static_cast<size_t>(dw));
    }
    return BltResult::Ok;
  }
  // The source column of each destination column, worked out once rather than per pixel.
  std::vector<int32_t> columns(static_cast<size_t>(dw));
  for (int64_t col = 0; col < dw; ++col) columns[col] = static_cast<int32_t>(col * sw / dw);
  for (int64_t row = 0; row < dh; ++row) {
    const int64_t sy = srcRect.top + row * sh / dh;
    uint8_t* d = dst.pixels() + (dstRect.top + row) * dst.width() + dstRect.left;
    const uint8_t* s = src.pixels() + sy * src.width() + srcRect.left;
    for (int64_t col = 0; col < dw; ++col) {
      const uint8_t v = s[columns[col]];
      if (!keyed || static_cast<uint8_t>(v - low) > span) d[col] = v;
    }
  }
  return BltResult::Ok;
}

}  // namespace plat
