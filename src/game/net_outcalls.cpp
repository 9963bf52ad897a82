/*
 * Carries out the effects of network records by calling the subsystem that owns each one.
 * Arguments pass straight through, but the boss's life and the projectile kinds go directly into
 * the shared state from Game().
 */
#include "game/net_outcalls.h"

#include "game/boss_fight.h"
#include "game/house_table.h"
#include "game/rain.h"
#include "game/shop_stock.h"
#include "game/treasure.h"

void NetSetHouse(uint8_t CellX, uint8_t CellY, uint8_t Kind, uint8_t Owner, uint8_t House, bool ReceivedOnly) {
  SetHouse(CellX, CellY, Kind, Owner, House, ReceivedOnly);
}
void NetApplyShopStockChange(const TItemRec& Rec) { ApplyShopStockChange(Rec); }
void NetSpawnFromBox(uint8_t Slot) { SpawnFromBox(0, Slot); }
uint8_t NetBossLife() { return Game().BossLife; }
void NetSetBossLife(uint8_t Life) { Game().BossLife = Life; }
void NetBossDefeated(uint8_t Remote) { BossDefeated(Remote); }
void NetApplyBossDeadResult(uint8_t DeadCode, uint8_t DeadArg) { ApplyBossDeadResult(DeadCode, DeadArg); }
void NetStartRain(uint8_t Code) { StartRain(Code); }
void NetApplyHealing(uint8_t Code, uint8_t Amount) { ApplyHealing(Code, Amount); }
void NetSetRemoteSpellKind(uint8_t Group, uint8_t Kind) {
  // sizeof counts bytes, so this bound equals the number of entries only while an entry is one
  // byte wide.
  if (Group < sizeof(Game().RemoteSpellKinds)) Game().RemoteSpellKinds[Group] = Kind;
}
