#pragma once
// The own attacks against the room enemies: whether a blow lands, how much it takes, the
// wear of the weapon that strikes, and the defeat with its experience and the stage's answer
// to a cleared room, and the network players' attacks against the own player. (The enemies
// and shots touching the own player: player_touch.h.)
#include <cstdint>

// The weapon kinds' power, by Weapon 0..6.
inline constexpr uint8_t WeaponPower[7] = {1, 4, 1, 1, 1, 1, 3};
// Kills raise the experience gauge to this at most.
constexpr uint8_t kKillExpLimit = 78;

// The own attack in slot Hitter (72 the weapon, 9..14 magic) against the enemy or lying
// object in slot Target (2..8); EndOnHit 1 ends the attack when it hits.
void HitActor(uint8_t Target, uint8_t Hitter, uint8_t EndOnHit);
// The damage of Hitter's blow on the enemy of index Enemy (its slot - 2, 0..6).
int32_t HitDamage(uint8_t Hitter, uint8_t Enemy);
// The bookkeeping of a defeat of the enemy in Slot whose Power is Power; at the room's last
// enemy its last step asks the stage what the cleared room gives (RoomClearedHandler).
void EnemyDefeated(uint8_t Slot, uint8_t Power);
// What the last defeat of a room calls: CallRoomCleared (stage_events.h), set by the form when
// it is made. The stage side reaches back down to the enemies (a warp enters a room), so the
// fight cannot name it itself; while none is set a cleared room asks nothing.
using RoomClearedFn = void (*)();
extern RoomClearedFn RoomClearedHandler;
// A live enemy of armour Armor hit by actor Hitter: the own weapon (72) may wear.
void WearWeapon(uint8_t Hitter, uint8_t Armor);
// A network player's projectile or weapon attack in slot Slot against the own player; other
// slots nothing.
void RemoteShotHitsPlayer(uint8_t Slot);
