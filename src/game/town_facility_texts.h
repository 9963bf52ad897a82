#pragma once
// The facility dialogs' texts are written in the source as UTF-8 and kept in the game state
// as Shift-JIS bytes, the form the canvas draws and the menus compare.
#include <string>
#include <string_view>

std::string Sjis(std::string_view utf8);
// A UTF-8 pattern with one %d filled in (UTF-8 out).
std::string FormatText(const char* utf8Pattern, int value);

// Writes line Line (0, 1) of the facility message, cut at 50 bytes.
void SetFacilityLine(int Line, std::string_view utf8);
void ClearFacilityLine(int Line);
// Menu item Index, cut at 20 bytes.
void SetMenuItem(int Index, std::string_view utf8);
