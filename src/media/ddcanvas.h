#pragma once
// TDDCanvas: text and fills on an 8-bit surface, borrowing the surface's device context
// between the first drawing call and ReleaseSurfaceDC. Also the small geometry routines.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "media/ddraw.h"

// Windows colour value 0x00BBGGRR.
using TColor = uint32_t;
constexpr TColor clBlack = 0x000000, clWhite = 0xFFFFFF, clRed = 0x0000FF, clYellow = 0x00FFFF;

enum class TBrushStyle { bsSolid, bsClear };

struct TBrush {
  TBrushStyle Style = TBrushStyle::bsSolid;
  TColor Color = clWhite;
};
struct TFont {
  std::string Name = "ＭＳ ゴシック";  // UTF-8 face name, as fontconfig knows it
  int Size = 10;                      // points; em = MulDiv(Size, 96, 72) pixels
  TColor Color = clBlack;
  bool Bold = false;
};

// The platform canvas: drawing needs a handle, made on demand by CreateHandle.
class TCanvas {
 public:
  virtual ~TCanvas() = default;
  TBrush Brush;
  TFont Font;

  // Text is Shift-JIS bytes; (x, y) is the top left of the character cell.
  void TextOut(int x, int y, std::string_view sjis);
  void FillRect(const plat::Rect& r);
  int TextWidth(std::string_view sjis);
  int TextHeight(std::string_view sjis);
  bool HandleAllocated() const { return handle_ != nullptr; }

 protected:
  virtual void CreateHandle() = 0;
  void SetHandle(plat::Surface* s) { handle_ = s; }
  plat::Surface* Handle();  // calls CreateHandle when none is held

 private:
  plat::Surface* handle_ = nullptr;
};

class TDDCanvas : public TCanvas {
 public:
  explicit TDDCanvas(SurfacePtr surface);  // nil raises "Cannot create canvas for NIL surface"
  ~TDDCanvas() override;
  void ReleaseSurfaceDC();
  const SurfacePtr& Surface() const { return surface_; }
  bool HoldsDC() const { return dc_ != nullptr; }

 protected:
  void CreateHandle() override { AcquireSurfaceDC(); }
  void AcquireSurfaceDC();

 private:
  SurfacePtr surface_;
  plat::Surface* dc_ = nullptr;
};
using CanvasPtr = std::shared_ptr<TDDCanvas>;
