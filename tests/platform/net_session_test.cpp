// Real sessions on 127.0.0.1, several machines in one process: listing and joining, the
// relay's true sender, leaving, the host leaving, a burst in order, a record too large
// for the buffer, a full session, ids never reused, and packets that do not decode.
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <set>

#include "platform/net/net_inbox.h"
#include "platform/net/net_relay_ledger.h"
#include "platform/net/net_wire.h"
#include "platform/net_support.h"

namespace {

using namespace nettest;
using plat::NetResult;

void ExpectCreate(const std::optional<Got>& g, plat::NetPlayerId id, const std::string& name) {
  ASSERT_TRUE(g.has_value());
  ASSERT_TRUE(g->sys.has_value());
  EXPECT_EQ(g->sys->type, plat::kNetSysCreatePlayer);
  EXPECT_EQ(g->sys->id, id);
  EXPECT_EQ(g->sys->name, name);
}

void ExpectDestroy(const std::optional<Got>& g, plat::NetPlayerId id) {
  ASSERT_TRUE(g.has_value());
  ASSERT_TRUE(g->sys.has_value());
  EXPECT_EQ(g->sys->type, plat::kNetSysDestroyPlayer);
  EXPECT_EQ(g->sys->id, id);
}

void ExpectRecord(const std::optional<Got>& g, plat::NetPlayerId from, const std::string& text) {
  ASSERT_TRUE(g.has_value());
  EXPECT_FALSE(g->sys.has_value());
  EXPECT_EQ(g->from, from);
  EXPECT_EQ(g->bytes, Bytes(text));
}

TEST(NetSession, JoinersListTheSessionAndEveryoneLearnsOfTheNewcomer) {
  Machine host = Host("Hostname");
  const uint16_t port = host->LocalPort();
  ASSERT_NE(port, 0);

  Machine a;
  a.s = std::make_unique<plat::EnetSession>(Loopback(port));
  std::vector<plat::NetSessionInfo> sessions;
  ASSERT_EQ(a->EnumSessions(kApp, sessions), NetResult::Ok);
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].name, "Hostname");
  EXPECT_EQ(sessions[0].maxPlayers, 19u);
  EXPECT_EQ(sessions[0].currentPlayers, 1u);
  std::vector<plat::NetPlayerInfo> players;
  ASSERT_EQ(a->EnumPlayers(sessions[0].instance, players), NetResult::Ok);
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].id, host.id);
  EXPECT_EQ(players[0].name, "Hostname");
  ASSERT_EQ(a->Join(sessions[0].instance, kApp), NetResult::Ok);
  ASSERT_EQ(a->CreatePlayer("alice", a.id), NetResult::Ok);
  EXPECT_NE(a.id, 0u);
  EXPECT_NE(a.id, host.id);
  ExpectCreate(Next(host), a.id, "alice");

  std::vector<plat::NetPlayerInfo> listedByB;
  Machine b;
  ASSERT_EQ(Join(b, port, "bob", &listedByB), NetResult::Ok);
  ASSERT_EQ(listedByB.size(), 2u);  // in join order
  EXPECT_EQ(listedByB[0].id, host.id);
  EXPECT_EQ(listedByB[1].id, a.id);
  ExpectCreate(Next(host), b.id, "bob");
  ExpectCreate(Next(a), b.id, "bob");
  EXPECT_TRUE(Quiet(b));  // no create records for the players it listed, nor for itself

  // To all: every other player, each stamped with the true sender by the relay.
  ASSERT_EQ(SendText(b, plat::kNetAllPlayers, "hi all"), NetResult::Ok);
  ExpectRecord(Next(host), b.id, "hi all");
  ExpectRecord(Next(a), b.id, "hi all");
  // To one: only that player.
  ASSERT_EQ(SendText(a, host.id, "to host"), NetResult::Ok);
  ASSERT_EQ(SendText(host, b.id, "to bob"), NetResult::Ok);
  ExpectRecord(Next(host), a.id, "to host");
  auto toBob = Next(b);
  ExpectRecord(toBob, host.id, "to bob");
  EXPECT_EQ(toBob->to, b.id);
  EXPECT_TRUE(Quiet(a));

  // Sends the layer refuses: not the own player, unknown or own receiver, empty or oversize.
  const char x = 'x';
  EXPECT_EQ(a->Send(b.id, host.id, &x, 1), NetResult::InvalidPlayer);
  EXPECT_EQ(a->Send(a.id, 12345, &x, 1), NetResult::InvalidPlayer);
  EXPECT_EQ(a->Send(a.id, a.id, &x, 1), NetResult::InvalidPlayer);
  EXPECT_EQ(a->Send(a.id, host.id, &x, 0), NetResult::InvalidParams);
  std::vector<uint8_t> huge(plat::kNetMaxRecord + 1);
  EXPECT_EQ(a->Send(a.id, host.id, huge.data(), huge.size()), NetResult::InvalidParams);
}

