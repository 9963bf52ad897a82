// playtest: runs the real game headless in a game folder for a number of frames, with keys
// from a script, and writes the last picture and the main state values. See README.md.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/boss_fight.h"
#include "game/game_data_files.h"
#include "game/game_room_entry.h"
#include "game/game_state.h"
#include "game/item_inventory.h"
#include "game/magic_spell_kinds.h"
#include "game/mainsunit.h"
#include "game/stage_load.h"
#include "media/ddraw.h"
#include "platform/app/application.h"
#include "platform/app/clock.h"
#include "platform/app/message_box.h"
#include "platform/app/script_events.h"
#include "platform/files/files.h"
#include "platform/video/display.h"
#include "platform/video/png.h"
#include "net_play.h"
#include "playtest_options.h"

namespace fs = std::filesystem;

namespace {

// The fight's values: experience, the held weapon and its durability, the stones, the usable
// inventory entries' item ids, the death flag and the play time in seconds.
void FightStateLines(std::ostringstream& s) {
  const TGameState& g = Game();
  const TPlayerData& p = g.PlayerData;
  s << "Exp=" << int{p.ExpGauge} << '\n';
  s << "ExpPool=" << int{g.ExpPool} << '\n';
  s << "Weapon=" << int{p.Weapon} << '\n';
  s << "Durability=" << (p.Weapon < 7 ? int{p.Durability[p.Weapon]} : 0) << '\n';
  s << "StonesA=" << int{p.JewelA} << '\n';
  s << "StonesB=" << int{p.JewelB} << '\n';
  s << "Items=";
  for (int i = 0; i < UsableItems(); ++i) s << (i ? "," : "") << int{p.Items[i].Id};
  s << '\n';
  s << "PlayerDown=" << int{g.PlayerDown} << '\n';
  s << "PlayTime=" << (plat::GetTickCount() - static_cast<uint32_t>(g.PlayStartTick)) / 1000 << '\n';
}

std::string StateText(uint64_t frames) {
  const std::string net = NetStateText();
  const TActorRec& me = Game().ActorTable[actPlayer];
  std::ostringstream s;
  auto line = [&s](const char* name, long long v) { s << name << '=' << v << '\n'; };
  line("GameMode", Game().GameMode);
  line("Area", Game().Area);
  line("RoomX", Game().RoomX);
  line("RoomY", Game().RoomY);
  line("State", me.State);
  line("X", me.X);
  line("Y", me.Y);
  line("Frame", me.Frame);
  line("Life", Game().PlayerData.Life);
  line("MaxLife", Game().PlayerData.MaxLife);
  line("Level", Game().PlayerData.Level);
  line("Money", Game().PlayerData.Money);
  FightStateLines(s);
  line("MenuCursor", Game().MenuCursor);
  line("SubCursor", Game().SubCursor);
  line("SpeedStep", Game().SpeedStep);
  line("Condition", Game().PlayerData.Condition);
  line("Character", Game().PlayerData.Character);
  line("Attack", Game().PlayerData.Attack);
  line("Guard", Game().PlayerData.Guard);
  line("Capacity", Game().PlayerData.Capacity);
  line("Herbs", Game().PlayerData.Herbs);
  // The magic: the selected entry and its stones, the running spell, what flies.
  const TPlayerData& pd = Game().PlayerData;
  const TItemRec magic = pd.MagicSlot < 20 ? pd.Items[pd.MagicSlot] : TItemRec{};
  line("MagicSlot", pd.MagicSlot);
  line("MaskA", magic.MaskA);
  line("MaskB", magic.MaskB);
  line("SpellKind", SpellKind(Game().CastSlot));
  line("SpellTime", Game().SpellTimer);
  std::vector<int> flying;
  for (int a = actMagic; a < actMagic + 6; ++a)
    if (Game().ActorTable[a].State != 0) flying.push_back(a);
  for (int a = actRain; a < actRain + 6; ++a)
    if (Game().ActorTable[a].State != 0) flying.push_back(a);
  line("Projectiles", static_cast<long long>(flying.size()));
  for (size_t i = 0; i < flying.size(); ++i)
    s << "Projectile" << i + 1 << '=' << flying[i] << '\n';
  line("Facility", Game().FacilityKind);
  line("FacilityState", Game().FacilityState);
  line("OfferPrice", Game().OfferPrice);
  // The first entries of the stock of the shop opened last.
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    line(("StockId" + n).c_str(), Game().ShopStock[i].Id);
    line(("StockPrice" + n).c_str(), Game().ShopStock[i].MaskB);
  }
  line("NextStage", Game().PlayerData.NextStage);
  line("Progress", Game().Progress());
  line("DarkStage", Game().DarkStage);
  line("StageBits", Game().PlayerData.StageBits);
  line("BossActive", Game().BossActive);
  for (int slot = actEnemy; slot <= actEnemyLast; ++slot) {
    const TActorRec& e = Game().ActorTable[slot];
    const int vitality = Game().EnemyStats[slot - actEnemy].Vitality;
    s << "Enemy" << slot << '=' << int{e.State} << ',' << e.X << ',' << e.Y << ',' << int{e.Frame} << ','
      << vitality << '\n';
  }
  line("BossLife", Game().BossLife);
  line("BossPhase", Game().BossPhase);
  line("BossTick", Game().BossTick);
  line("BossDying", Game().BossDying);
  line("EndingPending", Game().EndingPending);
  for (int slot = 2; slot <= 8; ++slot) {
    const TActorRec& a = Game().ActorTable[slot];
    s << "Boss" << slot << '=' << int(a.State) << ',' << a.X << ',' << a.Y << ',' << int(a.Frame) << '\n';
  }
  int shots = 0;
  for (int slot = kBossShotFirst; slot <= kBossShotLast; ++slot) shots += Game().ActorTable[slot].State != 0;
  line("BossShots", shots);
  line("Frames", static_cast<long long>(frames));
  line("FileWrites", static_cast<long long>(plat::WholeFileWrites()));
  const auto& boxes = plat::RecordedMessages();
  line("Messages", static_cast<long long>(boxes.size()));
  for (size_t i = 0; i < boxes.size(); ++i) {
    std::string text = boxes[i].text;
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    s << "Message" << i + 1 << '=' << text << '\n';
  }
  s << net;
  return s.str();
}

