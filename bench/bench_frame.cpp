// Game frames and the present conversion, side by side: one whole frame of free play in the
// home town, one in a busy stage room (its enemies moving, shooting and running into the
// player), one in a boss fight with its shot slots full, one in the busy stage room with a
// healing rain falling over the player (all six drops in the air), and the conversion through
// the palette that a present of a changed frame does. Frames are presented to a display that
// keeps nothing, so the frame time is the game's own work. There is one game; each benchmark
// first puts it where it needs it (the town room it starts in, the stage room or the boss's
// room), and the conversion works on a town frame it captures itself, so each benchmark runs
// alone and in any order. At the end the frame / conversion ratio of each kind of frame is
// printed.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/boss_fight.h"
#include "game/game_room_entry.h"
#include "game/game_state.h"
#include "game/magic_casting.h"
#include "game/magic_rain.h"
#include "game/magic_spell_kinds.h"
#include "game/mainsunit.h"
#include "game/stage_load.h"
#include "media/ddraw.h"
#include "platform/app/application.h"
#include "platform/app/message_box.h"
#include "platform/app/script_events.h"
#include "platform/video/convert.h"
#include "platform/video/display.h"
#include "platform/video/shown_frame.h"

namespace {

namespace fs = std::filesystem;

// A screen that keeps nothing, unless asked to capture the next frame.
class BenchDisplay : public plat::Display {
 public:
  bool SetFullScreenMode(int, int, int) override { return true; }
  bool SetWindowedMode() override { return windowed_ = true; }
  plat::Rect ClientRect() const override { return {0, 0, 640, 480}; }
  bool Windowed() const override { return windowed_; }
  int Present(const plat::Surface& frame, const plat::Palette& palette) override {
    if (capture) {
      captured = std::make_unique<plat::Surface>(frame);
      capturedPalette = palette;
      capture = false;
    }
    return 0;
  }

  bool capture = false;
  std::unique_ptr<plat::Surface> captured;
  plat::Palette capturedPalette{};

 private:
  bool windowed_ = false;
};

// The busy stage room: stage 3's gate hall, where fire imps and salamanders chase the player
// and shoot at him (four enemies and about four shots in the air at a time, the busiest room
// of the sample stages). Entered as the stage select enters a stage (EnterStage, which loads
// it through LoadStage(0)) and then moved to the room, as playtest's --goto does.
constexpr uint8_t kBusyStage = 3;
constexpr uint8_t kBusyRoomX = 0, kBusyRoomY = 2;

// The boss fight: stage 1's first boss, who wakes when the player enters room (1, 2) of the
// fresh stage (the room entry asks the stage library, which starts the fight). Its seven shot
// slots are kept full (FillBossShots).
constexpr uint8_t kBossStage = 1;
constexpr uint8_t kBossRoomX = 1, kBossRoomY = 2;

constexpr uint8_t kNewCharacterLife = 25;

// The game started in the sample folder, standing in the first town room.
struct BenchGame {
  BenchDisplay display;
  plat::ScriptEventSource events{"", ~0ull};
  plat::Application app{events};
  std::unique_ptr<TForm2> form;
  bool ok = false;

  BenchGame() {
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
    // A new character's life (without saving one into the sample folder): at life 0 the
    // first frame starts the death, and every frame after it would time its animation.
    Game().PlayerData.MaxLife = Game().PlayerData.Life = kNewCharacterLife;
    EnterRoom(*form);
    townRoomX = Game().RoomX;
    townRoomY = Game().RoomY;
    townX = Game().ActorTable[actPlayer].X;
    townY = Game().ActorTable[actPlayer].Y;
    ok = true;
  }

  enum class Place { Town, Stage, Boss };

  // Out of a boss fight as the game ends one (its library freed, the stage reloaded).
  void LeaveFight() {
    if (Game().BossActive) EndBoss();
  }

