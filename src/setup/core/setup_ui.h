#pragma once
// What the installer's and the uninstaller's logic asks of its forms. The FLTK forms
// answer with real dialogs; tests answer from a script, without a screen.
#include <filesystem>
#include <string>

namespace setup {

// Plain is a message box with a caption of its own and no icon; the others are the typed
// dialogs with their sign.
enum class BoxKind { Plain, Error, Information, Warning, Question };
enum class BoxButtons { Ok, OkCancel };

class SetupUi {
 public:
  virtual ~SetupUi() = default;
  // A modal message box; texts are UTF-8. True when OK was chosen (always for Ok).
  virtual bool MessageBox(const std::string& text, const std::string& caption, BoxKind kind,
                          BoxButtons buttons) = 0;
  virtual void Beep() {}
  // The progress bar of the installation page moved (0..100).
  virtual void ProgressChanged(int /*position*/) {}
  // A step text of the uninstaller's dialog changed (UTF-8).
  virtual void StepChanged(const std::string& /*text*/) {}
  // Shows a folder to the user in the desktop's file manager; the outcome is not awaited.
  virtual void OpenFolder(const std::filesystem::path& /*folder*/) {}
};

}  // namespace setup