TEST(NetSession, LocalPlayerDataIsZerosForAKnownPlayerWithNone) {
  Machine host = Host();
  Machine a = Joined(host->LocalPort(), "alice");
  ExpectCreate(Next(host), a.id, "alice");

  uint8_t buf[10];
  std::memset(buf, 0xAA, sizeof buf);
  size_t size = sizeof buf;
  ASSERT_EQ(a->GetPlayerData(host.id, buf, size), NetResult::Ok);  // there before alice came
  for (uint8_t b : buf) EXPECT_EQ(b, 0);

  const uint8_t rec[10] = {0, 2, 0, 0, 200, 0, 250, 0, 7, 0};
  ASSERT_EQ(a->SetPlayerData(host.id, rec, sizeof rec), NetResult::Ok);
  size = sizeof buf;
  ASSERT_EQ(a->GetPlayerData(host.id, buf, size), NetResult::Ok);
  EXPECT_EQ(size, sizeof rec);
  EXPECT_EQ(0, std::memcmp(buf, rec, sizeof rec));
  size = 4;
  EXPECT_EQ(a->GetPlayerData(host.id, buf, size), NetResult::BufferTooSmall);
  EXPECT_EQ(size, sizeof rec);
  // Kept on this machine only.
  size = sizeof buf;
  ASSERT_EQ(host->GetPlayerData(host.id, buf, size), NetResult::Ok);
  for (uint8_t b : buf) EXPECT_EQ(b, 0);
  EXPECT_EQ(a->SetPlayerData(999, rec, sizeof rec), NetResult::InvalidPlayer);
  size = sizeof buf;
  EXPECT_EQ(a->GetPlayerData(999, buf, size), NetResult::InvalidPlayer);
}

TEST(NetSession, APlayerWhoLeavesIsDestroyedAfterItsLastRecord) {
  Machine host = Host();
  const uint16_t port = host->LocalPort();
  Machine a = Joined(port, "alice");
  Machine b = Joined(port, "bob");
  ExpectCreate(Next(host), a.id, "alice");
  ExpectCreate(Next(host), b.id, "bob");
  ExpectCreate(Next(a), b.id, "bob");

  const uint8_t rec[4] = {1, 2, 3, 4};
  ASSERT_EQ(b->SetPlayerData(a.id, rec, sizeof rec), NetResult::Ok);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(SendText(a, plat::kNetAllPlayers, "last" + std::to_string(i)), NetResult::Ok);
  const plat::NetPlayerId gone = a.id;
  a.s->Close();
  for (Machine* m : {&host, &b}) {
    for (int i = 0; i < 5; ++i) ExpectRecord(Next(*m), gone, "last" + std::to_string(i));
    ExpectDestroy(Next(*m), gone);
  }
  // Once the destroy is taken the id is no player: no sends, no data.
  const char x = 'x';
  EXPECT_EQ(b->Send(b.id, gone, &x, 1), NetResult::InvalidPlayer);
  uint8_t buf[4];
  size_t size = sizeof buf;
  EXPECT_EQ(b->GetPlayerData(gone, buf, size), NetResult::InvalidPlayer);
  // A closed session sends nothing and opens nothing.
  EXPECT_EQ(a->Send(gone, host.id, &x, 1), NetResult::NotConnected);
  std::vector<plat::NetSessionInfo> sessions;
  EXPECT_EQ(a->EnumSessions(kApp, sessions), NetResult::NotConnected);
}

TEST(NetSession, TheNextPlayerInJoinOrderTakesOverWhenTheHostLeaves) {
  Machine host = Host();
  const uint16_t port = host->LocalPort();
  Machine a = Joined(port, "alice");
  Machine b = Joined(port, "bob");
  Machine c = Joined(port, "carol");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Next(host).has_value());
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Next(a).has_value());
  ASSERT_TRUE(Next(b).has_value());

  ASSERT_EQ(SendText(host, plat::kNetAllPlayers, "bye"), NetResult::Ok);
  const plat::NetPlayerId oldHost = host.id;
  host.s->Close();

  // Alice relays now; everyone takes the host's last record, then its destroy.
  ExpectRecord(Next(a), oldHost, "bye");
  ExpectDestroy(Next(a), oldHost);
  for (Machine* m : {&b, &c}) {
    ExpectRecord(Next(*m), oldHost, "bye");
    ExpectDestroy(Next(*m), oldHost);
  }
  EXPECT_TRUE(a->IsRelaying());
  EXPECT_FALSE(b->IsRelaying());

  ASSERT_EQ(SendText(b, plat::kNetAllPlayers, "after"), NetResult::Ok);
  ExpectRecord(Next(a), b.id, "after");
  ExpectRecord(Next(c), b.id, "after");
  ASSERT_EQ(SendText(c, b.id, "to bob"), NetResult::Ok);
  ASSERT_EQ(SendText(a, c.id, "to carol"), NetResult::Ok);
  ExpectRecord(Next(b), c.id, "to bob");
  ExpectRecord(Next(c), a.id, "to carol");
  EXPECT_TRUE(Quiet(a));

  // The session goes on at Alice's machine: a newcomer gets an id never used before.
  Machine d = Joined(a->LocalPort(), "dave");
  EXPECT_GT(d.id, c.id);
  for (Machine* m : {&a, &b, &c}) ExpectCreate(Next(*m), d.id, "dave");
  // A member leaving after the take-over is announced by the new relay.
  b.s->Close();
  for (Machine* m : {&a, &c, &d}) ExpectDestroy(Next(*m), b.id);
}

TEST(NetSession, APlayerWhoLeftJustBeforeTheHostIsNotAwaited) {
  Machine host = Host();
  const uint16_t port = host->LocalPort();
  Machine a = Joined(port, "alice");
  Machine b = Joined(port, "bob");
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Next(host).has_value());
  ASSERT_TRUE(Next(a).has_value());
  // Bob goes just before the host: Alice takes over alone and waits for nobody.
  b.s->Close();
  ExpectDestroy(Next(host), b.id);
  host.s->Close();
  auto first = Next(a);
  ExpectDestroy(first, b.id);
  ExpectDestroy(Next(a), host.id);
  EXPECT_TRUE(a->IsRelaying());
}

