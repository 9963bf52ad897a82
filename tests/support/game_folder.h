#pragma once
// The built game folder as the current folder, for tests that read it the way the game does
// (Data/, Lib/ and the rest under the current folder), and a stage library asked the way the
// game asks it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/module/module.h"

// The game folder is the current folder for the lifetime of the object; the old one comes back
// afterwards.
class InGameFolder {
 public:
  InGameFolder() : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(TAMRISK_GAME_DIR);
  }
  ~InGameFolder() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
  }
  InGameFolder(const InGameFolder&) = delete;
  InGameFolder& operator=(const InGameFolder&) = delete;

 private:
  std::filesystem::path old_;
};

namespace stage_test {

inline std::string StageLibraryPath(int stage) {
  return "Lib/Stage" + std::to_string(stage) + ".erg";
}

// One call of an export the way the game makes it: load, look up, call, free. A library that
// does not load or lacks the export is not called (*called false), and the answer is 0.
template <typename Fn, typename... Args>
uint8_t Ask(const std::string& lib, const char* name, bool* called, Args... args) {
  *called = false;
  plat::ModuleHandle m = plat::LoadLibrary(lib);
  if (!m) return 0;
  uint8_t r = 0;
  if (Fn f = plat::GetProc<Fn>(m, name)) {
    r = f(args...);
    *called = true;
  }
  plat::FreeLibrary(m);
  return r;
}

}  // namespace stage_test
