// The settings key as the game reads it from the key store at every start. What must hold:
// reading gives options that are 0 or 1 (or raises the key store's own error); what the
// game writes back reads back the same, and leaves every other key and value as it was.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_target.h"
#include "game/game_settings.h"
#include "game/game_state.h"
#include "platform/app/error.h"
#include "platform/registry/key_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "tamrisk-fuzz-keys-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    ::setenv("TAMRISK_KEYSTORE_DIR", pattern.c_str(), 1);
    return fs::path(pattern);
  }();
  const fs::path hive = plat::HiveFile(plat::HKEY_USERS);
  std::ofstream(hive, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  TGameState state;
  SetGame(&state);
  bool read = false;
  try {
    read = ReadSettings();
  } catch (const EGameError&) {
    SetGame(nullptr);
    return 0;
  }
  for (uint8_t o : state.Options) FUZZ_CHECK(o == 0 || o == 1 || !read);
  std::string others;
  try {
    plat::KeyStore store = plat::KeyStore::LoadFile(hive);
    if (plat::KeyNode* key = store.Find(plat::SplitKeyPath(kSettingsKey))) {
      for (const char* name : {"Key1", "Key2", "Key3", "Key4", "Bgm", "Font"}) key->RemoveValue(name);
    }
    others = store.Serialize();
  } catch (const EGameError&) {
    FUZZ_CHECK(false);  // ReadSettings took the file: it is a hive
  }
  const TGameState written = state;
  WriteSettings();
  state.FontIndex ^= 0x55;
  try {
    FUZZ_CHECK(ReadSettings());
  } catch (const EGameError&) {
    FUZZ_CHECK(false);  // what was written reads back
  }
  for (int i = 0; i < 5; ++i) FUZZ_CHECK(state.Options[i] == (written.Options[i] != 0 ? 1 : 0));
  FUZZ_CHECK(state.FontIndex == written.FontIndex);
  plat::KeyStore after = plat::KeyStore::LoadFile(hive);
  if (plat::KeyNode* key = after.Find(plat::SplitKeyPath(kSettingsKey))) {
    for (const char* name : {"Key1", "Key2", "Key3", "Key4", "Bgm", "Font"}) key->RemoveValue(name);
  }
  FUZZ_CHECK(after.Serialize() == others || !read);
  SetGame(nullptr);
  return 0;
}
