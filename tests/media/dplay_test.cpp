// The transport's tables, and the transport on real sessions on 127.0.0.1: this process's
// transport as host or joiner, the other machines as session objects beside it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "media/dplay.h"
#include "platform/net/enet_session.h"
#include "platform/net_support.h"

namespace {

using namespace nettest;

std::vector<uint8_t> SysRecord(uint32_t type, uint32_t id, const std::string& name = {}) {
  return plat::EncodeSystemRecord({type, id, name});
}

class Transport : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseDirectPlay();
    std::memset(PlayerIds, 0, sizeof PlayerIds);
    for (auto& g : ProviderGuids) g = {};
    for (auto& g : SessionGuids) g = {};
    NetEnumCount = 0;
  }
  void TearDown() override {
    ReleaseDirectPlay();
    unsetenv(plat::kNetAddressEnv);
  }

  static bool CountProvider(const uint8_t Guid[16], const char* Name, uint32_t, uint32_t, void* Context) {
    AddProviderGuid(Guid);
    static_cast<std::vector<std::string>*>(Context)->push_back(Name);
    return true;
  }

  // The provider enumeration at start and the TCP/IP session object, aimed at `address`.
  void MakeTransport(const std::string& address) {
    setenv(plat::kNetAddressEnv, address.c_str(), 1);
    std::vector<std::string> names;
    ResetNetEnumeration();
    DirectPlayEnumerate(CountProvider, &names);
    ASSERT_EQ(names, (std::vector<std::string>{"IPX", "TCP/IP", "Modem", "Serial"}));
    ASSERT_EQ(NetEnumCount, 4);
    ASSERT_TRUE(CreateDirectPlay(1));
  }

  // Takes the next record through the transport the way the game's poll does: grows the
  // buffer when told it is too small and asks again.
  bool Poll(std::vector<uint8_t>& buffer, uint8_t& fromKind, uint32_t& size, int ms = 3000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
      size = static_cast<uint32_t>(buffer.size());
      uint32_t r = ReceiveNetMessage(buffer.empty() ? nullptr : buffer.data(), fromKind, size);
      if (r == DPERR_BUFFERTOOSMALL) {
        buffer.assign(size, 0);
        r = ReceiveNetMessage(buffer.data(), fromKind, size);
      }
      if (r == DP_OK) return true;
      EXPECT_EQ(r, DPERR_NOMESSAGES);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    } while (std::chrono::steady_clock::now() < until);
    return false;
  }
};

TEST_F(Transport, ProvidersAndSessionsKeepTheFirstSix) {
  uint8_t g[16] = {};
  ResetNetEnumeration();
  for (uint8_t i = 1; i <= 8; ++i) {
    g[0] = i;
    AddProviderGuid(g);
  }
  EXPECT_EQ(NetEnumCount, 6);
  EXPECT_EQ(ProviderGuids[5][0], 6);
  NetEnumCount = 0;
  for (uint8_t i = 1; i <= 7; ++i) {
    g[0] = static_cast<uint8_t>(100 + i);
    AddSessionGuid(g);
  }
  EXPECT_EQ(NetEnumCount, 6);
  EXPECT_EQ(SessionGuids[0][0], 101);
  EXPECT_EQ(SessionGuids[5][0], 106);
}

