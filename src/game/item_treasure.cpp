// What defeated enemies leave (money bags, hearts, treasure boxes) being taken, the traps
// and contents of the boxes, and the belongings that leave a player who is down.
#include "game/item_treasure.h"

#include <cstring>

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/item_drops.h"
#include "game/item_inventory.h"
#include "game/net_players.h"
#include "game/text_chat.h"
#include "media/geometry.h"

namespace {

constexpr uint8_t kNoSlot = 255;
constexpr uint8_t kStolenItem = 32;  // a carried treasure: a fallen player loses it first
constexpr uint8_t kTrapKnowledge = 1;
constexpr uint8_t kReArmed = 7;      // the box announcement of an enemy back in its slot

}  // namespace

void CollectObject(uint8_t Slot, uint8_t State) {
  if (!IsEnemySlot(Slot)) return;
  TGameState& g = Game();
  TActorRec& a = g.ActorTable[Slot];
  if (State != kReviving) {
    a.State = 0;
    SendActorState(Slot, 0, 99);
    PlaySound(sndGet, 1);
  }
  const int amount = 3 + 5 * static_cast<int>(Random(3));  // drawn whatever lies here
  TPlayerData& p = g.PlayerData;
  switch (State) {
    case esMoney:
      AddMoney(amount);
      break;
    case esHeart:
      // Hearts never fill the last point of life; there they give experience.
      if (p.Life + 1 < p.MaxLife) ++p.Life;
      else if (p.ExpGauge < 80) ++p.ExpGauge;
      break;
    case esBox: {
      TreasureTrap();
      a.State = 0;
      const uint8_t n = Random(20) < 5 ? SpawnFromBox(0, Slot)
                                       : SpawnFromBox(1, static_cast<uint8_t>(StatsOf(Slot).Special % 20));
      if (n >= kActorCount) break;
      TActorRec& out = g.ActorTable[n];
      out.X = a.X;
      out.Y = a.Y - 16;
      out.DX = n;
      if (out.State == 1) SendActorState(Slot, kReArmed, out.Frame);
      else if (out.State == kDropState) SendActorState(Slot, n, out.Frame);
      break;
    }
    default:
      break;  // a dying enemy and the like are simply taken away
  }
}

uint8_t SpawnFromBox(uint8_t Mode, uint8_t Value) {
  TGameState& g = Game();
  if (Mode == 0) {
    if (!IsEnemySlot(Value)) return kNoSlot;
    TActorRec& e = g.ActorTable[Value];
    TEnemyStats& s = StatsOf(Value);
    e.Frame = s.BaseFrame;
    e.State = 1;
    s.Vitality = static_cast<uint8_t>(5 + Random(10));
    return Value;
  }
  if (Mode == 1) {
    const uint8_t k = FreeDropSlot();
    // With all ten taken, the first room object gives way.
    const uint8_t n = static_cast<uint8_t>(actRoomObject + (k == 255 ? 0 : k));
    g.ActorTable[n].Frame = Value;
    g.ActorTable[n].State = kDropState;
    return n;
  }
  return kNoSlot;
}

bool TreasureTrap() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  const int skill = p.SkillKind == kTrapKnowledge ? p.SkillLevel + 1 : p.Mind / 10;
  bool safe = true;
  if (static_cast<int>(Random(p.Level + 2u)) * 20 >= skill) {
    safe = false;
    g.ActorTable[actPlayer].State = 2;  // knocked back
    const uint32_t b = Random(100);
    if (b > 85) {
      if (p.Condition == 0) p.Condition = 1;  // poison
    } else if (b > 70) {
      if (p.Condition == 0) p.Condition = 2;  // curse
    } else if (b > 55) {
      if (p.Condition == 0) p.Condition = 3;  // hypnosis
    } else if (b > 40) {
      p.SkillLevel = static_cast<uint8_t>(p.SkillLevel / (1 + Random(10)));
    }
    if (b > 40) {
      PlaySound(sndFire, 1);
      AddChatLine("A Trap within the TreasureBox!", 0, 0);
    }
  }
  // Every box opened trains the trap knowledge, trapped or not.
  if (p.SkillKind == kTrapKnowledge && p.SkillLevel < 100) ++p.SkillLevel;
  return safe;
}

void DropQuickItem(uint8_t Quick) {
  if (Quick > 2) return;
  TGameState& g = Game();
  TItemRec& item = g.PlayerData.QuickItems[Quick];
  const uint8_t k = FreeDropSlot();
  if (k == 255 || item.Id == 0) return;
  PlaySound(sndSoundB, 1);
  const uint8_t n = static_cast<uint8_t>(actRoomObject + k);
  const TActorRec& me = g.ActorTable[actPlayer];
  // Away from the edges the three lie in a slant above and left of the player.
  int32_t x = me.X;
  if (x >= 32 && x <= 552) x -= 16 * Quick;
  int32_t y = me.Y;
  if (y >= 48 && y <= 392) y -= 32 * (2 - Quick);
  TActorRec& d = g.ActorTable[n];
  d.X = static_cast<uint16_t>(x);
  d.Y = static_cast<uint16_t>(y);
  d.State = kDropState;
  d.Frame = static_cast<uint8_t>(item.Id + 3);
  d.DX = actNetPlayer + g.MyPlayerNo;  // whose drop it is
  std::memset(&item, 0, sizeof item);
  SendActorState(static_cast<uint8_t>(actNetPlayer + g.MyPlayerNo), n, d.Frame);
}

void DropBelongingsOnTouch() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  const TActorRec& me = g.ActorTable[actPlayer];
  for (uint8_t k = 0; k < kMaxPlayers; ++k) {
    const TActorRec& other = g.ActorTable[actNetPlayer + k];
    if (other.State == 0 || !HitWindow(me.X, other.X, me.Y, other.Y)) continue;
    uint8_t rec[4] = {0, 0, 0, 0};
    uint8_t amount = 0;
    uint8_t kind = static_cast<uint8_t>(Random(4));
    uint8_t slot = kNoItemSlot;
    if (FindItem(slot, fiItem, kStolenItem)) kind = 4;
    switch (kind) {
      case 0: if (p.Money > 0) { --p.Money; amount = 1; } break;
      case 1: if (p.JewelA > 0) { --p.JewelA; amount = 1; } break;
      case 2: if (p.JewelB > 0) { --p.JewelB; amount = 1; } break;
      case 3: if (p.Herbs > 2) { p.Herbs = static_cast<uint8_t>(p.Herbs - 2); amount = 2; } break;
      default: {
        // The item goes only when one of the entries 0..18 holds anything.
        bool anyFilled = false;
        for (int i = 0; i < 19; ++i) anyFilled = anyFilled || p.Items[i].Id != 0;
        if (anyFilled && slot < kInventorySize) {
          std::memcpy(rec, &p.Items[slot], sizeof rec);
          RemoveItem(slot);
        }
        break;
      }
    }
    if (kind < 4) {
      rec[0] = static_cast<uint8_t>(255 - kind);
      rec[2] = amount;
    }
    SendGift(k, rec);
  }
}