bool WriteText(const std::string& path, const std::string& text) {
  const fs::path tmp = fs::path(path).string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  return !ec;
}

std::string Absolute(const std::string& p) {
  if (p.empty()) return p;
  std::error_code ec;
  const fs::path a = fs::absolute(p, ec);
  return ec ? p : a.string();
}

// The first time the game is in free play (after a new character or a loaded one) once the
// frames of --goto-at have run, enters the stage of --goto as the stage select does, and then
// the room it names.
class GotoSource final : public plat::EventSource {
 public:
  GotoSource(HeldScriptSource& inner, std::optional<PlaytestGoto> target, uint64_t at)
      : inner_(inner), target_(std::move(target)), at_(at) {}
  bool Poll(plat::Event& e) override { return inner_.Poll(e); }
  void Wait(plat::Event& e) override { inner_.Wait(e); }
  void FrameDone() override {
    inner_.FrameDone();
    if (!target_ || Game().GameMode != gmPlay || inner_.Frames() < at_) return;
    const PlaytestGoto g = *target_;
    target_.reset();
    try {
      if (g.stage == 0) {
        Game().Area = 0;
        LoadStage(0);
      } else {
        EnterStage(g.stage);
      }
      if (g.room) {
        Game().RoomX = g.room->first;
        Game().RoomY = g.room->second;
        if (Form2) EnterRoom(*Form2);
      }
    } catch (const std::exception& e) {
      std::fprintf(stderr, "playtest: --goto: %s\n", e.what());
    }
  }

 private:
  HeldScriptSource& inner_;
  std::optional<PlaytestGoto> target_;
  uint64_t at_;
};

