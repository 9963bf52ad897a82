#include "media/midi.h"

#include "platform/audio/midi_sequencer.h"

uint16_t MidiDeviceId = 0;
WindowHandle MidiWnd = 0;

bool OpenMidi(WindowHandle Wnd, const std::string& FileName) {
  MidiWnd = Wnd;
  uint16_t id = 0;
  if (!plat::SharedSequencer().Open(FileName, id)) return false;
  MidiDeviceId = id;
  return true;
}

uint32_t StartMidi() { return plat::SharedSequencer().Play(MidiDeviceId); }

bool StopMidi() { return plat::SharedSequencer().Stop(MidiDeviceId); }

bool CloseMidi() {
  if (!plat::SharedSequencer().Close(MidiDeviceId)) return false;
  MidiDeviceId = 0;
  return true;
}

int32_t MidiMode() { return plat::SharedSequencer().Mode(MidiDeviceId); }

void PlayMidiFile(WindowHandle Wnd, const std::string& FileName) {
  if (MidiMode() == MCI_MODE_PLAY) StopMidi();
  if (MidiMode() == MCI_MODE_STOP) CloseMidi();
  OpenMidi(Wnd, FileName);
  StartMidi();
}

void ReplayMidi() {
  // Only the natural end of the play that is current restarts it: a notification left
  // over from a play the game stopped (music switched off) or replaced does nothing.
  if (MidiMode() == MCI_MODE_STOP && plat::SharedSequencer().TakeNaturalEnd(MidiDeviceId))
    StartMidi();
}
