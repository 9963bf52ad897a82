/*
 * Charges every packet Make hands out to its pair of sender and destination, and gives the charge
 * back when the packet is destroyed. Make raises the pair's sum under the lock, builds the packet
 * and hangs a Charge on its userData; ENet later runs Free as the packet's callback, which passes
 * that Charge to Release. The sums in held_ are the shared state, and mutex_ guards them on both
 * paths.
 */
#include "platform/net/net_relay_ledger.h"

#include <algorithm>

namespace plat {

namespace {
// Shorter than the fragments of any link, so a large packet is never counted short.
constexpr size_t kFragmentBytes = 1024;
}  // namespace

struct RelayLedger::Charge {
  std::shared_ptr<RelayLedger> ledger;
  NetPlayerId from;
  NetPlayerId to;
  size_t cost;
};

size_t RelayLedger::Cost(size_t bytes) {
  // Rounded up, with one command at least: 1024 bytes count as 1 fragment, 1025 as 2.
  const size_t fragments = bytes > kFragmentBytes ? (bytes + kFragmentBytes - 1) / kFragmentBytes : 1;
  return HeapCost(bytes) + HeapCost(sizeof(ENetPacket)) + fragments * HeapCost(sizeof(ENetOutgoingCommand));
}

ENetPacket* RelayLedger::Make(NetPlayerId from, NetPlayerId to, const std::vector<uint8_t>& bytes) {
  const size_t cost = Cost(bytes.size());
  // Allocated before the sum is raised, so an allocation that throws leaves nothing charged.
  auto charge = std::make_unique<Charge>(Charge{shared_from_this(), from, to, cost});
  {
    std::lock_guard lock(mutex_);
    size_t& held = held_[{from, to}];
    if (held + cost > kSenderShareCost) {
      // The lookup above may just have inserted this zero entry, and the map keeps none.
      if (held == 0) held_.erase({from, to});
      return nullptr;
    }
    held += cost;
  }
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (!packet) {
    Release(from, to, cost);
    return nullptr;
  }
  packet->userData = charge.release();
  packet->freeCallback = &RelayLedger::Free;
  return packet;
}

void RelayLedger::Free(ENetPacket* packet) {
  auto* charge = static_cast<Charge*>(packet->userData);
  packet->userData = nullptr;
  packet->freeCallback = nullptr;
  if (!charge) return;
  charge->ledger->Release(charge->from, charge->to, charge->cost);
  delete charge;
}

void RelayLedger::Release(NetPlayerId from, NetPlayerId to, size_t cost) {
  std::lock_guard lock(mutex_);
  auto it = held_.find({from, to});
  if (it == held_.end()) return;
  it->second -= std::min(it->second, cost);
  if (it->second == 0) held_.erase(it);
}

size_t RelayLedger::Held(NetPlayerId from, NetPlayerId to) const {
  std::lock_guard lock(mutex_);
  auto it = held_.find({from, to});
  return it == held_.end() ? 0 : it->second;
}

}  // namespace plat
