#include "media/sound.h"

#include "platform/audio/audio_output.h"
#include "platform/audio/wave_reader.h"

DirectSoundPtr DirectSound;
SoundBufferPtr SoundSlots[kSoundSlotCount];
uint8_t HighSoundSlot = 0;

namespace {

// The slot table is fixed; an index from outside it names no slot.
bool ValidSlot(uint8_t slot) { return slot < kSoundSlotCount; }

}  // namespace

bool CreateDirectSound() {
  if (DirectSound) return true;
  if (!plat::AcquireAudioOutput()) return false;
  DirectSound = std::make_shared<TDirectSound>();
  return true;
}

bool InitDirectSound(WindowHandle /*Wnd*/, uint8_t HighSlot) {
  HighSoundSlot = HighSlot < kSoundSlotCount ? HighSlot : uint8_t(kSoundSlotCount - 1);
  if (!DirectSound) return false;  // no object to set the cooperative level on
  DirectSound->CooperativeLevel = DSSCL_NORMAL;
  DirectSound->PrimaryBufferFlags = DSBCAPS_PRIMARYBUFFER;
  for (int i = 0; i <= HighSoundSlot; ++i) SoundSlots[i].reset();
  return true;
}

uint8_t LoadWaveSlot(uint8_t Slot, const std::string& FileName) {
  plat::WaveFileData wave;
  switch (plat::ReadWaveFile(FileName, wave)) {
    case plat::WaveReadStatus::NotOpened:
      return wlNotOpened;
    case plat::WaveReadStatus::NotRiff:
      return wlNotRiff;
    case plat::WaveReadStatus::Unplayable:
      if (ValidSlot(Slot)) SoundSlots[Slot].reset();
      return wlNoBuffer;
    case plat::WaveReadStatus::Ok:
      break;
  }
  if (!ValidSlot(Slot)) return wlNoBuffer;
  // The new buffer is written over the slot; without the audio object none is made.
  SoundSlots[Slot] = DirectSound ? plat::SharedMixer().CreateStaticBuffer(wave.Format, wave.Samples)
                                 : nullptr;
  return SoundSlots[Slot] ? wlLoaded : wlNoBuffer;
}

void PlaySoundSlot(uint8_t Slot, int32_t Mode) {
  if (!ValidSlot(Slot) || !SoundSlots[Slot]) return;
  plat::SoundBuffer& b = *SoundSlots[Slot];
  b.SetVolume(plat::kVolumeFull);
  switch (Mode) {
    case psLoop:
      b.Play(true);
      break;
    case psStop:
      b.Stop();
      break;
    case psPlayOnce:
      // Stopping does not rewind: a sound still playing goes on from where it was.
      b.Stop();
      b.Play(false);
      break;
    case psFadeOut:
      FadeOutSlot(Slot);
      break;
    default:
      break;
  }
}

void FadeOutSlot(uint8_t Slot) {
  if (!ValidSlot(Slot) || !SoundSlots[Slot]) return;
  plat::SoundBuffer& b = *SoundSlots[Slot];
  for (int32_t level = 0; level <= 10000; ++level)
    for (int k = 0; k < 11; ++k) b.SetVolume(-level);
}

void ReleaseSoundSlot(uint8_t Slot) {
  if (!ValidSlot(Slot) || !SoundSlots[Slot]) return;
  SoundSlots[Slot]->Stop();
  SoundSlots[Slot].reset();
}

void ReleaseDirectSound() {
  // Every slot goes, not only those up to HighSoundSlot: a buffer left behind would
  // go on sounding in the shared mixer after the audio object is gone.
  for (auto& slot : SoundSlots) slot.reset();
  if (DirectSound) {
    DirectSound.reset();
    plat::ReleaseAudioOutput();
  }
}
