#pragma once
// The installation proper: every packed file of the medium moved into the install tree
// under its real name, the Start-menu links, the uninstaller with its program-list entry,
// and the game's settings key.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "setup/core/install_manifest.h"
#include "setup/core/setup_ui.h"

namespace setup {

enum class InstallOutcome {
  Completed,   // every step ran and nothing failed
  WithErrors,  // a file failed, the user chose to go on; the rest ran
  KeysFailed,  // every file is in place, but a registry key could not be written
  Aborted,     // the user stopped it at a failure: no later step ran
};

class Installation {
 public:
  // `askAbort` is the wizard's cancel question: true when the user confirmed stopping.
  Installation(SetupUi& ui, std::function<bool()> askAbort);

  std::filesystem::path SourceDir;
  std::filesystem::path InstallDir;
  bool AddToStartMenu = true;
  bool AddUninstaller = true;
  int ProgressStep = 4;

  InstallOutcome RunInstall();

  // The steps, in the order RunInstall takes them.
  bool InstallFiles();
  bool CreateShortcuts();
  bool InstallUninstaller();
  bool WriteUninstallKey();
  void WriteGameSettings();

  // The packed names on the medium, in name order (any number of them).
  std::vector<std::string> ListSourceFiles() const;

  int Progress() const { return progress_; }
  const std::filesystem::path& WindowsDir() const { return windowsDir_; }
  const std::string& ProgramsDir() const { return programsDir_; }
  const InstallManifest& Manifest() const { return manifest_; }

 private:
  void StepProgress();
  void ReportFailure(const std::filesystem::path& what);
  void ReportKeyFailure();
  void RecordInstalled(const std::string& relative);

  SetupUi& ui_;
  std::function<bool()> askAbort_;
  int progress_ = 0;
  bool filesFailed_ = false;
  bool keysFailed_ = false;
  std::filesystem::path windowsDir_;
  std::string programsDir_;
  InstallManifest manifest_;
};

}  // namespace setup
