// The key store at the game's start: the settings key read, the 98 installed-stage marks
// looked up, the settings written back (all unchanged), over the game's own small hive; and
// the same look-ups over a hive of 30,000 keys, which once took most of a minute.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/registry/key_store.h"

namespace fs = std::filesystem;

namespace {

const char* const kSettings = ".Default\\Software\\KESWIN\\Tamrisk";

struct HiveFolder {
  fs::path dir;
  explicit HiveFolder(int extraKeys) {
    std::string pattern = (fs::temp_directory_path() / "bench-keys-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    dir = pattern;
    ::setenv("TAMRISK_KEYSTORE_DIR", dir.c_str(), 1);
    plat::KeyStore store;
    plat::KeyNode& key = store.Create(plat::SplitKeyPath(kSettings));
    for (const char* name : {"Key1", "Key2", "Key3", "Key4", "Bgm", "Font"})
      key.SetValue(plat::KeyValue::Integer(name, 1));
    store.Create(plat::SplitKeyPath(std::string(kSettings) + "\\Stage2"));
    for (int i = 0; i < extraKeys; ++i) store.Create({"Other", "Key" + std::to_string(i)});
    store.SaveFile(plat::HiveFile(plat::HKEY_USERS));
  }
  ~HiveFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

void StartSequence() {
  plat::Registry reg(plat::HKEY_USERS);
  if (!reg.KeyExists(kSettings)) std::abort();
  reg.OpenKey(std::string(kSettings) + "\\", true);
  int sum = 0;
  for (const char* name : {"Key1", "Key2", "Key3", "Key4", "Bgm", "Font"}) sum += reg.ReadInteger(name);
  reg.CloseKey();
  for (int n = 2; n <= 99; ++n) sum += reg.KeyExists(std::string(kSettings) + "\\Stage" + std::to_string(n));
  reg.OpenKey(std::string(kSettings) + "\\", true);
  for (const char* name : {"Key1", "Key2", "Key3", "Key4", "Bgm", "Font"}) reg.WriteInteger(name, 1);
  benchmark::DoNotOptimize(sum);
}

void BM_GameHiveStart(benchmark::State& state) {
  HiveFolder hive(static_cast<int>(state.range(0)));
  for (auto _ : state) StartSequence();
}
BENCHMARK(BM_GameHiveStart)->Arg(0)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
