#pragma once
// The uninstaller's one form (355 x 167, "KESWIN Uninstaller"): the question, the current
// step, and the continue and stop buttons.
namespace setup {

// Shows the form until it is closed; the program's exit code.
int RunUninstallForm();

}  // namespace setup
