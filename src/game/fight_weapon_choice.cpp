// The weapon the player holds (kinds 0..6 or the special skill slot 10), the stats each
// kind needs, and the skill carried out from the special slot.
#include "game/fight_weapon_choice.h"

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/item_inventory.h"

namespace {

constexpr uint8_t kSpecialSlot = 10;

enum : uint8_t {
  skillTraps = 1, skillMonsters = 2, skillSmith = 3, skillPrayer = 4, skillSword = 5, skillMagic = 6,
};

struct TWeaponNeed {
  uint8_t Attack, Mind;
};
constexpr TWeaponNeed WeaponNeeds[kWeaponKinds] = {{10, 5}, {100, 100}, {15, 45}, {10, 10},
                                                    {10, 15}, {50, 35}, {50, 40}};

bool Owned(uint8_t kind) {
  uint8_t slot = 0;
  return FindItem(slot, 0, kind);
}

// Traps and swordsmanship work on their own and have no special slot.
bool HasSpecialSlot() {
  const uint8_t s = Game().PlayerData.SkillKind;
  return s != skillTraps && s != skillSword;
}

}  // namespace

void NextWeapon() {
  TPlayerData& p = Game().PlayerData;
  PlaySound(sndMeter, 1);
  // The round is the kinds 0..6 and then the special slot; a selection outside the kinds
  // (the special slot) goes on with kind 0. Every owned kind is looked at once.
  int c = p.Weapon < kWeaponKinds ? p.Weapon : -1;
  for (int n = 0; n < kWeaponKinds + 1; ++n) {
    ++c;
    if (c == kWeaponKinds) {
      if (HasSpecialSlot()) {
        p.Weapon = kSpecialSlot;
        return;
      }
      c = 0;
    }
    if (c > kWeaponKinds) c = 0;
    if (Owned(static_cast<uint8_t>(c))) {
      p.Weapon = static_cast<uint8_t>(c);
      return;
    }
  }
}

bool CanUseWeapon(uint8_t Kind) {
  if (Kind >= kWeaponKinds) return false;
  const TPlayerData& p = Game().PlayerData;
  return p.Attack >= WeaponNeeds[Kind].Attack && p.Mind >= WeaponNeeds[Kind].Mind;
}

void UseSpecialSlot() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  if (g.SkillCharges() == 0) return;
  PlaySound(sndSoundB, 1);
  bool used = true;
  switch (p.SkillKind) {
    case skillMonsters:
      if (g.BossActive || g.Area == 0) {
        used = false;
      } else {
        g.MenuCursor = 0;
        g.GameMode = gmEnemyInfo;
      }
      break;
    case skillSmith: {
      const uint32_t v = Random(p.SkillLevel) + 50;
      const uint8_t d = static_cast<uint8_t>(v > 255 ? 255 : v);
      for (uint8_t k = 0; k < kWeaponKinds; ++k)
        if (Owned(k)) p.Durability[k] = d;
      break;
    }
    case skillPrayer:
      // The better the prayer, the surer the cure: one chance in two at level 0, sure at 100.
      if (Random(100) < 50u + p.SkillLevel / 2u) p.Condition = 0;
      break;
    case skillMagic:
      // As the compounding circle opens from play.
      g.GameMode = gmCompound;
      g.SubCursor = p.MagicSlot;
      g.MenuCursor = 0;
      break;
    default: break;  // the charge goes all the same
  }
  if (used) {
    if (p.SkillLevel < 100) ++p.SkillLevel;
    --g.SkillCharges();
  }
}
