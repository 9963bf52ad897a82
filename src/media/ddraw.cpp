/*
 * Keeps the display state and carries the game's surface operations to one display backend.
 * SetDisplayBackend and InitDDSettings come first, then CreateDirectDraw, then a mode function
 * that makes the primary and back surfaces; PresentFrame then shows each finished back buffer.
 * DDSettings carries the driver choice, window mode and client area between these steps, while the
 * palette is looked up through the object on show at the time of use.
 */
#include "media/ddraw.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/video/display.h"

TDDSettings DDSettings;
int DriverList[6] = {-1, -1, -1, -1, -1, -1};

namespace {

plat::Display* g_backend = nullptr;
// The DirectDraw object whose primary surface is on show; it owns the palette. Not an
// owner itself: an object going away takes itself off.
const TDirectDraw* g_onShow = nullptr;

// The primary surface of SetPrimaryPalette without a DirectDraw object.
TDirectDraw& StandAlonePrimary() {
  static TDirectDraw primary;
  return primary;
}

constexpr int kBackWidth = 640, kBackHeight = 480;

int ResultOf(plat::BltResult r) {
  switch (r) {
    case plat::BltResult::Ok: return DD_OK;
    case plat::BltResult::Busy: return DDERR_SURFACEBUSY;
    case plat::BltResult::NotDrawn: return DDERR_INVALIDRECT;
  }
  return DDERR_GENERIC;
}

}  // namespace

void SetDisplayBackend(plat::Display* display) { g_backend = display; }

// The reference points into the palette of the object on show, so it is good only while that
// palette lives; fetch it again rather than keep it.
const plat::Palette& CurrentPalette() {
  static const plat::Palette kNone{};
  return g_onShow && g_onShow->PrimaryPalette ? g_onShow->PrimaryPalette->Entries : kNone;
}

TDirectDraw::~TDirectDraw() {
  if (g_onShow == this) g_onShow = nullptr;
}

void TDirectDraw::SetPalette(PalettePtr p) {
  PrimaryPalette = std::move(p);
  g_onShow = this;
}

void SetPrimaryPalette(DirectDrawPtr& dd, PalettePtr palette) {
  if (dd)
    dd->SetPalette(std::move(palette));
  else
    StandAlonePrimary().SetPalette(std::move(palette));
}

void TDirectDraw::FlipToGDISurface() {
  if (Display) Display->FlipToDesktop();
}

void TDirectDraw::HideWindow() {
  if (Display) Display->HideWindow();
}

void InitDDSettings(uint8_t windowed, uint8_t enumerate) {
  // Resetting the whole struct also puts DriverCount back to 0, so the next enumeration fills
  // DriverList from its first place.
  DDSettings = TDDSettings{};
  DDSettings.Windowed = windowed;
  DDSettings.Enumerate = enumerate;
}

int DDEnumCallback(int driverGuid, const char* /*description*/, const char* /*name*/,
                   TDDSettings* context) {
  if (context && context->DriverCount < 6) {
    DriverList[context->DriverCount] = driverGuid;
    ++context->DriverCount;
  }
  return 1;
}

bool CreateDirectDraw(DirectDrawPtr& dd) {
  plat::Display* display = g_backend;
  int guid = -1;
  if (DDSettings.Enumerate != 0) {
    std::vector<std::string> drivers;
    if (!display || !display->EnumerateDrivers(drivers)) return false;
    // The primary display driver is reported first and has no identifier.
    for (size_t i = 0; i < drivers.size(); ++i)
      if (DDEnumCallback(i == 0 ? -1 : static_cast<int>(i), drivers[i].c_str(),
                         drivers[i].c_str(), &DDSettings) == 0)
        break;
    // The last recorded driver wins: three drivers give the list -1, 1, 2 and the choice 2. With
    // eight drivers the list stops at six entries and the choice is 5.
    DDSettings.DriverGuid = DDSettings.DriverCount == 0 ? -1 : DriverList[DDSettings.DriverCount - 1];
    guid = DDSettings.DriverGuid;
  }
  if (!display || !display->CreateDevice(guid)) return false;
  dd = std::make_shared<TDirectDraw>();
  dd->Display = display;
  dd->DriverIndex = guid;
  return true;
}

