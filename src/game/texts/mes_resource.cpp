#include "game/texts/mes_resource.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/module/module.h"

// The copy built into the game library from Mes.txt (see convert_mes.cmake).
extern const unsigned char kMesData[];
extern const std::size_t kMesSize;

const std::string* FindMesResource() {
  // The program's own resource first (Vornik.exe carries it); programs that link the
  // game without it use the built-in copy of the same bytes.
  static const std::string bytes = [] {
    if (auto r = plat::LoadResource(plat::ProgramModule(), "Mes", "TEXT"))
      return std::string(r->begin(), r->end());
    return std::string(reinterpret_cast<const char*>(kMesData), kMesSize);
  }();
  return &bytes;
}
