/*
 * Converts the dialogs' UTF-8 texts to Shift-JIS and stores them in the game state; a line or item
 * number out of range is ignored.
 */
#include "game/town_facility_texts.h"

#include <cstdio>

#include "game/game_state.h"
#include "platform/text/cp932.h"

std::string Sjis(std::string_view utf8) { return plat::Utf8ToCp932(utf8); }

// The result is cut at 255 bytes, counted in UTF-8.
std::string FormatText(const char* utf8Pattern, int value) {
  char buf[256];
  std::snprintf(buf, sizeof buf, utf8Pattern, value);
  return buf;
}

void SetFacilityLine(int Line, std::string_view utf8) {
  if (Line < 0 || Line > 1) return;
  Game().FacilityLines[Line].assign(Sjis(utf8));
}

void ClearFacilityLine(int Line) {
  if (Line < 0 || Line > 1) return;
  Game().FacilityLines[Line].assign("");
}

void SetMenuItem(int Index, std::string_view utf8) {
  if (Index < 0 || Index > 6) return;
  Game().MenuItems[Index].assign(Sjis(utf8));
}