TEST_F(Transport, PlayerTableJoinsAndLeaves) {
  SetPlayerId(11, 0);
  SetPlayerId(12, 1);
  SetPlayerId(99, 25);  // beyond the table: nothing
  const auto joined = SysRecord(DPSYS_CREATEPLAYERORGROUP, 13, "carol");
  StoreJoinedPlayer(joined.data(), 2);
  StoreJoinedPlayer(joined.data(), 40);
  const auto other = SysRecord(DPSYS_DESTROYPLAYERORGROUP, 77);
  StoreJoinedPlayer(other.data(), 3);  // not a create record
  EXPECT_EQ(PlayerIds[2], 13u);
  EXPECT_EQ(PlayerIds[3], 0u);
  EXPECT_EQ(NetSystemType(joined.data(), static_cast<uint32_t>(joined.size())), DPSYS_CREATEPLAYERORGROUP);
  EXPECT_EQ(JoinedPlayerName(joined.data(), static_cast<uint32_t>(joined.size())), "carol");
  EXPECT_EQ(JoinedPlayerName(other.data(), static_cast<uint32_t>(other.size())), "");

  // Index 1 of 4 leaves: 2 and 3 move down, entry 3 keeps its old value.
  const uint32_t four[4] = {11, 12, 13, 14};
  std::memcpy(PlayerIds, four, sizeof four);
  const auto left12 = SysRecord(DPSYS_DESTROYPLAYERORGROUP, 12);
  EXPECT_EQ(RemoveLeftPlayer(left12.data(), 4), 1);
  EXPECT_EQ(PlayerIds[0], 11u);
  EXPECT_EQ(PlayerIds[1], 13u);
  EXPECT_EQ(PlayerIds[2], 14u);
  EXPECT_EQ(PlayerIds[3], 14u);
  // An id standing twice: the later index goes.
  const uint32_t twice[4] = {11, 21, 31, 21};
  std::memcpy(PlayerIds, twice, sizeof twice);
  const auto left21 = SysRecord(DPSYS_DESTROYPLAYERORGROUP, 21);
  EXPECT_EQ(RemoveLeftPlayer(left21.data(), 4), 3);
  EXPECT_EQ(PlayerIds[1], 21u);
  // Not in the table (or beyond the count): 99 and nothing changes.
  const auto left31 = SysRecord(DPSYS_DESTROYPLAYERORGROUP, 31);
  EXPECT_EQ(RemoveLeftPlayer(left31.data(), 2), 99);
  EXPECT_EQ(PlayerIds[2], 31u);
  EXPECT_EQ(RemoveLeftPlayer(joined.data(), 4), 99);  // a create record is no departure
  // A count beyond the table is held to it.
  RemovePlayerSlot(200, 0);
  EXPECT_EQ(PlayerIds[0], 21u);
}

TEST_F(Transport, WithoutASessionObjectNothingIsSentOrReceived) {
  uint8_t buf[8];
  uint8_t kind = 7;
  uint32_t size = sizeof buf;
  EXPECT_NE(ReceiveNetMessage(buf, kind, size), DP_OK);
  EXPECT_EQ(kind, 7);
  EXPECT_NE(SendToPlayer(buf, 0, 99, 4), DP_OK);
  EXPECT_FALSE(HostSession("x"));
  EXPECT_FALSE(EnumNetSessions(nullptr));
  EXPECT_EQ(JoinSession("x", 0, 1), 1);
  EXPECT_FALSE(SetNetPlayerData(0, 4, buf));
  EXPECT_TRUE(ReleaseDirectPlay());
  // A provider entry the platform did not list makes no session object.
  ResetNetEnumeration();
  EXPECT_FALSE(CreateDirectPlay(0));
  EXPECT_FALSE(CreateDirectPlay(-1));
  EXPECT_FALSE(CreateDirectPlay(9));
  EXPECT_EQ(DirectPlay2, nullptr);
}

