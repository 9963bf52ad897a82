// The packets between machines and the layer's system records: every kind survives the
// round trip, and anything cut short, padded or beyond a limit does not decode.
#include <gtest/gtest.h>

#include "platform/net/net_session.h"
#include "platform/net/net_wire.h"

namespace {

using plat::wire::Kind;
using plat::wire::Member;
using plat::wire::Packet;

// Application bytes count up from 1 and instance bytes count down from 16, so the two ids differ
// at every position and an exchange of them would show in the bytes. Fields not set here keep
// Packet's defaults.
Packet Make(Kind kind) {
  Packet p;
  p.kind = kind;
  p.application = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  p.instance = {16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
  return p;
}

// The order is part of the contract: the limits test below takes SessionInfo, Welcome and Relayed
// by position, as entries 1, 6 and 10. Add a new kind after those, or adjust the indexes there.
std::vector<Packet> EveryKind() {
  std::vector<Packet> all;
  all.push_back(Make(Kind::Query));
  Packet info = Make(Kind::SessionInfo);
  info.name = "Gina";
  info.maxPlayers = 19;
  info.version = 7;
  info.members = {{3, 0, 0, "Gina"}, {9, 0, 0, "\x83\x5C\x83\x8B"}};  // a Shift-JIS name with 0x5C
  all.push_back(info);
  Packet hello = Make(Kind::Hello);
  hello.version = 7;
  all.push_back(hello);
  all.push_back(Make(Kind::HelloOk));
  Packet refuse = Make(Kind::Refuse);
  refuse.reason = plat::wire::RefuseReason::RosterChanged;
  all.push_back(refuse);
  Packet create = Make(Kind::CreatePlayer);
  create.version = 7;
  create.name = "bob";
  all.push_back(create);
  Packet welcome = Make(Kind::Welcome);
  // The new player's id must have an entry in the member list, here the second one, or the Welcome
  // does not decode.
  welcome.id = 10;
  welcome.from = 3;
  welcome.version = 8;
  welcome.members = {{3, 0, 0, "Gina"}, {10, 0x0100007F, 40000, "bob"}};
  all.push_back(welcome);
  Packet joined = Make(Kind::PlayerJoined);
  joined.from = 3;
  joined.version = 8;
  joined.members = {{10, 0x0100007F, 40000, "bob"}};
  all.push_back(joined);
  Packet left = Make(Kind::PlayerLeft);
  left.version = 9;
  left.id = 10;
  all.push_back(left);
  Packet data = Make(Kind::Data);
  data.to = 0;
  data.payload = {2, 1, 5, 0, 2, 0, 100, 0, 120, 0};
  all.push_back(data);
  Packet relayed = Make(Kind::Relayed);
  relayed.from = 10;
  relayed.to = 3;
  relayed.payload = {5, 1, 'a'};
  all.push_back(relayed);
  Packet rejoin = Make(Kind::Rejoin);
  rejoin.id = 10;
  all.push_back(rejoin);
  all.push_back(Make(Kind::RejoinOk));
  return all;
}

TEST(NetWire, EveryKindSurvivesTheRoundTripAndNoCutOrPaddedPacketDecodes) {
  for (const Packet& p : EveryKind()) {
    SCOPED_TRACE(static_cast<int>(p.kind));
    const std::vector<uint8_t> bytes = plat::wire::Encode(p);
    auto back = plat::wire::Decode(bytes.data(), bytes.size());
    ASSERT_TRUE(back.has_value());
    // Encoding the decoded packet again compares every field that travels without needing an
    // equality on Packet. A field dropped on both sides would still give equal bytes, so the
    // members and the payload are also checked directly.
    EXPECT_EQ(plat::wire::Encode(*back), bytes);
    EXPECT_EQ(back->members.size(), p.members.size());
    EXPECT_EQ(back->payload, p.payload);
    // Runs through every shorter length, from 0 to one byte less than the whole.
    for (size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(plat::wire::Decode(bytes.data(), n)) << n;
    std::vector<uint8_t> padded = bytes;
    padded.push_back(0);
    EXPECT_FALSE(plat::wire::Decode(padded.data(), padded.size()));
  }
}

TEST(NetWire, ValuesBeyondTheirLimitsDoNotDecode) {
  // Each case alters a packet that the round trip test shows to decode, so the altered field is
  // what gets it refused.
  auto decodes = [](const Packet& p) {
    const auto bytes = plat::wire::Encode(p);
    return plat::wire::Decode(bytes.data(), bytes.size()).has_value();
  };
  Packet info = EveryKind()[1];
  info.maxPlayers = 20;
  EXPECT_FALSE(decodes(info));
  info.maxPlayers = 1;  // two players listed in a session of one
  EXPECT_FALSE(decodes(info));
  info = EveryKind()[1];
  info.members = {{3, 0, 0, "a"}, {3, 0, 0, "b"}};  // an id twice
  EXPECT_FALSE(decodes(info));
  // The ids become 1 to 20, distinct and not zero, so neither the repeated id nor the id 0 rule
  // can be the cause of the refusal.
  info.members.assign(20, Member{});
  for (uint32_t i = 0; i < 20; ++i) info.members[i].id = i + 1;
  EXPECT_FALSE(decodes(info));  // more than a session holds
  info.members = {{0, 0, 0, "nobody"}};
  EXPECT_FALSE(decodes(info));  // id 0 is never a player

  Packet welcome = EveryKind()[6];
  welcome.id = 11;  // not the entry it is given
  EXPECT_FALSE(decodes(welcome));
  Packet relayed = EveryKind()[10];
  relayed.from = 0;
  EXPECT_FALSE(decodes(relayed));
  relayed.from = 10;
  relayed.payload.clear();
  EXPECT_FALSE(decodes(relayed));
  // One byte over the limit fails and exactly the limit passes, which pins the bound from both
  // sides.
  relayed.payload.assign(plat::kNetMaxRecord + 1, 1);
  EXPECT_FALSE(decodes(relayed));
  relayed.payload.assign(plat::kNetMaxRecord, 1);
  EXPECT_TRUE(decodes(relayed));

  // A name whose length byte runs past the packet, or past the limit.
  std::vector<uint8_t> create = {6, 7, 0, 0, 0, 65};
  // All 65 announced bytes are supplied, making 71 in total, so the refusal comes from the limit
  // and not from a short packet.
  create.resize(create.size() + 65, 'x');
  EXPECT_FALSE(plat::wire::Decode(create.data(), create.size()));
  const uint8_t refuse[2] = {5, 9};
  EXPECT_FALSE(plat::wire::Decode(refuse, sizeof refuse));
  // A null buffer with a claimed length must give no packet.
  EXPECT_FALSE(plat::wire::Decode(nullptr, 4));
}

// The size depends on the type: a bare type takes 4 bytes, a type with an id 8, and a creation 9
// plus the name, so "alice" gives 14. The id's low byte lies at offset 4.
TEST(NetSystemRecords, RoundTripAndMalformedRecords) {
  const plat::NetSystemRecord create{plat::kNetSysCreatePlayer, 42, "alice"};
  auto bytes = plat::EncodeSystemRecord(create);
  EXPECT_EQ(bytes.size(), 9u + 5u);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[4], 42);
  auto back = plat::DecodeSystemRecord(bytes.data(), bytes.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->id, 42u);
  EXPECT_EQ(back->name, "alice");
  EXPECT_FALSE(plat::DecodeSystemRecord(bytes.data(), bytes.size() - 1));

  auto destroy = plat::EncodeSystemRecord({plat::kNetSysDestroyPlayer, 42, {}});
  EXPECT_EQ(destroy.size(), 8u);
  ASSERT_TRUE(plat::DecodeSystemRecord(destroy.data(), destroy.size()));
  auto lost = plat::EncodeSystemRecord({plat::kNetSysSessionLost, 0, {}});
  EXPECT_EQ(lost.size(), 4u);
  ASSERT_TRUE(plat::DecodeSystemRecord(lost.data(), lost.size()));

  // Eight bytes is the size of a destroy record, so the zero id is at fault here, not the length.
  const uint8_t zeroId[8] = {5, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(plat::DecodeSystemRecord(zeroId, sizeof zeroId));
  const uint8_t unknown[4] = {7, 0, 0, 0};
  EXPECT_FALSE(plat::DecodeSystemRecord(unknown, sizeof unknown));
}

}  // namespace
