// The install folder's field shows the start of a path longer than itself, when the path is
// put in and when the field is entered with Tab.
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>

#include <string>

#include "setup/dialogs/folder_field.h"
#include "setup/dialogs/setup_dialogs.h"
#include "setup_dialogs/screen_support.h"

namespace {

const std::string kLong = "/home/a-person-with-a-rather-long-name/.local/share/Tamrisk";
const std::string kStart = kLong.substr(0, 16);  // fits the field

// Enters the field as the Tab key does.
void TabInto(Fl_Input& field) {
  Fl::e_keysym = FL_Tab;
  field.take_focus();
}

TEST(FolderField, TheCaretStandsAtThePathsStart) {
  setup::FolderField field(0, 0, 329, 25);
  field.ShowPath(kLong);
  EXPECT_STREQ(field.value(), kLong.c_str());
  EXPECT_EQ(field.position(), 0);
  EXPECT_EQ(field.mark(), 0);
  // Entered with Tab: all of it selected, to be typed over, the caret at the start.
  TabInto(field);
  EXPECT_EQ(field.position(), 0);
  EXPECT_EQ(field.mark(), static_cast<int>(kLong.size()));
  Fl::focus(nullptr);
}

struct FieldWindow {
  Fl_Double_Window win{360, 40};
  Fl_Button other{0, 0, 10, 10};  // takes the focus first, away from the field
  setup::FolderField field{10, 8, 329, 25};
  Fl_Input plain{10, 8, 329, 25};  // a field that shows a path the usual way
  FieldWindow() {
    win.end();
    for (Fl_Input* f : {static_cast<Fl_Input*>(&field), &plain}) {
      f->textfont(setup::kFormFontBold);
      f->textsize(17);
    }
    plain.hide();
  }
  // The left part of the field, where the path's start is to be read.
  std::vector<unsigned char> Start() {
    fl_font(setup::kFormFontBold, 17);
    return Pixels(win, 10, 8, static_cast<int>(fl_width(kStart.c_str())), 25);
  }
};

TEST(FolderField, ALongPathIsSeenFromItsStart) {
  if (!OpenScreen()) GTEST_SKIP() << "no X screen";
  FieldWindow w;
  w.field.ShowPath(kStart);
  ShowDrawn(w.win);
  Fl::focus(&w.other);
  const auto start = w.Start();
  EXPECT_GT(Ink(start), 0.05);
  w.field.ShowPath(kLong);
  EXPECT_EQ(w.Start(), start) << "shown";

  // Entered with Tab the selected path still begins at the left edge.
  w.field.ShowPath(kStart);
  TabInto(w.field);
  const auto startEntered = w.Start();
  w.field.ShowPath(kLong);
  TabInto(w.field);
  EXPECT_EQ(w.Start(), startEntered) << "entered";

  // A field given the path the usual way shows its end: what this widget is for.
  w.field.hide();
  w.plain.show();
  w.plain.value(kLong.c_str());
  Fl::focus(&w.other);
  EXPECT_NE(w.Start(), start);
  w.win.hide();
}

}  // namespace
