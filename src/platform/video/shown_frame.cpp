/*
 * Keeps a private copy of the last frame and palette, and overwrites it only when a byte-for-byte
 * comparison finds a change.
 */
#include "platform/video/shown_frame.h"

#include <cstring>

namespace plat {

bool ShownFrame::Take(const Surface& frame, const Palette& palette) {
  const size_t bytes = static_cast<size_t>(frame.width()) * frame.height();
  const bool sameSize =
      frame_ && frame_->width() == frame.width() && frame_->height() == frame.height();
  // sameSize must come before memcmp: it rules out a null frame_ and a stored buffer shorter than
  // bytes.
  if (valid_ && sameSize && palette == palette_ &&
      std::memcmp(frame_->pixels(), frame.pixels(), bytes) == 0)
    return false;
  // Invalidate keeps the buffer, so a same-sized frame after it reuses the allocation.
  if (!sameSize) frame_ = std::make_unique<Surface>(frame.width(), frame.height());
  if (bytes) std::memcpy(frame_->pixels(), frame.pixels(), bytes);
  palette_ = palette;
  valid_ = true;
  return true;
}

}  // namespace plat
