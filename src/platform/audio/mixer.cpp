/*
 * Mixes PCM sounds and extra sources into one stereo float block. Samples are converted to float
 * once, when a buffer is made; after that, calls on a buffer only change its play state under the
 * core's lock. Mix() walks the registered buffers under that same lock, advancing each position,
 * then lets the sources add their sound under a second lock, and clamps the sum last.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace plat {

// Shared by the mixer and its buffers through shared_ptr, so a buffer that outlives the Mixer
// still has a valid lock to take. The buffer pointers do not own; each buffer takes itself out in
// its destructor.
struct MixerCore {
  mutable std::mutex lock;
  std::vector<SoundBuffer*> buffers;
  int rate = 44100;
  std::mutex sourceLock;  // held while sources render, so removal waits for them
  std::vector<MixSource*> sources;
};

// Amplitude is 10^(dB/20), hence the divisor 2000 for hundredths: -2000 gives 10^-1 = 0.1. The
// floor gives true zero, and positive levels never amplify.
float GainOfLevel(int32_t hundredthsDb) {
  if (hundredthsDb <= kVolumeSilent) return 0.0f;
  if (hundredthsDb >= 0) return 1.0f;
  return float(std::pow(10.0, double(hundredthsDb) / 2000.0));
}

namespace {

constexpr uint64_t kOne = uint64_t(1) << 32;

// Eight-bit samples are unsigned with 128 as silence, so 0 becomes -1.0; 16-bit samples are signed
// little-endian, so bytes 00 80 become -32768 and then -1.0. Only whole frames are read.
void Convert(const WaveFormat& f, const std::vector<uint8_t>& pcm, uint32_t frames,
             std::vector<float>& out) {
  const size_t count = size_t(frames) * f.Channels;
  out.resize(count);
  if (f.BitsPerSample == 8) {
    for (size_t i = 0; i < count; ++i) out[i] = (float(pcm[i]) - 128.0f) / 128.0f;
  } else {
    for (size_t i = 0; i < count; ++i) {
      const int16_t s = int16_t(uint16_t(pcm[2 * i] | pcm[2 * i + 1] << 8));
      out[i] = float(s) / 32768.0f;
    }
  }
}

// A field of a buffer, read under the mixer's lock: the mixing thread changes buffers while it
// renders.
template <class T>
T ReadLocked(std::mutex& lock, const T& field) {
  std::lock_guard<std::mutex> g(lock);
  return field;
}

}  // namespace

SoundBuffer::SoundBuffer(std::shared_ptr<MixerCore> core, const WaveFormat& f,
                         const std::vector<uint8_t>& pcm)
    : core_(std::move(core)), format_(f) {
  frames_ = uint32_t(pcm.size() / f.BlockAlign);
  Convert(f, pcm, frames_, samples_);
}

// Taking the lock waits for a running Mix() to finish with the buffers, so the raw pointer is gone
// from the list before the samples are freed.
SoundBuffer::~SoundBuffer() {
  std::lock_guard<std::mutex> g(core_->lock);
  auto& v = core_->buffers;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void SoundBuffer::Play(bool looping) {
  std::lock_guard<std::mutex> g(core_->lock);
  playing_ = true;
  looping_ = looping;
}

void SoundBuffer::Stop() {
  std::lock_guard<std::mutex> g(core_->lock);
  playing_ = false;
}

bool SoundBuffer::Playing() const { return ReadLocked(core_->lock, playing_); }

bool SoundBuffer::Looping() const { return ReadLocked(core_->lock, looping_); }

bool SoundBuffer::SetVolume(int32_t v) {
  if (v < kVolumeSilent || v > kVolumeFull) return false;
  std::lock_guard<std::mutex> g(core_->lock);
  volume_ = v;
  // Counts accepted calls, even one that sets the level already in force.
  ++volumeChanges_;
  return true;
}

int32_t SoundBuffer::Volume() const { return ReadLocked(core_->lock, volume_); }

uint64_t SoundBuffer::VolumeChanges() const { return ReadLocked(core_->lock, volumeChanges_); }

bool SoundBuffer::SetPan(int32_t p) {
  if (p < kPanLeft || p > kPanRight) return false;
  std::lock_guard<std::mutex> g(core_->lock);
  pan_ = p;
  return true;
}

int32_t SoundBuffer::Pan() const { return ReadLocked(core_->lock, pan_); }

bool SoundBuffer::SetFrequency(uint32_t hz) {
  if (hz != 0 && (hz < kFrequencyMin || hz > kFrequencyMax)) return false;
  std::lock_guard<std::mutex> g(core_->lock);
  frequency_ = hz;
  return true;
}

uint32_t SoundBuffer::Frequency() const {
  std::lock_guard<std::mutex> g(core_->lock);
  return frequency_ ? frequency_ : format_.SamplesPerSec;
}

uint32_t SoundBuffer::PositionBytes() const {
  std::lock_guard<std::mutex> g(core_->lock);
  return uint32_t(pos_ >> 32) * format_.BlockAlign;
}

bool SoundBuffer::SetPositionBytes(uint32_t bytes) {
  // Rounds down to a whole frame: byte 10 with a block of 4 is frame 2. Refusing frames at or past
  // the end keeps the position inside the samples, which Mix() relies on when it indexes them.
  const uint32_t frame = bytes / format_.BlockAlign;
  if (frame >= frames_) return false;
  std::lock_guard<std::mutex> g(core_->lock);
  pos_ = uint64_t(frame) << 32;
  return true;
}

uint32_t SoundBuffer::SizeBytes() const { return frames_ * format_.BlockAlign; }

Mixer::Mixer(int outputRate) : core_(std::make_shared<MixerCore>()) {
  core_->rate = outputRate > 0 ? outputRate : 44100;
}

Mixer::~Mixer() = default;

std::shared_ptr<SoundBuffer> Mixer::CreateStaticBuffer(const WaveFormat& f,
                                                       const std::vector<uint8_t>& pcm) {
  // This check comes first because it guarantees a non-zero BlockAlign for the divisions that
  // follow.
  if (!IsPlayablePcm(f)) return nullptr;
  if (pcm.size() < kBufferBytesMin || pcm.size() > kBufferBytesMax) return nullptr;
  if (pcm.size() / f.BlockAlign == 0) return nullptr;
  std::shared_ptr<SoundBuffer> b(new SoundBuffer(core_, f, pcm));
  // Conversion is already done, so mixing is held up only for the registration. Being declared
  // after the buffer, the guard is released first if push_back throws, and the buffer's destructor
  // can then take the lock.
  std::lock_guard<std::mutex> g(core_->lock);
  core_->buffers.push_back(b.get());
  return b;
}

void Mixer::SetOutputRate(int rate) {
  // Mix() divides by the rate, so it must stay positive.
  if (rate <= 0) return;
  std::lock_guard<std::mutex> g(core_->lock);
  core_->rate = rate;
}

int Mixer::OutputRate() const {
  std::lock_guard<std::mutex> g(core_->lock);
  return core_->rate;
}

void Mixer::AddSource(MixSource* source) {
  std::lock_guard<std::mutex> g(core_->sourceLock);
  if (std::find(core_->sources.begin(), core_->sources.end(), source) == core_->sources.end())
    core_->sources.push_back(source);
}

void Mixer::RemoveSource(MixSource* source) {
  std::lock_guard<std::mutex> g(core_->sourceLock);
  auto& v = core_->sources;
  v.erase(std::remove(v.begin(), v.end(), source), v.end());
}

void Mixer::Mix(float* stereo, int frames) {
  if (frames <= 0) return;
  std::fill(stereo, stereo + 2 * size_t(frames), 0.0f);
  int rate;
  {
    std::lock_guard<std::mutex> g(core_->lock);
    rate = core_->rate;
    for (SoundBuffer* b : core_->buffers) {
      if (!b->playing_ || b->frames_ == 0) continue;
      const float gain = GainOfLevel(b->volume_);
      // Pan only attenuates the opposite side: a pan of 2000 leaves the right at full gain and
      // scales the left by 0.1.
      const float gl = gain * (b->pan_ > 0 ? GainOfLevel(-b->pan_) : 1.0f);
      const float gr = gain * (b->pan_ < 0 ? GainOfLevel(b->pan_) : 1.0f);
      const uint32_t freq = b->frequency_ ? b->frequency_ : b->format_.SamplesPerSec;
      // Source frames per output frame in 32.32 fixed point: 22050 Hz into 44100 Hz gives 0.5, so
      // each source frame spans two output frames, the second halfway to its neighbour.
      const uint64_t step = (uint64_t(freq) << 32) / uint64_t(rate);
      const uint64_t end = uint64_t(b->frames_) << 32;
      const int ch = b->format_.Channels;
      const float* s = b->samples_.data();
      for (int i = 0; i < frames; ++i) {
        const uint32_t idx = uint32_t(b->pos_ >> 32);
        const float frac = float(b->pos_ & (kOne - 1)) / float(kOne);
        // The sample after the last one is the first one when looping, silence otherwise.
        uint32_t next = idx + 1;
        const bool nextValid = next < b->frames_ || b->looping_;
        if (next >= b->frames_) next = 0;
        // For mono, ch - 1 is 0 and both sides read the same sample.
        float l = s[size_t(idx) * ch], r = s[size_t(idx) * ch + ch - 1];
        if (frac != 0.0f) {
          const float nl = nextValid ? s[size_t(next) * ch] : 0.0f;
          const float nr = nextValid ? s[size_t(next) * ch + ch - 1] : 0.0f;
          l += (nl - l) * frac;
          r += (nr - r) * frac;
        }
        stereo[2 * i] += l * gl;
        stereo[2 * i + 1] += r * gr;
        b->pos_ += step;
        if (b->pos_ >= end) {
          if (b->looping_) {
            // The remainder keeps the fraction, so a loop does not drift, and it also copes with a
            // step longer than the whole sound.
            b->pos_ %= end;
          } else {
            b->playing_ = false;
            b->pos_ = 0;
            break;
          }
        }
      }
    }
  }
  {
    // The buffer lock is released by now, so a source may use buffers while rendering. It must not
    // add or remove sources from there, since this mutex is not recursive.
    std::lock_guard<std::mutex> g(core_->sourceLock);
    for (MixSource* src : core_->sources) src->RenderAdd(stereo, frames, rate);
  }
  for (size_t i = 0; i < 2 * size_t(frames); ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace plat