  // Back from a stage: the town loaded again (Area 0 through LoadStage, as the way home does)
  // and the player put back where the game started him.
  void GoToTown() {
    if (place == Place::Town) return;
    LeaveFight();
    Game().Area = 0;
    LoadStage(0);
    Game().RoomX = townRoomX;
    Game().RoomY = townRoomY;
    Game().ActorTable[actPlayer].X = townX;
    Game().ActorTable[actPlayer].Y = townY;
    EnterRoom(*form);
    place = Place::Town;
  }

  // Into room (x, y) of a stage, the stage's progress as the fresh game has it.
  void GoToStageRoom(uint8_t stage, uint8_t x, uint8_t y) {
    LeaveFight();
    EnterStage(stage);
    Game().RoomX = x;
    Game().RoomY = y;
    EnterRoom(*form);
  }

  void GoToBusyStage() {
    if (place == Place::Stage) return;
    GoToStageRoom(kBusyStage, kBusyRoomX, kBusyRoomY);
    place = Place::Stage;
  }

  // Into the boss's room; the fight starts on the way in.
  void GoToBossFight() {
    if (place == Place::Boss && Game().BossActive) return;
    GoToStageRoom(kBossStage, kBossRoomX, kBossRoomY);
    place = Place::Boss;
  }

  // One frame, kept: what a present of the town converts.
  const plat::Surface* CaptureFrame() {
    GoToTown();
    if (!display.captured) {
      display.capture = true;
      form->FrameRoutine();
      display.capture = false;
    }
    return display.captured.get();
  }

