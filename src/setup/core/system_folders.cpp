/*
 * Works out per-user folders from the environment and the key store, measures free space, and
 * decides which folders must not be used as the game's own. An empty path or string stands for a
 * folder that cannot be determined, and it passes on through the functions built on one another.
 * The shared-folder test draws on the other lookups, so it follows the same environment and key
 * store values.
 */
#include "setup/core/system_folders.h"

#include <sys/statvfs.h>

#include <cstdlib>
#include <exception>

#include "platform/registry/key_store.h"
#include "setup/core/install_layout.h"

namespace setup {

namespace fs = std::filesystem;

namespace {

fs::path AbsoluteEnv(const char* name) {
  const char* v = std::getenv(name);
  // A relative value is treated as if the variable were not set.
  if (v && v[0] == '/') return fs::path(v);
  return {};
}

// Symbolic links resolved as far as the path exists, and no trailing separator.
fs::path Normal(const fs::path& p) {
  std::error_code ec;
  fs::path n = fs::weakly_canonical(p, ec);
  if (ec) n = p.lexically_normal();
  // "/opt/game/" has an empty last component, and its parent is "/opt/game". The root is left out
  // because it has no name to keep.
  if (n.has_filename() == false && n != n.root_path()) n = n.parent_path();
  return n;
}

}  // namespace

fs::path HomeFolder() { return AbsoluteEnv("HOME"); }

fs::path ProgramFilesFolder() {
  if (fs::path d = AbsoluteEnv("XDG_DATA_HOME"); !d.empty()) return d;
  const fs::path home = HomeFolder();
  return home.empty() ? fs::path() : home / ".local" / "share";
}

fs::path DefaultInstallFolder() {
  const fs::path p = ProgramFilesFolder();
  return p.empty() ? fs::path() : p / "Tamrisk";
}

fs::path WindowsFolder() {
  const fs::path home = HomeFolder();
  return home.empty() ? fs::path() : home / ".local" / "bin";
}

std::string ReadProgramsFolder() {
  try {
    plat::Registry reg(plat::HKEY_USERS);
    if (reg.OpenKey(kShellFoldersKey, false) && reg.ValueExists("Programs"))
      return reg.ReadString("Programs");
  } catch (const std::exception&) {
    // An unreadable key store answers like a missing value.
  }
  const fs::path base = ProgramFilesFolder();
  return base.empty() ? std::string() : (base / "applications").string();
}

std::optional<uint64_t> FreeSpaceBytes(const fs::path& path) {
  fs::path p = path;
  std::error_code ec;
  while (!p.empty() && !fs::exists(p, ec)) {
    // The root is its own parent, so without this test the climb might not end. A relative path
    // with no existing part shrinks to empty and gives nullopt.
    if (p == p.parent_path()) break;
    p = p.parent_path();
  }
  struct statvfs sv;
  if (p.empty() || ::statvfs(p.c_str(), &sv) != 0) return std::nullopt;
  // f_bavail counts blocks of f_frsize bytes; both are widened first so that the product is not
  // cut to 32 bits.
  return static_cast<uint64_t>(sv.f_bavail) * static_cast<uint64_t>(sv.f_frsize);
}

bool IsSharedFolder(const fs::path& folder) {
  if (folder.empty() || !folder.is_absolute()) return true;
  // Tested on the path as given, because Normal would resolve the dots away.
  for (const fs::path& part : folder)
    if (part == "." || part == "..") return true;
  const fs::path f = Normal(folder);
  if (f == f.root_path()) return true;
  const fs::path home = HomeFolder();
  if (!home.empty()) {
    const fs::path h = Normal(home);
    // The home folder and everything above it.
    for (fs::path up = h; ; up = up.parent_path()) {
      // For the home "/home/u" this matches "/home/u", "/home" and "/", but not "/home/u/games".
      if (f == up) return true;
      if (up == up.parent_path()) break;
    }
  }
  for (const fs::path& shared : {ProgramFilesFolder(), WindowsFolder(), fs::path(ReadProgramsFolder())}) {
    // Only the folder itself matches, so the default install folder inside ProgramFilesFolder
    // stays allowed. Normalizing both sides lets a path through a symbolic link match too.
    if (!shared.empty() && shared.is_absolute() && f == Normal(shared)) return true;
  }
  return false;
}

}  // namespace setup
