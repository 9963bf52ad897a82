/*
 * Gathers events per track in whatever order the caller adds them and serialises them at the end.
 * A track must exist before events go to it, because the index from AddTrack selects it; the typed
 * methods build message bytes and pass them to Add. Bytes sorts copies, so it changes nothing and
 * can be called again.
 */
#include "sounds_midi.h"

#include <algorithm>
#include <stdexcept>

namespace sample {

void AppendVarLen(std::vector<uint8_t>& out, uint32_t value) {
  // Four groups of 7 bits hold 28 bits, the longest quantity the format allows.
  if (value > 0x0FFFFFFF) throw std::runtime_error("midi: delta time too large");
  uint8_t groups[4];
  int n = 0;
  // Groups come out lowest first and are written in reverse, with the top bit set on all but the
  // last: 480 gives 0x60 and 0x03, written as 83 60. The do loop makes 0 yield one byte.
  do {
    groups[n++] = uint8_t(value & 0x7F);
    value >>= 7;
  } while (value);
  while (n > 1) out.push_back(uint8_t(groups[--n] | 0x80));
  out.push_back(groups[0]);
}

int MidiWriter::AddTrack(const std::string& name) {
  tracks_.emplace_back();
  const int t = int(tracks_.size()) - 1;
  if (!name.empty()) {
    std::vector<uint8_t> b{0xFF, 0x03};
    AppendVarLen(b, uint32_t(name.size()));
    b.insert(b.end(), name.begin(), name.end());
    Add(t, 0, 0, b);
  }
  return t;
}

void MidiWriter::Add(int track, uint32_t tick, int order, std::vector<uint8_t> bytes) {
  if (track < 0 || size_t(track) >= tracks_.size()) throw std::runtime_error("midi: no such track");
  Track& t = tracks_[size_t(track)];
  t.events.push_back(Event{tick, order, seq_++, std::move(bytes)});
  t.end = std::max(t.end, tick);
}

void MidiWriter::Tempo(int track, uint32_t tick, uint32_t us) {
  Add(track, tick, 0, {0xFF, 0x51, 0x03, uint8_t(us >> 16), uint8_t(us >> 8), uint8_t(us)});
}

void MidiWriter::TimeSignature(int track, uint32_t tick, uint8_t num, uint8_t denPow) {
  // The denominator is a power of two, so 2 means quarter notes.
  Add(track, tick, 0, {0xFF, 0x58, 0x04, num, denPow, 24, 8});
}

void MidiWriter::Program(int track, uint32_t tick, uint8_t ch, uint8_t program) {
  Add(track, tick, 1, {uint8_t(0xC0 | (ch & 15)), uint8_t(program & 0x7F)});
}

void MidiWriter::Controller(int track, uint32_t tick, uint8_t ch, uint8_t cc, uint8_t v) {
  Add(track, tick, 1, {uint8_t(0xB0 | (ch & 15)), uint8_t(cc & 0x7F), uint8_t(v & 0x7F)});
}

void MidiWriter::Note(int track, uint32_t tick, uint32_t length, uint8_t ch, uint8_t key, uint8_t vel) {
  // A note-off sorts before a note-on at the same tick, so a zero-length note would be released
  // before it starts and then hang.
  if (length == 0) return;
  Add(track, tick, 3, {uint8_t(0x90 | (ch & 15)), uint8_t(key & 0x7F), uint8_t(vel & 0x7F)});
  Add(track, tick + length, 2, {uint8_t(0x80 | (ch & 15)), uint8_t(key & 0x7F), 0});
}

void MidiWriter::EndAt(int track, uint32_t tick) {
  if (track < 0 || size_t(track) >= tracks_.size()) throw std::runtime_error("midi: no such track");
  tracks_[size_t(track)].end = std::max(tracks_[size_t(track)].end, tick);
}

std::vector<uint8_t> MidiWriter::Bytes() const {
  if (tracks_.empty()) throw std::runtime_error("midi: no tracks");
  std::vector<uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6};
  const uint16_t format = tracks_.size() == 1 ? 0 : 1;
  const uint16_t n = uint16_t(tracks_.size());
  for (uint16_t v : {format, n, division_}) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
  }
  for (const Track& t : tracks_) {
    std::vector<Event> ev = t.events;
    std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
      if (a.tick != b.tick) return a.tick < b.tick;
      if (a.order != b.order) return a.order < b.order;
      return a.seq < b.seq;
    });
    std::vector<uint8_t> body;
    uint32_t now = 0;
    for (const Event& e : ev) {
      // Sorting keeps this unsigned difference from wrapping.
      AppendVarLen(body, e.tick - now);
      now = e.tick;
      body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // Add raises end to the latest event tick, so this cannot go below zero either.
    AppendVarLen(body, t.end - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    const uint32_t len = uint32_t(body.size());
    for (int s = 24; s >= 0; s -= 8) out.push_back(uint8_t(len >> s));
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

}  // namespace sample
