/*
 * Runs a rain from its start to its single effect. StartRain sets up six drops and clears
 * RainIdle; UpdateRain lowers them until one passes the bottom, then frees them all, sets RainIdle
 * and hands the code to RainLanded. The drops carry the rain's data in their motion fields: DX is
 * the fall speed and DY the code. RainLanded acts on the own game through ApplyHealing or
 * directly, and for some codes also calls SendHealing.
 */
#include "game/magic_rain.h"

#include <algorithm>

#include "game/game_state.h"
#include "game/magic_spell_kinds.h"
#include "game/net_players.h"
#include "game/view_hud.h"

namespace {

constexpr int32_t kRainBottom = 448;

// Conditions the cures take away.

void FreeDrops() {
  for (int i = 0; i < kRainDrops; ++i) Game().ActorTable[actRain + i].State = 0;
}

uint8_t RandomLuck() { return static_cast<uint8_t>(Random(Game().PlayerData.Luck)); }

// What a landed rain of Code does, once.
void RainLanded(uint8_t Code) {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  switch (Code) {
    case 0: StartGaugeAnim(0, 1); break;
    case 1: StartGaugeAnim(0, 1); SendHealing(0, 0); break;
    case 2:
      // Revival works only on a player who is down. The half is rounded down: a MaxLife of 25
      // gives 12.
      if (g.PlayerDown == 1) {
        p.Life = static_cast<uint8_t>(p.MaxLife / 2);
        p.Condition = 0;
        g.GameMode = gmPlay;
        g.PlayerDown = 0;
      }
      break;
    case 3: SendHealing(0, 2); break;
    case 4: ApplyHealing(4, 0); break;
    case 5: ApplyHealing(4, 0); SendHealing(0, 4); break;
    case 6: ApplyHealing(5, 0); break;
    case 7: ApplyHealing(5, 0); SendHealing(0, 5); break;
    case 8: ApplyHealing(6, 0); break;
    case 9: ApplyHealing(6, 0); SendHealing(0, 6); break;
    case 10: case 11: case 12: case 13: {
      // The amount is drawn once, so the own enemies and the sent message get the same number.
      const uint8_t r = RandomLuck();
      ApplyHealing(static_cast<uint8_t>(Code - 10), r);
      SendHealing(r, Code);
      break;
    }
    case 14: ApplyHealing(9, 0); break;
    case 15: g.AuraForm() = 2; SendHealing(0, 9); break;
    default: break;
  }
}

void Strengthen(TEnemyStats& s, uint8_t& amount) {
  // The sum is taken as an int so that it can pass 255 without wrapping. Vitality 250 with amount
  // 20 makes 270: the enemy gets 255 and the amount drops to 5.
  const int v = s.Vitality + amount;
  if (v > 255) {
    // The limit cuts the amount; the cut amount is what the following enemies get.
    amount = static_cast<uint8_t>(255 - s.Vitality);
    s.Vitality = 255;
  } else {
    s.Vitality = static_cast<uint8_t>(v);
  }
}

}  // namespace

void StartRain(uint8_t Code) {
  if (Code > kRainCodeLast) return;
  TGameState& g = Game();
  const TActorRec& me = g.ActorTable[actPlayer];
  for (int i = 0; i < kRainDrops; ++i) {
    TActorRec& d = g.ActorTable[actRain + i];
    d.Y = 16 + static_cast<int32_t>(Random(24));
    d.X = me.X + static_cast<int32_t>(Random(48));  // over the player's picture
    d.DY = Code;
    // Every drop falls, so the rain always lands.
    d.DX = std::max<int32_t>(1, static_cast<int32_t>(Random(8)));
    d.State = 1;
    // Both pictures are the first of a cycle that AnimateProjectile runs through.
    d.Frame = Code > 9 ? 56 : 19;
  }
  g.RainIdle = 0;
}

void UpdateRain() {
  TGameState& g = Game();
  g.SpellIdle = 0;  // UpdateSpell sets it back when no own projectile flies
  const TActorRec& me = g.ActorTable[actPlayer];
  bool landed = false;
  for (int i = 0; i < kRainDrops; ++i) {
    TActorRec& d = g.ActorTable[actRain + i];
    d.X = me.X + static_cast<int32_t>(Random(48));
    AnimateProjectile(d.Frame);
    // A drop starting at Y 16 with speed 1 needs 433 steps to pass the bottom; the fastest drop
    // decides when the rain lands.
    d.Y += d.DX;
    if (d.Y > kRainBottom) {
      d.State = 0;
      landed = true;
    }
  }
  if (!landed) return;
  // StartRain gave every drop the same code, so the first can be read whichever one landed.
  const uint8_t code = static_cast<uint8_t>(g.ActorTable[actRain].DY);
  FreeDrops();
  g.RainIdle = 1;
  RainLanded(code);
}

void ApplyHealing(uint8_t Code, uint8_t Amount) {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  switch (Code) {
    case 0: case 1: case 2: case 3: {
      for (uint8_t a = actEnemy; a <= actEnemyLast; ++a) {
        // Only State 1 counts as live here; any other state is passed over and does not use up the
        // single target of codes 0 and 2.
        if (g.ActorTable[a].State != 1) continue;
        TEnemyStats& s = g.EnemyStats[a - actEnemy];
        if (Code <= 1) Strengthen(s, Amount);
        else s.FreezeTime = static_cast<uint16_t>(Amount * 10);
        if (Code == 0 || Code == 2) break;  // the first live enemy only
      }
      break;
    }
    case 4: case 5: case 6:
      // The cures build on each other: 4 takes poison, 5 also hypnosis, 6 also a curse.
      if (p.Condition == cdPoison) p.Condition = 0;
      if (Code >= 5 && p.Condition == cdHypnosis) p.Condition = 0;
      if (Code == 6 && p.Condition == cdCurse) p.Condition = 0;
      break;
    case 9: g.AuraForm() = 2; break;
    default: break;
  }
}
