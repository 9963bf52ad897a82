#pragma once
// Actors touching the own player: a room enemy or lying object (slots 2..8), an enemy or a
// boss shot (63 and up), and a town person, whose touch opens its text instead; and the
// shield that turns shots back.
#include <cstdint>

// Actor Slot against the own player. Mode is accepted and not used.
void TouchPlayer(uint8_t Slot, uint8_t Mode);
// A shot that hit the own player: it goes, and costs one life point.
void RemoveShot(uint8_t Slot);
// The shield turns actor A back: it starts dying, and every own projectile but the
// shield's goes.
void ReflectShot(uint8_t A);
// A town person's text page (its Special + 3), with a push back.
void ShowActorMessage(uint8_t Slot);