TEST(NetSession, ABurstArrivesWholeAndInOrderOnEveryMachine) {
  Machine host = Host();
  const uint16_t port = host->LocalPort();
  Machine a = Joined(port, "alice");
  Machine b = Joined(port, "bob");
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Next(host).has_value());
  ASSERT_TRUE(Next(a).has_value());

  constexpr int kCount = 3000;
  for (int i = 0; i < kCount; ++i) {
    std::vector<uint8_t> rec(1 + i % 40, static_cast<uint8_t>(i));
    rec[0] = static_cast<uint8_t>(i >> 8);
    ASSERT_EQ(a->Send(a.id, plat::kNetAllPlayers, rec.data(), rec.size()), NetResult::Ok);
    ASSERT_EQ(host->Send(host.id, b.id, rec.data(), rec.size()), NetResult::Ok);
  }
  auto check = [](Machine& m, plat::NetPlayerId from, int count) {
    for (int i = 0; i < count; ++i) {
      auto g = Next(m);
      ASSERT_TRUE(g.has_value()) << i;
      ASSERT_EQ(g->from, from) << i;
      ASSERT_EQ(g->bytes.size(), static_cast<size_t>(1 + i % 40)) << i;
      ASSERT_EQ(g->bytes[0], static_cast<uint8_t>(i >> 8)) << i;
      if (g->bytes.size() > 1) {
        ASSERT_EQ(g->bytes[1], static_cast<uint8_t>(i)) << i;
      }
    }
  };
  check(host, a.id, kCount);
  // Bob gets both streams, each in its own order.
  std::vector<int> next(2, 0);
  for (int n = 0; n < 2 * kCount; ++n) {
    auto g = Next(b);
    ASSERT_TRUE(g.has_value()) << n;
    const int s = g->from == a.id ? 0 : 1;
    const int i = next[s]++;
    ASSERT_EQ(g->bytes.size(), static_cast<size_t>(1 + i % 40)) << n;
    ASSERT_EQ(g->bytes[0], static_cast<uint8_t>(i >> 8)) << n;
  }
  EXPECT_TRUE(Quiet(b, 50));
}

TEST(NetSession, ARecordLargerThanTheBufferStaysQueuedWithItsSize) {
  Machine host = Host();
  Machine a = Joined(host->LocalPort(), "alice");
  ExpectCreate(Next(host), a.id, "alice");
  std::vector<uint8_t> big(300);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  ASSERT_EQ(a->Send(a.id, host.id, big.data(), big.size()), NetResult::Ok);
  ASSERT_EQ(SendText(a, host.id, "small"), NetResult::Ok);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  while (host->QueuedRecords() < 2 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(host->QueuedRecords(), 2u);

  uint8_t buf[10];
  plat::NetPlayerId from = 0, to = 0;
  size_t size = sizeof buf;
  EXPECT_EQ(host->Receive(from, to, buf, size), NetResult::BufferTooSmall);
  EXPECT_EQ(size, 300u);
  size = 0;
  EXPECT_EQ(host->Receive(from, to, nullptr, size), NetResult::BufferTooSmall);
  EXPECT_EQ(size, 300u);
  EXPECT_EQ(host->QueuedRecords(), 2u);
  std::vector<uint8_t> grown(size);
  ASSERT_EQ(host->Receive(from, to, grown.data(), size), NetResult::Ok);
  EXPECT_EQ(grown, big);
  EXPECT_EQ(from, a.id);
  ExpectRecord(Next(host), a.id, "small");
  size = sizeof buf;
  EXPECT_EQ(host->Receive(from, to, buf, size), NetResult::NoMessages);
}

TEST(NetSession, NineteenPlayersFillTheSessionAndTheTwentiethIsRefused) {
  Machine host = Host();
  const uint16_t port = host->LocalPort();
  std::vector<Machine> joiners(18);
  std::set<plat::NetPlayerId> ids = {host.id};
  for (size_t i = 0; i < joiners.size(); ++i) {
    char name[8];
    std::snprintf(name, sizeof name, "p%zu", i);
    ASSERT_EQ(Join(joiners[i], port, name), NetResult::Ok) << i;
    ids.insert(joiners[i].id);
  }
  EXPECT_EQ(ids.size(), 19u);
  EXPECT_EQ(ids.count(0), 0u);

  Machine late;
  late.s = std::make_unique<plat::EnetSession>(Loopback(port));
  std::vector<plat::NetSessionInfo> sessions;
  ASSERT_EQ(late->EnumSessions(kApp, sessions), NetResult::Ok);
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].currentPlayers, 19u);
  std::vector<plat::NetPlayerInfo> players;
  ASSERT_EQ(late->EnumPlayers(sessions[0].instance, players), NetResult::Ok);
  EXPECT_EQ(players.size(), 19u);
  EXPECT_EQ(late->Join(sessions[0].instance, kApp), NetResult::SessionFull);
  EXPECT_EQ(late->CreatePlayer("late", late.id), NetResult::NotConnected);

  // Everyone saw 18 creates on the host; a record to all reaches the 18 others.
  for (int i = 0; i < 18; ++i) ASSERT_TRUE(Next(host).has_value());
  ASSERT_EQ(SendText(host, plat::kNetAllPlayers, "full"), NetResult::Ok);
  for (size_t i = 0; i < joiners.size(); ++i) {
    std::optional<Got> g;
    do g = Next(joiners[i]);
    while (g && g->sys);  // creates of those who came after it
    ExpectRecord(g, host.id, "full");
  }
}

