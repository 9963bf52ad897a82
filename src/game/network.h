#pragma once
// The network game: the transport and its session dialogs, the set-up screen, receiving
// (one message a frame) and every message the game sends.
#include <cstdint>
#include <string>
#include <vector>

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
// Handles the received records that wait, up to 64 a frame: system records of the session
// and game records.
// Room cells received from a peer are written through TGameState::SetRoomCell, so the
// room's overlay blits follow them.
void PollNetwork();
// A player joined (3), left (5), or the session was lost (49).
void HandleSessionEvent(const uint8_t* Msg, uint32_t Size);
// A game record from player From (the number the relay stamped; 255 for one not in the
// table). A record that fails its checks is dropped and counted in NetRecordsDropped.
void HandleGameMessage(const uint8_t* Msg, uint32_t Size, uint8_t From);
// The home-town start as the last known place of a player who joins.
void InitRemotePlayerData(uint8_t Player);
// Network player Player is no longer shown here (with his weapon and hit spark).
void ClearRemotePlayer(uint8_t Player);
// The music of a network game's start: the wave in slot 8 looped, or the MIDI "bgm0".
void StartNetworkMusic();
// The folder for the town's files below Data/, named from Name by TownFolderName.
void MakePlayerFolder(const std::string& Name);
// The program's parameters (without the program name), for ReadCommandLine.
void SetProgramParameters(const std::vector<std::string>& Params);
// Mode 16 in network play: the result of the match.
void DrawMatchResult(plat::Surface& Back, const plat::Surface& Status, TDDCanvas& Canvas);

// ---- The network players in play ----
// The push away from the first network player within 40 pixels of the own player on both
// axes: own X minus its X; 0 for none and always 0 in play alone.
int32_t NearRemotePlayer();

// ---- Network screens' keys ----
// The set-up screen (mode 22): Key 0 up, 1 left, 2 right, 3 down, 10 confirm, 20 cancel.
void NetSetupInput(uint8_t Key);
// Typing the player name on the host and join screens (modes 20 and 21).
void NameEntryKey(uint16_t Key);
