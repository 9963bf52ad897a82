#pragma once
// The magic mixer: the compounding circle for a fee, hints, herbs, and medicines changed by
// toggling a bit of their MaskA.

// One step of its dialog on the facility screen (FacilityStep, a confirm key).
void MagicMixerDialog();
