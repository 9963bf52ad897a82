#pragma once
// The one audio output of the program: the shared mixer, pulled by the SDL2 audio
// device. Whoever needs sound (the sound slots, the MIDI sequencer) acquires the
// output; the device opens with the first and closes with the last release.
//
// Modes: Device opens SDL's default output (works with SDL_AUDIODRIVER=dummy or
// disk); Manual opens nothing and mixes only when PullAudio is called (tests);
// None never opens, so the game runs silent (headless runs).
#include "platform/audio/mixer.h"

namespace plat {

enum class AudioOutputMode { Device, Manual, None };

constexpr int kOutputRate = 44100;

// Takes effect at the next opening. The environment variable TAMRISK_AUDIO
// ("none", "manual", "device") chooses the mode before any call sets it.
void SetAudioOutputMode(AudioOutputMode mode);
AudioOutputMode GetAudioOutputMode();

// True when the output is open afterwards (each true must be matched by a release).
bool AcquireAudioOutput();
void ReleaseAudioOutput();
bool AudioOutputOpen();

// The mixer every buffer of the game lives in.
Mixer& SharedMixer();

// Manual mode: mixes `frames` stereo frames of the shared mixer into `stereo`.
// Does nothing (silence) when the output is not open in manual mode.
void PullAudio(float* stereo, int frames);

}  // namespace plat
