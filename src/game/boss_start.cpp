#include "game/boss_start.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "game/game_form.h"
#include "game/item_inventory.h"
#include "media/sound.h"
#include "platform/app/error.h"
#include "platform/files/files.h"

namespace {

constexpr uint8_t kBonusBossItem = 32, kBonusBoss = 6;

// The boss file's fields as read, before any of them is kept.
struct BossFile {
  std::vector<TEnemyRect> rects;
  uint8_t life = 0;
  uint8_t kept[10] = {};
};

BossFile ReadBossFile(const std::string& name) {
  const std::string shown = "Data/" + name;
  if (!plat::IsSafeName(name)) throw EGameError("\"" + name + "\" is not a usable data file name");
  const auto path = plat::GamePath({"Data", name});
  std::vector<uint8_t> bytes;
  if (!plat::FileExists(path) || !plat::ReadFileWhole(path, bytes))
    throw EGameError("Cannot open file \"" + shown + "\"");
  if (bytes.empty()) throw EGameError(shown + ": the file ends inside the rectangle count");
  const size_t count = bytes[0];
  // The rectangles go into the sprite table the enemy file also fills; more than it holds
  // would be drawn from past its end.
  if (count > static_cast<size_t>(kMaxEnemyRects))
    throw EGameError(shown + ": the rectangle count " + std::to_string(count) + " is above " +
                     std::to_string(kMaxEnemyRects));
  const size_t need = 20 + 4 * count;
  if (bytes.size() < need)
    throw EGameError(shown + ": the file ends after " + std::to_string(bytes.size()) + " of its " +
                     std::to_string(need) + " bytes");
  BossFile f;
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* r = &bytes[1 + 4 * k];
    f.rects.push_back({r[0], r[1], r[2], r[3]});
  }
  const size_t at = 1 + 4 * count;
  f.life = bytes[at];
  f.kept[0] = bytes[at + 1];
  f.kept[1] = bytes[at + 2];
  std::copy(&bytes[at + 11], &bytes[at + 19], &f.kept[2]);  // eight skipped, eight kept
  return f;
}

void KeepBossFile(const BossFile& f) {
  TGameState& g = Game();
  for (size_t k = 0; k < f.rects.size(); ++k) g.EnemyRects[k] = f.rects[k];
  g.BossLife = f.life;
  std::copy(std::begin(f.kept), std::end(f.kept), g.BossFileKept);
}

// Holds a library until the fight takes it over.
struct HeldLibrary {
  plat::ModuleHandle module = nullptr;
  ~HeldLibrary() {
    if (module) plat::FreeLibrary(module);
  }
  plat::ModuleHandle release() { return std::exchange(module, nullptr); }
};

}  // namespace

void LoadBossFile(const std::string& Name) { KeepBossFile(ReadBossFile(Name)); }

void StartBoss(uint8_t BossNumber) {
  // Everything the fight needs is fetched before anything of the room changes: a boss file
  // or library that is not there leaves the room as it was, playable, with the error shown.
  if (BossNumber == 0) return;  // no boss: a stage's answer of 0
  BossFile file;
  HeldLibrary library;
  try {
    file = ReadBossFile("Boss" + std::to_string(BossNumber) + ".dat");
    const std::string path = "Lib/GORLITH" + std::to_string(BossNumber - 1) + ".erg";
    library.module = plat::LoadLibrary(path);
    if (!library.module) throw EGameError("Unable to load library " + path);
    if (Form2) Form2->LoadLibraryBitmap(library.module, "Bossg");
  } catch (const std::exception& e) {
    ShowGameError(e.what());
    return;
  }

  TGameState& g = Game();
  ReleaseBossLibrary();  // never two libraries at once
  for (int s = kBossShotFirst; s <= kBossShotLast; ++s) Actor(s).State = 0;
  g.BossActive = 1;
  g.BossDying = 0;
  g.BossTick = 0;
  g.BossPhase = 0;
  g.EndingPending = 0;
  TActorRec& body = Actor(actBossBody);
  body.X = 200;
  body.Y = 32;
  body.State = 1;
  body.Frame = 1;
  body.Extra = 0;  // DX and DY stay as the slot's last user left them
  for (int s = actBossPart; s <= actEnemyLast; ++s) Actor(s).State = 0;
  KeepBossFile(file);
  g.BossModule = library.release();
}

void CheckBonusBoss() {
  uint8_t slot = 0;
  if (!FindItem(slot, fiItem, kBonusBossItem)) return;
  PlayMusic("bgm3");
  StartBoss(kBonusBoss);
  PlaySound(sndMusic, psLoop);
}

void ReleaseBossLibrary() {
  if (Game().BossModule) plat::FreeLibrary(Game().BossModule);
  Game().BossModule = nullptr;
}