// After each frame (and after --goto and the aids), the boss of --boss started once free play
// has begun (a new character chosen on the start screens) and no fight runs yet.
class BossAtPlay final : public plat::EventSource {
 public:
  BossAtPlay(plat::EventSource& inner, uint8_t boss) : inner_(inner), boss_(boss) {}
  bool Poll(plat::Event& e) override { return inner_.Poll(e); }
  void Wait(plat::Event& e) override { inner_.Wait(e); }
  void FrameDone() override {
    inner_.FrameDone();
    if (boss_ != 0 && Game().GameMode == gmPlay && Game().BossActive == 0) {
      StartBoss(boss_);
      boss_ = 0;
    }
  }

 private:
  plat::EventSource& inner_;
  uint8_t boss_;
};

// A fresh key store folder for this run, removed at the end.
struct TempKeyStore {
  fs::path dir;
  TempKeyStore() {
    std::string pattern = (fs::temp_directory_path() / "playtest-keystore-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary key store");
    dir = pattern;
  }
  ~TempKeyStore() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

// The script's events, and the test aids applied once when free play is first reached.
class AidedEvents : public plat::EventSource {
 public:
  AidedEvents(plat::EventSource& script, const PlaytestOptions& opts) : script_(script), opts_(opts) {}
  bool Poll(plat::Event& e) override { return script_.Poll(e); }
  void Wait(plat::Event& e) override { script_.Wait(e); }
  void FrameDone() override {
    script_.FrameDone();
    if (applied_ || Game().GameMode != gmPlay) return;
    applied_ = true;
    TGameState& g = Game();
    if (opts_.network) {
      g.StandAlone = 0;
      // A network start reads the town's houses, so a house built now joins them.
      try {
        LoadHouseFile();
      } catch (const std::exception& e) {
        plat::ShowMessageBox(e.what(), "", plat::MessageKind::Error);
      }
    }
    if (opts_.money) g.PlayerData.Money = static_cast<uint8_t>(*opts_.money);
    if (opts_.pendingHouse) g.PendingHouseKind() = static_cast<uint8_t>(*opts_.pendingHouse);
    if (opts_.place) {
      g.RoomX = static_cast<uint8_t>(opts_.place->roomX);
      g.RoomY = static_cast<uint8_t>(opts_.place->roomY);
      g.ActorTable[actPlayer].X = static_cast<int32_t>(opts_.place->x);
      g.ActorTable[actPlayer].Y = static_cast<int32_t>(opts_.place->y);
      if (Form2) EnterRoom(*Form2);
    }
  }

 private:
  plat::EventSource& script_;
  const PlaytestOptions& opts_;
  bool applied_ = false;
};

// --steer: whenever the script's steps are all played, the state lines go to standard output,
// closed by a line ".", and the next line of standard input gives the steps that follow, so a
// program can play the game step by step as it sees it; the end of the input ends the run.
class SteeredEvents final : public plat::EventSource {
 public:
  SteeredEvents(plat::EventSource& outer, HeldScriptSource& script) : outer_(outer), script_(script) {}
  bool Poll(plat::Event& e) override {
    if (!ended_) return outer_.Poll(e);
    e = plat::Event{};
    e.kind = plat::EventKind::Quit;
    return true;
  }
  void Wait(plat::Event& e) override {
    if (!ended_) return outer_.Wait(e);
    e = plat::Event{};
    e.kind = plat::EventKind::Quit;
  }
  void FrameDone() override {
    outer_.FrameDone();
    while (!ended_ && script_.Done()) {
      std::fputs(StateText(script_.Frames()).c_str(), stdout);
      std::fputs(".\n", stdout);
      std::fflush(stdout);
      std::string line;
      if (!std::getline(std::cin, line)) {
        ended_ = true;
        return;
      }
      try {
        script_.Append(line);
      } catch (const std::exception& ex) {
        std::fprintf(stderr, "playtest: --steer: %s\n", ex.what());
        ended_ = true;
      }
    }
  }

