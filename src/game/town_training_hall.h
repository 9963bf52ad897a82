#pragma once
// The training hall: one of six skills for money, and the report of the skill level.

// One step of its dialog on the facility screen (FacilityStep, a confirm key).
void TrainingHallDialog();
