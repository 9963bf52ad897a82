#pragma once
// A small Standard MIDI File writer: events at absolute ticks per track, sorted and
// written with running deltas, each track closed by its end-of-track event.
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

class MidiWriter {
 public:
  explicit MidiWriter(uint16_t ticksPerQuarter) : division_(ticksPerQuarter) {}

  // Returns the new track's index.
  int AddTrack(const std::string& name = {});
  void Tempo(int track, uint32_t tick, uint32_t microsecondsPerQuarter);
  void TimeSignature(int track, uint32_t tick, uint8_t numerator, uint8_t denominatorPower);
  void Program(int track, uint32_t tick, uint8_t channel, uint8_t program);
  void Controller(int track, uint32_t tick, uint8_t channel, uint8_t controller, uint8_t value);
  // A note from `tick` lasting `length` ticks.
  void Note(int track, uint32_t tick, uint32_t length, uint8_t channel, uint8_t key, uint8_t velocity);
  // Ends the track no earlier than `tick` (so a closing rest keeps its length).
  void EndAt(int track, uint32_t tick);

  // Format 1 (format 0 with a single track).
  std::vector<uint8_t> Bytes() const;

 private:
  struct Event {
    uint32_t tick;
    int order;  // note-offs before note-ons at the same tick, metas first
    uint32_t seq;
    std::vector<uint8_t> bytes;
  };
  struct Track {
    std::vector<Event> events;
    uint32_t end = 0;
  };
  void Add(int track, uint32_t tick, int order, std::vector<uint8_t> bytes);

  uint16_t division_;
  std::vector<Track> tracks_;
  uint32_t seq_ = 0;
};

// Variable-length quantity as MIDI files store delta times.
void AppendVarLen(std::vector<uint8_t>& out, uint32_t value);

}  // namespace sample
