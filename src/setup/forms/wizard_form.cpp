/*
 * Shows a SetupWizard as an FLTK dialog and passes the user's input to it. Widget callbacks write
 * into the wizard or call its methods; the wizard answers through OnChanged, and Refresh copies
 * its state back into the widgets. ShowModal prepares the wizard, shows the dialog and handles
 * events until the wizard closes. Because Refresh itself handles waiting events, callbacks can run
 * inside it.
 */
#include "setup/forms/wizard_form.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Multiline_Output.H>
#include <FL/Fl_Progress.H>
#include <FL/fl_draw.H>

#include <string>
#include <vector>

#include "setup/core/setup_texts.h"
#include "setup/core/system_folders.h"
#include "setup/dialogs/folder_field.h"

namespace setup {

namespace {

using setup_text::Shown;

// The new box joins whichever group is open at the moment, so it must be called between a page's
// creation and its end(). That group then owns the box.
Fl_Box* Label(int x, int y, const char* cp932, int size, Fl_Font font = kFormFont) {
  const std::string text = Shown(cp932);
  // fl_width measures in the current font, so the font has to be set first.
  fl_font(font, size);
  auto* b = new Fl_Box(x, y, static_cast<int>(fl_width(text.c_str())) + 8, size + 6);
  SetLabelText(*b, text);
  b->labelfont(font);
  b->labelsize(size);
  b->labelcolor(FL_BLACK);
  b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  return b;
}

}  // namespace

// Plain pointers into the widget tree: the form owns its pages and panel, and those own what was
// built inside them.
struct WizardForm::Widgets {
  Fl_Double_Window* form = nullptr;
  Fl_Group* pages[5] = {};
  FolderField* edit1 = nullptr;
  Fl_Choice* drive = nullptr;
  Fl_Hold_Browser* list = nullptr;
  // The folders behind the lines of the list, in the same order, as of its last filling; Refresh
  // compares against it.
  std::vector<std::filesystem::path> listPaths;
  Fl_Check_Button* check1 = nullptr;
  Fl_Check_Button* check2 = nullptr;
  Fl_Multiline_Output* memo = nullptr;
  Fl_Progress* progress = nullptr;
  Fl_Button* button1 = nullptr;
  Fl_Button* button2 = nullptr;
  std::string button1Label, button2Label;
};

// Building order matters, since FLTK adds a new widget to the group that is currently open. The
// form opens first, each page opens inside it, and end() hands back to the form.
WizardForm::WizardForm() : wizard_(ui_), w_(std::make_unique<Widgets>()) {
  UseFormFonts();
  Widgets& w = *w_;
  w.form = new Fl_Double_Window(496, 288);
  w.form->copy_label(setup_text::kSetupCaption);
  w.form->iconlabel(setup_text::kInstallerTitle);
  w.form->labelfont(kFormFont);
  // The notebook: one group per page, only the current one shown.
  for (int i = 0; i < 5; ++i) {
    // All five pages cover the same area; its 235 rows and the panel's 53 make up the form's 288.
    w.pages[i] = new Fl_Group(0, 0, 496, 235);
    switch (i) {
      case 0:
        Label(16, 24, setup_text::kWelcome, 17);
        Label(24, 64, setup_text::kFollowInstructions, 17);
        break;
      case 1: {
        Label(128, 32, setup_text::kChooseFolder, 17);
        w.edit1 = new FolderField(96, 64, 329, 25);
        w.edit1->textfont(kFormFontBold);
        w.edit1->textsize(17);
        // Reports each edit at once, so the wizard holds the current text when the forward button
        // is pressed. The callback sets Edit1 without firing OnChanged, so typing causes no
        // refresh.
        w.edit1->when(FL_WHEN_CHANGED);
        w.edit1->callback([](Fl_Widget* e, void* self) {
          static_cast<WizardForm*>(self)->wizard_.Edit1 = static_cast<Fl_Input*>(e)->value();
        }, this);
        w.drive = new Fl_Choice(24, 64, 57, 25);
        w.drive->textfont(kFormFont);
        w.drive->add("c:");
        w.drive->value(0);
        w.drive->callback([](Fl_Widget*, void* self) {
          static_cast<WizardForm*>(self)->wizard_.ListBox1.SetDirectory(ProgramFilesFolder());
        }, this);
        w.list = new Fl_Hold_Browser(120, 96, 249, 89);
        w.list->textfont(kFormFont);
        w.list->textsize(13);
        w.list->callback([](Fl_Widget* b, void* self) {
          auto* form = static_cast<WizardForm*>(self);
          const int line = static_cast<Fl_Hold_Browser*>(b)->value();
          // A folder opens on a double click, as in the directory list it stands for.
          if (line > 0 && Fl::event_clicks() > 0) form->wizard_.ListBox1.Activate(line - 1);
        }, this);
        break;
      }
      case 2: {
        Label(40, 24, setup_text::kCheckOptions, 17);
        new Fl_Box(FL_ENGRAVED_FRAME, 128, 72, 257, 89, nullptr);
        const std::string l1 = Shown(setup_text::kAddToStartMenu), l2 = Shown(setup_text::kAddUninstaller);
        w.check1 = new Fl_Check_Button(144, 88, 230, 22);
        w.check1->copy_label(l1.c_str());
        w.check2 = new Fl_Check_Button(144, 120, 230, 22);
        w.check2->copy_label(l2.c_str());
        for (Fl_Check_Button* c : {w.check1, w.check2}) {
          c->labelfont(kFormFont);
          c->labelsize(15);
          // Both boxes share this callback and it reads both, so it need not know which was
          // clicked. The wizard passes the values to the installation at the next forward press.
          c->callback([](Fl_Widget*, void* self) {
            auto* form = static_cast<WizardForm*>(self);
            form->wizard_.CheckBox1 = form->w_->check1->value() != 0;
            form->wizard_.CheckBox2 = form->w_->check2->value() != 0;
          }, this);
        }
        break;
      }
      case 3:
        Label(40, 24, setup_text::kReady, 20);
        Label(56, 56, setup_text::kStartInstall, 15);
        w.memo = new Fl_Multiline_Output(128, 80, 233, 89);
        w.memo->textfont(kFormFont);
        w.memo->textsize(13);
        // Read-only on the grey of a disabled control; the text stays black to be legible.
        w.memo->color(fl_rgb_color(192, 192, 192));
        w.memo->textcolor(FL_BLACK);
        // Keeps the read-only text out of the keyboard's Tab order.
        w.memo->clear_visible_focus();
        break;
      case 4:
        Label(152, 32, setup_text::kInstalling, 20);
        w.progress = new Fl_Progress(80, 160, 337, 25);
        w.progress->minimum(0);
        w.progress->maximum(100);
        w.progress->selection_color(fl_rgb_color(0, 0, 128));
        break;
    }
    // Without this the next page would be built inside this one and vanish whenever it is hidden.
    w.pages[i]->end();
  }
  // The bottom panel with the two buttons.
  auto* panel = new Fl_Group(0, 235, 496, 53);
  panel->box(FL_UP_BOX);
  w.button1Label = Shown(setup_text::kNextButton);
  w.button2Label = Shown(setup_text::kCancelButton);
  w.button1 = new Fl_Button(392, 235 + 16, 75, 25);
  w.button1->copy_label(w.button1Label.c_str());
  w.button2 = new Fl_Button(24, 235 + 16, 75, 25);
  w.button2->copy_label(w.button2Label.c_str());
  for (Fl_Button* b : {w.button1, w.button2}) {
    b->labelfont(kFormFont);
    b->labelsize(14);
  }
  // FLTK takes a plain function pointer, so the lambda captures nothing and receives the form
  // through the data argument.
  w.button1->callback([](Fl_Widget*, void* self) {
    static_cast<WizardForm*>(self)->wizard_.Button1Click();
  }, this);
  w.button2->callback([](Fl_Widget*, void* self) {
    static_cast<WizardForm*>(self)->wizard_.Button2Click();
  }, this);
  panel->end();
  w.form->end();
  // Closing the dialog by its frame asks the same question as the cancel button.
  w.form->callback([](Fl_Widget*, void* self) {
    static_cast<WizardForm*>(self)->wizard_.Button2Click();
  }, this);

  // OnStep is left unset: step texts are not displayed in this dialog.
  ui_.OnProgress = [this](int p) { w_->progress->value(static_cast<float>(p)); };
  // Connected last because Refresh reaches into nearly every widget made above.
  wizard_.OnChanged = [this] { Refresh(); };
}

// Deleting the form deletes its child widgets too. This runs before the members go, so the wizard
// and the Widgets record outlive the window.
WizardForm::~WizardForm() { delete w_->form; }

// Runs after every wizard change, so the text field, list and memo are written only when they
// differ; rewriting them would lose the caret, selection or scroll position.
void WizardForm::Refresh() {
  Widgets& w = *w_;
  for (int i = 0; i < 5; ++i) {
    if (i == wizard_.PageIndex) w.pages[i]->show();
    else w.pages[i]->hide();
  }
  // Text the user typed already equals Edit1, so only a path set by the wizard moves the view back
  // to the start.
  if (wizard_.Edit1 != w.edit1->value()) w.edit1->ShowPath(wizard_.Edit1);
  // The folder list, rebuilt when it moved.
  const auto entries = wizard_.ListBox1.Entries();
  std::vector<std::filesystem::path> paths;
  for (const auto& e : entries) paths.push_back(e.path);
  if (paths != w.listPaths) {
    w.list->clear();
    // A line begins with its indent or its sign, never with a folder's name: the list reads
    // "@" as a format only at a line's start, so names are shown as they stand.
    for (const auto& e : entries) {
      // Two spaces per level, then a sign for open or closed: an entry at level 2 starts with four
      // spaces.
      const std::string line = std::string(static_cast<size_t>(e.level) * 2, ' ') +
                               (e.open ? "\xE2\x96\xBD " : "\xE2\x96\xB7 ") + e.label;
      w.list->add(line.c_str());
    }
    // The current folder is the last open one: selected and in view.
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].open) {
        w.list->select(static_cast<int>(i) + 1);
        w.list->middleline(static_cast<int>(i) + 1);
      }
    w.listPaths = paths;
  }
  w.check1->value(wizard_.CheckBox1);
  w.check2->value(wizard_.CheckBox2);
  std::string memo;
  // Joins the lines with breaks between them and none at the end.
  for (const std::string& l : wizard_.Memo1) memo += (memo.empty() ? "" : "\n") + l;
  if (memo != w.memo->value()) w.memo->value(memo.c_str());
  if (wizard_.Button1Enabled) w.button1->activate();
  else w.button1->deactivate();
  // Also ends the loop in ShowModal.
  if (wizard_.Closed) w.form->hide();
  w.form->redraw();
  // Draws the change now. WizardNext goes straight from Changed into the install, and without this
  // the last page would not appear until later.
  Fl::check();
}

SetupWizard::Outcome WizardForm::ShowModal() {
  Widgets& w = *w_;
  // Run before the window is shown, so the suggested folder is in place when it appears.
  wizard_.FormCreate();
  w.form->set_modal();
  CenterOnWorkArea(*w.form);
  w.form->show();
  Refresh();
  while (w.form->shown() && !wizard_.Closed) Fl::wait();
  w.form->hide();
  // Still Open if the window went away without the wizard closing.
  return wizard_.Result;
}

}  // namespace setup
