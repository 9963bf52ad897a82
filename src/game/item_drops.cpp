#include "game/item_drops.h"

#include <string>

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/item_inventory.h"
#include "game/net_players.h"
#include "game/text_chat.h"
#include "media/geometry.h"

namespace {

// A counter that only rises while it stays below 255; a full one keeps its value.
void AddBelow255(uint8_t& counter, int amount) {
  if (counter + amount < 255) counter = static_cast<uint8_t>(counter + amount);
}

const char* BagName(uint8_t type) {
  switch (type) {
    case kBagMoney: return "Gold";
    case kBagJewelA: return "JewelA";
    case kBagJewelB: return "JewelB";
    case kBagHerbs: return "Herb";
    default: return nullptr;
  }
}

}  // namespace

void PickUpDrops() {
  const TActorRec* actors = Game().ActorTable;
  const TActorRec& me = actors[actPlayer];
  for (uint8_t i = 0; i < kRoomObjects; ++i) {
    const TActorRec& d = actors[actRoomObject + i];
    if (d.State == kDropState && HitWindow(me.X, d.X, me.Y, d.Y)) PickUpDrop(i);
  }
}

void PickUpDrop(uint8_t i) {
  if (i >= kRoomObjects) return;
  TGameState& g = Game();
  TActorRec& d = g.ActorTable[actRoomObject + i];
  const uint8_t f = d.Frame;
  if (f < 4) {
    // A heap: some money or herbs, or one stone. Gone for the others on the screen too, as
    // every other pick-up, or each of them could take the same heap.
    d.State = 0;
    SendActorCopy(i, d);
    const int amount = static_cast<int>(Random(10)) + 10;
    PlaySound(sndSoundB, 1);
    TPlayerData& p = g.PlayerData;
    switch (f) {
      case 0: AddBelow255(p.Money, amount); break;
      case 1: AddBelow255(p.JewelA, 1); break;
      case 2: AddBelow255(p.JewelB, 1); break;
      default: AddBelow255(p.Herbs, amount); break;
    }
    return;
  }
  uint8_t slot = kNoItemSlot;
  if (f != kCounterBagFrame) {
    slot = AddItem(static_cast<uint8_t>(f - 3));
    // A full inventory leaves the item where it lies, to be taken once there is room.
    if (slot == kNoItemSlot) return;
  }
  d.State = 0;
  SendActorCopy(i, d);  // the others on the screen see it gone
  ShowPickup(slot, d);
  PlaySound(sndSoundB, 1);
}

void ShowPickup(uint8_t Slot, const TActorRec& Drop) {
  TPlayerData& p = Game().PlayerData;
  if (Drop.Frame == kCounterBagFrame) {
    const char* name = BagName(Drop.Extra);
    if (!name) return;  // no bag of that kind is ever made
    const uint8_t amount = static_cast<uint8_t>(Drop.DY & 0xFF);
    switch (Drop.Extra) {
      case kBagMoney: AddMoney(amount); break;
      case kBagJewelA: AddBelow255(p.JewelA, amount); break;
      case kBagJewelB: AddBelow255(p.JewelB, amount); break;
      default: AddBelow255(p.Herbs, amount); break;
    }
    // Shown also when a full counter took nothing.
    AddChatLine(std::string("Get ") + name + "...(" + std::to_string(amount) + ")", 0, 0);
    return;
  }
  if (Slot >= UsableItems()) return;
  TItemRec& item = p.Items[Slot];
  item.MaskA = static_cast<uint8_t>(Drop.DX & 0xFF);
  item.MaskB = static_cast<uint8_t>(Drop.DY & 0xFF);
  item.HerbCost = Drop.Extra;
}
