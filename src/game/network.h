#pragma once
// The network game: the transport and its session dialogs, the set-up screen, receiving
// (one message a frame) and every message the game sends. Filled in by the network issue;
// until then the game plays alone and nothing is sent.
#include <cstdint>

#include "game/net_messages.h"  // the messages and their builders
#include "media/ddcanvas.h"
#include "media/dplay.h"  // the transport: providers, sessions, players, send and receive
#include "platform/video/surface.h"

// ---- Transport and session ----
// Lists the transport's providers through ProviderEnumCallback (game/net_menu.h).
void EnumerateProviders();
// The own place announced to the session when a network game starts.
void PublishPlayerPosition();
// The command line's key: 1 "loadplayer=", 2 "expertmode=", 0 none.
uint8_t ReadCommandLine();
// The blocking session steps of the network menus (modes 18..21 with NetDialogPending).
void NetDialogStep();
// Modes 22 and 23: the network game set-up screen.
void DrawNetSetup(plat::Surface& Back, const plat::Surface& Status, const plat::Surface& Chars,
                  TDDCanvas& Canvas);
// Handles at most one received message. Room cells received from a peer are written
// through TGameState::SetRoomCell, so the room's overlay blits follow them.
void PollNetwork();
// Mode 16 in network play: the result of the match.
void DrawMatchResult(plat::Surface& Back, const plat::Surface& Status, TDDCanvas& Canvas);

// ---- The network players in play ----
// The push away from a network player standing close to the own player; 0 for none.
int32_t NearRemotePlayer();
// A network player's attack in slot Slot (73..92) against the own player.
void RemoteShotHitsPlayer(uint8_t Slot);

// ---- Network screens' keys ----
// The set-up screen (mode 22): Key 0 up, 1 left, 2 right, 3 down, 10 confirm, 20 cancel.
void NetSetupInput(uint8_t Key);
// Typing the player name on the host and join screens (modes 20 and 21).
void NameEntryKey(uint16_t Key);
