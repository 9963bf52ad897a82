/*
 * Builds the library's path from the game state and loads and frees its module.
 */
#include "game/stage_library.h"

#include "game/game_state.h"

std::string StageLibraryPath() { return "Lib/" + Game().StageLibName.str() + ".erg"; }

StageLibrary::StageLibrary(uint8_t stage) {
  if (StageHasLibrary(stage) && !Game().StageLibName.empty()) module_ = plat::LoadLibrary(StageLibraryPath());
}

void StageLibrary::Free() {
  if (module_) plat::FreeLibrary(module_);
  // Cleared so that the destructor does not free it again.
  module_ = nullptr;
}
