/*
 * Passes the game code's calls on to the form in Form2, so callers need no null test of their own;
 * without a form, only errors still show.
 */
#include "game/game_form.h"

#include "platform/app/message_box.h"

TGameForm* Form2 = nullptr;

void PlaySound(int slot, int mode) {
  if (Form2) Form2->PlaySound(slot, mode);
}

void PlayMusic(const std::string& name) {
  if (Form2) Form2->PlayMusic(name);
}

void ShowGameError(const std::string& text) {
  if (Form2) Form2->ShowError(text);
  else plat::ShowMessageBox(text, "", plat::MessageKind::Error);
}

void SwitchToWindowed() {
  if (Form2) Form2->SwitchToWindowed();
}

void TGameForm::ShowError(const std::string& text) {
  plat::ShowMessageBox(text, "", plat::MessageKind::Error);
}
