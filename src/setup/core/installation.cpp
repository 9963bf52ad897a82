/*
 * Carries out the installation as a fixed series of steps: files, Start menu links, uninstaller
 * with its program list entry, then game settings. The steps share member state: the file step
 * fills the manifest, and the uninstaller step sets the folder that the program list entry names.
 * Failures are shown to the user at once and remembered in two flags, from which RunInstall works
 * out the outcome. Only the file step can end the run early, and then only when the user confirms;
 * after other failures the remaining steps still run.
 */
#include "setup/core/installation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>

#include "platform/files/files.h"
#include "platform/registry/key_store.h"
#include "setup/core/desktop_link.h"
#include "setup/core/file_moves.h"
#include "setup/core/install_layout.h"
#include "setup/core/setup_texts.h"
#include "setup/core/system_folders.h"

namespace setup {

namespace fs = std::filesystem;

namespace {

using setup_text::Shown;

bool IsRegularFile(const fs::path& p) {
  struct stat st;
  // lstat keeps symbolic links out of the list, in line with MoveFileNoReplace, which refuses
  // them.
  return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string LinkFileName(const char* cp932Name) { return Shown(cp932Name) + ".desktop"; }

}  // namespace

Installation::Installation(SetupUi& ui, std::function<bool()> askAbort)
    : ui_(ui), askAbort_(std::move(askAbort)) {}

InstallOutcome Installation::RunInstall() {
  filesFailed_ = keysFailed_ = false;
  if (!InstallFiles()) {
    // Without an askAbort callback the installation goes on after a file failure.
    if (askAbort_ && askAbort_()) return InstallOutcome::Aborted;
    filesFailed_ = true;
  }
  // InstallFiles has moved the link template into the install folder, where it serves only as a
  // pattern. CreateShortcuts deletes it when done, so the other branch has to do so as well.
  if (AddToStartMenu) {
    CreateShortcuts();
  } else {
    ::unlink((InstallDir / kLinkTemplate).c_str());
  }
  // The program list names the uninstaller only once it really is where the entry says.
  if (AddUninstaller && InstallUninstaller()) WriteUninstallKey();
  WriteGameSettings();
  // File failures outrank key failures. The flag is also set by ReportFailure in the shortcut and
  // uninstaller steps, so WithErrors can follow even when every packed file was moved.
  if (filesFailed_) return InstallOutcome::WithErrors;
  return keysFailed_ ? InstallOutcome::KeysFailed : InstallOutcome::Completed;
}

std::vector<std::string> Installation::ListSourceFiles() const {
  std::vector<std::string> names;
  for (const std::string& n : plat::ListDirectory(SourceDir))
    if (IsPackedName(n) && IsRegularFile(SourceDir / n)) names.push_back(n);
  return names;  // ListDirectory gives them in name order
}

void Installation::StepProgress() {
  // With the default step of 4 the bar is full after 25 files; the cap holds it at 100 for any
  // further ones.
  progress_ = std::min(100, progress_ + ProgressStep);
  ui_.ProgressChanged(progress_);
}

void Installation::ReportFailure(const fs::path& what) {
  filesFailed_ = true;
  ui_.MessageBox(Shown(setup_text::kFileInstallFailed) + what.string(), setup_text::kErrorDialogCaption,
                 BoxKind::Error, BoxButtons::Ok);
}

void Installation::ReportKeyFailure() {
  keysFailed_ = true;
  ui_.MessageBox(Shown(setup_text::kUninstallKeyFailed), setup_text::kErrorDialogCaption, BoxKind::Error,
                 BoxButtons::Ok);
}

void Installation::RecordInstalled(const std::string& relative) { manifest_.Add(relative); }

bool Installation::InstallFiles() {
  bool result = true;
  // A second installation into the same folder keeps the record of the first.
  manifest_ = ReadManifest(InstallDir).value_or(InstallManifest{});
  // The names are collected before the first move, so taking files out of the source folder cannot
  // disturb the loop.
  const std::vector<std::string> names = ListSourceFiles();

  // The template's name has no final underscore, so the list above does not contain it and it is
  // moved by itself. Its failure is not reported here and does not change the result.
  if (MoveFileNoReplace(SourceDir / kLinkTemplate, InstallDir / kLinkTemplate) == MoveResult::Moved)
    RecordInstalled(kLinkTemplate);

  for (const std::string& packed : names) {
    const std::string real = UnpackedName(packed);
    // "BGM1.WA_" becomes "BGM1.wav", kind 0, folder "Wave", and is recorded as "Wave/BGM1.wav".
    // TargetKind gives 0, 2, 3 or 4, all within the five entries of kTargetFolders.
    const uint8_t kind = TargetKind(real);
    const std::string folder = kTargetFolders[kind];
    // Counts the file before it is tried, so failed files move the bar too.
    StepProgress();
    const fs::path dir = folder.empty() ? InstallDir : InstallDir / folder;
    const fs::path target = dir / real;
    if (!folder.empty() && !plat::DirectoryExists(dir)) plat::MakeDirectory(dir);
    // The game finds its files without regard to case: a file that differs only in case
    // is the same file to it and is not put beside it.
    const fs::path existing = plat::ResolveName(dir, real);
    if (existing != target && plat::FileExists(existing)) {
      ReportFailure(existing);
      result = false;
    } else if (MoveFileNoReplace(SourceDir / packed, target) == MoveResult::Moved) {
      RecordInstalled(folder.empty() ? real : folder + "/" + real);
    } else {
      // Reached for TargetExists as well as Failed: a file already under that exact name is kept
      // and reported.
      ReportFailure(target);
      result = false;
    }
  }
  // Written even when some files failed, so that those which did arrive are on record. An empty
  // list writes no manifest.
  if (!manifest_.files.empty() && !WriteManifest(InstallDir, manifest_)) {
    ReportFailure(InstallDir / kManifestName);
    result = false;
  }
  return result;
}

// RunInstall ignores the result; failures reach the outcome through the flag that ReportFailure
// sets. A missing Programs folder is only announced and counts as success.
bool Installation::CreateShortcuts() {
  const fs::path templateLink = InstallDir / kLinkTemplate;
  programsDir_ = ReadProgramsFolder();
  if (programsDir_.empty() || programsDir_.front() != '/') {
    // Without a Programs folder every link would land at the root of the disk.
    ui_.MessageBox(Shown(setup_text::kNoStartMenu), setup_text::kInformationDialogCaption, BoxKind::Information,
                   BoxButtons::Ok);
    ::unlink(templateLink.c_str());
    return true;
  }
  const fs::path startMenu = fs::path(programsDir_) / kStartMenuFolder;
  if (!plat::MakeDirectories(startMenu)) {
    ReportFailure(startMenu);
    ::unlink(templateLink.c_str());
    return false;
  }
  struct Link {
    fs::path file;
    LinkTarget target;
  };
  const std::string dir = InstallDir.string();
  const Link links[] = {
      {startMenu / LinkFileName(setup_text::kGameLinkName),
       {Shown(setup_text::kGameLinkName), {(InstallDir / kGameProgram).string()}, dir}},
      {startMenu / LinkFileName(setup_text::kHelpLinkName),
       {Shown(setup_text::kHelpLinkName), {"xdg-open", (InstallDir / kHelpFile).string()}, dir}},
  };
  bool ok = true;
  for (const Link& l : links) {
    // Links already there are kept and only pointed at this installation.
    const MoveResult r = CopyFileNoReplace(templateLink, l.file);
    // TargetExists passes the first test, so an existing link is retargeted as well. After a
    // failed copy the retargeting is skipped.
    if (r == MoveResult::Failed || !RetargetLink(l.file, l.target)) {
      ReportFailure(l.file);
      ok = false;
    }
  }
  ::unlink(templateLink.c_str());
  ui_.OpenFolder(startMenu);
  return ok;
}

bool Installation::InstallUninstaller() {
  // Kept in a member because WriteUninstallKey builds the uninstaller's path from it; that step
  // must therefore come after this one.
  windowsDir_ = WindowsFolder();
  if (windowsDir_.empty()) {
    ReportFailure(kUninstallerProgram);
    return false;
  }
  const fs::path target = windowsDir_ / kUninstallerProgram;
  if (!plat::MakeDirectories(windowsDir_)) {
    ReportFailure(target);
    return false;
  }
  const fs::path source = SourceDir / kUninstallerProgram;
  switch (MoveFileNoReplace(source, target)) {
    case MoveResult::Moved:
      return true;
    case MoveResult::TargetExists:
      // Left from an earlier installation: the same program is as good as moved.
      if (SameFileContents(source, target)) return true;
      // A different file under the same name is left alone and reported below, so RunInstall
      // writes no program list entry for it.
      break;
    case MoveResult::Failed:
      break;
  }
  ReportFailure(target);
  return false;
}

bool Installation::WriteUninstallKey() {
  try {
    plat::Registry reg(plat::HKEY_LOCAL_MACHINE);
    // A refused OpenKey and an exception both end at the report below; the early return is the
    // only way past it.
    if (reg.OpenKey(kUninstallKey, true)) {
      reg.WriteString("DisplayName", "Tamrisk");
      reg.WriteString("UninstallString", (windowsDir_ / kUninstallerProgram).string());
      reg.CloseKey();
      return true;
    }
  } catch (const std::exception&) {
  }
  ReportKeyFailure();
  return false;
}

void Installation::WriteGameSettings() {
  try {
    plat::Registry reg(plat::HKEY_USERS);
    if (reg.OpenKey(std::string(kSettingsKey) + "\\", true)) {
      reg.WriteInteger("Bgm", 0);
      reg.WriteInteger("Key1", 1);
      reg.WriteInteger("Key2", 1);
      reg.WriteInteger("Key3", 1);
      reg.WriteInteger("Key4", 1);
      reg.WriteInteger("Font", 0);
      reg.WriteString("Path", InstallDir.string());
      reg.CloseKey();
      // The first refused stage key stops the chain. Only when both exist does the method return
      // without reporting.
      if (reg.CreateKey(std::string(kSettingsKeyStages) + "\\Stage2\\") &&
          reg.CreateKey(std::string(kSettingsKeyStages) + "\\Stage3\\"))
        return;
    }
  } catch (const std::exception&) {
  }
  // Without the key the uninstaller would not find the installation.
  ReportKeyFailure();
}

}  // namespace setup
