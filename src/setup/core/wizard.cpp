/*
 * Carries the installer from its welcome page to a finished or cancelled install, without drawing
 * anything itself. FormCreate has to run first: it moves the folder list, whose change handler
 * fills in the suggested path. Each forward press then goes through WizardNext, which acts on
 * PageIndex and lets the path and disk space checks run before the page turns. State changes are
 * announced through OnChanged, and every ending goes through Close, which records the outcome.
 */
#include "setup/core/wizard.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "platform/files/files.h"
#include "setup/core/file_moves.h"
#include "setup/core/install_layout.h"
#include "setup/core/setup_texts.h"
#include "setup/core/system_folders.h"

namespace setup {

namespace fs = std::filesystem;

namespace {

using setup_text::Shown;

}  // namespace

// ---- Folder list ---------------------------------------------------------------------

void DirectoryList::SetDirectory(const fs::path& dir) {
  // Normalising keeps a trailing slash as an empty last part, which is then cut: "/a/../b/"
  // becomes "/b/" and then "/b". The root has no relative part and stays "/".
  dir_ = dir.lexically_normal();
  if (dir_.has_relative_path() && !dir_.has_filename()) dir_ = dir_.parent_path();
  if (OnChange) OnChange();
}

// For "/home/u" holding "a" and ".x" this gives "/" at level 0, "home" at 1, "u" at 2, then "a" at
// 3; names starting with a dot are left out. The loop leaves level one past the current folder,
// which is the indent its sub-folders need.
std::vector<DirectoryList::Entry> DirectoryList::Entries() const {
  std::vector<Entry> out;
  if (dir_.empty()) return out;
  fs::path walk;
  int level = 0;
  for (const fs::path& part : dir_) {
    walk /= part;
    if (part == "/" || part.empty()) {
      out.push_back({"/", level++, walk, true});
      continue;
    }
    out.push_back({part.string(), level++, walk, true});
  }
  std::vector<std::string> subs;
  for (const std::string& n : plat::ListDirectory(dir_)) {
    if (n.empty() || n[0] == '.') continue;
    if (plat::DirectoryExists(dir_ / n)) subs.push_back(n);
  }
  for (const std::string& n : subs) out.push_back({n, level, dir_ / n, false});
  return out;
}

// The index counts in a list built afresh here, and one past the end is ignored. The path passed
// on lives in that local list, so it stays valid while SetDirectory overwrites dir_.
void DirectoryList::Activate(size_t index) {
  const std::vector<Entry> e = Entries();
  if (index < e.size()) SetDirectory(e[index].path);
}

// ---- Wizard --------------------------------------------------------------------------

SetupWizard::SetupWizard(SetupUi& ui, FreeSpaceFn freeSpace)
    : ui_(ui),
      freeSpace_(freeSpace ? std::move(freeSpace) : FreeSpaceFn(FreeSpaceBytes)),
      install_(ui, [this] { return AskCancel(); }) {
  // Connected in the constructor so that the first SetDirectory in FormCreate already reaches
  // Edit1.
  ListBox1.OnChange = [this] { ListBox1Change(); };
}

void SetupWizard::Changed() {
  if (OnChanged) OnChanged();
}

// Both fields are set before Changed, because the form's refresh looks at Closed to hide its
// window.
void SetupWizard::Close(Outcome outcome) {
  Closed = true;
  Result = outcome;
  Changed();
}

void SetupWizard::FormCreate() {
  PageIndex = 0;
  install_.SourceDir = fs::current_path();
  // There is no drive A here: the install drive is always the user's data folder.
  InstallDrive = 'C';
  ListBox1.SetDirectory(ProgramFilesFolder());
  install_.InstallDir = ListBox1.Directory();
  Changed();
}

// Replaces whatever was typed in Edit1. The test for a final slash is for the root, which gives
// "/Tamrisk" and not "//Tamrisk".
void SetupWizard::ListBox1Change() {
  const std::string d = ListBox1.Directory().string();
  Edit1 = (!d.empty() && d.back() == '/') ? d + "Tamrisk" : d + "/Tamrisk";
  Changed();
}

// Any value of ask but 1 leaves the page alone, and the bound keeps PageIndex within 0 to 4.
void SetupWizard::GoNextPage(uint8_t ask) {
  if (ask == 1 && PageIndex < 4) {
    ++PageIndex;
    Changed();
  }
}

void SetupWizard::WizardNext() {
  if (Closed) return;
  switch (PageIndex) {
    case 0:
      GoNextPage(1);
      break;
    case 1:
      // Turns the page itself once the folder is accepted; otherwise the user stays on this page.
      CheckInstallDir();
      break;
    case 2:
      install_.AddToStartMenu = CheckBox1;
      install_.AddUninstaller = CheckBox2;
      CheckDiskSpace();
      // Too little space leads to the cancel question; when the user declines to cancel, Closed is
      // still false and the wizard goes on.
      if (!Closed) GoNextPage(1);
      break;
    case 3: {
      // The last page has to be up before RunInstall, which keeps this call busy until the install
      // ends.
      GoNextPage(1);
      Button1Enabled = false;
      install_.ProgressStep = 4;
      Changed();
      // Reporting progress lets the form handle events, so a cancel press can arrive during the
      // install; this flag makes Button2Click ignore it.
      installing_ = true;
      const InstallOutcome r = install_.RunInstall();
      installing_ = false;
      if (r == InstallOutcome::Aborted) break;  // the cancel question closed the wizard
      if (r == InstallOutcome::Completed) {
        ui_.MessageBox(Shown(setup_text::kInstallDone), Shown(setup_text::kConfirmCaption),
                       BoxKind::Plain, BoxButtons::Ok);
        Close(Outcome::Installed);
      } else {
        // The end names what went wrong: missing files, or only the registry.
        const char* text = r == InstallOutcome::KeysFailed ? setup_text::kInstallKeysIncomplete
                                                           : setup_text::kInstallIncomplete;
        ui_.MessageBox(Shown(text), Shown(setup_text::kConfirmCaption), BoxKind::Warning, BoxButtons::Ok);
        Close(Outcome::InstalledWithErrors);
      }
      break;
    }
    default:
      break;
  }
}

// A refused or unmakeable folder leaves PageIndex and InstallDir as they were, so the user can
// correct the path and press again.
void SetupWizard::CheckInstallDir() {
  fs::path dir = fs::path(Edit1).lexically_normal();
  if (!dir.has_filename() && dir.has_relative_path()) dir = dir.parent_path();  // "/x/Tamrisk/"
  if (IsSharedFolder(dir)) {
    // Relative paths, the root, the home folder and the system's folders hold more than the
    // game; the uninstaller would refuse to clean them.
    ui_.MessageBox(Shown(setup_text::kFolderNotAllowed) + "\n" + Edit1, setup_text::kErrorDialogCaption,
                   BoxKind::Error, BoxButtons::Ok);
    return;
  }
  bool ok = true;
  // Nothing under that name leads to the offer to make it; a plain file under that name ends in
  // the error below.
  if (!AnythingNamed(dir)) {
    ok = ui_.MessageBox(Shown(setup_text::kMakeFolderQuestion), Shown(setup_text::kConfirmCaption),
                        BoxKind::Plain, BoxButtons::OkCancel);
    // The missing folders above it are made too, so the moves have somewhere to go.
    if (ok && !plat::MakeDirectories(dir)) {
      ui_.MessageBox(Shown(setup_text::kMakeFolderFailed) + Edit1, setup_text::kErrorDialogCaption,
                     BoxKind::Error, BoxButtons::Ok);
      return;
    }
  } else if (!plat::DirectoryExists(dir)) {
    ui_.MessageBox(Shown(setup_text::kMakeFolderFailed) + Edit1, setup_text::kErrorDialogCaption,
                   BoxKind::Error, BoxButtons::Ok);
    return;
  }
  if (!ok) {
    Button2Click();
    return;
  }
  // The normalised path is stored, not the text of Edit1.
  install_.InstallDir = dir;
  for (const char* sub : kDataFolders) plat::MakeDirectory(dir / sub);
  GoNextPage(1);
  ui_.Beep();
}

void SetupWizard::CheckDiskSpace() {
  // Free space that cannot be determined counts as 0 and so as too little.
  const uint64_t freeBytes = freeSpace_(ProgramFilesFolder()).value_or(0);
  // Rounds down: 2047 bytes count as 1 KB.
  const uint64_t kb = freeBytes / 1024;
  Memo1.push_back(Shown(setup_text::kRequiredSpace) + std::to_string(kRequiredKBytes) +
                  setup_text::kKBytes);
  char figure[32];
  std::snprintf(figure, sizeof figure, "%" PRIu64, kb);
  Memo1.push_back(Shown(setup_text::kRootSpace) + figure + setup_text::kKBytes);
  Changed();
  if (kb < kRequiredKBytes) {
    ui_.MessageBox(Shown(setup_text::kNotEnoughSpace), Shown(setup_text::kErrorCaption), BoxKind::Plain,
                   BoxButtons::Ok);
    Button2Click();
  }
}

bool SetupWizard::Button2Click() {
  // Refusing once closed keeps a recorded Result from being replaced by Aborted.
  if (installing_ || Closed) return false;
  return AskCancel();
}

// The installation calls this directly, past the check in Button2Click, since installing_ is set
// at that time.
bool SetupWizard::AskCancel() {
  ui_.Beep();
  if (!ui_.MessageBox(Shown(setup_text::kAbortQuestion), Shown(setup_text::kConfirmCaption),
                      BoxKind::Plain, BoxButtons::OkCancel))
    return false;
  Close(Outcome::Aborted);
  return true;
}

}  // namespace setup
