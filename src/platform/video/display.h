#pragma once
// One small interface for the screen: mode changes, presenting an 8-bit frame through a
// palette. SdlDisplay is the real window; NullDisplay keeps the last frame for tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/video/shown_frame.h"
#include "platform/video/surface.h"

namespace plat {

class Display {
 public:
  virtual ~Display() = default;
  // Drivers in the order the platform reports them; the primary display driver comes
  // first. False when the drivers cannot be listed at all.
  virtual bool EnumerateDrivers(std::vector<std::string>& out) {
    out = {"display"};
    return true;
  }
  // Opens the device behind driver `driverIndex` (-1 = the primary display driver).
  virtual bool CreateDevice(int driverIndex) { (void)driverIndex; return true; }
  // Exclusive full screen at width x height; false when the mode is refused.
  virtual bool SetFullScreenMode(int width, int height, int bitsPerPixel) = 0;
  // Leaves full screen for a window of 640 x 480 (kept to the end of the run).
  virtual bool SetWindowedMode() = 0;
  virtual Rect ClientRect() const = 0;  // client area in screen coordinates
  // Converts the 8-bit frame through the palette and shows it: in full screen at the mode's
  // logical size, in a window stretched to the client area. Waits for the frame pacer.
  // A frame and palette equal to the picture already on the screen are not shown again
  // (the screen holds them), but the present still takes its frame's time. Answers 0 when
  // the frame is on the screen.
  virtual int Present(const Surface& frame, const Palette& palette) = 0;
  // Shows the picture on the screen again, without a frame and without pacing (the window
  // was uncovered or resized while the picture stood still).
  virtual void Redraw() {}
  // Waits for the next frame deadline without showing anything (a present that was refused
  // still takes its frame's time, so a busy surface does not make the loop spin).
  virtual void WaitFrame() {}
  // Makes the desktop visible (for dialogs and error boxes); the next present comes back.
  virtual void FlipToDesktop() {}
  // Takes the window off the screen for good (a start that failed: its error box stands
  // alone, and the program ends when it is closed).
  virtual void HideWindow() {}
  virtual bool Windowed() const = 0;
};

// Keeps the last presented frame and its palette; no window, no pacing. Counts presents
// asked for and frames actually shown, as the real display would show them.
class NullDisplay : public Display {
 public:
  bool EnumerateDrivers(std::vector<std::string>& out) override;
  bool CreateDevice(int driverIndex) override;
  bool SetFullScreenMode(int width, int height, int bitsPerPixel) override;
  bool SetWindowedMode() override;
  Rect ClientRect() const override { return clientRect; }
  int Present(const Surface& frame, const Palette& palette) override;
  void Redraw() override { ++redraws_; }
  void FlipToDesktop() override;
  bool Windowed() const override { return windowed_; }

  const Surface* LastFrame() const { return shown_.frame(); }
  const Palette& LastPalette() const { return shown_.palette(); }
  int PresentCount() const { return presents_; }  // every Present call
  int ShownCount() const { return shownCount_; }  // presents that changed the screen
  int RedrawCount() const { return redraws_; }

  // Tests shape the fake platform: the drivers it reports, refusals on the error paths,
  // and the window's client area.
  std::vector<std::string> drivers = {"display"};
  bool failEnumeration = false;
  bool refuseDevice = false;
  bool refuseFullScreen = false;
  bool refuseWindowed = false;
  Rect clientRect{0, 0, 640, 480};
  int modeWidth = 0, modeHeight = 0, modeBits = 0;
  int openedDriver = -2;  // the driver index of the last CreateDevice
  int desktopFlips = 0;

 private:
  ShownFrame shown_;
  int presents_ = 0;
  int shownCount_ = 0;
  int redraws_ = 0;
  bool windowed_ = false;
};

}  // namespace plat