TEST(NetSession, AJoinFailsWhenTheRosterChangedSinceItWasListed) {
  Machine host = Host();
  const uint16_t port = host->LocalPort();
  Machine a;
  a.s = std::make_unique<plat::EnetSession>(Loopback(port));
  std::vector<plat::NetSessionInfo> sessions;
  ASSERT_EQ(a->EnumSessions(kApp, sessions), NetResult::Ok);
  ASSERT_EQ(sessions.size(), 1u);
  std::vector<plat::NetPlayerInfo> players;
  ASSERT_EQ(a->EnumPlayers(sessions[0].instance, players), NetResult::Ok);
  Machine b = Joined(port, "bob");  // comes in between
  EXPECT_EQ(a->Join(sessions[0].instance, kApp), NetResult::RosterChanged);
  // Listing again gives the roster as it is, and the join goes through.
  ASSERT_EQ(a->EnumPlayers(sessions[0].instance, players), NetResult::Ok);
  EXPECT_EQ(players.size(), 2u);
  ASSERT_EQ(a->Join(sessions[0].instance, kApp), NetResult::Ok);
  ASSERT_EQ(a->CreatePlayer("alice", a.id), NetResult::Ok);
  // A session the machine never listed cannot be joined.
  Machine c;
  c.s = std::make_unique<plat::EnetSession>(Loopback(port));
  EXPECT_EQ(c->Join(sessions[0].instance, kApp), NetResult::NoSession);
}

TEST(NetSession, IdsAreNeverZeroAndNeverReused) {
  Machine host = Host();
  const uint16_t port = host->LocalPort();
  std::set<plat::NetPlayerId> seen = {host.id};
  for (int round = 0; round < 4; ++round) {
    Machine m = Joined(port, "again");
    EXPECT_NE(m.id, 0u);
    EXPECT_TRUE(seen.insert(m.id).second) << "id " << m.id << " given twice";
    ExpectCreate(Next(host), m.id, "again");
    m.s->Close();
    ExpectDestroy(Next(host), m.id);
  }
}

TEST(NetSession, NoSessionAtTheAddressListsNothing) {
  // A UDP port where nothing answers.
  const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  plat::NetConfig config = Loopback(ntohs(addr.sin_port));
  config.answerTimeoutMs = 300;
  plat::EnetSession s(config);
  std::vector<plat::NetSessionInfo> sessions;
  EXPECT_EQ(s.EnumSessions(kApp, sessions), NetResult::Ok);
  EXPECT_TRUE(sessions.empty());
  ::close(fd);

  // Another game's session is not listed either.
  Machine host = Host();
  plat::EnetSession other(Loopback(host->LocalPort()));
  plat::NetGuid otherApp = kApp;
  otherApp[0] ^= 0xFF;
  EXPECT_EQ(other.EnumSessions(otherApp, sessions), NetResult::Ok);
  EXPECT_TRUE(sessions.empty());
}

// A raw ENet peer that talks to a machine with packets of its own making.
struct RawPeer {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  explicit RawPeer(uint16_t port, const char* from = "127.0.0.1") {
    enet_initialize();
    ENetAddress a{};
    enet_address_set_host_ip(&a, "127.0.0.1");
    a.port = port;
    ENetAddress bind{};
    enet_address_set_host_ip(&bind, from);
    host = enet_host_create(&bind, 4, 1, 0, 0);
    peer = enet_host_connect(host, &a, 1, 0);
    ENetEvent ev;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < until)
      if (enet_host_service(host, &ev, 10) > 0 && ev.type == ENET_EVENT_TYPE_CONNECT) return;
    peer = nullptr;
  }
  ~RawPeer() {
    if (host) enet_host_destroy(host);
  }
  void Send(const std::vector<uint8_t>& bytes, enet_uint32 flags = ENET_PACKET_FLAG_RELIABLE) {
    ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), flags);
    enet_peer_send(peer, 0, p);
    enet_host_flush(host);
  }
  // Services the link until every reliable packet sent has been acknowledged, at most `ms`.
  bool Settle(int ms) {
    ENetEvent ev;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      if (enet_list_empty(&peer->outgoingCommands) && enet_list_empty(&peer->sentReliableCommands)) return true;
      if (enet_host_service(host, &ev, 5) > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    }
    return false;
  }
  // The next packet that decodes, waiting at most `ms`.
  std::optional<plat::wire::Packet> Answer(int ms = 2000) {
    ENetEvent ev;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until)
      if (enet_host_service(host, &ev, 5) > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE) {
        auto p = plat::wire::Decode(ev.packet->data, ev.packet->dataLength);
        enet_packet_destroy(ev.packet);
        if (p) return p;
      }
    return std::nullopt;
  }
  // Joins as a player by hand; afterwards the peer is never serviced again unless a
  // test does, as a machine that hangs would behave.
  plat::NetPlayerId JoinAsPlayer(const std::string& name) {
    plat::wire::Packet q;
    q.kind = plat::wire::Kind::Query;
    q.application = kApp;
    Send(plat::wire::Encode(q));
    auto info = Answer();
    if (!info || info->kind != plat::wire::Kind::SessionInfo) return 0;
    plat::wire::Packet h;
    h.kind = plat::wire::Kind::Hello;
    h.application = kApp;
    h.instance = info->instance;
    h.version = info->version;
    Send(plat::wire::Encode(h));
    auto ok = Answer();
    if (!ok || ok->kind != plat::wire::Kind::HelloOk) return 0;
    plat::wire::Packet c;
    c.kind = plat::wire::Kind::CreatePlayer;
    c.version = info->version;
    c.name = name;
    Send(plat::wire::Encode(c));
    auto w = Answer();
    if (!w || w->kind != plat::wire::Kind::Welcome) return 0;
    instance = info->instance;
    return w->id;
  }
  plat::NetGuid instance{};
  // Leaves once everything sent has been taken: true when the machine let the link go
  // within `ms`.
  bool Leave(int ms) {
    enet_peer_disconnect_later(peer, 0);
    ENetEvent ev;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      if (enet_host_service(host, &ev, 5) <= 0) continue;
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) return true;
    }
    return false;
  }
  // Services the link for a while; answers received are counted.
  int Pump(int ms) {
    int got = 0;
    ENetEvent ev;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until)
      if (enet_host_service(host, &ev, 5) > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE) {
        ++got;
        enet_packet_destroy(ev.packet);
      }
    return got;
  }
};

