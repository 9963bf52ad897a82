// SDL key events become the Windows virtual-key codes the game's key handling expects.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/keys.h"

namespace {

// `sym` is what the key means in the current layout, `scan` is its physical place, and `vk` is the
// code expected for the pair.
struct Case {
  SDL_Keycode sym;
  SDL_Scancode scan;
  uint16_t vk;
};

// Left and right Shift share one code, as do the two Enter keys. Letters give their capital's
// code, so SDLK_a (97) becomes 65. Numpad digits are 96 plus the digit, apart from the top row's
// 48 plus the digit, and function keys are 111 plus their number.
TEST(KeysTable, TranslatesTheKeysTheGameReads) {
  const Case cases[] = {
      {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 16},  {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16},
      {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17},    {SDLK_RALT, SDL_SCANCODE_RALT, 18},
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27},  {SDLK_SPACE, SDL_SCANCODE_SPACE, 32},
      {SDLK_RETURN, SDL_SCANCODE_RETURN, 13},  {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 8},
      {SDLK_LEFT, SDL_SCANCODE_LEFT, 37},      {SDLK_UP, SDL_SCANCODE_UP, 38},
      {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 39},    {SDLK_DOWN, SDL_SCANCODE_DOWN, 40},
      {SDLK_a, SDL_SCANCODE_A, 65},            {SDLK_z, SDL_SCANCODE_Z, 90},
      {SDLK_t, SDL_SCANCODE_T, 84},            {SDLK_0, SDL_SCANCODE_0, 48},
      {SDLK_1, SDL_SCANCODE_1, 49},            {SDLK_9, SDL_SCANCODE_9, 57},
      {SDLK_KP_0, SDL_SCANCODE_KP_0, 96},      {SDLK_KP_2, SDL_SCANCODE_KP_2, 98},
      {SDLK_KP_4, SDL_SCANCODE_KP_4, 100},     {SDLK_KP_6, SDL_SCANCODE_KP_6, 102},
      {SDLK_KP_8, SDL_SCANCODE_KP_8, 104},     {SDLK_KP_9, SDL_SCANCODE_KP_9, 105},
      {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 13},
      {SDLK_F1, SDL_SCANCODE_F1, 112},         {SDLK_F5, SDL_SCANCODE_F5, 116},
      {SDLK_F8, SDL_SCANCODE_F8, 119},         {SDLK_F9, SDL_SCANCODE_F9, 120},
      {SDLK_F10, SDL_SCANCODE_F10, 121},       {SDLK_F12, SDL_SCANCODE_F12, 123},
      {SDLK_SLASH, SDL_SCANCODE_SLASH, 191},   {SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON, 186},
      {SDLK_MINUS, SDL_SCANCODE_MINUS, 189},   {SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH, 220},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plat::VkFromSdlKey(c.sym, c.scan), c.vk) << SDL_GetKeyName(c.sym);
}

TEST(KeysTable, NumpadKeepsItsCodesWhateverTheKeycodeSays) {
  // With Num Lock off some systems report the arrow keycodes for the numpad.
  EXPECT_EQ(plat::VkFromSdlKey(SDLK_LEFT, SDL_SCANCODE_KP_4), 100);
  // The place decides here: SDLK_UP with its own scancode gives 38, but on the numpad's 8 it has
  // to give 96 + 8 = 104.
  EXPECT_EQ(plat::VkFromSdlKey(SDLK_UP, SDL_SCANCODE_KP_8), 104);
}

TEST(KeysTable, LetterKeysOfAnotherLayoutStillGiveALetterCode) {
  // A key whose character is not Latin (keycode outside the table) falls back to its place.
  EXPECT_EQ(plat::VkFromSdlKey(0x40000000 | 0x1234, SDL_SCANCODE_Q), 81);
  // On a French layout the 1 key types '&' unshifted; its place still yields the code of '1'.
  EXPECT_EQ(plat::VkFromSdlKey('&', SDL_SCANCODE_1), 49);
}

TEST(KeysTable, UnknownKeysGiveZero) {
  EXPECT_EQ(plat::VkFromSdlKey(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN), 0);
  // Mute is a real key with a keycode and a scancode of its own, so 0 is not reserved for
  // SDLK_UNKNOWN.
  EXPECT_EQ(plat::VkFromSdlKey(SDLK_MUTE, SDL_SCANCODE_MUTE), 0);
}

}  // namespace