TEST_F(Transport, HostTakesJoinsRecordsAndDepartures) {
  MakeTransport("127.0.0.1:0");
  ASSERT_TRUE(HostSession("host"));
  ASSERT_TRUE(CreateLocalPlayer("host"));
  EXPECT_NE(PlayerIds[0], 0u);
  auto* session = dynamic_cast<plat::EnetSession*>(DirectPlay2.get());
  ASSERT_NE(session, nullptr);
  Machine peer = Joined(session->LocalPort(), "peer", AppGuid);

  std::vector<uint8_t> buffer;  // none yet: the first record is too large for it
  uint8_t kind = 0;
  uint32_t size = 0;
  ASSERT_TRUE(Poll(buffer, kind, size));
  EXPECT_EQ(kind, kNetSystemKind);
  ASSERT_EQ(NetSystemType(buffer.data(), size), DPSYS_CREATEPLAYERORGROUP);
  StoreJoinedPlayer(buffer.data(), 1);
  EXPECT_EQ(PlayerIds[1], peer.id);
  EXPECT_EQ(JoinedPlayerName(buffer.data(), size), "peer");

  // The newcomer's local record reads as zeros until it is set.
  uint8_t pos[10];
  std::memset(pos, 0xCC, sizeof pos);
  ASSERT_TRUE(GetNetPlayerData(1, sizeof pos, pos));
  for (uint8_t b : pos) EXPECT_EQ(b, 0);
  const uint8_t rec[10] = {0, 2, 0, 0, 200, 0, 250, 0, 0, 0};
  ASSERT_TRUE(SetNetPlayerData(1, sizeof rec, rec));
  ASSERT_TRUE(GetNetPlayerData(1, sizeof pos, pos));
  EXPECT_EQ(0, std::memcmp(pos, rec, sizeof rec));
  EXPECT_FALSE(GetNetPlayerData(2, sizeof pos, pos));  // nobody there
  EXPECT_FALSE(GetNetPlayerData(30, sizeof pos, pos));

  // Records both ways: to all (99) and to one slot; a game record has FromKind 0.
  const uint8_t position[10] = {2, 0, 5, 0, 2, 0, 100, 0, 120, 0};
  EXPECT_EQ(SendToPlayer(position, 0, kNetAllSlots, sizeof position), DP_OK);
  EXPECT_EQ(SendToPlayer(position, 0, 1, 3), DP_OK);
  auto g = Next(peer);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->from, PlayerIds[0]);
  EXPECT_EQ(g->bytes, std::vector<uint8_t>(position, position + 10));
  g = Next(peer);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->bytes.size(), 3u);
  EXPECT_EQ(SendToPlayer(position, 0, 5, 3), DPERR_INVALIDPLAYER);   // an empty slot
  EXPECT_EQ(SendToPlayer(position, 0, 20, 3), DPERR_INVALIDPLAYER);  // beyond the table
  EXPECT_EQ(SendToPlayer(position, 25, 1, 3), DPERR_INVALIDPLAYER);

  const uint8_t chat[3] = {5, 1, 'a'};
  ASSERT_EQ(peer->Send(peer.id, plat::kNetAllPlayers, chat, sizeof chat), plat::NetResult::Ok);
  ASSERT_TRUE(Poll(buffer, kind, size));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(buffer[2], 'a');

  peer.s->Close();
  ASSERT_TRUE(Poll(buffer, kind, size));
  EXPECT_EQ(kind, kNetSystemKind);
  ASSERT_EQ(NetSystemType(buffer.data(), size), DPSYS_DESTROYPLAYERORGROUP);
  EXPECT_EQ(RemoveLeftPlayer(buffer.data(), 2), 1);
  uint32_t none = static_cast<uint32_t>(buffer.size());
  EXPECT_EQ(ReceiveNetMessage(buffer.data(), kind, none), DPERR_NOMESSAGES);
  EXPECT_TRUE(ReleaseDirectPlay());
  EXPECT_EQ(DirectPlay2, nullptr);
}

struct Listing {
  std::vector<std::string> names;
  int timeOutCalls = 0;
};
Listing* gListing = nullptr;

bool SessionFound(const TSessionDesc* Desc, uint32_t*, uint32_t Flags, void*) {
  if (!Desc) {
    EXPECT_EQ(Flags, DPESC_TIMEDOUT);
    ++gListing->timeOutCalls;
    return false;
  }
  AddSessionGuid(Desc->Instance.data());
  gListing->names.push_back(Desc->SessionName);
  return true;
}

