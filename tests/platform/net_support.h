#pragma once
// Sessions on 127.0.0.1 for the network tests: a host on a free port, joiners that list
// and join it, and a bounded wait for the next record.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/enet_session.h"
#include "platform/net/net_config.h"
#include "platform/net/net_session.h"

namespace nettest {

inline const plat::NetGuid kApp = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

inline plat::NetConfig Loopback(uint16_t port) {
  plat::NetConfig c;
  c.host = "127.0.0.1";
  c.port = port;
  c.answerTimeoutMs = 1000;
  c.migrationTimeoutMs = 1500;
  return c;
}

struct Machine {
  std::unique_ptr<plat::EnetSession> s;
  plat::NetPlayerId id = 0;
  plat::EnetSession* operator->() { return s.get(); }
};

// A host with its player, on a port of its own.
inline Machine Host(const std::string& name = "host", uint32_t maxPlayers = plat::kNetPlayerLimit,
                    const plat::NetGuid& app = kApp) {
  Machine m;
  m.s = std::make_unique<plat::EnetSession>(Loopback(0));
  EXPECT_EQ(m.s->Host(app, name, maxPlayers), plat::NetResult::Ok);
  EXPECT_EQ(m.s->CreatePlayer(name, m.id), plat::NetResult::Ok);
  return m;
}

// Lists the session at `port`, then joins it the way the game does: players listed,
// session opened, player created. Result of the first step that failed, or Ok.
inline plat::NetResult Join(Machine& m, uint16_t port, const std::string& name,
                            std::vector<plat::NetPlayerInfo>* listed = nullptr,
                            const plat::NetGuid& app = kApp) {
  if (!m.s) m.s = std::make_unique<plat::EnetSession>(Loopback(port));
  std::vector<plat::NetSessionInfo> sessions;
  plat::NetResult r = m.s->EnumSessions(app, sessions);
  if (r != plat::NetResult::Ok) return r;
  if (sessions.empty()) return plat::NetResult::NoSession;
  std::vector<plat::NetPlayerInfo> players;
  r = m.s->EnumPlayers(sessions[0].instance, players);
  if (r != plat::NetResult::Ok) return r;
  if (listed) *listed = players;
  r = m.s->Join(sessions[0].instance, app);
  if (r != plat::NetResult::Ok) return r;
  return m.s->CreatePlayer(name, m.id);
}

inline Machine Joined(uint16_t port, const std::string& name, const plat::NetGuid& app = kApp) {
  Machine m;
  EXPECT_EQ(Join(m, port, name, nullptr, app), plat::NetResult::Ok) << name;
  return m;
}

struct Got {
  plat::NetPlayerId from = 0, to = 0;
  std::vector<uint8_t> bytes;
  std::optional<plat::NetSystemRecord> sys;
};

// The next record, waiting at most `ms`.
inline std::optional<Got> Next(plat::NetSession& s, int ms = 3000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  std::vector<uint8_t> buf(plat::kNetMaxRecord);
  do {
    Got g;
    size_t size = buf.size();
    if (s.Receive(g.from, g.to, buf.data(), size) == plat::NetResult::Ok) {
      g.bytes.assign(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(size));
      if (g.from == plat::kNetSystemSender) g.sys = plat::DecodeSystemRecord(g.bytes.data(), g.bytes.size());
      return g;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  } while (std::chrono::steady_clock::now() < until);
  return std::nullopt;
}
inline std::optional<Got> Next(Machine& m, int ms = 3000) { return Next(*m.s, ms); }

// True when nothing arrives within `ms`.
inline bool Quiet(Machine& m, int ms = 100) { return !Next(m, ms).has_value(); }

inline std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

inline plat::NetResult SendText(Machine& m, plat::NetPlayerId to, const std::string& text) {
  return m->Send(m.id, to, text.data(), text.size());
}

}  // namespace nettest
