#pragma once
// Where the game finds its text resource "Mes" (type "TEXT").
#include <string>

// The resource's bytes, or nullptr when the program carries none.
const std::string* FindMesResource();
