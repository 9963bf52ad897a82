/*
 * Translates file names between their packed form on the medium and their installed form, and
 * picks the target folder index from the installed extension. Both directions consult one table of
 * extension letters, so a name is packed only when unpacking would restore its extension. The
 * functions keep no state.
 */
#include "setup/core/install_layout.h"

#include <cctype>

namespace setup {

namespace {

struct ExtensionLetters {
  // Must be lower case, because the lookup lowers its argument before comparing.
  const char* kept;
  char third;
};
constexpr ExtensionLetters kExtensionLetters[] = {
    {"wa", 'v'}, {"mi", 'd'}, {"da", 't'}, {"er", 'g'}, {"bm", 'p'},
    {"ex", 'e'}, {"ln", 'k'}, {"dl", 'l'}, {"hl", 'p'}, {"cn", 't'},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

char ThirdExtensionLetter(std::string_view keptLetters) {
  const std::string kept = Lower(keptLetters);
  for (const ExtensionLetters& e : kExtensionLetters)
    if (kept == e.kept) return e.third;
  return '\0';
}

bool IsPackedName(std::string_view name) {
  if (name.size() < 3 || name.back() != '_') return false;
  return name.substr(0, name.size() - 1).find('.') != std::string_view::npos;
}

std::string UnpackedName(std::string_view packed) {
  if (packed.size() < 3) return std::string(packed);
  // "BGM1.WA_" keeps "WA" and the base "BGM1.", giving "BGM1.wav". The last character is dropped
  // unseen, so callers test IsPackedName first.
  const std::string_view kept = packed.substr(packed.size() - 3, 2);
  std::string real(packed.substr(0, packed.size() - 3));
  real += Lower(kept);
  if (const char third = ThirdExtensionLetter(kept)) real += third;
  return real;
}

std::string PackedName(std::string_view real) {
  // Five characters are the least that hold a base letter, the dot and three extension letters, as
  // in "a.wav".
  if (real.size() < 5 || real[real.size() - 4] != '.') return {};
  const std::string_view ext = real.substr(real.size() - 3);
  // "Vornik.exe" passes because "ex" gives 'e', and becomes "Vornik.ex_"; "a.txt" is refused
  // because "tx" is not in the table.
  if (ThirdExtensionLetter(ext.substr(0, 2)) != std::tolower(static_cast<unsigned char>(ext[2])))
    return {};
  std::string packed(real.substr(0, real.size() - 3));
  packed += Lower(ext.substr(0, 2));
  packed += '_';
  return packed;
}

uint8_t TargetKind(std::string_view real) {
  if (real.size() < 3) return 4;
  const std::string ext = Lower(real.substr(real.size() - 3));
  if (ext == "wav" || ext == "mid") return 0;
  if (ext == "dat") return 2;
  if (ext == "erg") return 3;
  return 4;
}

}  // namespace setup