 private:
  plat::EventSource& outer_;
  HeldScriptSource& script_;
  bool ended_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto opts = ParsePlaytestArgs(std::vector<std::string>(argv + 1, argv + argc), &error);
  if (!opts) {
    if (!error.empty()) std::fprintf(stderr, "playtest: %s\n", error.c_str());
    std::fputs(kPlaytestUsage, stderr);
    return 2;
  }
  const std::string pngPath = Absolute(opts->png);
  const std::string statePath = Absolute(opts->state);

  std::unique_ptr<HeldScriptSource> events;
  try {
    events = std::make_unique<HeldScriptSource>(opts->keys, opts->frames, NetHoldSatisfied);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "playtest: %s\n", e.what());
    return 2;
  }

  events->SetPace(opts->fps);

  std::unique_ptr<TempKeyStore> tempStore;
  try {
    if (opts->keystore.empty()) {
      tempStore = std::make_unique<TempKeyStore>();
      setenv("TAMRISK_KEYSTORE_DIR", tempStore->dir.c_str(), 1);
    } else {
      setenv("TAMRISK_KEYSTORE_DIR", Absolute(opts->keystore).c_str(), 1);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "playtest: %s\n", e.what());
    return 1;
  }
  if (chdir(opts->dir.c_str()) != 0) {
    std::fprintf(stderr, "playtest: cannot enter the game folder %s\n", opts->dir.c_str());
    return 2;
  }

  // No window, no sound device, no network; error boxes are recorded, not shown.
  setenv("SDL_AUDIODRIVER", "none", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  plat::SetMessageBoxHeadless(true);
  if (opts->seed) {
    const uint32_t seed = *opts->seed;
    plat::SetTimeOfDaySource([seed] { return seed; });
  }
  // Time is counted in frames, so repeated runs see the same clock.
  const HeldScriptSource* clockSource = events.get();
  plat::SetTickSource([clockSource] {
    return static_cast<uint32_t>(1000 + clockSource->Frames() * 1000 / 60);
  });

  plat::NullDisplay display;
  SetDisplayBackend(&display);
  // --goto, then the aids (--place among them), then the boss: a fight starts in the room
  // the player was put in, and no room entry comes after its start.
  GotoSource gotoSource(*events, opts->gotoStage, opts->gotoAt);
  AidedEvents aided(gotoSource, *opts);
  BossAtPlay bossSource(aided, opts->boss);
  SteeredEvents steered(bossSource, *events);
  plat::EventSource& source = opts->steer ? static_cast<plat::EventSource&>(steered) : bossSource;
  plat::Application app(source);
  app.Title = "Tamrisk";
  {
    TForm2 form(app);
    Form2 = &form;
    app.Guard([&] { form.FormCreate(); });
    const bool networked = !opts->host.empty() || !opts->join.empty();
    int netRc = 0;
    app.Run([&] {
      form.FormShow();
      if (networked && form.Started()) {
        std::string why;
        if (!StartNetworkPlay(!opts->host.empty(), networked && opts->host.empty() ? opts->join : opts->host,
                              opts->nameKeys, &why)) {
          std::fprintf(stderr, "playtest: %s\n", why.c_str());
          netRc = 1;
        }
      }
    });

    int rc = 0;
    if (!statePath.empty() && !WriteText(statePath, StateText(events->Frames()))) {
      std::fprintf(stderr, "playtest: cannot write %s\n", statePath.c_str());
      rc = 1;
    }
    if (!pngPath.empty()) {
      if (!display.LastFrame()) {
        std::fprintf(stderr, "playtest: no frame was presented, %s not written\n", pngPath.c_str());
        rc = 1;
      } else if (!plat::WritePng(pngPath, *display.LastFrame(), display.LastPalette(), &error)) {
        std::fprintf(stderr, "playtest: %s\n", error.c_str());
        rc = 1;
      }
    }
    // The others of the session write their state before this player leaves it.
    if (networked) std::this_thread::sleep_for(std::chrono::milliseconds(opts->lingerMs));
    if (netRc != 0) rc = netRc;
    app.Guard([&] { form.FormDestroy(); });
    Form2 = nullptr;
    SetDisplayBackend(nullptr);
    plat::SetTickSource({});
    plat::SetTimeOfDaySource({});
    return rc;
  }
}
