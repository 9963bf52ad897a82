/*
 * Replaces the network behind the DirectPlay2 global with an object whose answers are fixed or
 * come from plain containers. InstallFakeSession sets the player globals to match and returns a
 * raw pointer, through which a test fills the inbox and reads what was sent; sent records do not
 * come back in the inbox. DirectPlay2 owns the session, so the pointer is dead once the guard or
 * another install replaces it. The guard clears the session and the ids, but not the values
 * written to Game().
 */
#pragma once
// A session that keeps what the game sends and hands out records a test queues, with
// local player data per id as the real layer keeps it. Installed as the transport's
// session for one test; player k has id 101 + k.
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "game/game_state.h"
#include "media/dplay.h"
#include "platform/net/net_session.h"

struct SentRecord {
  plat::NetPlayerId from, to;
  std::vector<uint8_t> bytes;
};

class FakeNetSession : public plat::NetSession {
 public:
  std::vector<SentRecord> sent;
  std::deque<std::pair<plat::NetPlayerId, std::vector<uint8_t>>> inbox;
  std::map<plat::NetPlayerId, std::vector<uint8_t>> data;
  std::vector<plat::NetPlayerId> known;  // ids whose data reads as zeros when none is set

  plat::NetResult Host(const plat::NetGuid&, const std::string&, uint32_t) override { return plat::NetResult::Ok; }
  plat::NetResult EnumSessions(const plat::NetGuid&, std::vector<plat::NetSessionInfo>& out) override {
    out.clear();
    return plat::NetResult::Ok;
  }
  plat::NetResult EnumPlayers(const plat::NetGuid&, std::vector<plat::NetPlayerInfo>&) override {
    return plat::NetResult::NoSession;
  }
  plat::NetResult Join(const plat::NetGuid&, const plat::NetGuid&) override { return plat::NetResult::NoSession; }
  plat::NetResult CreatePlayer(const std::string&, plat::NetPlayerId& id) override {
    id = 101;
    return plat::NetResult::Ok;
  }
  plat::NetResult Send(plat::NetPlayerId from, plat::NetPlayerId to, const void* d, size_t n) override {
    const auto* p = static_cast<const uint8_t*>(d);
    sent.push_back({from, to, std::vector<uint8_t>(p, p + n)});
    return plat::NetResult::Ok;
  }
  plat::NetResult Receive(plat::NetPlayerId& from, plat::NetPlayerId& to, void* buffer, size_t& size) override {
    // Counts every poll, including those that find nothing or have too small a buffer.
    ++receives;
    if (inbox.empty()) return plat::NetResult::NoMessages;
    const auto& [f, bytes] = inbox.front();
    // A null buffer with size 0 asks for the length: a 12-byte record sets size to 12 and stays
    // queued for the next call.
    if (size < bytes.size() || (!buffer && !bytes.empty())) {
      size = bytes.size();
      return plat::NetResult::BufferTooSmall;
    }
    if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
    size = bytes.size();
    from = f;
    to = 0;
    // Must come after the copies, since f and bytes refer into the front record.
    inbox.pop_front();
    return plat::NetResult::Ok;
  }
  plat::NetResult SetPlayerData(plat::NetPlayerId id, const void* d, size_t n) override {
    const auto* p = static_cast<const uint8_t*>(d);
    data[id] = std::vector<uint8_t>(p, p + n);
    return plat::NetResult::Ok;
  }
  plat::NetResult GetPlayerData(plat::NetPlayerId id, void* d, size_t& n) override {
    auto it = data.find(id);
    if (it == data.end()) {
      for (plat::NetPlayerId k : known)
        if (k == id) {
          std::memset(d, 0, n);
          return plat::NetResult::Ok;
        }
      return plat::NetResult::InvalidPlayer;
    }
    // Bounded by both lengths: 8 stored bytes read with n at 4 give the first 4.
    std::memcpy(d, it->second.data(), std::min(n, it->second.size()));
    return plat::NetResult::Ok;
  }
  void Close() override {}
  int receives = 0;
};

// Installs a fake session with `count` players (ids 101..), the own number `me`.
inline FakeNetSession* InstallFakeSession(uint8_t count, uint8_t me) {
  auto s = std::make_unique<FakeNetSession>();
  // Taken before the move, which leaves s empty.
  FakeNetSession* raw = s.get();
  DirectPlay2 = std::move(s);
  // Clears every slot first, so no id of an earlier session remains beyond count, which must not
  // exceed kNetPlayerSlots.
  for (int i = 0; i < kNetPlayerSlots; ++i) PlayerIds[i] = 0;
  for (uint8_t k = 0; k < count; ++k) {
    PlayerIds[k] = 101u + k;
    raw->known.push_back(101u + k);
  }
  TGameState& g = Game();
  g.PlayerCount = count;
  g.MyPlayerNo = me;
  g.StandAlone = 0;
  return raw;
}

// Being a destructor, the clean-up also runs when a failed ASSERT leaves the test early.
struct FakeSessionGuard {
  ~FakeSessionGuard() {
    DirectPlay2.reset();
    for (uint32_t& id : PlayerIds) id = 0;
  }
};
