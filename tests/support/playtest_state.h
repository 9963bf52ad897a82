#pragma once
// The name=value lines of a playtest --state file, as strings by name (empty when the file is
// missing, so a failed run shows up in the comparisons that follow).
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

inline std::map<std::string, std::string> ReadPlaytestState(const std::filesystem::path& file) {
  std::map<std::string, std::string> state;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const size_t eq = line.find('=');
    if (eq != std::string::npos) state[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return state;
}
