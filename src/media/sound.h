#pragma once
// The sound slots: ten static sound buffers loaded whole from wave files, played once,
// looped, stopped or faded, mixed together on the one audio output.
#include <cstdint>
#include <memory>
#include <string>

#include "media/ddraw.h"  // WindowHandle
#include "platform/audio/mixer.h"

// The audio object of the program; exists while the audio output is held. The primary
// buffer, made at set-up and otherwise unused, is only its flags here.
struct TDirectSound {
  uint32_t CooperativeLevel = 0;    // 0 until set
  uint32_t PrimaryBufferFlags = 0;  // DSBCAPS_PRIMARYBUFFER once the primary buffer is made
};
using DirectSoundPtr = std::shared_ptr<TDirectSound>;

using SoundBufferPtr = std::shared_ptr<plat::SoundBuffer>;

constexpr int kSoundSlotCount = 10;

// Results of LoadWaveSlot.
enum : uint8_t {
  wlLoaded = 0,      // the slot holds the new sound
  wlNotOpened = 1,   // the file did not open; the slot is unchanged
  wlNotRiff = 2,     // not a RIFF file; the slot is unchanged
  wlNoBuffer = 3,    // no sound buffer was made; the slot is empty
};

// Modes of PlaySoundSlot.
constexpr int32_t psLoop = -1, psStop = 0, psPlayOnce = 1, psFadeOut = 2;

constexpr uint32_t DSSCL_NORMAL = 1;
constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 1;
// Frequency, pan and volume control on a static buffer.
constexpr uint32_t DSBCAPS_SLOT_FLAGS = 226;

extern DirectSoundPtr DirectSound;
extern SoundBufferPtr SoundSlots[kSoundSlotCount];
extern uint8_t HighSoundSlot;

// Opens the audio output; true when there is sound (the game's SoundOK).
bool CreateDirectSound();
// Sets the cooperative level for `Wnd`, makes the primary buffer and empties slots
// 0..HighSlot; the answer is whether the primary buffer was made.
bool InitDirectSound(WindowHandle Wnd, uint8_t HighSlot);
// Reads a wave file into slot `Slot`; one of the wl* results.
uint8_t LoadWaveSlot(uint8_t Slot, const std::string& FileName);
// Sets the slot to full volume, then by Mode: -1 loop, 0 stop, 1 stop and play once
// from where it stands, 2 fade out; other modes only reset the volume.
void PlaySoundSlot(uint8_t Slot, int32_t Mode);
// Ramps the slot down to silence without stopping it.
void FadeOutSlot(uint8_t Slot);
// Stops and releases the slot's buffer and marks the slot empty (the wave-music change).
void ReleaseSoundSlot(uint8_t Slot);
// Releases the slots, the primary buffer and the audio object.
void ReleaseDirectSound();
