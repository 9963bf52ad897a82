#pragma once
// The picture on the screen now: the last frame shown and the palette it was shown with.
// Most frames of a game at rest are the same picture again; comparing 300 KB costs far less
// than converting, uploading and rendering it, so a display shows a frame only when Take
// says it differs. Invalidate() says the screen no longer holds it (a mode switch, a new
// texture), so the next frame is shown whatever it is.
#include <memory>

#include "platform/video/surface.h"

namespace plat {

class ShownFrame {
 public:
  // True when `frame` and `palette` differ from the picture on the screen, or nothing valid
  // is there; the frame then becomes the picture on the screen.
  bool Take(const Surface& frame, const Palette& palette);
  void Invalidate() { valid_ = false; }

  // The last frame taken (nullptr before the first), and its palette.
  const Surface* frame() const { return frame_.get(); }
  const Palette& palette() const { return palette_; }

 private:
  std::unique_ptr<Surface> frame_;
  Palette palette_{};
  bool valid_ = false;
};

}  // namespace plat
