#pragma once
// The setup wizard's FLTK form: five pages in one dialog of 496 x 288, a forward and a
// cancel button, showing the state of a SetupWizard and handing it the user's input.
#include <memory>

#include "setup/core/wizard.h"
#include "setup/dialogs/setup_dialogs.h"

namespace setup {

class WizardForm {
 public:
  WizardForm();
  ~WizardForm();
  // FormCreate, then the dialog modally until the wizard closes.
  SetupWizard::Outcome ShowModal();

  struct Widgets;

 private:
  void Refresh();

  FltkSetupUi ui_;
  SetupWizard wizard_;
  std::unique_ptr<Widgets> w_;
};

}  // namespace setup
