#pragma once
// The network game: the transport and its session dialogs, the set-up screen, receiving
// (one message a frame) and every message the game sends. Filled in by the network issue;
// until then the game plays alone and nothing is sent.
#include <cstdint>

#include "media/ddcanvas.h"
#include "platform/video/surface.h"

// ---- Transport and session ----
// Forgets the providers and sessions listed before.
void ResetNetEnumeration();
// Lists the transport's providers through ProviderEnumCallback (game/net_menu.h).
void EnumerateProviders();
// The transport keeps provider Guid as the next one listed, for CreateDirectPlay.
void AddProviderGuid(const uint8_t Guid[16]);
// The own place announced to the session when a network game starts.
void PublishPlayerPosition();
// The command line's key: 1 "loadplayer=", 2 "expertmode=", 0 none.
uint8_t ReadCommandLine();
// Makes the network system on the Provider-th listed provider; false when it fails.
bool CreateDirectPlay(int Provider);
void ReleaseDirectPlay();
// The blocking session steps of the network menus (modes 18..21 with NetDialogPending).
void NetDialogStep();
// Modes 22 and 23: the network game set-up screen.
void DrawNetSetup(plat::Surface& Back, const plat::Surface& Status, const plat::Surface& Chars,
                  TDDCanvas& Canvas);
// Handles at most one received message.
void PollNetwork();
// Mode 16 in network play: the result of the match.
void DrawMatchResult(plat::Surface& Back, const plat::Surface& Status, TDDCanvas& Canvas);

// ---- Messages ----
void SendEnterScreen();
void SendPosition();
void SendAttack(uint8_t Direction, uint8_t WeaponKind);
void SendStageState(uint8_t Code, uint8_t Value);
void SendMatchResult(uint8_t Result, uint8_t ToPlayer);
void SendTeam(uint8_t Flag);
// One nmDrop record (6 bytes) to ToPlayer.
void SendDrop(const uint8_t Rec[6], uint8_t ToPlayer, uint8_t Slot);
void SendActorState(uint8_t Actor, uint8_t State, uint8_t Frame);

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
