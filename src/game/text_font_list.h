#pragma once
// The font faces the text screens offer, built once from the system's font families.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "media/ddraw.h"

// The list (FontList, kFontListSize entries of Shift-JIS face names) and FontCount are
// kept in the game state.

// The enumeration callback: Face is one family name in Shift-JIS; always answers 1.
int FontEnumCallback(std::string_view Face);
void BuildFontList(WindowHandle Wnd);

// F3: entry 0 back to the game's own face.
void ResetFontListEntry0();

// The face of entry Index for a canvas (UTF-8, as the text layer names faces); entry 0 for
// an index the list does not hold.
std::string FontFaceName(uint8_t Index);
