// Tessup.exe: the uninstaller. It takes no arguments; the install folder comes from the
// game's settings key.
#include "uninstall/ununit.h"

int main() { return setup::RunUninstallForm(); }
