#include "game/items.h"

#include "game/game_state.h"

// Empty: the items fill in the weapon change.
void NextWeapon() {}
// Empty: the items fill in dropping.
void DropItemKey() {}
// Empty: the items fill in their use.
void UseItem(uint8_t, uint8_t) {}

// Empty: the items fill in the item screen's keys.
void ItemMenuInput(uint8_t) {}
void ItemMenuSelect() {}

uint8_t AddItem(uint8_t Id) {
  TPlayerData& p = Game().PlayerData;
  const int usable = p.Capacity / 5 + 1 < 20 ? p.Capacity / 5 + 1 : 20;
  for (int i = 0; i < usable; ++i) {
    if (p.Items[i].Id == 0) {
      p.Items[i].Id = Id;
      return static_cast<uint8_t>(i);
    }
  }
  return 99;
}
