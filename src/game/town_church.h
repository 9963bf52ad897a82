#pragma once
// The church: a level for enough experience, donations (a chance of Guard + 1, and the mark
// that lets a confession lift a curse), confession.

// One step of its dialog on the facility screen (FacilityStep, a confirm key).
void ChurchDialog();
