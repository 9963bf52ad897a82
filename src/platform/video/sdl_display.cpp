#include "platform/video/sdl_display.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/video/convert.h"
#include "platform/video/x11_probe.h"

namespace plat {

SdlDisplay::SdlDisplay() = default;

SdlDisplay::~SdlDisplay() {
  if (pixelFormat_) SDL_FreeFormat(pixelFormat_);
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
  if (wmRunning_) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

namespace {

// The GL_RENDERER string of the current GL context ("llvmpipe (LLVM 15.0.6, 256 bits)"),
// empty when there is none.
std::string GlRendererName() {
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  if (!SDL_GL_GetCurrentContext()) return "";
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace

bool SdlDisplay::MakeWindow(bool fullScreen, bool forGl) {
  // Hidden until its renderer is there; full screen is asked for once it is shown (see
  // EnsureWindow), as only then is it known whether a window manager will answer.
  const uint32_t flags = SDL_WINDOW_HIDDEN | (forGl ? SDL_WINDOW_OPENGL : 0);
  if (fullScreen) {
    // Made at the desktop's size and place already: without a window manager the
    // full-screen request alone does not move or grow the window.
    SDL_Rect b = DesktopBounds();
    window_ = SDL_CreateWindow(title_.c_str(), b.x, b.y, b.w, b.h, SDL_WINDOW_BORDERLESS | flags);
  } else {
    window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex_),
                               SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex_), 640, 480,
                               SDL_WINDOW_RESIZABLE | flags);
  }
  if (!window_) lastError_ = SDL_GetError();
  return window_ != nullptr;
}

bool SdlDisplay::MakeRenderer(const RendererPlan& plan, bool fullScreen) {
  rendererReason_ = plan.reason;
  if (plan.kind == RendererKind::Accelerated) {
    // Every accelerated renderer SDL has here draws through GL: the window is made for GL
    // at once, so SDL does not replace it when the renderer comes.
    if (MakeWindow(fullScreen, true)) {
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
      if (!renderer_) {
        lastError_ = SDL_GetError();
        rendererReason_ += "; no accelerated renderer (" + lastError_ + ")";
      } else if (plan.checkRasteriser) {
        const std::string gl = GlRendererName();
        if (IsSoftwareRasteriser(gl)) {
          rendererReason_ = "GL renderer \"" + gl + "\" rasterises in software";
          SDL_DestroyRenderer(renderer_);
          renderer_ = nullptr;
        }
      }
      if (renderer_) return true;
      SDL_DestroyWindow(window_);  // the software renderer gets a window without GL
      window_ = nullptr;
    }
  }
  // Straight into the window's framebuffer: without the hint SDL would back that
  // framebuffer with a texture of an accelerated renderer, the cost this choice avoids.
  // SDL_FRAMEBUFFER_ACCELERATION in the environment still wins over this.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!MakeWindow(fullScreen, false)) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    lastError_ = SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  return true;
}

bool SdlDisplay::EnsureWindow(bool fullScreen) {
  if (window_) return true;
  if (!EnsureVideo()) return false;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const RendererPlan plan = PlanRenderer(RendererFacts::FromSystem(SDL_GetCurrentVideoDriver()));
  if (!MakeRenderer(plan, fullScreen)) return false;
  SDL_RendererInfo info{};
  rendererName_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "?";
  wmRunning_ = WindowManagerRunning(window_);
  SDL_ShowWindow(window_);
  if (fullScreen && wmRunning_) SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  return true;
}

bool SdlDisplay::EnsureTexture(int width, int height) {
  if (texture_ && texWidth_ == width && texHeight_ == height) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  if (pixelFormat_) SDL_FreeFormat(pixelFormat_);
  texture_ = nullptr;
  pixelFormat_ = nullptr;
  texWidth_ = texHeight_ = 0;
  shown_.Invalidate();  // a new texture holds no picture
  // The window's own format (RGB888 on X11), so neither the renderer nor the window
  // converts again; 32-bit packed formats only, as the conversion writes words.
  uint32_t format = SDL_GetWindowPixelFormat(window_);
  if (SDL_BYTESPERPIXEL(format) != 4 || !SDL_ISPIXELFORMAT_PACKED(format))
    format = SDL_PIXELFORMAT_ARGB8888;
  texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!texture_ && format != SDL_PIXELFORMAT_ARGB8888) {
    format = SDL_PIXELFORMAT_ARGB8888;
    texture_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  }
  if (texture_) pixelFormat_ = SDL_AllocFormat(format);
  if (!texture_ || !pixelFormat_) {
    lastError_ = SDL_GetError();
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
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
  const bool fresh = !window_;
  if (!EnsureWindow(true)) return false;
  if (!fresh) EnterFullScreen();  // a window made now is full screen at the desktop's size
  if (wmRunning_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
    lastError_ = SDL_GetError();
    return false;
  }
  windowed_ = false;
  onDesktop_ = false;
  logicalWidth_ = width;
  logicalHeight_ = height;
  ApplyScaling();
  shown_.Invalidate();
  return true;
}

bool SdlDisplay::SetWindowedMode() {
  const bool fresh = !window_;
  if (!EnsureWindow(false)) return false;
  if (!fresh) {  // a window made now is that window already; each change waits on X
    if (wmRunning_) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, 640, 480);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex_),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(displayIndex_));
  }
  windowed_ = true;
  onDesktop_ = false;
  ApplyScaling();
  shown_.Invalidate();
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
  // Without a window manager a dialog maps above the game anyway, and there is no full
  // screen to leave.
  if (!window_ || windowed_ || onDesktop_ || !wmRunning_) return;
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
    shown_.Invalidate();
  }
  if (!EnsureTexture(frame.width(), frame.height())) {
    pacer_.Wait();
    return -1;
  }
  if (!shown_.Take(frame, palette)) {
    pacer_.Wait();  // the screen shows this picture already
    return 0;
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) {
    lastError_ = SDL_GetError();
    shown_.Invalidate();
    pacer_.Wait();
    return -1;
  }
  PixelTable table;
  for (size_t i = 0; i < table.size(); ++i)
    table[i] = SDL_MapRGBA(pixelFormat_, palette[i].red, palette[i].green, palette[i].blue, 255);
  ConvertThroughTable(frame, table, static_cast<uint32_t*>(pixels), pitch / 4);
  SDL_UnlockTexture(texture_);
  ++shownCount_;
  pacer_.Wait();
  Redraw();
  return 0;
}

void SdlDisplay::Redraw() {
  if (!renderer_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (!texture_) {
    // Uncovered before the first frame: black, never what last covered the window. This is
    // no frame (nothing counted, no first-frame report).
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  ++renderCount_;
  if (!firstShown_) {
    firstShown_ = true;
    ReportFirstFrame();
  }
}

// For start-up measurements (scripts/measure-rest.sh): the wall-clock time the first picture
// reached the screen, so a script can subtract the time it started the program.
void SdlDisplay::ReportFirstFrame() const {
  const char* v = std::getenv("TAMRISK_REPORT_FIRST_FRAME");
  if (!v || !*v || *v == '0') return;
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  std::fprintf(stderr, "first frame shown at %lld ns\nrenderer: %s (%s), texture %s\n",
               static_cast<long long>(ns), rendererName_.c_str(), rendererReason_.c_str(),
               pixelFormat_ ? SDL_GetPixelFormatName(pixelFormat_->format) : "none");
}

void SdlDisplay::HideWindow() {
  if (window_) SDL_HideWindow(window_);
}

}  // namespace plat
