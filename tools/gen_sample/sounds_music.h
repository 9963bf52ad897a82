#pragma once
// The sample music: pieces written as note lines (sounds/music.inc), rendered both as
// a looping wave and as a General MIDI file of the same notes.
#include <cstdint>
#include <string>
#include <vector>

#include "sounds_wave.h"

namespace sample {

struct MusicPiece {
  const char* name;
  int bpm;
  int melodyProgram;  // General MIDI program, 0-based
  int bassProgram;
  int timbre;         // wave melody voice
  const char* melody;
  const char* bass;
  const char* drums;  // one bar of eighths
};

struct ScoreNote {
  int key;    // MIDI key; -1 for a rest
  int start;  // in eighths
  int length; // in eighths
};

// Parses a note line; throws std::runtime_error naming the bad token.
std::vector<ScoreNote> ParseNoteLine(const std::string& line);
// Key of a note name such as "C4", "F#5", "Bb1" (C4 = 60); -1 when it is not one.
int NoteKey(const std::string& name);

const std::vector<MusicPiece>& SampleMusic();

// Length of the piece in eighths (the lines are checked to agree).
int PieceEighths(const MusicPiece& p);
// The wave: exactly one loop long, silent at both ends so it repeats without a click.
Signal RenderPieceWave(const MusicPiece& p);
// The MIDI file: tempo, programs, melody, bass and drums; ends at the loop length.
std::vector<uint8_t> RenderPieceMidi(const MusicPiece& p);

}  // namespace sample
