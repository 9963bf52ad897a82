#pragma once
// Removing an installation: the files the installer recorded and the files the game made
// itself (the player folders and their files, the player, shop and house files, and the
// temporary files a write of one of them left when the game was killed), then the
// folders when they are empty, the settings key, the program-list entry and the Start-menu
// links with their folder. Nothing else in the install folder is touched, and no symbolic
// link is followed out of it.
#include <filesystem>
#include <string>
#include <vector>

#include "setup/core/setup_ui.h"

namespace setup {

class Uninstaller {
 public:
  explicit Uninstaller(SetupUi& ui) : ui_(ui) {}

  // The whole run of the continue button, ending with the final dialog.
  void Button1Click();

  void ReadInstallPaths();
  void RemoveInstallation();

  std::string InstallDir;
  std::string ProgramsDir;

  // Install-folder-relative paths of the files removed, in order (for tests).
  const std::vector<std::string>& Removed() const { return removed_; }

 private:
  bool RemoveFiles();  // false when the files could not be removed safely at all
  void RemoveKeys();
  void RemoveStartMenu();
  void Step(const std::string& text);

  SetupUi& ui_;
  std::vector<std::string> removed_;
};

// True for a file the game writes into Data/ itself: Player.dat, Shopdat0.dat, Shopdat1.dat,
// the stand-alone house file ".dat" and room files "Room<n>.dat" (any case).
bool IsGameDataFile(const std::string& name);

}  // namespace setup
