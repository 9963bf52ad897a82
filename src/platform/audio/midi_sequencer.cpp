/*
 * Plays one MIDI file at a time through FluidSynth as a mixer source and reports when it ends.
 * Open checks the file, acquires the output and prepares the synth; Play builds a fresh player
 * over the bytes kept in memory; RenderAdd renders samples, which also moves the player forward,
 * and detects the end. Callers pass the id that Open gave them, and other ids are refused. lock_
 * guards the state shared with the rendering thread, and a generation counter ties a recorded end
 * to its own play.
 */
#include "platform/audio/midi_sequencer.h"

#include <fluidsynth.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "platform/app/events.h"
#include "platform/audio/audio_output.h"
#include "platform/files/files.h"

namespace plat {

namespace {

struct Notify {
  std::mutex lock;
  std::function<void()> sink;
  std::string soundFont;
};

Notify& Shared() {
  static Notify n;
  return n;
}

// The sink is copied under the lock and called outside it, so it may install another sink. Without
// one, the end reaches the event loop as a posted MciNotify.
void SendNotification() {
  std::function<void()> sink;
  {
    std::lock_guard<std::mutex> g(Shared().lock);
    sink = Shared().sink;
  }
  if (sink) {
    sink();
  } else {
    Event e;
    e.kind = EventKind::MciNotify;
    PostAppEvent(e);
  }
}

// MIDI files store the high byte first: 00 00 00 06 reads as 6.
uint32_t Be32(const uint8_t* b) {
  return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3]);
}

bool ReadIgnoringCase(const std::filesystem::path& path, std::vector<uint8_t>& out) {
  std::error_code ec;
  std::filesystem::path real = path;
  if (!std::filesystem::exists(real, ec)) {
    const auto folder = path.parent_path();
    const auto base = folder.parent_path();
    real = folder.empty() ? ResolveName(".", path.filename().string())
                          : ResolvePath(base.empty() ? std::filesystem::path(".") : base,
                                        {folder.filename().string(), path.filename().string()});
  }
  if (!std::filesystem::is_regular_file(real, ec)) return false;
  const auto size = std::filesystem::file_size(real, ec);
  // A music file of more than a few megabytes is not one the game wrote.
  if (ec || size > (64u << 20)) return false;
  std::ifstream f(real, std::ios::binary);
  if (!f) return false;
  out.resize(size_t(size));
  f.read(reinterpret_cast<char*>(out.data()), std::streamsize(size));
  // A short read counts as failure, so a partly filled buffer is not accepted.
  return size_t(f.gcount()) == out.size();
}

}  // namespace

void SetMidiNotifySink(std::function<void()> sink) {
  std::lock_guard<std::mutex> g(Shared().lock);
  Shared().sink = std::move(sink);
}

void SetSoundFontPath(const std::string& path) {
  std::lock_guard<std::mutex> g(Shared().lock);
  Shared().soundFont = path;
}

// The path set by the program wins and is returned without checking that it exists; the
// environment variable and then the listed paths count only if they name a regular file. Empty
// when none is found.
std::string FindSoundFont() {
  std::error_code ec;
  {
    std::lock_guard<std::mutex> g(Shared().lock);
    if (!Shared().soundFont.empty()) return Shared().soundFont;
  }
  if (const char* env = std::getenv("TAMRISK_SOUNDFONT")) {
    if (*env && std::filesystem::is_regular_file(env, ec)) return env;
  }
  static const char* const kDebian[] = {
      "/usr/share/sounds/sf2/TimGM6mb.sf2",     "/usr/share/sounds/sf2/FluidR3_GM.sf2",
      "/usr/share/sounds/sf2/default-GM.sf2",   "/usr/share/sounds/sf3/default-GM.sf3",
      "/usr/share/sounds/sf3/MuseScore_General.sf3", "/usr/share/soundfonts/default.sf2",
      "/usr/share/soundfonts/FluidR3_GM.sf2",
  };
  for (const char* p : kDebian)
    if (std::filesystem::is_regular_file(p, ec)) return p;
  return {};
}

