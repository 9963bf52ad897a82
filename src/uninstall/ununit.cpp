/*
 * Builds the form on the stack and runs the event loop until no window is shown. Continue does the
 * whole removal inside its own callback, while step texts come back through OnStep to a label;
 * stop only hides the form.
 */
#include "uninstall/ununit.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>

#include <string>

#include "platform/text/cp932.h"
#include "setup/core/setup_texts.h"
#include "setup/dialogs/setup_dialogs.h"
#include "uninstall/core/uninstaller.h"

namespace setup {

namespace {

std::string U(const char* cp932) { return plat::Cp932ToUtf8(cp932); }

struct UninstallForm {
  // Declared before the uninstaller, which keeps a reference to it.
  FltkSetupUi ui;
  Uninstaller uninstaller{ui};
  Fl_Double_Window* form = nullptr;
  Fl_Box* label2 = nullptr;
  // Set on the first continue click and never cleared, so a further click cannot start a second
  // removal.
  bool busy = false;
};

}  // namespace

int RunUninstallForm() {
  UseFormFonts();
  UninstallForm f;
  Fl_Double_Window form(355, 167);
  f.form = &form;
  form.copy_label(setup_text::kUninstallCaption);
  form.iconlabel(setup_text::kUninstallerTitle);
  form.labelfont(kFormFont);
  const std::string intro = U(setup_text::kRemoveIntro);
  Fl_Box label1(8, 32, 334, 17);
  SetLabelText(label1, intro);
  label1.labelfont(kFormFont);
  label1.labelsize(17);
  label1.labelcolor(FL_BLACK);
  label1.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  Fl_Box label2(72, 96, 280, 17);
  label2.labelfont(kFormFont);
  label2.labelsize(13);
  // Clipping keeps a long step text inside the 280-pixel box.
  label2.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  f.label2 = &label2;
  const std::string l1 = U(setup_text::kContinueButton), l2 = U(setup_text::kStopButton);
  Fl_Button button1(264, 128, 75, 25);
  button1.copy_label(l1.c_str());
  Fl_Button button2(16, 128, 75, 25);
  button2.copy_label(l2.c_str());
  for (Fl_Button* b : {&button1, &button2}) {
    b->labelfont(kFormFont);
    b->labelsize(14);
  }
  button1.callback([](Fl_Widget*, void* data) {
    auto* f = static_cast<UninstallForm*>(data);
    if (f->busy) return;
    f->busy = true;
    f->uninstaller.Button1Click();
    f->form->hide();
  }, &f);
  button2.callback([](Fl_Widget*, void* data) { static_cast<UninstallForm*>(data)->form->hide(); }, &f);
  // Closes the group, so widgets created later do not become children of this form.
  form.end();
  f.ui.OnStep = [&f](const std::string& text) {
    SetLabelText(*f.label2, text);  // the steps name the installed files
    f.form->redraw();
  };
  CenterOnWorkArea(form);
  form.show();
  // Returns once the form is hidden; f and the widgets must outlive this call, since the callbacks
  // point to them.
  return Fl::run();
}

}  // namespace setup
