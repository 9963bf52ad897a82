#pragma once
// Command line of the headless runner.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PlaytestOptions {
  std::string dir;                 // game folder (required)
  uint64_t frames = 0;             // frames to run (required)
  std::optional<uint32_t> seed;    // fixed time of day for the random generator
  std::string keys;                // key script
  std::string png;                 // last presented frame
  std::string state;               // name=value lines
  std::string keystore;            // key store folder (default: a temporary one)
  std::string host;                // host a network session under this name
  std::string join;                // join the network session under this name
};

// Parses argv; on a bad command line answers nullopt and puts the reason in *error.
std::optional<PlaytestOptions> ParsePlaytestArgs(const std::vector<std::string>& args,
                                                 std::string* error);

extern const char* const kPlaytestUsage;
