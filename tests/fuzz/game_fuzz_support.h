#pragma once
// What the game-file targets share: the current folder is a private game folder (with its
// Data/ folder) for the whole run, each input works on a fresh game-state block, and a
// refused input is compared field by field with the block as it was before.
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fuzz_target.h"
#include "game/game_state.h"

namespace fuzzgame {

namespace fs = std::filesystem;

inline const fs::path& Folder() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "tamrisk-fuzz-game-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    fs::create_directories(fs::path(pattern) / "Data");
    fs::current_path(pattern);
    return fs::path(pattern);
  }();
  return dir;
}

inline void WriteFile(const fs::path& relative, const uint8_t* data, size_t size) {
  const fs::path p = Folder() / relative;
  std::ofstream(p, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string ReadFile(const fs::path& relative) {
  std::ifstream in(Folder() / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh block for one input, current while it lives.
class FreshState {
 public:
  FreshState() : state_(std::make_unique<TGameState>()) {
    Folder();
    SetGame(state_.get());
  }
  ~FreshState() { SetGame(nullptr); }
  TGameState& operator*() { return *state_; }

 private:
  std::unique_ptr<TGameState> state_;
};

// Copies a file of the generated sample game (the build's own game/ folder, which both the
// test build and the fuzz build generate) into the private folder once, for targets that
// play the input against the sample's maps or libraries.
inline void UseSampleFile(const fs::path& relative) {
#ifdef TAMRISK_GAME_DIR
  const fs::path to = Folder() / relative;
  if (fs::exists(to)) return;
  fs::create_directories(to.parent_path());
  std::error_code ec;
  fs::copy_file(fs::path(TAMRISK_GAME_DIR) / relative, to, ec);
  if (ec) {
    std::fprintf(stderr, "no sample file %s\n", relative.string().c_str());
    std::abort();
  }
#else
#error "the target needs TAMRISK_GAME_DIR"
#endif
}

// A cheap mix of the input, to vary choices (rooms, random seeds) from input to input.
inline uint32_t Mix(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

template <typename T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace fuzzgame
