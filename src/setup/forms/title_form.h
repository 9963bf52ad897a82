#pragma once
// The installer's title form: borderless over the whole screen, the backdrop of
// title_screen.h; at its first showing it runs the wizard modally and closes after it.
namespace setup {

// Runs the title form and the wizard; the program's exit code (0 also after a cancel).
int RunTitleForm();

}  // namespace setup
