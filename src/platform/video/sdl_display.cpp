#include "platform/video/sdl_display.h"

#include <SDL.h>

#include <algorithm>

#include "platform/video/convert.h"

namespace plat {

SdlDisplay::SdlDisplay() = default;

SdlDisplay::~SdlDisplay() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDisplay::EnsureVideo() {
  if (videoInit_) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    lastError_ = SDL_GetError();
    return false;
  }
  videoInit_ = true;
  return true;
}

bool SdlDisplay::EnumerateDrivers(std::vector<std::string>& out) {
  if (!EnsureVideo()) return false;
  const int n = SDL_GetNumVideoDisplays();
  if (n < 1) {
    lastError_ = SDL_GetError();
    return false;
  }
  out.clear();
  for (int i = 0; i < n; ++i) {
    const char* name = SDL_GetDisplayName(i);
    out.emplace_back(name ? name : "display");
  }
  return true;
}

bool SdlDisplay::CreateDevice(int driverIndex) {
  if (!EnsureVideo()) return false;
  const int n = SDL_GetNumVideoDisplays();
  displayIndex_ = driverIndex >= 0 && driverIndex < n ? driverIndex : 0;
  return true;
}

void SdlDisplay::SetTitle(const std::string& utf8) {
  title_ = utf8;
  if (window_) SDL_SetWindowTitle(window_, title_.c_str());
}

uint32_t SdlDisplay::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

SDL_Rect SdlDisplay::DesktopBounds() const {
  SDL_Rect b{0, 0, 640, 480};
  if (SDL_GetDisplayBounds(displayIndex_, &b) != 0 || b.w <= 0 || b.h <= 0) b = {0, 0, 640, 480};
  return b;
}

void SdlDisplay::EnterFullScreen() {
  const SDL_Rect b = DesktopBounds();
  SDL_SetWindowBordered(window_, SDL_FALSE);
  SDL_SetWindowResizable(window_, SDL_FALSE);
  SDL_SetWindowPosition(window_, b.x, b.y);
  SDL_SetWindowSize(window_, b.w, b.h);
  SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlDisplay::EnsureWindow(bool fullScreen) {
  if (window_) return true;
  if (!EnsureVideo()) return false;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (fullScreen) {
    // Made at the desktop's size and place already: without a window manager the
    // full-screen request alone does not move or grow the window.
    SDL_Rect b = DesktopBounds();
    window_ = SDL_CreateWindow(title_.c_str(), b.x, b.y, b.w, b.h,
                               SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  } else {
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex_),
                               SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex_), 640, 480,
                               SDL_WINDOW_RESIZABLE);
  }
  if (!window_) {
    lastError_ = SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    lastError_ = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  return true;
}

bool SdlDisplay::EnsureTexture(int width, int height) {
  if (texture_ && texWidth_ == width && texHeight_ == height) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  if (!texture_) {
    lastError_ = SDL_GetError();
    texWidth_ = texHeight_ = 0;
    return false;
  }
  texWidth_ = width;
  texHeight_ = height;
  return true;
}

void SdlDisplay::ApplyScaling() {
  if (!renderer_) return;
  if (windowed_) {
    // The picture fills the client area, whatever its shape.
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetIntegerScale(renderer_, SDL_FALSE);
    return;
  }
  SDL_RenderSetLogicalSize(renderer_, logicalWidth_, logicalHeight_);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  const bool twice = ow >= 2 * logicalWidth_ && oh >= 2 * logicalHeight_;
  SDL_RenderSetIntegerScale(renderer_, twice ? SDL_TRUE : SDL_FALSE);
}

bool SdlDisplay::SetFullScreenMode(int width, int height, int bitsPerPixel) {
  // Frames are 8-bit palette pictures; other depths are not offered.
  if (bitsPerPixel != 8 || width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;
  if (!EnsureWindow(true)) return false;
  EnterFullScreen();
  if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
    lastError_ = SDL_GetError();
    return false;
  }
  windowed_ = false;
  onDesktop_ = false;
  logicalWidth_ = width;
  logicalHeight_ = height;
  ApplyScaling();
  return true;
}

bool SdlDisplay::SetWindowedMode() {
  if (!EnsureWindow(false)) return false;
  SDL_SetWindowFullscreen(window_, 0);
  SDL_SetWindowBordered(window_, SDL_TRUE);
  SDL_SetWindowResizable(window_, SDL_TRUE);
  SDL_SetWindowSize(window_, 640, 480);
  SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex_),
                        SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex_));
  windowed_ = true;
  onDesktop_ = false;
  ApplyScaling();
  return true;
}

Rect SdlDisplay::ClientRect() const {
  if (!window_) return {0, 0, 640, 480};
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  return {x, y, x + w, y + h};
}

void SdlDisplay::FlipToDesktop() {
  if (!window_ || windowed_ || onDesktop_) return;
  SDL_SetWindowFullscreen(window_, 0);
  onDesktop_ = true;
}

int SdlDisplay::Present(const Surface& frame, const Palette& palette) {
  if (!renderer_ || frame.width() <= 0 || frame.height() <= 0) {
    pacer_.Wait();  // a present that shows nothing still takes its frame's time
    return -1;
  }
  if (onDesktop_) {
    EnterFullScreen();
    onDesktop_ = false;
    ApplyScaling();
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (!EnsureTexture(frame.width(), frame.height()) ||
      SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
    lastError_ = SDL_GetError();
    pacer_.Wait();
    return -1;
  }
  ConvertToArgb(frame, palette, static_cast<uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(texture_);
  pacer_.Wait();
  Redraw();
  return 0;
}

void SdlDisplay::Redraw() {
  if (!renderer_) return;
  // Before the first frame the window is black, never what last covered it.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlDisplay::HideWindow() {
  if (window_) SDL_HideWindow(window_);
}

}  // namespace plat
