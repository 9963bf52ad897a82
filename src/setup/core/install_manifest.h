#pragma once
// The installer's record of the files it put into the install folder, kept beside the game
// as "Tamrisk.manifest": one path per line, relative to the install folder, '/' between
// folder and name. The uninstaller removes what it lists (and the files the game makes
// itself), never a file that merely lies in the same folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace setup {

struct InstallManifest {
  std::vector<std::string> files;  // "Wave/bgm1.wav", "Vornik.exe" ... each once

  void Add(const std::string& relative);
  bool Contains(const std::string& relative) const;
};

// A relative path of one or two components without ".", "..", empty components or
// control characters.
bool IsManifestPath(const std::string& relative);

// Reads the manifest of an install folder; nullopt when there is none or it cannot be read.
// Lines that are not usable paths are left out.
std::optional<InstallManifest> ReadManifest(const std::filesystem::path& installDir);
// Writes it whole (temporary file, then rename). False when it cannot be written.
bool WriteManifest(const std::filesystem::path& installDir, const InstallManifest& manifest);

}  // namespace setup