int SetFullScreenMode(DirectDrawPtr& dd, SurfacePtr& primary, SurfacePtr& back, WindowHandle wnd,
                      int width, int height, int bitsPerPixel) {
  DDSettings.Wnd = wnd;
  if (!dd || !dd->Display) return 1;
  dd->Exclusive = true;  // exclusive full screen; not examined, as on the original platform
  if (!dd->Display->SetFullScreenMode(width, height, bitsPerPixel)) return 1;
  if (width <= 0 || height <= 0) return 3;
  primary = std::make_shared<plat::Surface>(width, height);
  back = std::make_shared<plat::Surface>(width, height);
  return 0;
}

// Height comes before width here, the reverse of the Surface constructor. On failure the caller's
// surface is left as it was.
bool CreateOffscreenSurface(int height, int width, SurfacePtr& surface, DirectDrawPtr& dd) {
  if (!dd || height <= 0 || width <= 0) return false;
  surface = std::make_shared<plat::Surface>(width, height);
  return true;
}

bool SetSourceColorKey(uint8_t low, uint8_t high, SurfacePtr& surface) {
  if (!surface) return false;
  surface->setColorKey(low, high);
  return true;
}

// Returns 11 when no device can be made and 2 when the switch to a window fails. In the second
// case primary is already a new surface, but back, clipper and DDSettings.Windowed are still the
// old ones.
int SetWindowedMode(DirectDrawPtr& dd, SurfacePtr& primary, SurfacePtr& back, ClipperPtr& clipper) {
  plat::Display* display = dd && dd->Display ? dd->Display : g_backend;
  // The window leaves full screen first, so that its client area is the one presented to.
  const bool windowOk = display && display->SetWindowedMode();
  DDSettings.ClientRect = display ? display->ClientRect() : plat::Rect{};
  if (!dd) {
    if (!display || !display->CreateDevice(-1)) return 11;
    dd = std::make_shared<TDirectDraw>();
    dd->Display = display;
    dd->DriverIndex = -1;
  }
  dd->Exclusive = false;
  // The primary surface stands for the window's client area.
  int cw = DDSettings.ClientRect.width(), ch = DDSettings.ClientRect.height();
  // One empty side replaces both, so a client area of 800 x 0 gives a 640 x 480 primary.
  if (cw <= 0 || ch <= 0) cw = kBackWidth, ch = kBackHeight;
  primary = std::make_shared<plat::Surface>(cw, ch);
  if (!windowOk) return 2;
  back = std::make_shared<plat::Surface>(kBackWidth, kBackHeight);
  clipper = std::make_shared<TDirectDrawClipper>();
  clipper->TiedToWindow = true;
  DDSettings.Windowed = 1;
  return 0;
}

int PresentFrame(SurfacePtr& primary, SurfacePtr& back) {
  if (!primary || !back) return DDERR_INVALIDPARAMS;
  plat::Display* display = g_backend;
  if (!display) return DDERR_GENERIC;
  int r;
  if (DDSettings.Windowed) {
    // Stretch the back buffer over the client area.
    plat::Rect dest{0, 0, std::min(DDSettings.ClientRect.width(), primary->width()),
                    std::min(DDSettings.ClientRect.height(), primary->height())};
    if (dest.width() <= 0 || dest.height() <= 0) dest = primary->bounds();
    r = ResultOf(plat::Blt(*primary, dest, *back, {0, 0, kBackWidth, kBackHeight}));
  } else if (primary->dcHeld() || back->dcHeld()) {
    r = DDERR_SURFACEBUSY;
  } else {
    // The swap leaves the former primary's pixels in back, so the next full-screen frame cannot
    // build on the one just shown. The windowed stretch above leaves back unchanged.
    r = primary->swapPixels(*back) ? DD_OK : DDERR_INVALIDPARAMS;
  }
  // A failed blit or swap skips Present but still calls WaitFrame, and the caller gets the blit's
  // error code.
  if (r != DD_OK) {
    display->WaitFrame();
    return r;
  }
  return display->Present(*primary, CurrentPalette());
}

int BltFastSurface(plat::Surface& dst, int32_t x, int32_t y, const plat::Surface& src,
                   const plat::Rect& srcRect, uint32_t flags) {
  // Only bit 0 is tested: 17 is 16 + 1 and turns the key on, 16 leaves it off. The wait bit is not
  // looked at, so a busy result goes straight back to the caller.
  const bool keyed = (flags & 1u) != 0;  // DDBLTFAST_SRCCOLORKEY
  return ResultOf(plat::BltFast(dst, x, y, src, srcRect, keyed));
}