std::vector<uint8_t> Le32(uint32_t v) {
  return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
          static_cast<uint8_t>(v >> 24)};
}

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(NetSession, APlayerThatDoesNotComeBackToTheNewHostIsDestroyed) {
  Machine host = Host();
  const uint16_t port = host->LocalPort();
  Machine a = Joined(port, "alice");
  RawPeer hung(port);
  ASSERT_NE(hung.peer, nullptr);
  const plat::NetPlayerId hungId = hung.JoinAsPlayer("hung");
  ASSERT_NE(hungId, 0u);
  Machine b = Joined(port, "bob");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Next(host).has_value());
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Next(a).has_value());

  host.s->Close();
  ExpectDestroy(Next(a), host.id);
  ExpectDestroy(Next(b), host.id);
  // Another machine cannot take the missing player's place.
  RawPeer impostor(a->LocalPort(), "127.0.0.2");
  ASSERT_NE(impostor.peer, nullptr);
  plat::wire::Packet rejoin;
  rejoin.kind = plat::wire::Kind::Rejoin;
  rejoin.instance = hung.instance;
  rejoin.id = hungId;
  impostor.Send(plat::wire::Encode(rejoin));
  auto refused = impostor.Answer();
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->kind, plat::wire::Kind::Refuse);
  // Records for the missing player wait for it; it never comes, and after the wait
  // everyone is told it is gone.
  ASSERT_EQ(SendText(b, hungId, "waiting"), NetResult::Ok);
  ExpectDestroy(Next(a, 4000), hungId);
  ExpectDestroy(Next(b, 4000), hungId);
  ASSERT_EQ(SendText(b, a.id, "on"), NetResult::Ok);
  ExpectRecord(Next(a), b.id, "on");
}

TEST(NetSession, TheSessionIsLostWhenThePlayerNextInLineDoesNotTakeOver) {
  Machine host = Host();
  const uint16_t port = host->LocalPort();
  RawPeer hung(port);
  ASSERT_NE(hung.peer, nullptr);
  const plat::NetPlayerId hungId = hung.JoinAsPlayer("hung");
  ASSERT_NE(hungId, 0u);
  Machine b = Joined(port, "bob");
  host.s->Close();
  auto g = Next(b, 4000);
  ASSERT_TRUE(g && g->sys);
  EXPECT_EQ(g->sys->type, plat::kNetSysSessionLost);
  const char x = 'x';
  EXPECT_EQ(b->Send(b.id, hungId, &x, 1), NetResult::NotConnected);
}

TEST(NetSession, APlayerThatSeesTheHostGoFirstIsAnsweredOnceTheNextTakesOver) {
  Machine host = Host();
  const uint16_t port = host->LocalPort();
  Machine a = Joined(port, "alice");
  RawPeer early(port);
  ASSERT_NE(early.peer, nullptr);
  const plat::NetPlayerId earlyId = early.JoinAsPlayer("early");
  ASSERT_NE(earlyId, 0u);
  for (int i = 0; i < 2; ++i) ASSERT_TRUE(Next(host).has_value());
  ASSERT_TRUE(Next(a).has_value());

  plat::wire::Packet rejoin;
  rejoin.kind = plat::wire::Kind::Rejoin;
  rejoin.instance = early.instance;
  rejoin.id = earlyId;
  // While the host stays, the request waits and is then refused.
  RawPeer tooSoon(a->LocalPort());
  ASSERT_NE(tooSoon.peer, nullptr);
  tooSoon.Send(plat::wire::Encode(rejoin));
  auto refused = tooSoon.Answer(3000);
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->kind, plat::wire::Kind::Refuse);
  EXPECT_FALSE(a->IsRelaying());

  // Asked just before the host goes, it is taken once Alice relays.
  RawPeer inTime(a->LocalPort());
  ASSERT_NE(inTime.peer, nullptr);
  inTime.Send(plat::wire::Encode(rejoin));
  inTime.Pump(50);
  host.s->Close();
  auto ok = inTime.Answer(3000);
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->kind, plat::wire::Kind::RejoinOk);
  ExpectDestroy(Next(a), host.id);
  ASSERT_EQ(SendText(a, earlyId, "welcome back"), NetResult::Ok);
  auto relayed = inTime.Answer();
  ASSERT_TRUE(relayed.has_value());
  EXPECT_EQ(relayed->kind, plat::wire::Kind::Relayed);
  EXPECT_EQ(relayed->from, a.id);
  EXPECT_EQ(relayed->payload, Bytes("welcome back"));
}

