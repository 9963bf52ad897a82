#pragma once
// What a cast has started: the flight of the shots (the own and the network players'),
// the special patterns and the timed spells and the item magnet. What the own projectiles
// hit is magic_spell_hits.h.
#include <cstdint>

#include "game/game_state.h"

// The six projectiles First..First + 5 (9 the own, 15, 21, 27 the peers' groups).
void MoveProjectiles(uint8_t First);
void MoveHomingProjectiles(uint8_t First);
// Once per play frame: the peers' three groups, then their hits on the own player.
void UpdateRemoteProjectiles();

// A magic with stone B0 pulls the room objects to the player for 20 herbs.
void StartItemMagnet(uint8_t Slot);
void PullDropsToPlayer();

// Kinds 5..10 as P = kind - 5.
void CastSpecialPattern(uint8_t P);
void MoveSpecialProjectiles(uint8_t P);
// One step of the timed spell of Kind (9 the shield, 10 the hidden player).
void UpdateSpellTimer(uint8_t Kind);
