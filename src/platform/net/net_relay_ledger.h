#pragma once
// What the relaying machine holds of the records it forwards, per sender and destination:
// packets handed to ENet, or kept for a member who is reconnecting, and not yet freed.
// ENet keeps a reliable packet until its destination acknowledges it and puts no bound
// on its queue towards a slow or hung member, so a member flooding everyone would
// otherwise make the relay hold all it sends for as long as another member lags.
#include <enet/enet.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/net/net_inbox.h"
#include "platform/net/net_session.h"

namespace plat {

class RelayLedger : public std::enable_shared_from_this<RelayLedger> {
 public:
  // Each sender may have this much on its way to each destination, the same share as it
  // may hold of an incoming queue. Game traffic never comes near it; a record beyond it
  // is refused for that destination alone, and the other senders' records to it go on.
  static constexpr size_t kSenderShareCost = NetInbox::kSenderShareCost;

  // What a packet of `bytes` costs while ENet holds it: its data, the packet and one
  // command for each fragment, each a heap block of its own.
  static size_t Cost(size_t bytes);

  // A reliable packet of `bytes`, charged to (from, to) until ENet frees it; nullptr when
  // that would pass the sender's share. A charged packet keeps the ledger alive, so it
  // may be freed after the session that made it is gone. Only for a ledger owned by a
  // shared_ptr.
  ENetPacket* Make(NetPlayerId from, NetPlayerId to, const std::vector<uint8_t>& bytes);

  // The cost charged to (from, to) and not yet freed.
  size_t Held(NetPlayerId from, NetPlayerId to) const;

 private:
  struct Charge;
  static void Free(ENetPacket* packet);
  void Release(NetPlayerId from, NetPlayerId to, size_t cost);

  mutable std::mutex mutex_;
  std::map<std::pair<NetPlayerId, NetPlayerId>, size_t> held_;  // none at 0
};

}  // namespace plat