TEST(NetSession, MalformedPacketsAreDroppedAndTheSessionGoesOn) {
  Machine host = Host();
  const uint16_t port = host->LocalPort();
  Machine a = Joined(port, "alice");
  ExpectCreate(Next(host), a.id, "alice");

  RawPeer raw(port);
  ASSERT_NE(raw.peer, nullptr);
  const std::vector<uint8_t> guid16(16, 0);
  const std::vector<std::vector<uint8_t>> bad = {
      {},                                              // empty
      {0xEE, 1, 2, 3},                                 // no such kind
      {1, 1, 2},                                       // a query cut short
      Cat({{3}, guid16, guid16}),                      // a hello without its version
      Cat({{6}, Le32(1), {200}, {'x'}}),               // a name longer than its bytes
      Cat({{10}, Le32(a.id), Le32(4), {1, 2, 3, 4}}),  // a record from a peer with no player
      Cat({{10}, Le32(0), Le32(0xFFFFFFFF), {1}}),     // a record length beyond the packet
      Cat({{11}, Le32(a.id), Le32(0), Le32(1), {9}}),  // a relayed record sent to the relay
      Cat({{7}, Le32(5), Le32(0), Le32(1), {30}}),     // a welcome (only hosts send those)
      Cat({{4}, {0}}),                                 // a hello answer with a trailing byte
      Cat({{6}, Le32(1), {1}, {'x'}}),                 // a player before any hello
      Cat({{12}, guid16, Le32(a.id)}),                 // a take-over rejoin to a host that stays
  };
  const uint64_t before = host->DroppedPackets();
  for (const auto& packet : bad) raw.Send(packet);
  // The refusal comes after the host has read every packet before it (one ordered channel);
  // a busy machine may take longer than a fixed wait.
  int answers = 0;
  for (int i = 0; i < 60 && answers == 0; ++i) answers += raw.Pump(50);
  EXPECT_GE(answers, 1);  // the rejoin is refused in words
  EXPECT_EQ(host->DroppedPackets() - before, bad.size() - 1);
  EXPECT_TRUE(Quiet(host, 50));
  EXPECT_TRUE(Quiet(a, 10));

  ASSERT_EQ(SendText(a, host.id, "still here"), NetResult::Ok);
  ExpectRecord(Next(host), a.id, "still here");
}

// A host with alice and bob, each having seen the others come.
void HostWithAliceAndBob(Machine& host, Machine& a, Machine& b) {
  host = Host();
  const uint16_t port = host->LocalPort();
  a = Joined(port, "alice");
  ExpectCreate(Next(host), a.id, "alice");
  b = Joined(port, "bob");
  ExpectCreate(Next(host), b.id, "bob");
  ExpectCreate(Next(a), b.id, "bob");
}

// The raw peer joins as a player and each of `seers` sees it come; its id, 0 when it
// could not join.
plat::NetPlayerId JoinSeen(RawPeer& raw, const std::string& name, std::initializer_list<Machine*> seers) {
  if (!raw.peer) return 0;
  const plat::NetPlayerId id = raw.JoinAsPlayer(name);
  if (id)
    for (Machine* m : seers) ExpectCreate(Next(*m), id, name);
  return id;
}

// The raw peer sends `count` copies of `record`, servicing its link every `every`; each
// time alice, if given, sends everyone a numbered record of hers too. Alice's count.
int Flood(RawPeer& raw, const std::vector<uint8_t>& record, int count, int every, Machine* alice) {
  int sent = 0;
  for (int i = 0; i < count; ++i) {
    raw.Send(record);
    if (i % every) continue;
    if (alice) {
      EXPECT_EQ(SendText(*alice, plat::kNetAllPlayers, "alice " + std::to_string(sent++)), NetResult::Ok);
    }
    raw.Pump(1);
  }
  return sent;
}

// A player whose game sits in a menu takes no records; a peer flooding it with tiny
// records, reliable or not, costs it no more than that peer's share of the queue, and the
// other players' records still arrive, whole and in order.
TEST(NetSession, AFloodingPeerGetsItsShareAndTheOthersRecordsStillArrive) {
  Machine host, a, b;
  ASSERT_NO_FATAL_FAILURE(HostWithAliceAndBob(host, a, b));
  const uint16_t port = host->LocalPort();
  RawPeer raw(port);
  const plat::NetPlayerId flooder = JoinSeen(raw, "flood", {&host, &a, &b});
  ASSERT_NE(flooder, 0u);

  plat::wire::Packet d;
  d.kind = plat::wire::Kind::Data;
  d.to = plat::kNetAllPlayers;
  d.payload = {0x42};
  const auto tiny = plat::wire::Encode(d);
  // Kinds of packets a session never sends, then more reliable ones than a share holds.
  const uint64_t droppedAtStart = host->DroppedPackets();
  constexpr int kOtherKinds = 3000;
  for (int i = 0; i < kOtherKinds; ++i) {
    raw.Send(tiny, ENET_PACKET_FLAG_UNSEQUENCED);
    raw.Send(tiny, 0);
    if (i % 200 == 0) raw.Pump(1);
  }
  raw.Pump(10);
  // The host counts those as dropped too (the ones that arrive: they are not reliable); the
  // flood's own drops are counted from when the host has taken them all, so that the wait
  // below does not end while the flood is still coming in.
  uint64_t droppedBefore = host->DroppedPackets();
  {
    auto quietSince = std::chrono::steady_clock::now();
    const auto until = quietSince + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < until &&
           (droppedBefore == droppedAtStart ||
            std::chrono::steady_clock::now() - quietSince < std::chrono::milliseconds(300))) {
      raw.Pump(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      const uint64_t now = host->DroppedPackets();
      if (now != droppedBefore) {
        droppedBefore = now;
        quietSince = std::chrono::steady_clock::now();
      }
    }
  }
  EXPECT_GT(droppedBefore, droppedAtStart) << "none of the other kinds of packets was dropped";
  constexpr int kReliable = static_cast<int>(plat::NetInbox::kSenderShareRecords) + 4000;
  const int sentHonest = Flood(raw, tiny, kReliable, 500, &a);
  ASSERT_TRUE(raw.Settle(60000)) << "the flood was not taken in time";
  // Nothing more of the flood is on its way; the host's network thread has read it all
  // once it has dropped what did not fit.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (host->DroppedPackets() - droppedBefore < kReliable - plat::NetInbox::kSenderShareRecords &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));

  for (Machine* m : {&host, &b}) {
    SCOPED_TRACE(m == &host ? "host" : "bob");
    // Everything of alice's arrives, in order, among at most a share of the flood.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((*m)->QueuedRecords() < plat::NetInbox::kSenderShareRecords + sentHonest &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_LE((*m)->QueuedRecords(), plat::NetInbox::kSenderShareRecords + sentHonest);
    EXPECT_LE((*m)->QueuedCost(), plat::NetInbox::kSenderShareCost + 4096u);
    int flood = 0, honest = 0;
    while (auto g = Next(*m, 500)) {
      if (g->sys) continue;  // the flooder, no longer serviced, may have timed out meanwhile
      if (g->from == flooder) {
        ++flood;
        continue;
      }
      ExpectRecord(g, a.id, "alice " + std::to_string(honest++));
    }
    EXPECT_EQ(honest, sentHonest);
    EXPECT_LE(flood, static_cast<int>(plat::NetInbox::kSenderShareRecords));
    EXPECT_GT(flood, 0);
  }
  EXPECT_GE(host->DroppedPackets() - droppedBefore, static_cast<uint64_t>(kReliable) - plat::NetInbox::kSenderShareRecords);
}

