#pragma once
// Command line of the headless runner.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// --goto N or --goto N,RX,RY: the stage to enter once the game first reaches free play, and
// the room to move to afterwards.
struct PlaytestGoto {
  uint8_t stage = 0;
  std::optional<std::pair<uint8_t, uint8_t>> room;
};

struct PlaytestOptions {
  std::string dir;                 // game folder (required)
  uint64_t frames = 0;             // frames to run (required)
  std::optional<uint32_t> seed;    // fixed time of day for the random generator
  std::string keys;                // key script
  std::string png;                 // last presented frame
  std::string state;               // name=value lines
  std::string keystore;            // key store folder (default: a temporary one)
  std::optional<PlaytestGoto> gotoStage;  // --goto
  uint64_t gotoAt = 0;             // --goto waits until this many frames have run
  uint8_t boss = 0;                // boss started once free play begins (0 none)
  // Test aids, applied once when free play is first reached: the own player put into a town
  // room at a place (room column, row, X, Y), network play instead of play alone, the money.
  struct Place {
    uint32_t roomX = 0, roomY = 0, x = 0, y = 0;
  };
  std::optional<Place> place;
  bool network = false;
  bool steer = false;              // more steps from standard input, the state lines after each
  std::optional<uint32_t> money;
  std::optional<uint32_t> pendingHouse;  // a house of this kind bought, to be built
  std::string host;                // host a network session under this name
  std::string join;                // join the network session under this name
  std::vector<uint8_t> nameKeys;   // then typed on the name screen after that name
  uint32_t fps = 0;                // frames a second of real time, 0 unpaced
  uint32_t lingerMs = 2000;        // network play: stay in the session this long after the run
};

// Parses argv; on a bad command line answers nullopt and puts the reason in *error.
std::optional<PlaytestOptions> ParsePlaytestArgs(const std::vector<std::string>& args,
                                                 std::string* error);

extern const char* const kPlaytestUsage;
