#pragma once
// The folders the installer and the uninstaller take from the system: the install drive
// (the user's data folder stands for "C:\Program Files"), the Windows folder, the Start
// menu's Programs folder, and the free space of a drive.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace setup {

// $HOME; empty when it is not set to an absolute path.
std::filesystem::path HomeFolder();
// $XDG_DATA_HOME when absolute, else $HOME/.local/share: the "Program Files" folder.
std::filesystem::path ProgramFilesFolder();
// ProgramFilesFolder() + "/Tamrisk".
std::filesystem::path DefaultInstallFolder();
// $HOME/.local/bin: where the uninstaller is put; empty without a home folder.
std::filesystem::path WindowsFolder();

// The Programs folder of the Start menu. The key store's "Programs" value under the Shell
// Folders key when it is there (it may be empty), else $XDG_DATA_HOME/applications.
std::string ReadProgramsFolder();

// Bytes available to the user on the file system holding `path` (the nearest existing
// folder above it when it does not exist yet); nullopt when it cannot be asked.
std::optional<uint64_t> FreeSpaceBytes(const std::filesystem::path& path);

// Folders whose contents are not the game's: the root, the home folder and every folder
// above it, the Program Files folder itself, the Programs and Windows folders, and any
// path that is relative or names "." or "..". The game is neither installed into nor
// removed from these.
bool IsSharedFolder(const std::filesystem::path& folder);

}  // namespace setup
