#include "game/game_settings.h"

#include <exception>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/registry/key_store.h"


bool ReadSettings() {
  TGameState& g = Game();
  plat::Registry reg(plat::HKEY_USERS);
  if (!reg.KeyExists(kSettingsKey)) return false;
  reg.OpenKey(std::string(kSettingsKey) + "\\", true);
  static const char* const kOptionNames[5] = {"Key1", "Key2", "Key3", "Key4", "Bgm"};
  for (int i = 0; i < 5; ++i) g.Options[i] = reg.ReadInteger(kOptionNames[i]) == 1 ? 1 : 0;
  g.FontIndex = static_cast<uint8_t>(reg.ReadInteger("Font") & 0xFF);
  reg.CloseKey();
  return true;
}

void WriteSettings() {
  TGameState& g = Game();
  try {
    plat::Registry reg(plat::HKEY_USERS);
    static const char* const kOptionNames[5] = {"Key1", "Key2", "Key3", "Key4", "Bgm"};
    std::vector<plat::KeyValue> values;
    for (int i = 0; i < 5; ++i) values.push_back(plat::KeyValue::Integer(kOptionNames[i], g.Options[i] != 0 ? 1 : 0));
    values.push_back(plat::KeyValue::Integer("Font", g.FontIndex));
    // The key and all six values in one write of the hive: a kill cannot leave the key
    // with only some of them (the next start would stop at the first one missing), and
    // values that are already so cost no write at all.
    if (!reg.OpenKeyAndWrite(std::string(kSettingsKey) + "\\", values)) return;
    reg.CloseKey();
  } catch (const std::exception&) {
    // The settings are written at exit and at the first start; a key store that cannot
    // be written must not stop either.
  }
}

int ListInstalledStages() {
  plat::Registry reg(plat::HKEY_USERS);
  int count = 0;
  for (int n = 2; n <= 99; ++n) {
    if (reg.KeyExists(std::string(kSettingsKey) + "\\Stage" + std::to_string(n)))
      Game().InstalledStages[count++] = static_cast<uint8_t>(n);
  }
  return count;
}

void ClampFontIndex(int fontCount) {
  TGameState& g = Game();
  if (fontCount > 0 && g.FontIndex >= fontCount) g.FontIndex = 0;
}
