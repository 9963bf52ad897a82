#pragma once
// The three chat lines of the play screen and the chat input mode.
#include <string_view>

void ClearChat();
