#include "platform/net/net_inbox.h"

#include <cstring>
#include <utility>

namespace plat {

bool NetInbox::Push(NetRecord rec) {
  std::lock_guard lock(mutex_);
  if (rec.from != kNetSystemSender && queuedBytes_ + rec.bytes.size() > kMaxQueuedBytes) return false;
  queuedBytes_ += rec.bytes.size();
  queue_.push_back(std::move(rec));
  return true;
}

NetResult NetInbox::Take(NetPlayerId& from, NetPlayerId& to, void* buffer, size_t& size) {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return NetResult::NoMessages;
  NetRecord& front = queue_.front();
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
  queuedBytes_ -= front.bytes.size();
  queue_.pop_front();
  return NetResult::Ok;
}

size_t NetInbox::Count() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

void NetInbox::Clear() {
  std::lock_guard lock(mutex_);
  queue_.clear();
  queuedBytes_ = 0;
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
