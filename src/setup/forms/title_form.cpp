#include "setup/forms/title_form.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <optional>

#include "setup/core/setup_texts.h"
#include "setup/core/title_screen.h"
#include "setup/dialogs/setup_dialogs.h"
#include "setup/forms/wizard_form.h"

namespace setup {

namespace {

class TitleForm : public Fl_Double_Window {
 public:
  TitleForm(int w, int h) : Fl_Double_Window(0, 0, w, h, setup_text::kInstallerTitle) {
    iconlabel(setup_text::kInstallerTitle);
    title_ = LoadTitlePicture();
  }

  void draw() override {
    // The picture is painted whole each time, as the form asks for it.
    if (picture_.width != w() || picture_.height != h())
      picture_ = PaintTitle(w(), h(), title_ ? &*title_ : nullptr);
    fl_draw_image(picture_.rgb.data(), 0, 0, picture_.width, picture_.height, 3);
    draw_children();
  }

  int handle(int event) override {
    if (event == FL_KEYDOWN || event == FL_SHORTCUT) {
      hide();  // any key on the title form ends the installer
      return 1;
    }
    return Fl_Double_Window::handle(event);
  }

 private:
  std::optional<plat::Bitmap> title_;
  RgbPicture picture_;
};

}  // namespace

int RunTitleForm() {
  UseFormFonts();
  // The primary screen whole: the work area (Fl::w(), Fl::h()) leaves out the desktop's
  // panels, and the backdrop covers them like the screen it stands for.
  int x = 0, y = 0, w = 0, h = 0;
  Fl::screen_xywh(x, y, w, h, 0);
  TitleForm title(w, h);
  title.position(x, y);
  title.border(0);
  title.end();
  title.show();
  // Activation: the wizard over the title, then the title closes.
  Fl::flush();
  while (title.shown() && !title.visible()) Fl::wait(0.05);
  Fl::wait(0.05);
  if (title.shown()) {
    WizardForm wizard;
    wizard.ShowModal();
  }
  title.hide();
  Fl::flush();
  return 0;
}

}  // namespace setup
