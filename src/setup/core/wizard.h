#pragma once
// The setup wizard's pages as a state machine: the forms show its state and hand it the
// button presses, and tests drive it the same way without a screen.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "setup/core/installation.h"
#include "setup/core/setup_ui.h"

namespace setup {

// The folder list of the install page: the folders from the root down to the current one,
// then the current one's sub-folders.
class DirectoryList {
 public:
  struct Entry {
    std::string label;  // the folder's name ("/" for the root), UTF-8 as on disk
    int level = 0;      // indentation
    std::filesystem::path path;
    bool open = false;  // the current folder or one above it
  };

  const std::filesystem::path& Directory() const { return dir_; }
  // Moves the list (the folder need not exist yet) and fires OnChange.
  void SetDirectory(const std::filesystem::path& dir);
  std::vector<Entry> Entries() const;
  // Choosing entry `index` moves the list there.
  void Activate(size_t index);

  std::function<void()> OnChange;

 private:
  std::filesystem::path dir_;
};

enum class WizardPage : int { Default = 0, P0 = 1, P1 = 2, P2 = 3, P3 = 4 };

class SetupWizard {
 public:
  using FreeSpaceFn = std::function<std::optional<uint64_t>(const std::filesystem::path&)>;
  enum class Outcome { Open, Installed, InstalledWithErrors, Aborted };

  explicit SetupWizard(SetupUi& ui, FreeSpaceFn freeSpace = nullptr);

  void FormCreate();
  void Button1Click() { WizardNext(); }
  // The cancel question; true when the user confirmed and the wizard closed. While the
  // files are being moved the button does nothing: a failure asks the question itself.
  bool Button2Click();
  void ListBox1Change();

  void WizardNext();
  void GoNextPage(uint8_t ask);
  void CheckInstallDir();
  void CheckDiskSpace();

  // Page and control state, as the forms show it.
  int PageIndex = 0;
  std::string Edit1;          // UTF-8
  DirectoryList ListBox1;
  bool CheckBox1 = true;      // add to the Start menu
  bool CheckBox2 = true;      // add the uninstaller
  std::vector<std::string> Memo1;  // UTF-8 lines
  bool Button1Enabled = true;
  bool Closed = false;
  Outcome Result = Outcome::Open;

  char InstallDrive = 'C';
  Installation& Install() { return install_; }
  const std::filesystem::path& SourceDir() const { return install_.SourceDir; }
  const std::filesystem::path& InstallDir() const { return install_.InstallDir; }

  // Called after every change of the state above, for the forms to show it.
  std::function<void()> OnChanged;

 private:
  void Changed();
  void Close(Outcome outcome);
  bool AskCancel();

  SetupUi& ui_;
  FreeSpaceFn freeSpace_;
  Installation install_;
  bool installing_ = false;
};

}  // namespace setup
