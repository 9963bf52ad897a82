#pragma once
// The current stage's library, Lib/<StageLibName>.erg under the current folder. It is
// loaded for one question and freed before the answer is acted on, so no stage library
// stays loaded across a call; a library that cannot be loaded, or lacks the export asked
// for, is simply not asked.
#include <cstdint>
#include <string>

#include "platform/module/module.h"

// "Lib/" + StageLibName + ".erg".
std::string StageLibraryPath();
// Stages 1..98 have a library; the home town (0) and the house rooms (100 and up) have none.
inline bool StageHasLibrary(uint8_t stage) { return stage >= 1 && stage <= 98; }

class StageLibrary {
 public:
  // Loads the library of StageLibName when `stage` is one that has a library.
  explicit StageLibrary(uint8_t stage);
  ~StageLibrary() { Free(); }
  StageLibrary(const StageLibrary&) = delete;
  StageLibrary& operator=(const StageLibrary&) = delete;

  plat::ModuleHandle module() const { return module_; }
  // The export `name`, or nullptr when there is no library or no such export.
  template <typename Fn>
  Fn Export(const char* name) const {
    return module_ ? plat::GetProc<Fn>(module_, name) : nullptr;
  }
  // Lets go of the library now; a second call does nothing.
  void Free();

 private:
  plat::ModuleHandle module_ = nullptr;
};
