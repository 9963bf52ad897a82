#pragma once
// One small interface for the screen: mode changes, presenting an 8-bit frame through a
// palette. SdlDisplay is the real window; NullDisplay keeps the last frame for tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/surface.h"

namespace plat {

class Display {
 public:
  virtual ~Display() = default;
  // Drivers in the order the platform reports them; the primary display driver comes first.
  virtual std::vector<std::string> EnumerateDrivers() { return {"display"}; }
  virtual bool SetFullScreenMode(int width, int height, int bitsPerPixel) = 0;
  virtual bool SetWindowedMode() = 0;
  virtual Rect ClientRect() const = 0;  // client area in screen coordinates
  // Convert the 8-bit frame through the palette and show it (stretched to dest when windowed).
  virtual int Present(const Surface& frame, const Palette& palette) = 0;
  virtual void FlipToDesktop() {}
  virtual bool Windowed() const = 0;
};

// Keeps the last presented frame and its palette; no window, no pacing.
class NullDisplay : public Display {
 public:
  bool SetFullScreenMode(int width, int height, int bitsPerPixel) override;
  bool SetWindowedMode() override;
  Rect ClientRect() const override { return {0, 0, 640, 480}; }
  int Present(const Surface& frame, const Palette& palette) override;
  bool Windowed() const override { return windowed_; }

  const Surface* LastFrame() const { return last_.get(); }
  const Palette& LastPalette() const { return lastPalette_; }
  int PresentCount() const { return presents_; }
  // Tests make mode changes fail to reach the error paths.
  bool refuseFullScreen = false;
  bool refuseWindowed = false;
  int modeWidth = 0, modeHeight = 0, modeBits = 0;

 private:
  std::unique_ptr<Surface> last_;
  Palette lastPalette_{};
  int presents_ = 0;
  bool windowed_ = false;
};

}  // namespace plat
