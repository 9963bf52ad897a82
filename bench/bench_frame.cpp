// One whole frame of free play in the home town on the null display, and the conversion of
// a finished frame through the palette that every present does.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "game/game_state.h"
#include "game/mainsunit.h"
#include "game/room_entry.h"
#include "media/ddraw.h"
#include "platform/app/application.h"
#include "platform/app/message_box.h"
#include "platform/app/script_events.h"
#include "platform/video/convert.h"
#include "platform/video/display.h"

namespace {

namespace fs = std::filesystem;

// The game started in the sample folder, standing in the first town room.
struct TownGame {
  plat::NullDisplay display;
  plat::ScriptEventSource events{"", ~0ull};
  plat::Application app{events};
  std::unique_ptr<TForm2> form;
  bool ok = false;

  TownGame() {
    std::string keys = (fs::temp_directory_path() / "bench-keystore-XXXXXX").string();
    if (!mkdtemp(keys.data())) return;
    setenv("TAMRISK_KEYSTORE_DIR", keys.c_str(), 1);
    if (chdir(TAMRISK_GAME_DIR) != 0) return;
    plat::SetMessageBoxHeadless(true);
    SetDisplayBackend(&display);
    form = std::make_unique<TForm2>(app);
    Form2 = form.get();
    app.Guard([&] { form->FormCreate(); });
    app.Guard([&] { form->FormShow(); });
    if (!form->Started()) return;
    Game().StandAlone = 1;
    Game().GameMode = gmPlay;
    EnterRoom(*form);
    ok = true;
  }
};

TownGame& TownBench() {
  static TownGame g;
  return g;
}

void BM_FrameRoutineTownPlay(benchmark::State& state) {
  TownGame& g = TownBench();
  if (!g.ok) {
    state.SkipWithError("the game did not start in the sample folder");
    return;
  }
  for (auto _ : state) {
    g.form->FrameRoutine();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameRoutineTownPlay)->Unit(benchmark::kMicrosecond);

void BM_PresentConversion(benchmark::State& state) {
  TownGame& g = TownBench();
  if (!g.ok || !g.display.LastFrame()) {
    state.SkipWithError("no presented frame");
    return;
  }
  const plat::Surface& frame = *g.display.LastFrame();
  std::vector<uint32_t> out(static_cast<size_t>(frame.width()) * frame.height());
  for (auto _ : state) {
    plat::ConvertToArgb(frame, g.display.LastPalette(), out.data(), frame.width());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PresentConversion)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
