// Where the TCP/IP provider looks for a session: the address forms, the key store value
// and the environment variable over it; the incoming queue's own rules.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/net/net_config.h"
#include "platform/net/net_inbox.h"
#include "platform/registry/key_store.h"
#include "support/scratch_folder.h"

namespace {

TEST(NetConfig, AddressForms) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    uint16_t port;
  };
  // A missing port takes the default, outer spaces are trimmed and inner ones refused. Ports run
  // from 0 to 65535, so 65536 fails, as does a colon with nothing after it. Host and port of the
  // refused rows are never compared.
  const Case cases[] = {
      {"127.0.0.1", true, "127.0.0.1", plat::kNetDefaultPort},
      {"192.168.1.20:5000", true, "192.168.1.20", 5000},
      {" lanhost:65535 ", true, "lanhost", 65535},
      {"game-box.local:0", true, "game-box.local", 0},
      {"", false, "", 0},
      {":5000", false, "", 0},
      {"host:", false, "", 0},
      {"host:65536", false, "", 0},
      {"host:12a", false, "", 0},
      {"host;rm -rf /", false, "", 0},
      {"ho st", false, "", 0},
  };
  for (const Case& c : cases) {
    auto a = plat::ParseNetAddress(c.text, plat::kNetDefaultPort);
    EXPECT_EQ(a.has_value(), c.ok) << c.text;
    // EXPECT does not stop the test, so this guard keeps a row that failed to parse from being
    // dereferenced.
    if (a && c.ok) {
      EXPECT_EQ(a->host, c.host) << c.text;
      EXPECT_EQ(a->port, c.port) << c.text;
    }
  }
}

// Points the key store at a scratch folder, so the tests neither read nor change the settings of
// the user running them.
class NetConfigStore : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TAMRISK_KEYSTORE_DIR", folder_.path().c_str(), 1);
    // An address already set in the calling shell would override both the default and the stored
    // value.
    unsetenv(plat::kNetAddressEnv);
  }
  void TearDown() override {
    unsetenv(plat::kNetAddressEnv);
    unsetenv("TAMRISK_KEYSTORE_DIR");
  }
  ScratchFolder folder_{"net_config"};
};

TEST_F(NetConfigStore, DefaultThenKeyStoreThenEnvironment) {
  plat::NetConfig c = plat::ReadNetConfig();
  EXPECT_EQ(c.host, "127.0.0.1");
  EXPECT_EQ(c.port, plat::kNetDefaultPort);
  EXPECT_FALSE(c.broadcast);

  {
    plat::Registry reg(plat::HKEY_USERS);
    // The store starts out empty, so the key is opened with true here and with false further down,
    // once it exists.
    ASSERT_TRUE(reg.OpenKey(plat::kNetSettingsKey, true));
    reg.WriteString(plat::kNetAddressValue, "10.0.0.5:6000");
    reg.WriteInteger(plat::kNetBroadcastValue, 1);
  }
  c = plat::ReadNetConfig();
  EXPECT_EQ(c.host, "10.0.0.5");
  EXPECT_EQ(c.port, 6000);
  EXPECT_TRUE(c.broadcast);

  // This host equals the built-in default, so the port has to be checked as well to tell the two
  // apart.
  setenv(plat::kNetAddressEnv, "127.0.0.1:7000", 1);
  c = plat::ReadNetConfig();
  EXPECT_EQ(c.host, "127.0.0.1");
  EXPECT_EQ(c.port, 7000);
  // A value that does not parse leaves what stood before it.
  setenv(plat::kNetAddressEnv, "not an address", 1);
  c = plat::ReadNetConfig();
  EXPECT_EQ(c.host, "10.0.0.5");
  {
    plat::Registry reg(plat::HKEY_USERS);
    ASSERT_TRUE(reg.OpenKey(plat::kNetSettingsKey, false));
    // An integer where text is expected counts as no address, so the read passes over the store
    // and ends at the default host.
    reg.WriteInteger(plat::kNetAddressValue, 5);  // mistyped
  }
  unsetenv(plat::kNetAddressEnv);
  c = plat::ReadNetConfig();
  EXPECT_EQ(c.host, "127.0.0.1");
}

