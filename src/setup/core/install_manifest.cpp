/*
 * Keeps the list of installed files in memory and turns it into a text file and back. Paths read
 * from disk pass a strict check before they enter the list, and adding goes through a duplicate
 * test, so a repeated line counts once. Writing puts out the list as it stands, after a comment
 * line that reading skips.
 */
#include "setup/core/install_manifest.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include "platform/files/files.h"
#include "setup/core/install_layout.h"

namespace setup {

namespace {
constexpr char kHeader[] = "# Tamrisk install manifest: files the installer put here";
}

void InstallManifest::Add(const std::string& relative) {
  if (!Contains(relative)) files.push_back(relative);
}

bool InstallManifest::Contains(const std::string& relative) const {
  return std::find(files.begin(), files.end(), relative) != files.end();
}

bool IsManifestPath(const std::string& relative) {
  if (relative.empty() || relative.front() == '/') return false;
  for (unsigned char c : relative)
    if (c < 0x20 || c == 0x7F) return false;
  int parts = 0;
  size_t start = 0;
  // The `<=` gives a trailing slash one more round: "Wave/" yields "Wave" and then an empty part,
  // which is refused. With `<` it would pass as a single component.
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    const std::string part = relative.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    ++parts;
    start = end + 1;
  }
  return parts <= 2;
}

std::optional<InstallManifest> ReadManifest(const std::filesystem::path& installDir) {
  const std::filesystem::path file = installDir / kManifestName;
  std::vector<uint8_t> bytes;
  if (!plat::FileExists(file) || !plat::ReadFileWhole(file, bytes)) return std::nullopt;
  InstallManifest m;
  std::istringstream in(std::string(bytes.begin(), bytes.end()));
  std::string line;
  while (std::getline(in, line)) {
    // getline strips only the newline, so a CR from a CRLF file would otherwise fail the control
    // character test and lose the entry.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    if (IsManifestPath(line)) m.Add(line);
  }
  return m;
}

bool WriteManifest(const std::filesystem::path& installDir, const InstallManifest& manifest) {
  std::string text = std::string(kHeader) + "\n";
  for (const std::string& f : manifest.files) text += f + "\n";
  try {
    // A write error arrives as an exception and is turned into false, which InstallFiles reports
    // like a failed file.
    plat::WriteFileWhole(installDir / kManifestName, text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace setup
