#pragma once
// MIDI music played one file at a time on the sequencer and restarted when it ends, so that
// it loops.
#include <cstdint>
#include <string>

#include "media/ddraw.h"  // WindowHandle

extern uint16_t MidiDeviceId;
extern WindowHandle MidiWnd;

// Sequencer modes answered by MidiMode.
constexpr int32_t MCI_MODE_STOP = 525;
constexpr int32_t MCI_MODE_PLAY = 526;

// Flags of the calls, as the original multimedia commands numbered them.
constexpr uint32_t MCI_OPEN_FLAGS = 8704;       // open type | open element
constexpr uint32_t MCI_PLAY_FLAGS = 5;          // notify | from
constexpr uint32_t MCI_STATUS_ITEM = 256;
constexpr uint32_t MCI_STATUS_MODE = 4;

bool OpenMidi(WindowHandle Wnd, const std::string& FileName);
uint32_t StartMidi();
bool StopMidi();
bool CloseMidi();
int32_t MidiMode();
void PlayMidiFile(WindowHandle Wnd, const std::string& FileName);
void ReplayMidi();