TEST(NetInbox, OneRecordPerTakeAndKnownPlayersFollowTheSystemRecords) {
  plat::NetInbox inbox;
  inbox.AddKnown(1);
  // All three records are queued up front. Player 5 becomes known when its create record is taken,
  // not when it is pushed, and stops being known when the destroy record is taken.
  inbox.Push({0, 1, plat::EncodeSystemRecord({plat::kNetSysCreatePlayer, 5, "e"})});
  inbox.Push({5, 0, {1, 2, 3}});
  inbox.Push({0, 1, plat::EncodeSystemRecord({plat::kNetSysDestroyPlayer, 5, {}})});

  uint8_t data[4] = {9, 9, 9, 9};
  size_t size = sizeof data;
  EXPECT_EQ(inbox.GetData(5, data, size), plat::NetResult::InvalidPlayer);  // not taken yet
  plat::NetPlayerId from = 0, to = 0;
  uint8_t buf[16];
  size = sizeof buf;
  ASSERT_EQ(inbox.Take(from, to, buf, size), plat::NetResult::Ok);
  EXPECT_TRUE(inbox.IsKnown(5));
  size = sizeof data;
  ASSERT_EQ(inbox.GetData(5, data, size), plat::NetResult::Ok);
  // A known player with no data yet reads as zeros, so the 9 placed here before is overwritten.
  EXPECT_EQ(data[0], 0);
  const uint8_t rec[2] = {7, 8};
  ASSERT_EQ(inbox.SetData(5, rec, sizeof rec), plat::NetResult::Ok);

  // size goes in as the room available and comes back as the record's length, so it is set again
  // before each call. With room for 2 and a record of 3, the call reports 3 and leaves the record
  // queued.
  size = 2;
  EXPECT_EQ(inbox.Take(from, to, buf, size), plat::NetResult::BufferTooSmall);
  EXPECT_EQ(size, 3u);
  EXPECT_EQ(inbox.Count(), 2u);
  size = sizeof buf;
  ASSERT_EQ(inbox.Take(from, to, buf, size), plat::NetResult::Ok);
  EXPECT_EQ(from, 5u);
  EXPECT_EQ(size, 3u);

  size = sizeof buf;
  ASSERT_EQ(inbox.Take(from, to, buf, size), plat::NetResult::Ok);
  EXPECT_FALSE(inbox.IsKnown(5));
  EXPECT_EQ(inbox.SetData(5, rec, sizeof rec), plat::NetResult::InvalidPlayer);
  size = sizeof buf;
  EXPECT_EQ(inbox.Take(from, to, buf, size), plat::NetResult::NoMessages);
  inbox.AddKnown(0);  // never a player
  EXPECT_FALSE(inbox.IsKnown(0));
}

// A sender's share bounds both what its records cost and how many it has queued; the
// other senders' records and the system records still go in.
TEST(NetInbox, AFloodOfGameRecordsIsRefusedButSystemRecordsStillGoIn) {
  // Tiny records press on the count limit and the largest ones on the cost limit; both bounds are
  // checked for each.
  struct Case {
    const char* what;
    size_t size;
  } cases[] = {{"one-byte records", 1}, {"records of the largest size", plat::kNetMaxRecord}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::NetInbox inbox;
    // Pushes until the first refusal; the assertion in the loop ends the test if no refusal ever
    // comes.
    size_t taken = 0;
    while (inbox.Push({5, 0, std::vector<uint8_t>(c.size, 1)})) ASSERT_LE(++taken, plat::NetInbox::kMaxQueuedRecords);
    EXPECT_LE(taken, plat::NetInbox::kSenderShareRecords);
    EXPECT_LE(inbox.QueuedCost(), plat::NetInbox::kSenderShareCost);
    // A queued record costs at least its bytes and its place in the queue.
    EXPECT_GE(inbox.QueuedCost(), taken * (c.size + sizeof(plat::NetRecord)));
    EXPECT_FALSE(inbox.Push({5, 0, std::vector<uint8_t>(c.size, 1)}));
    EXPECT_TRUE(inbox.Push({6, 0, std::vector<uint8_t>(c.size, 1)}));
    EXPECT_TRUE(inbox.Push({0, 1, plat::EncodeSystemRecord({plat::kNetSysDestroyPlayer, 5, {}})}));
    std::vector<uint8_t> buf(plat::kNetMaxRecord);
    plat::NetPlayerId from = 0, to = 0;
    size_t size = buf.size();
    ASSERT_EQ(inbox.Take(from, to, buf.data(), size), plat::NetResult::Ok);
    EXPECT_EQ(from, 5u);
    // Taking one of the sender's records gives back its part of the share, so exactly this push
    // fits again.
    EXPECT_TRUE(inbox.Push({5, 0, std::vector<uint8_t>(c.size, 1)}));
    // One record taken and one put back cancel out, leaving the flood plus the record from sender
    // 6 and the system record.
    EXPECT_EQ(inbox.Count(), taken + 2);
  }
}

// However many ids flood at once, the whole queue stays bounded.
TEST(NetInbox, ManySendersTogetherStayWithinTheWholeQueue) {
  plat::NetInbox inbox;
  size_t taken = 0;
  // Each id pushes until it is refused; once the whole queue is full, later ids are refused at
  // their first push.
  for (plat::NetPlayerId id = 1; id <= 200; ++id)
    while (inbox.Push({id, 0, {1}})) ++taken;
  // Equality shows that one-byte records use up the record count before the cost limit stops them.
  EXPECT_EQ(taken, plat::NetInbox::kMaxQueuedRecords);
  EXPECT_LE(inbox.QueuedCost(), plat::NetInbox::kMaxQueuedCost);
}

}  // namespace
