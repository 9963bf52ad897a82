#pragma once
// Text on 8-bit surfaces through FreeType and fontconfig, with the metrics of Windows GDI:
// an em of MulDiv(points, 96, 72) pixels, the top of the character cell at the given y, a
// cell as high as the face's Windows ascent plus descent. One palette index per glyph pixel
// (no anti-aliasing). Faces and glyphs are cached: the game draws text every frame.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/video/surface.h"

namespace plat {

// number * numerator / denominator, rounded half away from zero; -1 for a zero denominator.
int MulDiv(int number, int numerator, int denominator);

struct FontRequest {
  std::string face = "ＭＳ ゴシック";  // UTF-8 family name, Windows or fontconfig style
  int sizePt = 10;                    // points; negative = cell height in points
  bool bold = false;
};

struct FontMetrics {
  int em = 0;       // pixels per em
  int ascent = 0;   // baseline below the top of the cell
  int descent = 0;  // cell below the baseline
  int height() const { return ascent + descent; }
};

// The family fontconfig gives for a face name, after the Windows names are mapped to the
// installed equivalents ("ＭＳ ゴシック" -> IPAGothic ...). Empty when no font at all is found.
std::string ResolveFontFamily(const std::string& face);

FontMetrics GetFontMetrics(const FontRequest& font);
int MeasureText(const FontRequest& font, std::u32string_view text);

// Draws text with the top left of its cell at (x, y), glyph pixels in index `ink`; when
// `background` is set the cell behind the text is filled with it first. Clipped at the
// surface edge. Answers the width drawn, in pixels.
int DrawText(Surface& dst, int x, int y, const FontRequest& font, std::u32string_view text,
             uint8_t ink, std::optional<uint8_t> background);

// Family names of the installed fonts (every name a family has), sorted, each once.
std::vector<std::string> ListFontFamilies();

}  // namespace plat
