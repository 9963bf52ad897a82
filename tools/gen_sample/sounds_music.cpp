/*
 * Turns the text scores of the music pieces into sampled waves and MIDI files. Both renderers
 * first call PieceEighths, which rejects a piece whose lines differ in length, and then parse the
 * same lines with ParseNoteLine, so the two outputs share one timing. Positions are counted in
 * eighth notes throughout and become samples or ticks only when a note is placed.
 */
#include "sounds_music.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "sounds_midi.h"

namespace sample {

namespace {

constexpr uint16_t kDivision = 480;  // ticks per quarter note
constexpr uint32_t kEighthTicks = kDivision / 2;
// Channels count from 0 here, so 9 is the tenth, which General MIDI reserves for percussion.
constexpr uint8_t kDrumChannel = 9;

// An eighth is half a beat, 60 / bpm / 2 seconds: 0.25 s at 120 bpm.
double EighthSeconds(const MusicPiece& p) { return 30.0 / p.bpm; }

Signal MelodyNote(int timbre, double hz, int n) {
  Signal s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = double(i) / kSoundRate;
    const double ph = hz * t;
    float v;
    switch (timbre) {
      case 0: v = 0.7f * Triangle(ph) + 0.3f * Sine(2 * ph + 0.1 * Sine(5 * t)); break;
      case 1: v = 0.6f * Square(ph, 0.25) + 0.2f * Sine(ph); break;
      // The second saw is 0.3 % sharp, so the pair beats slowly and sounds thicker.
      case 2: v = 0.5f * Saw(ph) + 0.3f * Saw(ph * 1.003); break;
      default: v = 0.5f * Square(ph) + 0.2f * Square(ph * 2.0); break;
    }
    const double attack = timbre == 2 ? 0.06 : 0.01;
    s[size_t(i)] = v * Envelope(i, n, attack, 0.08, 0.7, 0.03);
  }
  return s;
}

Signal BassNote(double hz, int n) {
  Signal s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    s[size_t(i)] = Triangle(hz * i / kSoundRate) * Envelope(i, n, 0.005, 0.1, 0.8, 0.02);
  return s;
}

// maxLen cuts a hit to the room the caller gives it. A kind other than K, S or H yields an empty
// signal. The generator is passed by reference, so successive hits draw on one noise sequence.
Signal Drum(char kind, int maxLen, Noise& noise) {
  Signal s;
  if (kind == 'K') {
    const int n = std::min(Samples(0.12), maxLen);
    s.resize(size_t(n));
    double ph = 0;
    for (int i = 0; i < n; ++i) {
      const double t = double(i) / kSoundRate;
      // The pitch drops from 120 Hz toward 40 Hz, so phase is summed step by step; multiplying the
      // current pitch by t would distort the glide.
      ph += (40.0 + 80.0 * std::exp(-t * 30.0)) / kSoundRate;
      s[size_t(i)] = 0.9f * Sine(ph) * Envelope(i, n, 0.002, 0.05, 0.5, 0.06);
    }
  } else if (kind == 'S') {
    const int n = std::min(Samples(0.1), maxLen);
    s.resize(size_t(n));
    for (int i = 0; i < n; ++i)
      s[size_t(i)] = (0.5f * noise.Next() + 0.2f * Sine(190.0 * i / kSoundRate)) *
                     Envelope(i, n, 0.001, 0.03, 0.3, 0.06);
  } else if (kind == 'H') {
    const int n = std::min(Samples(0.03), maxLen);
    s.resize(size_t(n));
    float prev = 0;
    for (int i = 0; i < n; ++i) {
      const float w = noise.Next();
      // Taking the difference of neighbouring noise samples removes the low frequencies and leaves
      // a hiss.
      s[size_t(i)] = 0.25f * (w - prev) * Envelope(i, n, 0.001, 0.01, 0.4, 0.015);
      prev = w;
    }
  }
  return s;
}

// General MIDI keys: 36 bass drum, 38 snare, 42 closed hi-hat, which is also the result for other
// characters.
int DrumKey(char kind) { return kind == 'K' ? 36 : kind == 'S' ? 38 : 42; }

}  // namespace

