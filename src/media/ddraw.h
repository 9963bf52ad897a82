#pragma once
// The display: driver choice, the 640 x 480 x 8 mode with a primary surface and one back
// buffer, off-screen surfaces with colour keys, the windowed rebuild and presenting.
// Works on the display backend of the platform layer (plat::Display).
#include <cstdint>
#include <memory>

#include "platform/video/surface.h"

namespace plat { class Display; }

using SurfacePtr = std::shared_ptr<plat::Surface>;

struct TDirectDrawPalette {
  plat::Palette Entries{};
};
using PalettePtr = std::shared_ptr<TDirectDrawPalette>;

struct TDirectDrawClipper {
  bool TiedToWindow = false;
};
using ClipperPtr = std::shared_ptr<TDirectDrawClipper>;

// Stand-in for the DirectDraw object: the binding to the display backend plus the
// palette attached to the primary surface. PrimaryPalette is the one owner of the display
// palette: the object that set it last is the one on show, and presents and canvas colours
// read it from there (CurrentPalette).
struct TDirectDraw {
  TDirectDraw() = default;
  ~TDirectDraw();
  TDirectDraw(const TDirectDraw&) = delete;
  TDirectDraw& operator=(const TDirectDraw&) = delete;

  plat::Display* Display = nullptr;
  int DriverIndex = -1;  // -1 = primary display driver
  bool Exclusive = false;
  PalettePtr PrimaryPalette;
  // Sets the palette of the primary surface and puts this object on show: presents and
  // canvas colours use its palette from now on.
  void SetPalette(PalettePtr p);
  // Makes the desktop visible so that dialogs and error boxes can be seen.
  void FlipToGDISurface();
  // Takes the game window off the screen for good (a failed start's error box stands alone).
  void HideWindow();
};
using DirectDrawPtr = std::shared_ptr<TDirectDraw>;

using WindowHandle = int;  // the game window; the backend has exactly one

struct TDDSettings {
  uint8_t Windowed = 0;
  uint8_t Enumerate = 0;
  WindowHandle Wnd = 0;
  plat::Rect ClientRect{};
  uint8_t DriverCount = 0;
  int DriverGuid = -1;  // -1 = none (primary display driver)
};
extern TDDSettings DDSettings;
extern int DriverList[6];

// The display palette: the PrimaryPalette of the DirectDraw object on show (zeros when
// there is none, or it has no palette).
const plat::Palette& CurrentPalette();
// Sets the palette of the primary surface (the same as FDirectDraw->SetPalette). Without a
// DirectDraw object (tests drawing with no display) the palette goes on a stand-alone
// primary surface of this module, which is then the one on show.
void SetPrimaryPalette(DirectDrawPtr& dd, PalettePtr palette);

// Result codes of presenting and blitting.
constexpr int DD_OK = 0;
constexpr int DDERR_GENERIC = static_cast<int>(0x80004005u);
constexpr int DDERR_INVALIDPARAMS = static_cast<int>(0x80070057u);
constexpr int DDERR_INVALIDRECT = static_cast<int>(0x88760096u);
constexpr int DDERR_SURFACEBUSY = static_cast<int>(0x887601AEu);

// The backend every DirectDraw object binds to (the SDL window, or the null display).
void SetDisplayBackend(plat::Display* display);

void InitDDSettings(uint8_t windowed, uint8_t enumerate);
int DDEnumCallback(int driverGuid, const char* description, const char* name, TDDSettings* context);
bool CreateDirectDraw(DirectDrawPtr& dd);
int SetFullScreenMode(DirectDrawPtr& dd, SurfacePtr& primary, SurfacePtr& back, WindowHandle wnd,
                      int width, int height, int bitsPerPixel);
bool CreateOffscreenSurface(int height, int width, SurfacePtr& surface, DirectDrawPtr& dd);
bool SetSourceColorKey(uint8_t low, uint8_t high, SurfacePtr& surface);
int SetWindowedMode(DirectDrawPtr& dd, SurfacePtr& primary, SurfacePtr& back, ClipperPtr& clipper);
int PresentFrame(SurfacePtr& primary, SurfacePtr& back);

// Blit flags of the game's fast blits.
constexpr uint32_t DDBLTFAST_WAIT = 16;
constexpr uint32_t DDBLTFAST_SRCCOLORKEY = 17;
// BltFast as the game calls it: flags 16 opaque, 17 with the source colour key.
int BltFastSurface(plat::Surface& dst, int32_t x, int32_t y, const plat::Surface& src,
                   const plat::Rect& srcRect, uint32_t flags);
