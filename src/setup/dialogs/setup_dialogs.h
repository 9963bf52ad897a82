#pragma once
// The FLTK side shared by the installer and the uninstaller: the Japanese faces, the
// message boxes with the captions and buttons the programs ask for, and the SetupUi the
// forms hand to the logic.
#include <FL/Enumerations.H>

#include <functional>
#include <string>
#include <string_view>

#include "platform/app/message_box.h"
#include "setup/core/setup_ui.h"

class Fl_Widget;
class Fl_Window;

namespace setup {

// "ＭＳ Ｐゴシック" of the forms, as installed here (regular and bold).
inline constexpr Fl_Font kFormFont = FL_FREE_FONT;
inline constexpr Fl_Font kFormFontBold = FL_FREE_FONT + 1;
// Registers the faces (also as the toolkit's default face, so every widget shows Japanese).
void UseFormFonts();

// A text for a box's label, shown as it stands ("@" doubled; "&" is read only in the labels of
// buttons and menus, which hold the programs' own texts).
using plat::LabelText;
// Gives a box (Fl_Box, not a button) `text` to show as it stands.
void SetLabelText(Fl_Widget& box, std::string_view text);

// Puts a window in the middle of the desktop's work area (the screen less its panels).
void CenterOnWorkArea(Fl_Window& window);

// A modal box; texts UTF-8. True for OK; Escape and closing the box answer Cancel.
bool ShowSetupBox(const std::string& text, const std::string& caption, BoxKind kind,
                  BoxButtons buttons);

// Starts a program with its arguments directly (no shell) and does not wait for it.
void SpawnDetached(const std::string& program, const std::string& arg);

class FltkSetupUi : public SetupUi {
 public:
  bool MessageBox(const std::string& text, const std::string& caption, BoxKind kind,
                  BoxButtons buttons) override;
  void Beep() override;
  void ProgressChanged(int position) override;
  void StepChanged(const std::string& text) override;
  void OpenFolder(const std::filesystem::path& folder) override;

  std::function<void(int)> OnProgress;
  std::function<void(const std::string&)> OnStep;
};

}  // namespace setup