  Place place = Place::Town;
  uint8_t townRoomX = 0, townRoomY = 0;
  int32_t townX = 0, townY = 0;
};

BenchGame& TheGame() {
  static BenchGame g;
  return g;
}

void BM_FrameRoutineTownPlay(benchmark::State& state) {
  BenchGame& g = TheGame();
  if (!g.ok) {
    state.SkipWithError("the game did not start in the sample folder");
    return;
  }
  g.GoToTown();
  for (auto _ : state) {
    g.form->FrameRoutine();
    benchmark::ClobberMemory();
  }
  if (Game().GameMode != gmPlay) state.SkipWithError("the town frames left free play");
}
BENCHMARK(BM_FrameRoutineTownPlay)->Unit(benchmark::kMicrosecond);

void BM_PresentConversion(benchmark::State& state) {
  BenchGame& g = TheGame();
  const plat::Surface* frame = g.ok ? g.CaptureFrame() : nullptr;
  if (!frame) {
    state.SkipWithError("the game presented no frame");
    return;
  }
  std::vector<uint32_t> out(static_cast<size_t>(frame->width()) * frame->height());
  for (auto _ : state) {
    plat::ConvertToArgb(*frame, g.display.capturedPalette, out.data(), frame->width());
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_PresentConversion)->Unit(benchmark::kMicrosecond);

// What a present of an unchanged frame costs instead of the conversion: the comparison with
// the picture on the screen.
void BM_UnchangedPresentCheck(benchmark::State& state) {
  BenchGame& g = TheGame();
  const plat::Surface* frame = g.ok ? g.CaptureFrame() : nullptr;
  if (!frame) {
    state.SkipWithError("the game presented no frame");
    return;
  }
  plat::ShownFrame shown;
  shown.Take(*frame, g.display.capturedPalette);
  for (auto _ : state) benchmark::DoNotOptimize(shown.Take(*frame, g.display.capturedPalette));
}
BENCHMARK(BM_UnchangedPresentCheck)->Unit(benchmark::kMicrosecond);

// Live records among the given actor slots.
int LiveActors(int first, int last) {
  int n = 0;
  for (int i = first; i <= last; ++i) n += Game().ActorTable[i].State != 0;
  return n;
}

// The enemies keep running into the player and shooting him; before every frame his life is
// topped up and he is put back at the stage entry point, so that he neither dies nor is
// knocked out of the room (and up the stairs home).
void HoldPlayer() {
  TActorRec& me = Game().ActorTable[actPlayer];
  me.X = kStageEntryX;
  me.Y = kStageEntryY;
  Game().PlayerData.Life = Game().PlayerData.MaxLife;
}

// Puts the game into free play in the busy stage room; false (the benchmark skipped with the
// reason) when it cannot get there.
bool EnterBusyStage(benchmark::State& state) {
  BenchGame& g = TheGame();
  if (!g.ok) {
    state.SkipWithError("the game did not start in the sample folder");
    return false;
  }
  g.GoToBusyStage();
  if (Game().Area != kBusyStage || Game().GameMode != gmPlay) {
    state.SkipWithError("the stage was not entered");
    return false;
  }
  return true;
}

// Free play in the busy stage room, the player held in it. The counters say how busy it was:
// enemies and enemy shots alive, on average over the frames.
void BM_FrameRoutineBusyStage(benchmark::State& state) {
  if (!EnterBusyStage(state)) return;
  BenchGame& g = TheGame();
  double enemies = 0, shots = 0;
  for (auto _ : state) {
    HoldPlayer();
    g.form->FrameRoutine();
    benchmark::ClobberMemory();
    enemies += LiveActors(actEnemy, actEnemyLast);
    shots += LiveActors(actShot, actWeapon - 1);
  }
  if (Game().GameMode != gmPlay) {
    state.SkipWithError("the stage frames left free play");
    return;
  }
  state.counters["enemies"] = benchmark::Counter(enemies, benchmark::Counter::kAvgIterations);
  state.counters["shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameRoutineBusyStage)->Unit(benchmark::kMicrosecond);

// The boss's shots that hit the player or left the room, fired again from the body as its
// fans are (each free slot s through shot s - 63 of a fan, which lands in s), so that all
// seven slots are in the air every frame.
void FillBossShots() {
  for (int s = kBossShotFirst; s <= kBossShotLast; ++s)
    if (Game().ActorTable[s].State == 0) SpawnBossShotFan(static_cast<uint8_t>(s - kBossShotFirst), 1);
}

// A boss fight, the player held in the boss's room as in the stage frame and the boss's shot
// slots kept full. The counters say how many shots and boss actors were up after the frames,
// on average.
void BM_FrameRoutineBossFight(benchmark::State& state) {
  BenchGame& g = TheGame();
  if (!g.ok) {
    state.SkipWithError("the game did not start in the sample folder");
    return;
  }
  g.GoToBossFight();
  if (!Game().BossActive || Game().GameMode != gmPlay) {
    state.SkipWithError("the boss fight did not start");
    return;
  }
  double shots = 0, parts = 0;
  for (auto _ : state) {
    HoldPlayer();
    FillBossShots();
    g.form->FrameRoutine();
    benchmark::ClobberMemory();
    shots += LiveActors(kBossShotFirst, kBossShotLast);
    parts += LiveActors(actBossBody, actEnemyLast);
  }
  if (!Game().BossActive || Game().GameMode != gmPlay) {
    state.SkipWithError("the boss fight ended during the run");
    return;
  }
  state.counters["shots"] = benchmark::Counter(shots, benchmark::Counter::kAvgIterations);
  state.counters["boss actors"] = benchmark::Counter(parts, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameRoutineBossFight)->Unit(benchmark::kMicrosecond);

// The rain: a rain magic (item 0) with stone A0, the healing rain, cast as the cancel key
// casts the selected magic (CastSpell, which starts the rain through StartRain). It lands
// when its first drop passes the bottom, all six drops at once; the next frame's cast starts
// it again, so that the six slots are in the air every frame.
constexpr uint8_t kRainMagicId = 0;
constexpr uint8_t kRainStones = 0x01;  // A0
constexpr uint8_t kRainSlot = 0;       // inventory entry, lent for the run

// The cast refuses a cursed player and one without herbs to spare; both are put right first,
// as the life is.
void KeepRainFalling() {
  TGameState& g = Game();
  if (g.RainIdle == 0) return;
  g.PlayerData.Condition = 0;
  g.PlayerData.Herbs = 255;
  CastSpell(kRainSlot);
}

// Free play in the busy stage room as above, the player held in it and a healing rain kept
// falling over him. The counters say how many drops were in the air after the frames (a
// frame where the rain lands ends with none), and how busy the room was, on average.
void BM_FrameRoutineRainSpell(benchmark::State& state) {
  if (!EnterBusyStage(state)) return;
  BenchGame& g = TheGame();
  TGameState& gs = Game();
  TPlayerData& p = gs.PlayerData;
  const TItemRec lent = p.Items[kRainSlot];
  const uint8_t magicSlot = p.MagicSlot, castSlot = gs.CastSlot, herbs = p.Herbs;
  p.Items[kRainSlot] = TItemRec{kRainMagicId, kRainStones, 0, 0};
  p.Items[kRainSlot].HerbCost = SpellCost(kRainSlot);
  p.MagicSlot = kRainSlot;
  KeepRainFalling();
  const bool cast = gs.RainIdle == 0 && LiveActors(actRain, actRain + kRainDrops - 1) == kRainDrops;
  double drops = 0, enemies = 0;
  if (cast) {
    for (auto _ : state) {
      HoldPlayer();
      KeepRainFalling();
      g.form->FrameRoutine();
      benchmark::ClobberMemory();
      drops += LiveActors(actRain, actRain + kRainDrops - 1);
      enemies += LiveActors(actEnemy, actEnemyLast);
    }
  }
  // The rain stopped and the inventory given back, so that no other frame has it.
  for (int i = 0; i < kRainDrops; ++i) gs.ActorTable[actRain + i].State = 0;
  gs.RainIdle = 1;
  p.Items[kRainSlot] = lent;
  p.MagicSlot = magicSlot;
  gs.CastSlot = castSlot;
  p.Herbs = herbs;
  if (!cast) {
    state.SkipWithError("the rain magic was not cast");
    return;
  }
  if (gs.GameMode != gmPlay) {
    state.SkipWithError("the rain frames left free play");
    return;
  }
  state.counters["drops"] = benchmark::Counter(drops, benchmark::Counter::kAvgIterations);
  state.counters["enemies"] = benchmark::Counter(enemies, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameRoutineRainSpell)->Unit(benchmark::kMicrosecond);

// The usual console table, then each kind of frame against the conversion.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // One plain run, or the median of repetitions.
      const bool plain = r.run_type == Run::RT_Iteration;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (!r.error_occurred && (plain || median))
        micros_[r.run_name.function_name] = r.GetAdjustedRealTime() *
                                             (r.time_unit == benchmark::kMillisecond ? 1000.0
                                              : r.time_unit == benchmark::kNanosecond ? 0.001
                                                                                       : 1.0);
    }
  }

  void PrintRatios() const {
    struct Kind {
      const char* name;
      const char* frame;
    };
    const Kind kinds[] = {{"town at rest", "BM_FrameRoutineTownPlay"},
                          {"busy stage", "BM_FrameRoutineBusyStage"},
                          {"boss fight", "BM_FrameRoutineBossFight"},
                          {"rain spell", "BM_FrameRoutineRainSpell"}};
    const auto conv = micros_.find("BM_PresentConversion");
    if (conv == micros_.end()) return;
    bool header = false;
    for (const Kind& k : kinds) {
      const auto f = micros_.find(k.frame);
      if (f == micros_.end()) continue;
      if (!header)
        std::printf("\n%-14s %10s %12s %7s\n", "frame", "frame us", "convert us", "ratio");
      header = true;
      std::printf("%-14s %10.1f %12.1f %7.2f\n", k.name, f->second, conv->second,
                  f->second / conv->second);
    }
  }

 private:
  std::map<std::string, double> micros_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
