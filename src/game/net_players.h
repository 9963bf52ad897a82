#pragma once
// The network game's common ground: the transport, the messages every subsystem sends, and
// the network players in play.
#include <cstdint>

#include "game/net_messages.h"  // the messages and their builders
#include "media/dplay.h"  // the transport: providers, sessions, players, send and receive


// The push away from the first network player within 40 pixels of the own player on both
// axes: own X minus its X; 0 for none and always 0 in play alone.
int32_t NearRemotePlayer();
// Network player Player is no longer shown here (with his weapon and hit spark).
void ClearRemotePlayer(uint8_t Player);
// The music of a network game's start: the wave in slot 8 looped, or the MIDI "bgm0".
void StartNetworkMusic();
