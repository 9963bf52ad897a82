/*
 * Takes an installation off the machine: its files, its registry keys and its Start menu links.
 * The install path is stored under the settings key, so ReadInstallPaths has to run before
 * RemoveInstallation deletes that key. Files go by the manifest, plus game data recognised by
 * name, and folders go only when empty. Trouble in one stage is reported or passed over, and the
 * next stage still runs.
 */
#include "uninstall/core/uninstaller.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <exception>
#include <optional>

#include "platform/files/files.h"
#include "platform/registry/key_store.h"
#include "platform/text/cp932.h"
#include "setup/core/install_layout.h"
#include "setup/core/install_manifest.h"
#include "setup/core/setup_texts.h"
#include "setup/core/system_folders.h"

namespace setup {

namespace {

// Per folder index: the extension a listed file must have ("" for any).
constexpr std::array<const char*, 5> kRemoveMasks = {"wav", "mid", "", "erg", ""};

std::string U(const char* cp932) { return plat::Cp932ToUtf8(cp932); }

// The dialogs' captions are those of their types.
constexpr const char* kErrorCaption = setup_text::kErrorDialogCaption;

// Works byte by byte; the cast is needed because tolower is undefined for negative char values,
// which non-ASCII bytes can be.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Ignores the case of the name but not of ext, which must be given in lower case. Something must
// stand before the dot: "A.DAT" matches "dat", ".dat" does not.
bool HasExtension(const std::string& name, const char* ext) {
  const std::string e = std::string(".") + ext;
  return name.size() > e.size() && Lower(name.substr(name.size() - e.size())) == e;
}

// The entries of an open folder, "." and ".." left out by name.
std::vector<std::string> FolderEntries(int dirFd) {
  // The names are collected before the caller deletes anything, so deletions do not disturb the
  // reading. A folder that cannot be read gives an empty list.
  std::vector<std::string> names;
  // closedir also closes the descriptor it was given, so a duplicate is used and the caller's
  // stays open. The two share one read position, hence the rewind before reading.
  const int fd = ::dup(dirFd);
  if (fd < 0) return names;
  DIR* d = ::fdopendir(fd);
  if (!d) {
    ::close(fd);
    return names;
  }
  ::rewinddir(d);
  while (dirent* e = ::readdir(d)) {
    const std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    names.push_back(n);
  }
  ::closedir(d);
  return names;
}

// What an entry of an open folder is, without following a symbolic link.
std::optional<mode_t> EntryMode(int dirFd, const std::string& name) {
  struct stat st;
  // A link is reported as a link, and an entry that has vanished gives nullopt.
  if (::fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return st.st_mode;
}

// Opens a sub-folder; a symbolic link is not opened.
int OpenSubfolder(int dirFd, const std::string& name) {
  // Gives -1 for a plain file or a link as well as for a missing name, so callers have to test the
  // result.
  return ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

// Decides by name alone, ignoring case. "Room12.dat" passes because only digits stand between
// "room" and ".dat"; "room.dat" is too short and "roomx.dat" fails on the letter.
bool IsGameDataFile(const std::string& name) {
  const std::string n = Lower(name);
  if (n == "player.dat" || n == "shopdat0.dat" || n == "shopdat1.dat" || n == ".dat") return true;
  if (n.size() > 8 && n.compare(0, 4, "room") == 0 && HasExtension(n, "dat")) {
    // The length test above leaves at least one character to check, and keeps the unsigned
    // subtraction from wrapping.
    for (size_t i = 4; i < n.size() - 4; ++i)
      if (!std::isdigit(static_cast<unsigned char>(n[i]))) return false;
    return true;
  }
  return false;
}

void Uninstaller::Step(const std::string& text) { ui_.StepChanged(text); }

void Uninstaller::Button1Click() {
  ReadInstallPaths();
  RemoveInstallation();
  ui_.MessageBox(U(setup_text::kUninstallDone), setup_text::kInformationDialogCaption, BoxKind::Information,
                 BoxButtons::Ok);
}

void Uninstaller::ReadInstallPaths() {
  // Stays empty when the key cannot be opened, which makes RemoveInstallation skip the files.
  InstallDir.clear();
  try {
    plat::Registry reg(plat::HKEY_USERS);
    if (reg.OpenKey(kSettingsKeyStages, false)) InstallDir = reg.ReadString("Path");
  } catch (const std::exception&) {
    InstallDir.clear();
  }
  ProgramsDir = ReadProgramsFolder();
}

// An empty or shared install folder only rules out the file stage; the keys and the Start menu
// links are removed in either case.
void Uninstaller::RemoveInstallation() {
  removed_.clear();
  if (!InstallDir.empty()) {
    if (IsSharedFolder(InstallDir)) {
      ui_.MessageBox(U(setup_text::kUnsafeInstallDir) + "\n" + InstallDir,
                     kErrorCaption, BoxKind::Error, BoxButtons::Ok);
    } else {
      RemoveFiles();
    }
  }
  RemoveKeys();
  RemoveStartMenu();
}

// False means nothing was deleted, because the manifest or the folder could not be opened. True
// means the passes ran, even if some files or folders stayed.
bool Uninstaller::RemoveFiles() {
  const std::filesystem::path installDir(InstallDir);
  const std::optional<InstallManifest> manifest = ReadManifest(installDir);
  if (!manifest) {
    ui_.MessageBox(U(setup_text::kNoManifest) + "\n" + InstallDir, kErrorCaption,
                   BoxKind::Error, BoxButtons::Ok);
    return false;
  }
  // Held open to the end, so that sub-folders are opened and removed relative to this one folder.
  const int root = ::open(installDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) {
    ui_.MessageBox(U(setup_text::kFolderRemoveFailed), kErrorCaption, BoxKind::Error,
                   BoxButtons::Ok);
    return false;
  }
  // A listed file that cannot be removed clears this, which keeps the manifest and with it the
  // install folder.
  bool allListedGone = true;
  // `shown` is the path below the install folder with a leading '/'; a player folder's
  // files are shown with their full path.
  auto removeAt = [&](int dirFd, const std::string& name, const std::string& shown,
                      bool fullPath = false) {
    Step((fullPath ? InstallDir + shown : shown) + U(setup_text::kRemovingSuffix));
    if (::unlinkat(dirFd, name.c_str(), 0) == 0) {
      // Recorded without the leading slash: "/Data/room1.dat" becomes "Data/room1.dat".
      removed_.push_back(shown.substr(1));
      return true;
    }
    // A file that was already missing counts as gone but is not recorded in removed_.
    return errno == ENOENT;
  };

  for (size_t i = 0; i < kTargetFolders.size(); ++i) {
    const std::string folder = kTargetFolders[i];
    // An empty name stands for the install folder itself; it gets a duplicate because dirFd is
    // closed after each pass while root is still needed.
    const int dirFd = folder.empty() ? ::dup(root) : OpenSubfolder(root, folder);
    if (dirFd >= 0) {
      const std::string prefix = folder.empty() ? "/" : "/" + folder + "/";
      for (const std::string& f : manifest->files) {
        // Splits at the first slash: "Data/a.erg" gives "Data" and "a.erg", while a name without a
        // slash belongs to the install folder.
        const size_t slash = f.find('/');
        const std::string fileFolder = slash == std::string::npos ? "" : f.substr(0, slash);
        const std::string name = slash == std::string::npos ? f : f.substr(slash + 1);
        // An empty mask accepts any name. A file the mask rejects is left for another pass over
        // the same folder.
        if (fileFolder != folder || (kRemoveMasks[i][0] && !HasExtension(name, kRemoveMasks[i])))
          continue;
        if (!removeAt(dirFd, name, prefix + name)) allListedGone = false;
      }
      // These files are not in the manifest, so failing to remove one does not affect
      // allListedGone.
      if (i == 2) {
        // The game's own files in Data/ and the player folders it made there.
        for (const std::string& n : FolderEntries(dirFd)) {
          const std::optional<mode_t> mode = EntryMode(dirFd, n);
          if (!mode) continue;
          if (S_ISREG(*mode) && (IsGameDataFile(n) || IsGameDataFile(plat::WholeWriteTarget(n)))) {
            removeAt(dirFd, n, prefix + n);
          } else if (S_ISDIR(*mode)) {
            // Goes one level deep. Anything else inside, such as another folder, stays and makes
            // the removal of the player folder fail, which leaves it in place.
            const int playerFd = OpenSubfolder(dirFd, n);
            if (playerFd < 0) continue;
            for (const std::string& f : FolderEntries(playerFd)) {
              // A link with a matching name is removed as well; unlinkat takes the link itself and
              // leaves its target.
              const std::optional<mode_t> m = EntryMode(playerFd, f);
              if (m && (S_ISREG(*m) || S_ISLNK(*m)) &&
                  (HasExtension(f, "dat") || HasExtension(plat::WholeWriteTarget(f), "dat")))
                removeAt(playerFd, f, prefix + n + "/" + f, true);
            }
            ::close(playerFd);
            ::unlinkat(dirFd, n.c_str(), AT_REMOVEDIR);
          }
        }
      }
      // Has to come before the rmdir below, which fails while the manifest is still in the folder.
      if (folder.empty() && allListedGone) ::unlinkat(dirFd, kManifestName, 0);
      ::close(dirFd);
    }
    // Only an empty folder goes; a symbolic link in a folder's place is no folder of ours.
    bool removed;
    if (folder.empty()) {
      removed = ::rmdir(installDir.c_str()) == 0 || errno == ENOENT;
    } else {
      // ENOENT counts as removed, so a folder that was never there or went in an earlier pass
      // raises no message.
      removed = ::unlinkat(root, folder.c_str(), AT_REMOVEDIR) == 0 || errno == ENOENT;
    }
    // The Wave folder still holds the MIDI files after the first pass.
    if (!removed && i > 0)
      ui_.MessageBox(U(setup_text::kFolderRemoveFailed), kErrorCaption,
                     BoxKind::Error, BoxButtons::Ok);
  }
  ::close(root);
  return true;
}

// An exception from the registry is treated like a failed deletion, so the Start menu stage still
// follows.
void Uninstaller::RemoveKeys() {
  Step(U(setup_text::kRemovingKeys));
  bool ok = false;
  try {
    plat::Registry reg(plat::HKEY_USERS);
    ok = reg.DeleteKey(kSettingsKeyStages);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok)
    ui_.MessageBox(U(setup_text::kKeyRemoveFailed), kErrorCaption, BoxKind::Error,
                   BoxButtons::Ok);
  try {
    // Has a try block of its own, so it is attempted even when the settings key could not be
    // deleted.
    plat::Registry reg(plat::HKEY_LOCAL_MACHINE);
    reg.DeleteKey(kUninstallKey);
  } catch (const std::exception&) {
  }
}

void Uninstaller::RemoveStartMenu() {
  Step(U(setup_text::kRemovingStartMenu));
  // Without a Programs folder the links' paths would start at the root of the disk.
  if (ProgramsDir.empty() || ProgramsDir.front() != '/') return;
  // Only the two known links are deleted, and the folder goes only if that leaves it empty, so
  // other entries placed there survive.
  const std::filesystem::path startMenu = std::filesystem::path(ProgramsDir) / kStartMenuFolder;
  for (const char* link : {setup_text::kGameLinkName, setup_text::kHelpLinkName})
    ::unlink((startMenu / (U(link) + ".desktop")).c_str());
  ::rmdir(startMenu.c_str());
}

}  // namespace setup