// A record for everyone, near the largest there is: a flood of them passes a share quickly.
std::vector<uint8_t> LargeRecordToAll() {
  plat::wire::Packet d;
  d.kind = plat::wire::Kind::Data;
  d.to = plat::kNetAllPlayers;
  d.payload.assign(60000, 0x42);
  return plat::wire::Encode(d);
}

std::vector<uint8_t> RejoinAs(const plat::NetGuid& instance, plat::NetPlayerId id) {
  plat::wire::Packet j;
  j.kind = plat::wire::Kind::Rejoin;
  j.instance = instance;
  j.id = id;
  return plat::wire::Encode(j);
}

// A member whose machine hangs acknowledges nothing, so the host keeps every record it
// relays to it until the link times out. A member flooding everyone may make the host
// hold no more than its share of that, and the other players' records still go to
// everyone, the hung member included.
TEST(NetSession, AFloodRelayedToAHungMemberCostsTheHostNoMoreThanTheSendersShare) {
  Machine host, a, b;
  ASSERT_NO_FATAL_FAILURE(HostWithAliceAndBob(host, a, b));
  const uint16_t port = host->LocalPort();
  RawPeer flood(port);
  const plat::NetPlayerId flooder = JoinSeen(flood, "flood", {&host, &a, &b});
  ASSERT_NE(flooder, 0u);
  // Joined last: from here on the link times out within seconds, and the flood has to be
  // through by then.
  RawPeer hung(port);
  const plat::NetPlayerId hungId = JoinSeen(hung, "hung", {&host, &a, &b});
  ASSERT_NE(hungId, 0u);

  const auto big = LargeRecordToAll();
  // Relayed, a record carries its sender, so it costs the host a little more than this.
  const size_t cost = plat::RelayLedger::Cost(big.size());
  const int kRecords = static_cast<int>(2 * plat::RelayLedger::kSenderShareCost / cost);
  const int sentHonest = Flood(flood, big, kRecords, 10, &a);
  // Leaving is the last thing the flooder does, so once the host has seen it go, it has
  // relayed or dropped every record of the flood.
  ASSERT_TRUE(flood.Leave(30000)) << "the flood was not taken in time";
  // Alice's records reach the players who take them, whole and in order.
  std::map<Machine*, int> honest;
  std::set<plat::NetPlayerId> gone;
  auto take = [&](Machine& m, int ms) {
    auto g = Next(m, ms);
    if (!g) return false;
    if (g->sys) {
      if (&m == &host && g->sys->type == plat::kNetSysDestroyPlayer) gone.insert(g->sys->id);
    } else if (g->from != flooder) {
      ExpectRecord(g, a.id, "alice " + std::to_string(honest[&m]++));
    }
    return true;
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!gone.count(flooder) && std::chrono::steady_clock::now() < until) take(host, 100);
  ASSERT_TRUE(gone.count(flooder)) << "the host did not see the flooder go";
  ASSERT_FALSE(gone.count(hungId)) << "the hung member timed out before the flood was through";

  // Everything of the flood that went to the hung member is still held, no more than a
  // share of it, and it came near.
  const size_t held = host->RelayedCost(flooder, hungId);
  EXPECT_LE(held, plat::RelayLedger::kSenderShareCost);
  EXPECT_GE(held + 2 * cost, plat::RelayLedger::kSenderShareCost);
  EXPECT_GT(host->RelayedCost(a.id, hungId), 0u);

  for (Machine* m : {&host, &b}) {
    SCOPED_TRACE(m == &host ? "host" : "bob");
    while (honest[m] < sentHonest && take(*m, 3000)) {
    }
    EXPECT_EQ(honest[m], sentHonest);
  }
  // What bob has acknowledged is no longer held for him.
  const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((host->RelayedCost(flooder, b.id) || host->RelayedCost(a.id, b.id)) && std::chrono::steady_clock::now() < settled)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(host->RelayedCost(flooder, b.id), 0u);
  EXPECT_EQ(host->RelayedCost(a.id, b.id), 0u);
  // The host's session goes while ENet still holds the hung member's packets; freeing
  // them settles with a ledger that outlives it.
  host.s.reset();
}

