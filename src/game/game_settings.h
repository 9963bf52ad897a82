#pragma once
// The settings key: the five display and music options, the chosen font and the marks
// of the installed stages, kept in the key store under HKEY_USERS.
#include <cstdint>

inline constexpr const char* kSettingsKey = ".Default\\Software\\KESWIN\\Tamrisk";

// ListInstalledStages fills Game().InstalledStages, in increasing order.

// False when the key does not exist (nothing is read). A missing or non-integer value
// raises EGameError; the options read before it keep their new values, those after it
// their old ones.
bool ReadSettings();
// Writes the options and the font, creating the key when needed; other values ("Path")
// and the stage subkeys stay. Failures are not reported.
void WriteSettings();
// Fills InstalledStages from the subkeys "Stage2".."Stage99" and returns their number.
int ListInstalledStages();

// "Font" is kept as its low byte, whatever the installed fonts are; once the font list
// is built its owner calls this to fall back to the first font when the saved entry is
// not in the list (count 0 leaves FontIndex alone).
void ClampFontIndex(int fontCount);
