#include "platform/video/display.h"

namespace plat {

bool NullDisplay::EnumerateDrivers(std::vector<std::string>& out) {
  if (failEnumeration) return false;
  out = drivers;
  return true;
}

bool NullDisplay::CreateDevice(int driverIndex) {
  if (refuseDevice) return false;
  openedDriver = driverIndex;
  return true;
}

bool NullDisplay::SetFullScreenMode(int width, int height, int bitsPerPixel) {
  if (refuseFullScreen) return false;
  modeWidth = width;
  modeHeight = height;
  modeBits = bitsPerPixel;
  windowed_ = false;
  return true;
}

bool NullDisplay::SetWindowedMode() {
  if (refuseWindowed) return false;
  windowed_ = true;
  return true;
}

int NullDisplay::Present(const Surface& frame, const Palette& palette) {
  if (!last_ || last_->width() != frame.width() || last_->height() != frame.height())
    last_ = std::make_unique<Surface>(frame.width(), frame.height());
  BltFast(*last_, 0, 0, frame, frame.bounds(), false);
  lastPalette_ = palette;
  ++presents_;
  return 0;
}

}  // namespace plat
