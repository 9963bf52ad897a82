#pragma once
// The inn: a night's rest for money (full life, every condition but the curse cured, the player
// file saved, then the continue menu).

// One step of its dialog on the facility screen (FacilityStep, a confirm key).
void InnDialog();
