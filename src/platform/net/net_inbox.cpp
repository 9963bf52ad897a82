/*
 * Holds incoming records in arrival order between Push and Take, with one mutex over the queue,
 * the cost totals and the player tables. Push charges each record to a total and to its sender's
 * share, and Take gives the same charge back. Take also applies the system records it hands out,
 * so the known players match what the reader has seen, not what has merely arrived.
 */
#include "platform/net/net_inbox.h"

#include <cstring>
#include <utility>

namespace plat {

namespace {
// A heap block carries a size word and is rounded up to the allocator's alignment.
constexpr size_t kHeapAlign = 16;
constexpr size_t kHeapBlockOverhead = 16;
}  // namespace

// For example, 100 bytes round up to 112 and cost 128 with the overhead; 0 bytes need no block and
// cost 0.
size_t HeapCost(size_t bytes) {
  return bytes ? (bytes + kHeapAlign - 1) / kHeapAlign * kHeapAlign + kHeapBlockOverhead : 0;
}

// Counts capacity rather than size, since spare room takes memory too.
size_t NetInbox::Cost(const NetRecord& rec) { return sizeof(NetRecord) + HeapCost(rec.bytes.capacity()); }

// The caller holds the mutex. The cost is worked out afresh on removal, so a queued record's bytes
// must not change capacity or the totals would drift.
void NetInbox::Account(const NetRecord& rec, bool add) {
  const size_t cost = Cost(rec);
  auto apply = [&](Share& s) {
    if (add) {
      s.cost += cost;
      ++s.records;
    } else {
      s.cost -= cost;
      --s.records;
    }
  };
  apply(total_);
  if (rec.from == kNetSystemSender) return;
  auto it = senders_.try_emplace(rec.from).first;
  apply(it->second);
  // Dropping a sender at zero records keeps the map no larger than the set of senders with
  // something queued.
  if (it->second.records == 0) senders_.erase(it);
}

bool NetInbox::Push(NetRecord rec) {
  std::lock_guard lock(mutex_);
  // System records skip every limit but still count in the total, so they can crowd out players'
  // records until the reader catches up.
  if (rec.from != kNetSystemSender) {
    const size_t cost = Cost(rec);
    if (total_.cost + cost > kMaxQueuedCost || total_.records >= kMaxQueuedRecords) return false;
    auto it = senders_.find(rec.from);
    // A sender with nothing queued has no entry and meets only the total limits, so one record
    // larger than a share can still get in.
    if (it != senders_.end() &&
        (it->second.cost + cost > kSenderShareCost || it->second.records >= kSenderShareRecords))
      return false;
  }
  Account(rec, true);
  queue_.push_back(std::move(rec));
  return true;
}

NetResult NetInbox::Take(NetPlayerId& from, NetPlayerId& to, void* buffer, size_t& size) {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return NetResult::NoMessages;
  NetRecord& front = queue_.front();
  // The record stays at the front and size reports what it needs, so the caller can retry with a
  // larger buffer.
  if (front.bytes.size() > size || (buffer == nullptr && !front.bytes.empty())) {
    size = front.bytes.size();
    return NetResult::BufferTooSmall;
  }
  from = front.from;
  to = front.to;
  size = front.bytes.size();
  if (size) std::memcpy(buffer, front.bytes.data(), size);
  if (front.from == kNetSystemSender) {
    if (auto sys = DecodeSystemRecord(front.bytes.data(), front.bytes.size())) {
      if (sys->type == kNetSysCreatePlayer) {
        known_.insert(sys->id);
      } else if (sys->type == kNetSysDestroyPlayer) {
        known_.erase(sys->id);
        data_.erase(sys->id);
      }
    }
  }
  // Must come before the pop, because front refers to the element inside the queue.
  Account(front, false);
  queue_.pop_front();
  return NetResult::Ok;
}

size_t NetInbox::Count() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

size_t NetInbox::QueuedCost() const {
  std::lock_guard lock(mutex_);
  return total_.cost;
}

void NetInbox::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
  total_ = {};
  senders_.clear();
  known_.clear();
  data_.clear();
}

void NetInbox::AddKnown(NetPlayerId id) {
  if (id == 0) return;
  std::lock_guard lock(mutex_);
  known_.insert(id);
}

bool NetInbox::IsKnown(NetPlayerId id) const {
  std::lock_guard lock(mutex_);
  return known_.count(id) != 0;
}

NetResult NetInbox::SetData(NetPlayerId id, const void* data, size_t size) {
  if (size > kNetMaxRecord || (size && !data)) return NetResult::InvalidParams;
  std::lock_guard lock(mutex_);
  if (!known_.count(id)) return NetResult::InvalidPlayer;
  const auto* p = static_cast<const uint8_t*>(data);
  // Setting zero bytes still creates an entry, so GetData then returns size 0 instead of the zero
  // fill for a player without one.
  data_[id].assign(p, p + size);
  return NetResult::Ok;
}

NetResult NetInbox::GetData(NetPlayerId id, void* data, size_t& size) const {
  std::lock_guard lock(mutex_);
  if (!known_.count(id)) return NetResult::InvalidPlayer;
  auto it = data_.find(id);
  if (it == data_.end()) {
    // A player who has set nothing yet reads as zeros, so a newcomer's view of the
    // players who were there before it is well defined.
    if (size && !data) return NetResult::InvalidParams;
    if (size) std::memset(data, 0, size);
    return NetResult::Ok;
  }
  if (it->second.size() > size || (!data && !it->second.empty())) {
    size = it->second.size();
    return NetResult::BufferTooSmall;
  }
  size = it->second.size();
  if (size) std::memcpy(data, it->second.data(), size);
  return NetResult::Ok;
}

}  // namespace plat