// Walks the chunks until the announced number of tracks is found, checking each length against the
// buffer. Chunks other than MTrk are skipped uncounted, and bytes after the last track are
// ignored.
bool IsWellFormedMidi(const std::vector<uint8_t>& b) {
  if (b.size() < 14 || b[0] != 'M' || b[1] != 'T' || b[2] != 'h' || b[3] != 'd') return false;
  const uint32_t headerLen = Be32(&b[4]);
  if (headerLen < 6 || headerLen > b.size() - 8) return false;
  const unsigned tracks = unsigned(b[10]) << 8 | b[11];
  const unsigned division = unsigned(b[12]) << 8 | b[13];
  if (tracks == 0 || division == 0) return false;
  size_t at = 8 + size_t(headerLen);
  unsigned found = 0;
  while (found < tracks) {
    // The checks keep at within the buffer, so the unsigned subtraction cannot wrap. With a 6-byte
    // header the walk starts at 14, and a 20-byte track moves it to 42.
    if (b.size() - at < 8) return false;
    const uint32_t len = Be32(&b[at + 4]);
    if (len > b.size() - at - 8) return false;
    if (b[at] == 'M' && b[at + 1] == 'T' && b[at + 2] == 'r' && b[at + 3] == 'k') ++found;
    at += 8 + size_t(len);
  }
  return true;
}

// The rate given here is used only without the shared output; otherwise Open takes the mixer's
// rate.
MidiSequencer::MidiSequencer(bool useSharedOutput, int rate)
    : useSharedOutput_(useSharedOutput), defaultRate_(rate > 0 ? rate : kOutputRate) {}

MidiSequencer::~MidiSequencer() {
  std::lock_guard<std::mutex> g(lock_);
  // Deleted in reverse order of creation: the player uses the synth, and the synth uses its
  // settings.
  if (player_) delete_fluid_player(player_);
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
  player_ = nullptr;
  synth_ = nullptr;
  settings_ = nullptr;
}

// Keeps the present synth if its rate fits; otherwise builds a new one and swaps it in under the
// lock. The old one is deleted after the swap, when rendering can no longer reach it.
bool MidiSequencer::EnsureSynth(int rate) {
  {
    std::lock_guard<std::mutex> g(lock_);
    if (synth_ && synthRate_ == rate) return true;
  }
  // The soundfont loads outside the lock so the mix is not held up meanwhile.
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) return false;
  fluid_settings_setnum(settings, "synth.sample-rate", double(rate));
  // Ticks advance with rendered samples and not with the system clock, so the tempo follows the
  // output.
  fluid_settings_setstr(settings, "player.timing-source", "sample");
  fluid_settings_setnum(settings, "synth.gain", 0.5);
  fluid_settings_setint(settings, "synth.lock-memory", 0);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (!synth) {
    delete_fluid_settings(settings);
    return false;
  }
  const std::string font = FindSoundFont();
  if (font.empty() || fluid_synth_sfload(synth, font.c_str(), 1) == FLUID_FAILED) {
    // The music keeps its timing and its notifications, only silent.
    std::fprintf(stderr, "sound: no General MIDI soundfont found; MIDI music is silent\n");
  }
  fluid_settings_t* oldSettings;
  fluid_synth_t* oldSynth;
  {
    std::lock_guard<std::mutex> g(lock_);
    // The player is bound to the old synth and must go before it.
    if (player_) delete_fluid_player(player_);
    player_ = nullptr;
    playing_ = false;
    oldSettings = settings_;
    oldSynth = synth_;
    settings_ = settings;
    synth_ = synth;
    synthRate_ = rate;
  }
  if (oldSynth) delete_fluid_synth(oldSynth);
  if (oldSettings) delete_fluid_settings(oldSettings);
  return true;
}

// The caller must hold lock_. Channel -1 means all channels, so sounding notes are cut at once.
void MidiSequencer::DropPlayer() {
  if (player_) {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
  }
  if (synth_) fluid_synth_all_sounds_off(synth_, -1);
}

bool MidiSequencer::Open(const std::filesystem::path& path, uint16_t& id) {
  {
    std::lock_guard<std::mutex> g(lock_);
    if (openId_ != 0) return false;  // one sequence at a time, as the device allowed
  }
  std::vector<uint8_t> bytes;
  if (!ReadIgnoringCase(path, bytes) || !IsWellFormedMidi(bytes)) return false;
  if (useSharedOutput_ && !AcquireAudioOutput()) return false;
  // Read after the acquire, since opening the device may change the mixer's rate.
  const int rate = useSharedOutput_ ? SharedMixer().OutputRate() : defaultRate_;
  if (!EnsureSynth(rate)) {
    if (useSharedOutput_) ReleaseAudioOutput();
    return false;
  }
  std::lock_guard<std::mutex> g(lock_);
  file_ = std::move(bytes);
  openId_ = nextId_++;
  // The 16-bit counter wraps from 65535 to 0, which is skipped because 0 means nothing is open.
  if (nextId_ == 0) nextId_ = 1;
  playing_ = false;
  ++generation_;
  endedGeneration_ = 0;
  id = openId_;
  return true;
}

