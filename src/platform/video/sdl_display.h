#pragma once
// The real screen: one SDL window with a renderer and a streaming texture.
// Full screen is a desktop-sized (borderless) window showing the 640 x 480 picture with nearest scaling
// (whole multiples when the desktop holds at least twice the picture); windowed is a
// 640 x 480 window whose picture stretches to the client area.
// The renderer fits the machine (see renderer_choice.h) and the texture has the window's own
// pixel format, so SDL converts nothing; a frame equal to the picture on the screen is not
// converted, uploaded or rendered again.
// SDL's own types are only named here, never defined: game code does not see SDL.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/display.h"
#include "platform/video/frame_pacer.h"
#include "platform/video/renderer_choice.h"
#include "platform/video/shown_frame.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_PixelFormat;

namespace plat {

class SdlDisplay : public Display {
 public:
  SdlDisplay();
  ~SdlDisplay() override;
  SdlDisplay(const SdlDisplay&) = delete;
  SdlDisplay& operator=(const SdlDisplay&) = delete;

  // One driver per SDL video display; the first is the primary display.
  bool EnumerateDrivers(std::vector<std::string>& out) override;
  bool CreateDevice(int driverIndex) override;
  bool SetFullScreenMode(int width, int height, int bitsPerPixel) override;
  bool SetWindowedMode() override;
  Rect ClientRect() const override;
  int Present(const Surface& frame, const Palette& palette) override;
  void WaitFrame() override { pacer_.Wait(); }
  void FlipToDesktop() override;
  void HideWindow() override;
  bool Windowed() const override { return windowed_; }

  // The caption of the window (UTF-8); kept for a window made later.
  void SetTitle(const std::string& utf8);

  // For the event loop: the window (nullptr before the first mode is set) and its SDL id
  // (0 when none), to route window and key events.
  SDL_Window* window() const { return window_; }
  uint32_t windowId() const;
  // Shows the last presented picture again (after the window was uncovered or resized
  // while no frames run). No pacing.
  void Redraw() override;

  // What was shown: frames converted and uploaded, and renders to the window (frames and
  // redraws). A present of an unchanged picture adds to neither.
  int ShownCount() const { return shownCount_; }
  int RenderCount() const { return renderCount_; }
  // The renderer in use ("software", "opengl" ...) and why it was chosen; empty before the
  // window is made.
  std::string RendererName() const { return rendererName_; }
  std::string RendererReason() const { return rendererReason_; }

  FramePacer& pacer() { return pacer_; }
  void SetPacing(bool on) { pacer_.SetEnabled(on); }

  // The last SDL error text, for reports.
  std::string LastError() const { return lastError_; }

 private:
  bool EnsureVideo();
  SDL_Rect DesktopBounds() const;
  void EnterFullScreen();
  bool EnsureWindow(bool fullScreen);
  bool MakeWindow(bool fullScreen, bool forGl);
  bool MakeRenderer(const RendererPlan& plan, bool fullScreen);
  bool EnsureTexture(int width, int height);
  void ApplyScaling();
  void ReportFirstFrame() const;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texWidth_ = 0, texHeight_ = 0;
  SDL_PixelFormat* pixelFormat_ = nullptr;  // the texture's, for the palette table
  ShownFrame shown_;
  int shownCount_ = 0, renderCount_ = 0;
  std::string rendererName_, rendererReason_;
  int logicalWidth_ = 640, logicalHeight_ = 480;
  int displayIndex_ = 0;
  bool videoInit_ = false;
  bool windowed_ = false;
  bool firstShown_ = false;
  // A window manager answers full-screen requests; without one a borderless window at the
  // desktop's size is full screen, and asking would only make SDL wait.
  bool wmRunning_ = true;
  bool onDesktop_ = false;  // full screen left for the desktop; the next present comes back
  std::string title_ = "Vornik";
  std::string lastError_;
  FramePacer pacer_;
};

}  // namespace plat
