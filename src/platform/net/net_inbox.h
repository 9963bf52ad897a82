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

struct NetRecord {
  NetPlayerId from = 0;  // kNetSystemSender for a system record
  NetPlayerId to = 0;
  std::vector<uint8_t> bytes;
};

class NetInbox {
 public:
  // Game records beyond this many queued bytes are refused (false), so a peer that floods
  // a machine whose game does not poll cannot exhaust its memory. System records always
  // go in: the players the game knows must stay right.
  static constexpr size_t kMaxQueuedBytes = 64u << 20;
  bool Push(NetRecord rec);
  // Receive's contract (net_session.h). A system record taken updates the known players.
  NetResult Take(NetPlayerId& from, NetPlayerId& to, void* buffer, size_t& size);
  size_t Count() const;
  void Clear();

  // Players the game knows: the own one and those listed when it joined.
  void AddKnown(NetPlayerId id);
  bool IsKnown(NetPlayerId id) const;
  NetResult SetData(NetPlayerId id, const void* data, size_t size);
  NetResult GetData(NetPlayerId id, void* data, size_t& size) const;

 private:
  mutable std::mutex mutex_;
  std::deque<NetRecord> queue_;
  size_t queuedBytes_ = 0;
  std::set<NetPlayerId> known_;
  std::map<NetPlayerId, std::vector<uint8_t>> data_;
};

}  // namespace plat
