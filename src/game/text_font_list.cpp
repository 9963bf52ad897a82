#include "game/text_font_list.h"

#include "platform/text/cp932.h"
#include "platform/text/font.h"


namespace {
// "ＭＳ ゴシック" in Shift-JIS.
constexpr char kDefaultFace[] = "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E";
}  // namespace

int FontEnumCallback(std::string_view Face) {
  TGameState& g = Game();
  if (g.FontCount >= kFontListSize || Face.empty()) return 1;
  g.FontList[g.FontCount].assign(Face.substr(0, 32));
  // Faces whose name starts with "@" (vertical forms) or with an upper-case ASCII letter
  // other than "H" are written but not counted, so the next face takes their place.
  const unsigned char first = static_cast<unsigned char>(Face[0]);
  const bool skipped = first == '@' || (first >= 'A' && first <= 'Z' && first != 'H');
  if (!skipped) ++g.FontCount;
  return 1;
}

void BuildFontList(WindowHandle /*Wnd*/) {
  Game().FontCount = 0;
  for (const std::string& family : plat::ListFontFamilies()) {
    const std::string face = plat::Utf8ToCp932(family);
    // A name with characters outside code page 932 cannot be offered as a Shift-JIS face.
    if (plat::Cp932ToUtf8(face) != family) continue;
    FontEnumCallback(face);
  }
  ResetFontListEntry0();
}

void ResetFontListEntry0() { Game().FontList[0].assign(kDefaultFace); }

std::string FontFaceName(uint8_t Index) {
  TGameState& g = Game();
  if (Index >= g.FontCount || Index >= kFontListSize || g.FontList[Index].empty())
    return plat::Cp932ToUtf8(kDefaultFace);
  return plat::Cp932ToUtf8(g.FontList[Index].str());
}
