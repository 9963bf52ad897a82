#pragma once
// The install page's folder field. A path longer than the field shows its start, the part
// that tells a person where the game goes, both when the path is put in and when the field
// is entered by the keyboard (then the whole path is selected, to be typed over, with the
// caret at its start); the caret still scrolls to any other place the person moves it to.
#include <FL/Fl_Input.H>

#include <string>

namespace setup {

class FolderField : public Fl_Input {
 public:
  FolderField(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {}

  // Shows `path` from its start (a plain value() puts the caret, and the view, at its end).
  void ShowPath(const std::string& path);
  int handle(int event) override;
};

}  // namespace setup
