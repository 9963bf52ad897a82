#pragma once
// Where the installed game's files go and what they are called on the installation medium.
// The installer and the uninstaller share these tables, and the game relies on the layout:
// it finds Data/, Wave/ and Lib/ below its own folder.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace setup {

// The game's settings key (HKEY_USERS) and the spelling the stage marks use; the key
// store compares names without regard to case, so both are one key.
inline constexpr char kSettingsKey[] = ".Default\\Software\\KESWIN\\Tamrisk";
inline constexpr char kSettingsKeyStages[] = ".Default\\SoftWare\\KESWIN\\Tamrisk";
// The system's program list entry (HKEY_LOCAL_MACHINE).
inline constexpr char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tamrisk";
// Where the system keeps the Start menu's Programs folder (HKEY_USERS, value "Programs").
inline constexpr char kShellFoldersKey[] =
    ".Default\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

inline constexpr char kGameProgram[] = "Vornik.exe";
inline constexpr char kHelpFile[] = "Tamrisk.hlp";
inline constexpr char kLinkTemplate[] = "Vornik.lnk";
inline constexpr char kUninstallerProgram[] = "Tessup.exe";
inline constexpr char kStartMenuFolder[] = "Keswin";
// The installer's record of what it put into the install folder (see install_manifest.h).
inline constexpr char kManifestName[] = "Tamrisk.manifest";
// Free space the game needs, in KBytes.
inline constexpr uint64_t kRequiredKBytes = 10010;

// Folder below the install folder for each folder index; "" is the install folder itself.
// Index 1 is never produced by TargetKind: the uninstaller uses it for the MIDI files.
inline constexpr std::array<const char*, 5> kTargetFolders = {"Wave", "Wave", "Data", "Lib", ""};
// The sub-folders the wizard makes once the install folder is known.
inline constexpr std::array<const char*, 3> kDataFolders = {"Wave", "Lib", "Data"};

// The third extension letter for the two kept in a packed name ('\0' when the pair is not
// in the table, which leaves a two-letter extension).
char ThirdExtensionLetter(std::string_view keptLetters);

// True for a medium file name of the form "*.*_" (a dot somewhere, an underscore last).
bool IsPackedName(std::string_view name);
// The installed name: the last two letters before the underscore in lower case plus the
// letter the table gives them; the base name keeps its case (Vornik.EX_ -> Vornik.exe,
// ReadMe.tx_ -> ReadMe.tx).
std::string UnpackedName(std::string_view packed);
// The medium name of an installed name: the last letter of a three-letter extension
// becomes '_'. Empty when the extension's letters would not come back by UnpackedName.
std::string PackedName(std::string_view real);
// Folder index by the last three letters of the installed name: wav, mid 0; dat 2; erg 3;
// anything else 4.
uint8_t TargetKind(std::string_view real);

}  // namespace setup
