#pragma once
// Every key and joystick input of the game turned into a direction, confirm, cancel or a
// direct action, and handed to the handler of the current game mode.
#include <array>
#include <cstdint>

// Action codes of the virtual keys 16..104 (index key - 16); 0 = no action.
constexpr int kKeyTableFirst = 16;
constexpr int kKeyTableSize = 89;
extern const std::array<uint8_t, kKeyTableSize> KeyTable;
// The table's action code of a key, 0 for keys outside 16..104.
uint8_t KeyAction(uint16_t key);

void KeyDispatch(uint16_t key);
void DirectionInput(uint8_t dir);
void ConfirmInput();
// The confirm key on the facility screen (modes 11 and 12): the facility's dialog takes one
// step (in a house: its rest). The dialogs read FacilityState, SubCursor (the chosen
// item) and MenuCursor (the chosen cell), and write the lines, the menu, OfferPrice and the
// player record.
void FacilityStep();
void CancelInput();
void PollJoystick();
void StepSpeed();
void ResetFont();
