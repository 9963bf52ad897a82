/*
 * Draws text and fills on an 8-bit surface by turning colours into palette indices. Drawing and
 * measuring calls go through Handle, which asks for the surface's device context when none is
 * held; after a refusal the call draws nothing or returns 0, and the next one asks again. The
 * context then stays held until ReleaseSurfaceDC, and until that call DDCopyBitmap on the surface
 * and full-screen presenting fail.
 */
#include "media/ddcanvas.h"

#include <optional>

#include "platform/app/error.h"
#include "platform/text/cp932.h"
#include "platform/text/font.h"
#include "platform/video/palette_match.h"

namespace {

// The low byte is red, so clYellow 0x00FFFF is looked up as (255, 255, 0).
uint8_t IndexOf(TColor c) {
  return plat::NearestPaletteIndex(CurrentPalette(), static_cast<uint8_t>(c & 0xFF),
                                   static_cast<uint8_t>((c >> 8) & 0xFF),
                                   static_cast<uint8_t>((c >> 16) & 0xFF));
}

plat::FontRequest RequestOf(const TFont& f) {
  plat::FontRequest r;
  r.face = f.Name;
  r.sizePt = f.Size;
  r.bold = f.Bold;
  return r;
}

}  // namespace

plat::Surface* TCanvas::Handle() {
  if (!handle_) CreateHandle();
  return handle_;
}

void TCanvas::TextOut(int x, int y, std::string_view sjis) {
  plat::Surface* s = Handle();
  if (!s) return;  // no device context: nothing visible
  std::optional<uint8_t> bg;
  if (Brush.Style == TBrushStyle::bsSolid) bg = IndexOf(Brush.Color);
  plat::DrawText(*s, x, y, RequestOf(Font), plat::Cp932ToUtf32(sjis), IndexOf(Font.Color), bg);
}

void TCanvas::FillRect(const plat::Rect& r) {
  plat::Surface* s = Handle();
  if (!s || Brush.Style == TBrushStyle::bsClear) return;  // a clear brush paints nothing
  s->fillRect(r, IndexOf(Brush.Color));
}

int TCanvas::TextWidth(std::string_view sjis) {
  if (!Handle()) return 0;
  return plat::MeasureText(RequestOf(Font), plat::Cp932ToUtf32(sjis));
}

int TCanvas::TextHeight(std::string_view /*sjis*/) {
  if (!Handle()) return 0;
  return plat::GetFontMetrics(RequestOf(Font)).height();
}

TDDCanvas::TDDCanvas(SurfacePtr surface) {
  if (!surface) throw EGameError("Cannot create canvas for NIL surface");
  surface_ = std::move(surface);
}

TDDCanvas::~TDDCanvas() { ReleaseSurfaceDC(); }

void TDDCanvas::AcquireSurfaceDC() {
  if (dc_) return;
  // A surface lends one device context at a time; a second borrower gets none and its
  // drawing shows nothing.
  if (surface_->dcHeld()) return;
  surface_->setDcHeld(true);
  dc_ = surface_.get();
  SetHandle(dc_);
}

// The early return keeps a canvas that was refused the context from clearing the mark set by the
// canvas that holds it.
void TDDCanvas::ReleaseSurfaceDC() {
  if (!dc_) return;
  SetHandle(nullptr);
  dc_->setDcHeld(false);
  dc_ = nullptr;
}
