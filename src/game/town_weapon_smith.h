#pragma once
// The weapon smith: weapon kinds from the stock "Shopdat0" (a purchase sets the kind's bit of
// WeaponBits) and the repair of the selected weapon.

// One step of its dialog on the facility screen (FacilityStep, a confirm key).
void WeaponSmithDialog();