uint32_t MidiSequencer::Play(uint16_t id) {
  std::lock_guard<std::mutex> g(lock_);
  if (id == 0 || id != openId_) return kSeqErrInvalidDevice;
  DropPlayer();
  // Clears instruments and controller values left over from the previous play.
  fluid_synth_system_reset(synth_);
  player_ = new_fluid_player(synth_);
  if (!player_ || fluid_player_add_mem(player_, file_.data(), file_.size()) != FLUID_OK ||
      fluid_player_play(player_) != FLUID_OK) {
    DropPlayer();
    playing_ = false;
    return kSeqErrCannotPlay;
  }
  playing_ = true;
  ++generation_;
  endedGeneration_ = 0;
  return 0;
}

// The file stays loaded, so Play with the same id starts again from the beginning. An end not yet
// taken is forgotten.
bool MidiSequencer::Stop(uint16_t id) {
  std::lock_guard<std::mutex> g(lock_);
  if (id == 0 || id != openId_) return false;
  DropPlayer();
  playing_ = false;
  ++generation_;
  endedGeneration_ = 0;
  return true;
}

bool MidiSequencer::Close(uint16_t id) {
  {
    std::lock_guard<std::mutex> g(lock_);
    if (id == 0 || id != openId_) return false;
    DropPlayer();
    playing_ = false;
    openId_ = 0;
    file_.clear();
    ++generation_;
    endedGeneration_ = 0;
  }
  // Must stay outside the lock: closing the device waits for a running callback, which may itself
  // be waiting for lock_ in RenderAdd.
  if (useSharedOutput_) ReleaseAudioOutput();
  return true;
}

int32_t MidiSequencer::Mode(uint16_t id) const {
  std::lock_guard<std::mutex> g(lock_);
  if (id == 0 || id != openId_) return kSeqModeNoDevice;
  return playing_ ? kSeqModePlaying : kSeqModeStopped;
}

// Answers true once for each natural end. If generation 5 ends by itself, both counters hold 5 and
// the first call clears the mark; a Play or Stop before that call moves on to 6 and clears it, so
// a late notification is not mistaken for the new play's end.
bool MidiSequencer::TakeNaturalEnd(uint16_t id) {
  std::lock_guard<std::mutex> g(lock_);
  if (id == 0 || id != openId_ || playing_) return false;
  if (endedGeneration_ == 0 || endedGeneration_ != generation_) return false;
  endedGeneration_ = 0;
  return true;
}

uint64_t MidiSequencer::Notifications() const {
  std::lock_guard<std::mutex> g(lock_);
  return notifications_;
}

void MidiSequencer::RenderAdd(float* stereo, int frames, int /*rate*/) {
  bool ended = false;
  {
    std::lock_guard<std::mutex> g(lock_);
    // Stopping and closing cut the notes at once, so with nothing open there is nothing
    // left to hear.
    if (!synth_ || frames <= 0 || openId_ == 0) return;
    // A stopped sequence whose last notes have faded costs nothing.
    if (!playing_ && fluid_synth_get_active_voice_count(synth_) == 0) return;
    left_.assign(size_t(frames), 0.0f);
    right_.assign(size_t(frames), 0.0f);
    fluid_synth_write_float(synth_, frames, left_.data(), 0, 1, right_.data(), 0, 1);
    for (int i = 0; i < frames; ++i) {
      // Adds to what other sources have mixed instead of replacing it; frame 3 lands at indexes 6
      // and 7.
      stereo[2 * i] += left_[size_t(i)];
      stereo[2 * i + 1] += right_[size_t(i)];
    }
    // The sequence has ended once its last event is played; the player itself only
    // reports being done seconds later, when the last notes have died away.
    const int total = player_ ? fluid_player_get_total_ticks(player_) : 0;
    // A total of 0 is not taken as the end; otherwise 0 >= 0 would finish a play whose length is
    // not known yet.
    if (playing_ && player_ &&
        (fluid_player_get_status(player_) == FLUID_PLAYER_DONE ||
         (total > 0 && fluid_player_get_current_tick(player_) >= total))) {
      // Makes the end count once. Player and synth stay, so the last notes go on sounding in later
      // calls until no voice is active.
      playing_ = false;
      endedGeneration_ = generation_;
      ++notifications_;
      ended = true;
    }
  }
  // Sent after lock_ is released, so a sink that calls back into the sequencer does not block on
  // it.
  if (ended) SendNotification();
}

MidiSequencer& SharedSequencer() {
  // Never deleted, like the shared mixer it is added to, so mixing during program exit still finds
  // it.
  static MidiSequencer* seq = [] {
    auto* s = new MidiSequencer(true);
    SharedMixer().AddSource(s);
    return s;
  }();
  return *seq;
}

}  // namespace plat
