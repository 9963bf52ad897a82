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
  shown_.Invalidate();  // a new mode shows nothing until the next frame
  return true;
}

bool NullDisplay::SetWindowedMode() {
  if (refuseWindowed) return false;
  windowed_ = true;
  shown_.Invalidate();
  return true;
}

void NullDisplay::FlipToDesktop() {
  ++desktopFlips;
  shown_.Invalidate();  // the desktop covers the picture until the next frame
}

int NullDisplay::Present(const Surface& frame, const Palette& palette) {
  ++presents_;
  if (shown_.Take(frame, palette)) ++shownCount_;
  return 0;
}

}  // namespace plat
