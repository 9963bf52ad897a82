#include "setup/dialogs/folder_field.h"

#include <FL/Fl.H>

namespace setup {

void FolderField::ShowPath(const std::string& path) {
  value(path.c_str());
  position(0);
}

int FolderField::handle(int event) {
  const int used = Fl_Input::handle(event);
  // Tab (or Shift+Tab) into the field selects it all with the caret at the end; the same
  // selection is kept, the caret and the view moved to the start.
  if (event == FL_FOCUS && Fl::event_key() == FL_Tab) position(0, size());
  return used;
}

}  // namespace setup