uint8_t gPlayerCount = 0;
bool PlayerFound(uint32_t Id, uint32_t, const std::string& ShortName, uint32_t, void*) {
  SetPlayerId(Id, gPlayerCount);
  gListing->names.push_back(ShortName);
  ++gPlayerCount;
  return true;
}

TEST_F(Transport, JoinerListsTheSessionAndItsPlayersThenJoins) {
  Machine host = Host("Gina", plat::kNetPlayerLimit, AppGuid);
  Machine first = Joined(host->LocalPort(), "first", AppGuid);
  ASSERT_TRUE(Next(host));  // the first joiner's create
  MakeTransport("127.0.0.1:" + std::to_string(host->LocalPort()));

  Listing listing;
  gListing = &listing;
  ASSERT_TRUE(EnumNetSessions(SessionFound));
  EXPECT_EQ(listing.names, std::vector<std::string>{"Gina"});
  EXPECT_EQ(listing.timeOutCalls, 1);
  EXPECT_EQ(NetEnumCount, 1);

  listing.names.clear();
  gPlayerCount = 0;
  ASSERT_TRUE(EnumSessionPlayers(PlayerFound, 0));
  EXPECT_EQ(listing.names, (std::vector<std::string>{"Gina", "first"}));
  EXPECT_EQ(PlayerIds[0], host.id);
  EXPECT_EQ(PlayerIds[1], first.id);
  EXPECT_FALSE(EnumSessionPlayers(PlayerFound, 1));  // no second session was listed

  ASSERT_EQ(JoinSession("me", 0, gPlayerCount), 0);
  EXPECT_NE(PlayerIds[2], 0u);
  auto g = Next(host);
  ASSERT_TRUE(g && g->sys);
  EXPECT_EQ(g->sys->id, PlayerIds[2]);
  EXPECT_EQ(g->sys->name, "me");
  gListing = nullptr;
}

TEST_F(Transport, AFullSessionIsNotListedAndAJoinThatIsRefusedAnswersSessionNotOpened) {
  Machine host = Host("Tiny", 2, AppGuid);
  MakeTransport("127.0.0.1:" + std::to_string(host->LocalPort()));
  Listing listing;
  gListing = &listing;
  ASSERT_TRUE(EnumNetSessions(SessionFound));
  EXPECT_EQ(listing.names, std::vector<std::string>{"Tiny"});
  ASSERT_EQ(NetEnumCount, 1);
  Machine first = Joined(host->LocalPort(), "first", AppGuid);  // the session is full now
  ASSERT_TRUE(Next(host));  // the joiner's create
  EXPECT_EQ(JoinSession("late", 0, 2), 1);
  EXPECT_EQ(JoinSession("late", 3, 2), 1);  // a session index never listed

  // Listed again now, the full session is left out.
  listing = {};
  ASSERT_TRUE(EnumNetSessions(SessionFound));
  EXPECT_TRUE(listing.names.empty());
  EXPECT_EQ(listing.timeOutCalls, 1);
  EXPECT_EQ(NetEnumCount, 0);

  // A place that comes free lists the session again.
  first.s->Close();
  ASSERT_TRUE(Next(host));  // the joiner's destroy
  listing = {};
  ASSERT_TRUE(EnumNetSessions(SessionFound));
  EXPECT_EQ(listing.names, std::vector<std::string>{"Tiny"});
  gListing = nullptr;
}

TEST_F(Transport, EachOfTheFourProvidersMakesASessionObject) {
  std::vector<std::string> names;
  ResetNetEnumeration();
  DirectPlayEnumerate(CountProvider, &names);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_TRUE(CreateDirectPlay(i)) << i;
    EXPECT_NE(DirectPlay2, nullptr);
  }
  EXPECT_FALSE(CreateDirectPlay(4));
}

TEST_F(Transport, HostingFailsWhereThePortIsTaken) {
  Machine other = Host();
  MakeTransport("127.0.0.1:" + std::to_string(other->LocalPort()));
  EXPECT_FALSE(HostSession("second"));
}

}  // namespace