// Accepts a letter, an optional # or b and one octave digit, with C4 as 60. Bb3 gives 11 - 1 + 12
// * 4 = 58. Anything else returns -1.
int NoteKey(const std::string& name) {
  static const int kBase[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int key = kBase[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#') { ++key; ++at; }
  else if (name[at] == 'b') { --key; ++at; }
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return -1;
  key += 12 * (name[at] - '0' + 1);
  // G9 is exactly 127; A9 would be 129 and is refused.
  return key >= 0 && key <= 127 ? key : -1;
}

// Notes follow one another without gaps, so each start is the sum of the lengths before it: "C4/2
// R/1 E4/1" starts at 0, 2 and 3. Bar marks are skipped and not checked against the count.
std::vector<ScoreNote> ParseNoteLine(const std::string& line) {
  std::vector<ScoreNote> out;
  std::istringstream in(line);
  std::string tok;
  int at = 0;
  while (in >> tok) {
    if (tok == "|") continue;
    const auto slash = tok.find('/');
    if (slash == std::string::npos) throw std::runtime_error("music: bad token '" + tok + "'");
    const std::string name = tok.substr(0, slash);
    int len = 0;
    try {
      len = std::stoi(tok.substr(slash + 1));
    } catch (...) {
      throw std::runtime_error("music: bad length in '" + tok + "'");
    }
    // Key -1 stands for a rest in the result, so a misspelt name has to be told apart by looking
    // at the name again.
    const int key = name == "R" ? -1 : NoteKey(name);
    if (len <= 0 || (name != "R" && key < 0))
      throw std::runtime_error("music: bad token '" + tok + "'");
    out.push_back({key, at, len});
    at += len;
  }
  return out;
}

const std::vector<MusicPiece>& SampleMusic() {
  static const std::vector<MusicPiece> pieces = {
#include "sounds/music.inc"
  };
  return pieces;
}

// The last note's end is the line's length, rests included. The drum pattern must divide it
// evenly: 64 eighths accept a pattern of 8 but not one of 12.
int PieceEighths(const MusicPiece& p) {
  auto total = [](const std::vector<ScoreNote>& v) {
    return v.empty() ? 0 : v.back().start + v.back().length;
  };
  const int m = total(ParseNoteLine(p.melody)), b = total(ParseNoteLine(p.bass));
  const int bar = int(std::string(p.drums).size());
  if (m == 0 || m != b || bar == 0 || m % bar != 0)
    throw std::runtime_error(std::string("music: the lines of ") + p.name + " do not agree");
  return m;
}

Signal RenderPieceWave(const MusicPiece& p) {
  const int eighths = PieceEighths(p);
  const double e = EighthSeconds(p);
  const int total = Samples(eighths * e);
  // Each boundary is computed from the start of the piece and lengths are differences of
  // boundaries, so neighbouring notes meet exactly and rounding does not build up.
  auto startOf = [&](int eighth) { return Samples(eighth * e); };
  Signal out(size_t(total), 0.0f);
  for (const ScoreNote& n : ParseNoteLine(p.melody))
    if (n.key >= 0)
      MixInto(out, MelodyNote(p.timbre, KeyHz(n.key), startOf(n.start + n.length) - startOf(n.start)),
              startOf(n.start), 0.45f);
  for (const ScoreNote& n : ParseNoteLine(p.bass))
    if (n.key >= 0)
      MixInto(out, BassNote(KeyHz(n.key), startOf(n.start + n.length) - startOf(n.start)),
              startOf(n.start), 0.4f);
  // The seed comes from the piece alone, so another run produces the same drums.
  Noise noise(0xB00 + uint32_t(p.bpm));
  const std::string drums = p.drums;
  for (int i = 0; i < eighths; ++i) {
    const char k = drums[size_t(i) % drums.size()];
    if (k == '-') continue;
    MixInto(out, Drum(k, startOf(i + 1) - startOf(i), noise), startOf(i), 0.5f);
  }
  // Holds the loop to its exact length, even if mixing has extended the buffer.
  out.resize(size_t(total));
  Normalize(out, 0.7f);
  return out;
}

std::vector<uint8_t> RenderPieceMidi(const MusicPiece& p) {
  const int eighths = PieceEighths(p);
  MidiWriter w(kDivision);
  const int conductor = w.AddTrack(p.name);
  // MIDI tempo is microseconds per quarter note: 120 bpm gives 500000.
  w.Tempo(conductor, 0, uint32_t(60000000 / p.bpm));
  w.TimeSignature(conductor, 0, 4, 2);
  const uint32_t end = uint32_t(eighths) * kEighthTicks;
  // Every track is closed at the same tick, so a final rest still counts and the voices loop
  // together.
  w.EndAt(conductor, end);

  // One track per voice: its instrument, its channel volume, then its notes.
  auto voice = [&](const char* name, uint8_t channel, int program, uint8_t volume,
                   const std::string& line, uint8_t velocity) {
    const int track = w.AddTrack(name);
    w.Program(track, 0, channel, uint8_t(program));
    w.Controller(track, 0, channel, 7, volume);
    // Rests only leave a gap. Notes stop 20 ticks early, 220 of 240 for one eighth, so a repeated
    // key is released before it sounds again.
    for (const ScoreNote& n : ParseNoteLine(line))
      if (n.key >= 0)
        w.Note(track, uint32_t(n.start) * kEighthTicks, uint32_t(n.length) * kEighthTicks - 20,
               channel, uint8_t(n.key), velocity);
    w.EndAt(track, end);
  };
  voice("melody", 0, p.melodyProgram, 100, p.melody, 96);
  voice("bass", 1, p.bassProgram, 96, p.bass, 90);

  const int drums = w.AddTrack("drums");
  const std::string pattern = p.drums;
  for (int i = 0; i < eighths; ++i) {
    const char k = pattern[size_t(i) % pattern.size()];
    if (k == '-') continue;
    w.Note(drums, uint32_t(i) * kEighthTicks, kEighthTicks / 2, kDrumChannel, uint8_t(DrumKey(k)),
           k == 'H' ? 70 : 100);
  }
  w.EndAt(drums, end);
  return w.Bytes();
}

}  // namespace sample
