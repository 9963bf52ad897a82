#pragma once
// The own chat line typed in gmChat and gmNetSetupChat: every character goes to the other
// players at once and onto the own line; Enter only closes the input.
#include <cstdint>
#include <string_view>

// One key of gmChat / gmNetSetupChat; Text is the one-character string of code Key.
void OnChatKey(std::string_view Text, uint16_t Key);
