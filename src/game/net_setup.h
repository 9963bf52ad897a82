#pragma once
// The session steps of the network menus, the name entry, the set-up screen of a network
// game, the command line's two keys and the match's result screen.
#include <cstdint>
#include <string>
#include <vector>

#include "media/ddcanvas.h"
#include "platform/video/surface.h"

// The command line's key: 1 "loadplayer=", 2 "expertmode=", 0 none.
uint8_t ReadCommandLine();
// The program's parameters (without the program name), for ReadCommandLine.
void SetProgramParameters(const std::vector<std::string>& Params);
// The blocking session steps of the network menus (modes 18..21 with NetDialogPending).
void NetDialogStep();
// Modes 22 and 23: the network game set-up screen.
void DrawNetSetup(plat::Surface& Back, const plat::Surface& Status, const plat::Surface& Chars,
                  TDDCanvas& Canvas);
// Mode 16 in network play: the result of the match.
void DrawMatchResult(plat::Surface& Back, const plat::Surface& Status, TDDCanvas& Canvas);
// The set-up screen (mode 22): Key 0 up, 1 left, 2 right, 3 down, 10 confirm, 20 cancel.
void NetSetupInput(uint8_t Key);
// Typing the player name on the host and join screens (modes 20 and 21).
void NameEntryKey(uint16_t Key);
