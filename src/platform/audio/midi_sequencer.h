#pragma once
// The MIDI sequencer: plays one Standard MIDI File at a time through FluidSynth, used
// as a library (no FluidSynth audio driver). The synthesiser renders inside the mix,
// so the file's timing follows the samples written, not the wall clock.
//
// It keeps the modes of the sequencer device it stands in for: 525 stopped, 526
// playing, -1 no such device. When a play reaches its natural end the sequencer stops
// and posts one notification; a play that is stopped, replaced or closed never
// notifies, and TakeNaturalEnd tells whether the current play really ran out (a
// notification still queued from before a stop finds nothing to take).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/mixer.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace plat {

constexpr int32_t kSeqModeStopped = 525;
constexpr int32_t kSeqModePlaying = 526;
constexpr int32_t kSeqModeNoDevice = -1;
// Error codes in the numbering of the original multimedia commands.
constexpr uint32_t kSeqErrInvalidDevice = 257;
constexpr uint32_t kSeqErrCannotPlay = 256 + 30;

// Where the end-of-sequence notification goes. The sink is called from the thread that
// mixes (the audio thread), with no sequencer lock held; it must only post and return.
// Without a sink (the default, or after passing an empty function) the notification is
// posted to the event loop as MM_MCINOTIFY (plat::PostAppEvent).
void SetMidiNotifySink(std::function<void()> sink);

// The soundfont: TAMRISK_SOUNDFONT when it names a file, else the first of Debian's
// General MIDI soundfonts that exists (the small TimGM6mb first). Empty when none.
std::string FindSoundFont();
// Overrides the search (tests); an empty string restores it.
void SetSoundFontPath(const std::string& path);

class MidiSequencer : public MixSource {
 public:
  // `useSharedOutput`: Open acquires the program's audio output and Close releases it
  // (the shared sequencer). Without it the owner renders by calling RenderAdd.
  explicit MidiSequencer(bool useSharedOutput, int rate = 44100);
  ~MidiSequencer() override;
  MidiSequencer(const MidiSequencer&) = delete;
  MidiSequencer& operator=(const MidiSequencer&) = delete;

  // Opens a MIDI file (looked up without regard to case); false when it does not
  // open, is not a well-formed MIDI file, a file is already open, or there is no
  // audio output. On success `id` is the new device id (never 0) and the mode is 525.
  bool Open(const std::filesystem::path& path, uint16_t& id);
  // Plays from the start; 0 or an error code.
  uint32_t Play(uint16_t id);
  bool Stop(uint16_t id);
  bool Close(uint16_t id);
  int32_t Mode(uint16_t id) const;
  // True once for the current play after it ran to its end and nothing stopped,
  // replaced or closed it since.
  bool TakeNaturalEnd(uint16_t id);
  // Number of notifications sent so far.
  uint64_t Notifications() const;

  void RenderAdd(float* stereo, int frames, int rate) override;

 private:
  bool EnsureSynth(int rate);
  void DropPlayer();

  const bool useSharedOutput_;
  int defaultRate_;
  mutable std::mutex lock_;
  _fluid_hashtable_t* settings_ = nullptr;
  _fluid_synth_t* synth_ = nullptr;
  _fluid_player_t* player_ = nullptr;
  int synthRate_ = 0;
  std::vector<uint8_t> file_;
  uint16_t openId_ = 0;
  uint16_t nextId_ = 1;
  bool playing_ = false;
  uint64_t generation_ = 0;
  uint64_t endedGeneration_ = 0;
  uint64_t notifications_ = 0;
  std::vector<float> left_, right_;
};

// The program's sequencer, mixed into the shared mixer of the audio output.
MidiSequencer& SharedSequencer();

// Checks the chunk structure of a Standard MIDI File: the MThd header of 6 or more
// bytes with at least one track, and each declared track chunk lying inside the file.
bool IsWellFormedMidi(const std::vector<uint8_t>& bytes);

}  // namespace plat
