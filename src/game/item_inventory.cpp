/*
 * Fills, empties and searches the item entries and changes the counters in PlayerData. An Id of 0
 * marks an empty entry, and the scans stop at the usable count, so an entry beyond it is neither
 * filled nor found. AddMoney relies on AddItem to turn a purse that reaches 255 into a bag, so
 * money can take up inventory room.
 */
#include "game/item_inventory.h"

#include <algorithm>

namespace {
constexpr int kItemEntries = 20;
constexpr uint8_t kMoneyBag = 31;
}  // namespace

int UsableItems() {
  // Capacity 42 gives 42 / 5 + 1 = 9 entries; from 95 upward the cap of 20 applies.
  return std::min(Game().PlayerData.Capacity / 5 + 1, kItemEntries);
}

uint8_t AddItem(uint8_t Id) {
  TItemRec* items = Game().PlayerData.Items;
  const int usable = UsableItems();
  for (int i = 0; i < usable; ++i) {
    if (items[i].Id == 0) {
      items[i].Id = Id;
      return static_cast<uint8_t>(i);
    }
  }
  return kNoItemSlot;
}

bool AddItemEntry(const TItemRec& Rec) {
  TItemRec* items = Game().PlayerData.Items;
  const int usable = UsableItems();
  for (int i = 0; i < usable; ++i) {
    if (items[i].Id == 0) {
      items[i] = Rec;
      return true;
    }
  }
  return false;
}

bool RemoveItem(uint8_t Slot) {
  TItemRec* items = Game().PlayerData.Items;
  const int usable = UsableItems();
  if (Slot >= usable) return true;  // not an entry in use: nothing to close up
  // Stops one short of the last usable entry because it reads k + 1. The items keep their order,
  // but an index held elsewhere for a later item is now one too high.
  for (int k = Slot; k < usable - 1; ++k) items[k] = items[k + 1];
  items[usable - 1] = TItemRec{0, 0, 0, 0};
  return true;
}

bool FindItem(uint8_t& Slot, uint16_t Mode, uint16_t Id) {
  const TPlayerData& pd = Game().PlayerData;
  if (Mode == fiWeapon) {
    Slot = 0;
    return Id <= 7 && ((pd.WeaponBits >> Id) & 1) != 0;
  }
  Slot = kNoItemSlot;
  const int usable = UsableItems();
  for (int i = 0; i < usable; ++i) {
    if (pd.Items[i].Id == Id) {
      Slot = static_cast<uint8_t>(i);
      return true;
    }
  }
  return false;
}

uint8_t AddCounter(uint8_t Kind, int32_t Delta) {
  TPlayerData& pd = Game().PlayerData;
  uint8_t* counter = nullptr;
  switch (Kind) {
    case ctMoney: counter = &pd.Money; break;
    case ctJewelA: counter = &pd.JewelA; break;
    case ctJewelB: counter = &pd.JewelB; break;
    case ctHerbs: counter = &pd.Herbs; break;
    default: return 0;
  }
  *counter = static_cast<uint8_t>(*counter + Delta);
  return *counter;
}

void AddMoney(int32_t Amount) {
  TPlayerData& pd = Game().PlayerData;
  if (pd.Money + Amount < 255) {
    pd.Money = static_cast<uint8_t>(pd.Money + Amount);
  } else if (AddItem(kMoneyBag) == kNoItemSlot) {
    pd.Money = 255;
  } else {
    // Money 250 plus 13 makes 263: the bag takes 255 and 8 stays in the purse.
    pd.Money = static_cast<uint8_t>(pd.Money + Amount - 255);
  }
}

uint8_t FreeDropSlot() {
  const TActorRec* actors = Game().ActorTable;
  for (int i = 0; i < kRoomObjects; ++i)
    if (actors[actRoomObject + i].State == 0) return static_cast<uint8_t>(i);
  return 255;
}