// The player taking over from a host that left keeps the records for the members not
// back yet. A member flooding everyone meanwhile may make it keep no more than its share
// of them for each, and a member coming back gets what was kept.
TEST(NetSession, RecordsKeptForAMemberNotYetBackStayWithinTheSendersShare) {
  Machine host = Host();
  const uint16_t port = host->LocalPort();
  plat::NetConfig config = Loopback(port);
  config.migrationTimeoutMs = 20000;  // the slow member is awaited while the flood goes on
  Machine a;
  a.s = std::make_unique<plat::EnetSession>(config);
  ASSERT_EQ(Join(a, port, "alice"), NetResult::Ok);
  ExpectCreate(Next(host), a.id, "alice");
  RawPeer flood(port);
  const plat::NetPlayerId flooder = JoinSeen(flood, "flood", {&a});
  ASSERT_NE(flooder, 0u);
  RawPeer slow(port);
  const plat::NetPlayerId slowId = JoinSeen(slow, "slow", {&a});
  ASSERT_NE(slowId, 0u);

  host.s.reset();
  ExpectDestroy(Next(a, 10000), host.id);
  ASSERT_TRUE(a->IsRelaying());
  RawPeer back(a->LocalPort());
  ASSERT_NE(back.peer, nullptr);
  back.Send(RejoinAs(flood.instance, flooder));
  auto ok = back.Answer();
  ASSERT_TRUE(ok.has_value());
  ASSERT_EQ(ok->kind, plat::wire::Kind::RejoinOk);

  const auto big = LargeRecordToAll();
  const size_t cost = plat::RelayLedger::Cost(big.size());
  const int kRecords = static_cast<int>(2 * plat::RelayLedger::kSenderShareCost / cost);
  Flood(back, big, kRecords, 10, nullptr);
  ASSERT_TRUE(back.Leave(30000)) << "the flood was not taken in time";
  std::set<plat::NetPlayerId> gone;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!gone.count(flooder) && std::chrono::steady_clock::now() < until)
    if (auto g = Next(a, 100); g && g->sys && g->sys->type == plat::kNetSysDestroyPlayer) gone.insert(g->sys->id);
  ASSERT_TRUE(gone.count(flooder)) << "alice did not see the flooder go";
  ASSERT_FALSE(gone.count(slowId)) << "the slow member was given up before the flood was through";
  const size_t held = a->RelayedCost(flooder, slowId);
  EXPECT_LE(held, plat::RelayLedger::kSenderShareCost);
  EXPECT_GE(held + 2 * cost, plat::RelayLedger::kSenderShareCost);

  // Back, the slow member is sent what was kept; once it has it, nothing is held for it.
  RawPeer slowBack(a->LocalPort());
  ASSERT_NE(slowBack.peer, nullptr);
  slowBack.Send(RejoinAs(slow.instance, slowId));
  plat::wire::Packet relayed;
  relayed.kind = plat::wire::Kind::Relayed;
  relayed.from = flooder;
  relayed.to = plat::kNetAllPlayers;
  relayed.payload = plat::wire::Decode(big.data(), big.size())->payload;
  const size_t relayedCost = plat::RelayLedger::Cost(plat::wire::Encode(relayed).size());
  size_t got = 0;
  const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (got * relayedCost < held && std::chrono::steady_clock::now() < settled)
    if (auto p = slowBack.Answer(5); p && p->kind == plat::wire::Kind::Relayed && p->from == flooder) ++got;
  EXPECT_EQ(got * relayedCost, held);
  while (a->RelayedCost(flooder, slowId) && std::chrono::steady_clock::now() < settled) slowBack.Pump(5);
  EXPECT_EQ(a->RelayedCost(flooder, slowId), 0u);
}

TEST(NetSession, AJoinerDropsWhatAFalseHostAnswers) {
  // A listener that answers every packet with something that does not decode.
  enet_initialize();
  ENetAddress bind{};
  enet_address_set_host_ip(&bind, "127.0.0.1");
  bind.port = 0;
  ENetHost* fake = enet_host_create(&bind, 4, 1, 0, 0);
  ASSERT_NE(fake, nullptr);
  plat::NetConfig config = Loopback(fake->address.port);
  config.answerTimeoutMs = 400;
  plat::EnetSession s(config);
  // It answers until the joiner has listed (a fixed window could close before a busy
  // machine's joiner even connects), at most 10 s.
  std::atomic<bool> listed{false};
  std::thread server([fake, &listed] {
    ENetEvent ev;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!listed && std::chrono::steady_clock::now() < until) {
      if (enet_host_service(fake, &ev, 5) <= 0) continue;
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
        enet_packet_destroy(ev.packet);
        // A session listing that claims 200 players.
        std::vector<uint8_t> reply = {2};
        reply.resize(1 + 32, 0);
        reply.insert(reply.end(), {1, 'n', 19, 1, 0, 0, 0, 200});
        enet_peer_send(ev.peer, 0, enet_packet_create(reply.data(), reply.size(), ENET_PACKET_FLAG_RELIABLE));
        const uint8_t junk[3] = {11, 1, 0};
        enet_peer_send(ev.peer, 0, enet_packet_create(junk, sizeof junk, ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(fake);
      }
    }
  });
  std::vector<plat::NetSessionInfo> sessions;
  EXPECT_EQ(s.EnumSessions(kApp, sessions), NetResult::Ok);
  listed = true;
  EXPECT_TRUE(sessions.empty());
  server.join();
  EXPECT_GE(s.DroppedPackets(), 2u);
  enet_host_destroy(fake);
}

}  // namespace
