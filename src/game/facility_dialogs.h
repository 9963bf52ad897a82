#pragma once
// The facilities' dialogs, each run once per confirm key in modes 11 and 12 by FacilityStep.
// They read FacilityState, SubCursor (the chosen item) and MenuCursor (the chosen cell), and
// write the lines, the menu, OfferPrice and the player record.
#include <cstdint>

void ChurchDialog();
void MagicMixerDialog();
void WeaponSmithDialog();
void ItemShopDialog();
void InnDialog();
void TrainingHallDialog();
void HouseDealerDialog();
