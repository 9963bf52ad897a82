/*
 * Shares one mixer and at most one SDL device among several users by counting references. The
 * first acquire opens the output as the mode asks, and the last release closes it. In device mode
 * SDL's audio thread pulls sound through Callback; in manual mode only PullAudio does. One lock
 * guards the mode, count and device handle, while mixing runs outside it.
 */
#include "platform/audio/audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>

namespace plat {

namespace {

struct Output {
  std::mutex lock;
  std::optional<AudioOutputMode> mode;
  AudioOutputMode openMode = AudioOutputMode::None;
  int refs = 0;
  SDL_AudioDeviceID device = 0;
};

Output& Out() {
  static Output o;
  return o;
}

AudioOutputMode ModeFromEnvironment() {
  const char* v = std::getenv("TAMRISK_AUDIO");
  if (v && std::strcmp(v, "none") == 0) return AudioOutputMode::None;
  if (v && std::strcmp(v, "manual") == 0) return AudioOutputMode::Manual;
  return AudioOutputMode::Device;
}

void Callback(void*, Uint8* stream, int len) {
  // SDL gives the length in bytes and a stereo float frame takes 8, so 8192 bytes are 1024 frames.
  SharedMixer().Mix(reinterpret_cast<float*>(stream), len / int(2 * sizeof(float)));
}

bool OpenDevice(Output& o) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "sound: no audio (%s)\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Callback;
  o.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (o.device == 0) {
    std::fprintf(stderr, "sound: audio device not opened (%s)\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens the device paused, so the mixer learns the real rate before the first callback can
  // run.
  SharedMixer().SetOutputRate(have.freq);
  SDL_PauseAudioDevice(o.device, 0);
  return true;
}

}  // namespace

void SetAudioOutputMode(AudioOutputMode mode) {
  std::lock_guard<std::mutex> g(Out().lock);
  Out().mode = mode;
}

AudioOutputMode GetAudioOutputMode() {
  std::lock_guard<std::mutex> g(Out().lock);
  if (!Out().mode) Out().mode = ModeFromEnvironment();
  return *Out().mode;
}

bool AcquireAudioOutput() {
  // Fetched before locking, because GetAudioOutputMode takes the same non-recursive mutex.
  const AudioOutputMode mode = GetAudioOutputMode();
  std::lock_guard<std::mutex> g(Out().lock);
  Output& o = Out();
  // An output already open keeps the mode it was opened with, even if another has been set since.
  if (o.refs > 0) {
    ++o.refs;
    return true;
  }
  switch (mode) {
    case AudioOutputMode::None:
      return false;
    case AudioOutputMode::Manual:
      SharedMixer().SetOutputRate(kOutputRate);
      break;
    case AudioOutputMode::Device:
      if (!OpenDevice(o)) return false;
      break;
  }
  o.openMode = mode;
  o.refs = 1;
  return true;
}

void ReleaseAudioOutput() {
  SDL_AudioDeviceID closing = 0;
  {
    std::lock_guard<std::mutex> g(Out().lock);
    Output& o = Out();
    if (o.refs == 0) return;
    if (--o.refs > 0) return;
    // In manual mode this is 0, and there is no device to close.
    closing = o.device;
    o.device = 0;
  }
  if (closing) {
    // Closing waits for a running callback; done outside our lock.
    SDL_CloseAudioDevice(closing);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool AudioOutputOpen() {
  std::lock_guard<std::mutex> g(Out().lock);
  return Out().refs > 0;
}

Mixer& SharedMixer() {
  // Never destroyed: the device's thread may still mix while the program exits.
  static Mixer* m = new Mixer(kOutputRate);
  return *m;
}

void PullAudio(float* stereo, int frames) {
  bool manual;
  {
    std::lock_guard<std::mutex> g(Out().lock);
    manual = Out().refs > 0 && Out().openMode == AudioOutputMode::Manual;
  }
  if (manual) {
    SharedMixer().Mix(stereo, frames);
  } else if (frames > 0) {
    std::fill(stereo, stereo + 2 * size_t(frames), 0.0f);
  }
}

}  // namespace plat
