// Pellagh.exe: the installer. Run it from the installation medium's folder.
#include "setup/forms/title_form.h"

int main() { return setup::RunTitleForm(); }
