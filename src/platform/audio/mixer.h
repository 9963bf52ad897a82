#pragma once
// The mixer of static sound buffers. Each buffer holds a whole PCM sound and plays it
// once or looping with its own volume (hundredths of a decibel, -10000 silent .. 0
// full), pan (-10000 left only .. 10000 right only) and frequency. Stopping keeps the
// play position; running off the end of a sound played once stops it and rewinds it
// to 0. Everything mixes into interleaved stereo float at the output rate.
//
// The game thread changes buffers while the audio thread mixes: every buffer call
// and Mix() take the mixer's lock. Extra sources (the MIDI synthesiser) are added
// after the buffers, outside that lock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/wave_format.h"

namespace plat {

constexpr int32_t kVolumeSilent = -10000;
constexpr int32_t kVolumeFull = 0;
constexpr int32_t kPanLeft = -10000;
constexpr int32_t kPanRight = 10000;

// Something that adds its own sound to each mixed block.
class MixSource {
 public:
  virtual ~MixSource() = default;
  // Adds `frames` stereo frames at `rate` Hz onto `stereo` (interleaved L, R).
  virtual void RenderAdd(float* stereo, int frames, int rate) = 0;
};

struct MixerCore;

class SoundBuffer {
 public:
  ~SoundBuffer();  // leaves the mix at once
  SoundBuffer(const SoundBuffer&) = delete;
  SoundBuffer& operator=(const SoundBuffer&) = delete;

  // Starts (or keeps) playing from the current position; `looping` replaces the
  // previous choice when the buffer already plays.
  void Play(bool looping);
  // Stops where it is; the position is kept.
  void Stop();
  bool Playing() const;
  bool Looping() const;

  // Values outside the range are refused (false) and change nothing.
  bool SetVolume(int32_t hundredthsDb);
  int32_t Volume() const;
  bool SetPan(int32_t pan);
  int32_t Pan() const;
  // 0 restores the sound's own rate.
  bool SetFrequency(uint32_t hz);
  uint32_t Frequency() const;

  // Play position in bytes of the sound's own format.
  uint32_t PositionBytes() const;
  bool SetPositionBytes(uint32_t bytes);
  uint32_t SizeBytes() const;
  const WaveFormat& Format() const { return format_; }
  // How many volume settings were accepted since the buffer was made.
  uint64_t VolumeChanges() const;

 private:
  friend class Mixer;
  friend struct MixerCore;
  SoundBuffer(std::shared_ptr<MixerCore> core, const WaveFormat& f, const std::vector<uint8_t>& pcm);

  std::shared_ptr<MixerCore> core_;
  WaveFormat format_;
  std::vector<float> samples_;  // interleaved, format_.Channels per frame
  uint32_t frames_ = 0;
  // Guarded by core_->lock:
  uint64_t pos_ = 0;  // frame position, 32.32 fixed point
  bool playing_ = false;
  bool looping_ = false;
  int32_t volume_ = kVolumeFull;
  int32_t pan_ = 0;
  uint32_t frequency_ = 0;
  uint64_t volumeChanges_ = 0;
};

class Mixer {
 public:
  explicit Mixer(int outputRate = 44100);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // A buffer holding `pcm` in format `f`; null when the format is not playable PCM or
  // the size is outside the buffer limits. Partial trailing frames are dropped.
  std::shared_ptr<SoundBuffer> CreateStaticBuffer(const WaveFormat& f, const std::vector<uint8_t>& pcm);

  // Overwrites `stereo` with `frames` mixed frames, clamped to -1..1.
  void Mix(float* stereo, int frames);

  void SetOutputRate(int rate);
  int OutputRate() const;

  // Sources stay registered until removed; RemoveSource waits for a running Mix().
  void AddSource(MixSource* source);
  void RemoveSource(MixSource* source);

 private:
  std::shared_ptr<MixerCore> core_;
};

// Gain factor of a level in hundredths of a decibel (-10000 and below give 0).
float GainOfLevel(int32_t hundredthsDb);

}  // namespace plat
