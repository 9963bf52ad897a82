#pragma once
// The game's side of the session during play and set-up: one record a frame, the players
// coming and going, and the dispatch of game records, each checked before it is used.
#include <cstdint>

// The own place announced to the session when a network game starts.
void PublishPlayerPosition();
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
