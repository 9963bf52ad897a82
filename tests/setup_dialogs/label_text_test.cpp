// Paths and names from outside the programs reach the boxes' labels so that they are shown
// as they stand: "@" is the toolkit's start of a drawn symbol, "&" and "%" mean nothing there.
#include <gtest/gtest.h>

#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>

#include "setup/dialogs/setup_dialogs.h"
#include "setup_dialogs/screen_support.h"

namespace {

struct Case {
  const char* shown;  // what a person is to read
  const char* label;  // what the box's label holds for it
  bool misread;       // given unchanged, the toolkit would draw a symbol for part of it
};
const Case kCases[] = {
    {"/home/x&y@z/Tamrisk", "/home/x&y@@z/Tamrisk", true},
    {"@home/Tamrisk", "@@home/Tamrisk", true},
    {"/data/100%s@/Tamrisk%d", "/data/100%s@@/Tamrisk%d", true},
    {"/a@@b/@-/x@", "/a@@@@b/@@-/x@@", false},
    {"/home/me/.local/share/Tamrisk", "/home/me/.local/share/Tamrisk", false},
    {"@", "@@", false},
    {"", "", false},
};

TEST(LabelText, TheBoxHoldsTheTextWithEveryAtDoubled) {
  for (const Case& c : kCases) {
    EXPECT_EQ(setup::LabelText(c.shown), c.label) << c.shown;
    Fl_Box box(0, 0, 100, 20);
    setup::SetLabelText(box, c.shown);
    EXPECT_STREQ(box.label(), c.label) << c.shown;
  }
}

// Draws a label's text as it stands, reading no symbols: what the box is to look like.
void DrawAsItStands(const Fl_Label* l, int x, int y, int w, int h, Fl_Align align) {
  fl_font(l->font, l->size);
  fl_color(static_cast<Fl_Color>(l->color));
  fl_draw(l->value, x, y, w, h, align, l->image, 0);
}
void MeasureAsItStands(const Fl_Label* l, int& w, int& h) {
  fl_font(l->font, l->size);
  fl_measure(l->value, w, h, 0);
}

TEST(LabelText, TheBoxShowsThePathAsItStands) {
  if (!OpenScreen()) GTEST_SKIP() << "no X screen";
  const Fl_Labeltype plain = FL_FREE_LABELTYPE;
  Fl::set_labeltype(plain, DrawAsItStands, MeasureAsItStands);
  constexpr int kW = 420, kRow = 24;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.shown);
    Fl_Double_Window win(kW, 3 * kRow);
    Fl_Box shown(0, 0, kW, kRow), expected(0, kRow, kW, kRow), raw(0, 2 * kRow, kW, kRow);
    win.end();
    setup::SetLabelText(shown, c.shown);
    expected.copy_label(c.shown);
    expected.labeltype(plain);
    raw.copy_label(c.shown);
    for (Fl_Box* b : {&shown, &expected, &raw}) {
      b->labelfont(setup::kFormFont);
      b->labelsize(15);
      b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    }
    ShowDrawn(win);
    const auto seen = Pixels(win, 0, 0, kW, kRow);
    EXPECT_EQ(seen, Pixels(win, 0, kRow, kW, kRow));
    if (*c.shown) {
      EXPECT_GT(Ink(seen), 0.0);
    }
    // The same text given to the box unchanged is read for symbols: what the test catches.
    if (c.misread) {
      EXPECT_NE(seen, Pixels(win, 0, 2 * kRow, kW, kRow));
    }
    win.hide();
  }
}

}  // namespace
