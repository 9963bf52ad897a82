#pragma once
// The incoming queue of a session and the game's view of its players. The network
// thread appends; the game thread takes one record per Take. The players the game
// knows change only as it takes their create and destroy records, so the ids it holds
// stay valid for sending and for the local player data until it has seen them go.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/net/net_session.h"

namespace plat {

// What a heap block of `bytes` costs: the allocator's size word and its rounding up to
// the alignment (nothing for no block at all).
size_t HeapCost(size_t bytes);

struct NetRecord {
  NetPlayerId from = 0;  // kNetSystemSender for a system record
  NetPlayerId to = 0;
  std::vector<uint8_t> bytes;
};

class NetInbox {
 public:
  // Each sender may hold this much of the queue: a record beyond its share is refused
  // (false), so a peer that floods a machine whose game does not poll can neither exhaust
  // its memory (tiny records cost far more than their bytes) nor crowd out the records of
  // the other players. System records always go in: the players the game knows must stay
  // right.
  static constexpr size_t kSenderShareCost = 4u << 20;
  static constexpr size_t kSenderShareRecords = 8192;
  // Over every sender at once, whatever their ids (ids of players who left still count
  // until their records are taken).
  static constexpr size_t kMaxQueuedCost = kSenderShareCost * (kNetPlayerLimit - 1);
  static constexpr size_t kMaxQueuedRecords = kSenderShareRecords * (kNetPlayerLimit - 1);
  // What a queued record costs this machine: its place in the queue and the heap block
  // of its bytes with the allocator's bookkeeping.
  static size_t Cost(const NetRecord& rec);
  bool Push(NetRecord rec);
  // Receive's contract (net_session.h). A system record taken updates the known players.
  NetResult Take(NetPlayerId& from, NetPlayerId& to, void* buffer, size_t& size);
  size_t Count() const;
  // The cost of everything queued (Cost summed).
  size_t QueuedCost() const;
  void Clear();

  // Players the game knows: the own one and those listed when it joined.
  void AddKnown(NetPlayerId id);
  bool IsKnown(NetPlayerId id) const;
  NetResult SetData(NetPlayerId id, const void* data, size_t size);
  NetResult GetData(NetPlayerId id, void* data, size_t& size) const;

 private:
  mutable std::mutex mutex_;
  struct Share {
    size_t cost = 0;
    size_t records = 0;
  };
  void Account(const NetRecord& rec, bool add);

  std::deque<NetRecord> queue_;
  Share total_;
  std::map<NetPlayerId, Share> senders_;  // game records only
  std::set<NetPlayerId> known_;
  std::map<NetPlayerId, std::vector<uint8_t>> data_;
};

}  // namespace plat
