#pragma once
// The house dealer (network play): building rights for a wooden or a stone house, houses
// bought back by their master key, duplicate keys.

// One step of its dialog on the facility screen (FacilityStep, a confirm key).
void HouseDealerDialog();
