#include "game/net_outcalls.h"

#include "game/boss_fight.h"
#include "game/data_files.h"
#include "game/drops.h"
#include "game/houses.h"
#include "game/shop_stock.h"

// A house from a peer: SetHouse checks its place, kind and cells before anything is written.
void NetSetHouse(uint8_t CellX, uint8_t CellY, uint8_t Kind, uint8_t Owner, uint8_t House, bool ReceivedOnly) {
  SetHouse(CellX, CellY, Kind, Owner, House, ReceivedOnly);
}
void NetApplyShopStockChange(const TItemRec& Rec) { ApplyShopStockChange(Rec); }
// Empty, each: their subsystems fill them in.
void NetStartRain(uint8_t) {}
void NetApplyHealing(uint8_t, uint8_t) {}
void NetSpawnFromBox(uint8_t Slot) { SpawnFromBox(0, Slot); }
uint8_t NetBossLife() { return Game().BossLife; }
void NetSetBossLife(uint8_t Life) { Game().BossLife = Life; }
void NetBossDefeated(uint8_t Remote) { BossDefeated(Remote); }
void NetApplyBossDeadResult(uint8_t DeadCode, uint8_t DeadArg) { ApplyBossDeadResult(DeadCode, DeadArg); }
void NetSetRemoteSpellKind(uint8_t, uint8_t) {}
