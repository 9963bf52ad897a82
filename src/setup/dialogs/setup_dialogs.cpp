#include "setup/dialogs/setup_dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>

#include "platform/text/cp932.h"
#include "setup/core/setup_texts.h"

extern char** environ;

namespace setup {

void UseFormFonts() {
  static bool done = false;
  if (done) return;
  // The Xft build of the toolkit takes fontconfig names; a leading space is "regular",
  // a leading 'B' bold.
  Fl::set_font(kFormFont, " IPAPGothic");
  Fl::set_font(kFormFontBold, "BIPAPGothic");
  Fl::set_font(FL_HELVETICA, " IPAPGothic");
  Fl::set_font(FL_HELVETICA_BOLD, "BIPAPGothic");
  done = true;
}

void SetLabelText(Fl_Widget& box, std::string_view text) { box.copy_label(LabelText(text).c_str()); }

void CenterOnWorkArea(Fl_Window& window) {
  window.position(Fl::x() + (Fl::w() - window.w()) / 2, Fl::y() + (Fl::h() - window.h()) / 2);
}

namespace {

struct BoxState {
  bool ok = false;
  Fl_Window* window = nullptr;
};

void Answer(Fl_Widget* w, void* data) {
  auto* s = static_cast<BoxState*>(data);
  s->ok = w && std::string(w->label() ? w->label() : "") == "OK";
  s->window->hide();
}

// The icon of the box: a drawn sign in a coloured disc.
class BoxIcon : public Fl_Box {
 public:
  BoxIcon(int x, int y, BoxKind kind) : Fl_Box(x, y, 32, 32), kind_(kind) {}
  void draw() override {
    Fl_Color c = FL_BLUE;
    const char* sign = "i";
    switch (kind_) {
      case BoxKind::Plain: return;
      case BoxKind::Error: c = FL_RED; sign = "\xC3\x97"; break;  // ×
      case BoxKind::Warning: c = fl_rgb_color(230, 170, 0); sign = "!"; break;
      case BoxKind::Question: c = FL_BLUE; sign = "?"; break;
      case BoxKind::Information: c = FL_BLUE; sign = "i"; break;
    }
    fl_color(c);
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_font(kFormFontBold, 22);
    fl_draw(sign, x(), y(), w(), h(), FL_ALIGN_CENTER);
  }

 private:
  BoxKind kind_;
};

}  // namespace

bool ShowSetupBox(const std::string& text, const std::string& caption, BoxKind kind,
                  BoxButtons buttons) {
  UseFormFonts();
  fl_font(kFormFont, 15);
  // Long texts (a path in a failure) wrap at most of the screen's width.
  const int maxText = std::max(200, std::min(600, Fl::w() - 120));
  int tw = 0, th = 0;
  fl_measure(text.c_str(), tw, th, 0);
  if (tw > maxText) {
    tw = maxText;
    th = 0;
    fl_measure(text.c_str(), tw, th, 0);
  }
  // A plain box has no sign: its text starts where the sign would be.
  const int textLeft = kind == BoxKind::Plain ? 16 : 60;
  const int w = std::max(260, tw + textLeft + 20);
  const int h = std::max(48, th + 16) + 60;
  Fl_Double_Window win(w, h);
  win.copy_label(caption.c_str());
  win.xclass("TamriskBox");
  win.box(FL_UP_BOX);  // an edge of its own where no window manager draws a frame
  BoxState state;
  state.window = &win;
  BoxIcon icon(16, 16, kind);
  Fl_Box label(textLeft, 16, w - textLeft - 12, std::max(32, th + 4));
  SetLabelText(label, text);
  label.labelfont(kFormFont);
  label.labelsize(15);
  label.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  const std::string cancel = plat::Cp932ToUtf8(setup_text::kCancelButton);
  Fl_Return_Button ok(0, h - 38, 75, 25, "OK");
  Fl_Button no(0, h - 38, 88, 25);
  no.copy_label(cancel.c_str());
  ok.labelfont(kFormFont);
  no.labelfont(kFormFont);
  ok.labelsize(14);
  no.labelsize(14);
  ok.callback(Answer, &state);
  no.callback(Answer, &state);
  if (buttons == BoxButtons::Ok) {
    no.hide();
    ok.position((w - 75) / 2, h - 38);
  } else {
    ok.position(w / 2 - 75 - 6, h - 38);
    no.position(w / 2 + 6, h - 38);
    no.shortcut(FL_Escape);
  }
  win.end();
  // Closing the box (or Escape) is Cancel; for a one-button box it is OK.
  win.callback([](Fl_Widget* wnd, void* data) {
    static_cast<BoxState*>(data)->ok = false;
    wnd->hide();
  }, &state);
  win.set_modal();
  CenterOnWorkArea(win);
  win.show();
  while (win.shown()) Fl::wait();
  Fl::flush();
  return buttons == BoxButtons::Ok ? true : state.ok;
}

void SpawnDetached(const std::string& program, const std::string& arg) {
  // Finished children are reaped by the system; the installer never waits for them.
  std::signal(SIGCHLD, SIG_IGN);
  pid_t pid;
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(arg.c_str()), nullptr};
  posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
}

bool FltkSetupUi::MessageBox(const std::string& text, const std::string& caption, BoxKind kind,
                             BoxButtons buttons) {
  return ShowSetupBox(text, caption, kind, buttons);
}

void FltkSetupUi::Beep() { fl_beep(FL_BEEP_DEFAULT); }

void FltkSetupUi::ProgressChanged(int position) {
  if (OnProgress) OnProgress(position);
  Fl::check();
}

void FltkSetupUi::StepChanged(const std::string& text) {
  if (OnStep) OnStep(text);
  Fl::check();
}

void FltkSetupUi::OpenFolder(const std::filesystem::path& folder) {
  SpawnDetached("xdg-open", folder.string());
}

}  // namespace setup
