// The game messages: every kind's layout byte by byte and back (one table), and the
// builders through a transport that records what leaves: whom each record goes to, what
// stand-alone play keeps back, and the local effects some builders have.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/net_messages.h"
#include "media/dplay.h"
#include "support/scoped_game_state.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Binds one message type into a callable with a common signature, so that cases of different types
// fit in one table. The callable decodes the bytes into a zeroed Msg and encodes that again. When
// the decoder refuses the bytes it returns false and leaves out as it was, so a caller must look
// at the result before it compares the buffer.
template <typename Msg>
std::function<bool(const Bytes&, Bytes&)> Reencode() {
  return [](const Bytes& in, Bytes& out) {
    Msg m{};
    if (!DecodeMessage(in.data(), in.size(), m)) return false;
    out = EncodeMessage(m);
    return true;
  };
}

// One row for each message kind. The encoded bytes come from EncodeMessage and the expected ones
// are written by hand, because a round trip alone would pass if encoder and decoder shared the
// same wrong order.
struct LayoutCase {
  const char* name;
  Bytes encoded;   // from the layout
  Bytes expected;  // byte by byte
  std::function<bool(const Bytes&, Bytes&)> roundTrip;
};

// Builds the table that both layout tests walk. The first of them compares the number of rows with
// the number of kinds that have a length, so a new kind needs a row here. Messages that hold
// arrays are filled in first; the others are written inside the table.
std::vector<LayoutCase> Layouts() {
  TEnemySyncMsg sync{};
  sync.Controller = 1;
  sync.ScriptStep = 9;
  // The values give the two bytes of each number a different look, so a swapped or shifted field
  // shows. X[3] is 0x0301 and leaves as 1, 3; Y[3] is 0x1003 and leaves as 3, 0x10.
  for (int i = 0; i < 7; ++i) {
    sync.X[i] = static_cast<uint16_t>(0x0100 * i + 1);
    sync.Y[i] = static_cast<uint16_t>(0x1000 + i);
    sync.State[i] = static_cast<uint8_t>(i);
  }
  // The kind, the controller and the script step fill bytes 0 to 2. The seven X values start at 4,
  // the seven Y values at 18 (4 + 14) and the seven states at 32 (18 + 14). Bytes 3 and 39 belong
  // to no field and stay 0, which makes 40.
  Bytes syncBytes(40, 0);
  syncBytes[0] = 4;
  syncBytes[1] = 1;
  syncBytes[2] = 9;
  for (int i = 0; i < 7; ++i) {
    syncBytes[4 + 2 * i] = 1;
    syncBytes[5 + 2 * i] = static_cast<uint8_t>(i);
    syncBytes[18 + 2 * i] = static_cast<uint8_t>(i);
    syncBytes[19 + 2 * i] = 0x10;
    syncBytes[32 + i] = static_cast<uint8_t>(i);
  }
  TProjectilesMsg shots{};
  shots.Sender = 2;
  // Steps leave as one byte each: 0 to 20 as they are, negative ones with 255 added. So -4 becomes
  // 251, -1 becomes 254 and -234 becomes 21, the lowest byte that still reads back as negative.
  // Both ends of the range, 20 and -234, are among the values.
  const int32_t dx[6] = {-4, 20, 0, -234, 5, -1};
  const int32_t dy[6] = {3, -20, 0, 1, -7, 19};
  const uint8_t frames[6] = {40, 99, 41, 99, 64, 0};
  std::memcpy(shots.DX, dx, sizeof dx);
  std::memcpy(shots.DY, dy, sizeof dy);
  std::memcpy(shots.Frame, frames, sizeof frames);
  shots.SpellKind = 6;
  TActorCopyMsg copy{};
  // The negative numbers prove that the fields travel as signed 32-bit values, low byte first: -2
  // becomes FE FF FF FF and 300 becomes 2C 01 00 00.
  copy.Actor = {1, -2, 300, 17, 4, -4, 9};
  copy.Index = 3;
  Bytes copyBytes(36, 0);
  const uint8_t actor[28] = {1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 1, 0, 0, 17, 0, 0, 0,
                             4, 0, 0, 0, 0xFC, 0xFF, 0xFF, 0xFF, 9, 0, 0, 0};
  // The actor's seven 32-bit fields need 28 bytes and start at 4, so bytes 1 to 3 stay 0. The
  // index follows at 32, and three more zero bytes bring the record to 36.
  copyBytes[0] = 28;
  std::memcpy(copyBytes.data() + 4, actor, 28);
  copyBytes[32] = 3;
  const uint8_t gift[4] = {255, 0, 120, 0};
  TGiftMsg giftMsg{};
  giftMsg.Sender = 4;
  std::memcpy(giftMsg.Rec, gift, 4);
  const uint8_t drop[6] = {25, 31, 40, 2, 254, 7};
  TDropMsg dropMsg{};
  dropMsg.Slot = 105;
  std::memcpy(dropMsg.Rec, drop, 6);

  // In each row the first expected byte is the kind. In the position row 0x1234 leaves as 0x34,
  // 0x12. The projectile row holds all six X steps, then all six Y steps, then the six frames and
  // last the spell kind: 2 + 6 + 6 + 6 + 1 = 21 bytes.
  return {
      {"position", EncodeMessage(TPositionMsg{3, 12, 1, 2, 5, 0x1234, 250}), {2, 3, 12, 1, 2, 5, 0x34, 0x12, 250, 0},
       Reencode<TPositionMsg>()},
      {"enter screen", EncodeMessage(TEnterScreenMsg{1, 2, 3, 4, 100}), {3, 1, 2, 3, 4, 100},
       Reencode<TEnterScreenMsg>()},
      {"enemy sync", EncodeMessage(sync), syncBytes, Reencode<TEnemySyncMsg>()},
      {"chat char", EncodeMessage(TChatCharMsg{2, 'a'}), {5, 2, 'a'}, Reencode<TChatCharMsg>()},
      {"attack", EncodeMessage(TAttackMsg{1, 3, 6}), {6, 1, 3, 6}, Reencode<TAttackMsg>()},
      {"projectiles", EncodeMessage(shots),
       {7, 2, 251, 20, 0, 21, 5, 254, 3, 235, 0, 1, 248, 19, 40, 99, 41, 99, 64, 0, 6},
       Reencode<TProjectilesMsg>()},
      {"gift", EncodeMessage(giftMsg), {8, 4, 255, 0, 120, 0}, Reencode<TGiftMsg>()},
      {"actor state", EncodeMessage(TActorStateMsg{40, 130, 5}), {9, 40, 130, 5}, Reencode<TActorStateMsg>()},
      {"player hit", EncodeMessage(TPlayerHitMsg{1, 99}), {11, 1, 99}, Reencode<TPlayerHitMsg>()},
      {"stage state", EncodeMessage(TStageStateMsg{250, 2, 3, 2}), {12, 250, 2, 3, 2}, Reencode<TStageStateMsg>()},
      {"house", EncodeMessage(THouseMsg{0, 30, 12, 99, 5}), {15, 0, 30, 12, 99, 5}, Reencode<THouseMsg>()},
      {"drop", EncodeMessage(dropMsg), {16, 105, 25, 31, 40, 2, 254, 7}, Reencode<TDropMsg>()},
      {"shop stock", EncodeMessage(TShopStockMsg{TItemRec{33, 1, 255, 0}}), {21, 33, 1, 255, 0},
       Reencode<TShopStockMsg>()},
      {"map change", EncodeMessage(TMapChangeMsg{7, 2, 3}), {25, 7, 2, 3}, Reencode<TMapChangeMsg>()},
      {"actor copy", EncodeMessage(copy), copyBytes, Reencode<TActorCopyMsg>()},
      {"team", EncodeMessage(TTeamMsg{0, 0, 3, 9}), {31, 0, 0, 3, 9}, Reencode<TTeamMsg>()},
      {"match result", EncodeMessage(TMatchResultMsg{10, 2, 5, 4}), {50, 10, 2, 5, 4}, Reencode<TMatchResultMsg>()},
  };
}

// Walks the table once for the bytes, the length and the way back, then spoils each record in
// three ways that the decoder must refuse.
TEST(NetMessages, EveryKindHasItsLayoutAndLengthAndReadsBackTheSame) {
  int kinds = 0;
  // A length of 0 means that the kind does not exist, so trying all 256 byte values counts the
  // known kinds without a second list to keep up to date.
  for (int k = 0; k < 256; ++k) kinds += NetMessageLength(static_cast<uint8_t>(k)) != 0;
  const auto cases = Layouts();
  EXPECT_EQ(kinds, static_cast<int>(cases.size()));
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.encoded, c.expected);
    // Must stop the test here, since the next line reads byte 0.
    ASSERT_FALSE(c.encoded.empty());
    EXPECT_EQ(c.encoded.size(), NetMessageLength(c.encoded[0]));
    Bytes back;
    // Also an ASSERT: after a refused decode, back would be empty and the comparison below would
    // say nothing about the layout.
    ASSERT_TRUE(c.roundTrip(c.encoded, back));
    EXPECT_EQ(back, c.encoded);
    // Any other length, or another kind in byte 0, does not read.
    Bytes shorter(c.encoded.begin(), c.encoded.end() - 1);
    EXPECT_FALSE(c.roundTrip(shorter, back));
    Bytes longer = c.encoded;
    longer.push_back(0);
    EXPECT_FALSE(c.roundTrip(longer, back));
    Bytes otherKind = c.encoded;
    // The length stays right for the type that is being decoded, so only the changed kind byte can
    // be the reason for the refusal.
    otherKind[0] = static_cast<uint8_t>(otherKind[0] + 1);
    EXPECT_FALSE(c.roundTrip(otherKind, back));
  }
}

// A received record reaches the layout of its own kind, once, and nothing else does.
TEST(NetMessages, AReceivedRecordIsReadIntoTheLayoutOfItsKindOnly) {
  for (const LayoutCase& c : Layouts()) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    Bytes seen;
    // The generic lambda accepts whichever message type VisitMessage picks. Encoding it again
    // reveals the choice: a wrong type would produce another kind in byte 0.
    const auto visit = [&](const auto& m) {
      ++calls;
      seen = EncodeMessage(m);
    };
    EXPECT_TRUE(VisitMessage(c.encoded.data(), c.encoded.size(), visit));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, c.encoded);
    // The same visitor is used for the refused lengths, so the count that is still 1 at the end
    // proves that a refused record never reaches it.
    EXPECT_FALSE(VisitMessage(c.encoded.data(), c.encoded.size() - 1, visit));
    Bytes longer = c.encoded;
    longer.push_back(0);
    EXPECT_FALSE(VisitMessage(longer.data(), longer.size(), visit));
    EXPECT_EQ(calls, 1);
  }
  int calls = 0;
  const auto count = [&](const auto&) { ++calls; };
  // A null pointer is refused although the length given is 10, and a valid pointer is refused when
  // the length given is 0.
  EXPECT_FALSE(VisitMessage(nullptr, 10, count));
  const Bytes position = EncodeMessage(TPositionMsg{});
  EXPECT_FALSE(VisitMessage(position.data(), 0, count));
  // Tries every byte value that has no length as the kind. The buffer holds ten bytes, as many as
  // a position record, so it is not refused merely for being empty.
  for (int k = 0; k < 256; ++k) {
    if (NetMessageLength(static_cast<uint8_t>(k)) != 0) continue;
    Bytes unknown(10, 0);
    unknown[0] = static_cast<uint8_t>(k);
    EXPECT_FALSE(VisitMessage(unknown.data(), unknown.size(), count)) << k;
  }
  EXPECT_EQ(calls, 0);
}

// Fixes the limits of the one-byte form. 21 is sent unchanged, but bytes above 20 are read as
// negative, so it comes back as 21 - 255 = -234. A step must therefore lie between -234 and 20.
TEST(NetMessages, ProjectileStepsTravelInOneByte) {
  EXPECT_EQ(StepByte(-4), 251);
  EXPECT_EQ(StepValue(251), -4);
  EXPECT_EQ(StepValue(StepByte(20)), 20);
  EXPECT_EQ(StepValue(StepByte(21)), -234);  // beyond the range: why steps stay within it
  EXPECT_EQ(StepValue(StepByte(-234)), -234);
}

// A transport that keeps what is sent and holds each player's local record.
class RecordingSession : public plat::NetSession {
 public:
  // Keeps its own copy of the bytes, so a builder may send from a local buffer that is gone by the
  // time the test looks.
  struct Sent {
    plat::NetPlayerId from, to;
    Bytes bytes;
  };
  std::vector<Sent> sent;
  // Stands in for the per-player records of a real session. Place fills it through
  // SetNetPlayerData, and the builders' choice of receivers depends on what is stored here.
  std::map<plat::NetPlayerId, Bytes> data;

  // The calls for hosting, listing and joining only report success. They leave their output
  // arguments alone, since the tests set the player numbers and ids directly.
  plat::NetResult Host(const plat::NetGuid&, const std::string&, uint32_t) override { return plat::NetResult::Ok; }
  plat::NetResult EnumSessions(const plat::NetGuid&, std::vector<plat::NetSessionInfo>&) override {
    return plat::NetResult::Ok;
  }
  plat::NetResult EnumPlayers(const plat::NetGuid&, std::vector<plat::NetPlayerInfo>&) override {
    return plat::NetResult::Ok;
  }
  plat::NetResult Join(const plat::NetGuid&, const plat::NetGuid&) override { return plat::NetResult::Ok; }
  plat::NetResult CreatePlayer(const std::string&, plat::NetPlayerId&) override { return plat::NetResult::Ok; }
  // Appends in the order of sending, which lets the tests address a record by its index and check
  // the order of the receivers.
  plat::NetResult Send(plat::NetPlayerId from, plat::NetPlayerId to, const void* d, size_t n) override {
    const auto* p = static_cast<const uint8_t*>(d);
    sent.push_back({from, to, Bytes(p, p + n)});
    return plat::NetResult::Ok;
  }
  // Never has a record to give, so nothing that arrives can disturb what the builders do.
  plat::NetResult Receive(plat::NetPlayerId&, plat::NetPlayerId&, void*, size_t&) override {
    return plat::NetResult::NoMessages;
  }
  plat::NetResult SetPlayerData(plat::NetPlayerId id, const void* d, size_t n) override {
    const auto* p = static_cast<const uint8_t*>(d);
    data[id] = Bytes(p, p + n);
    return plat::NetResult::Ok;
  }
  // Copies no more than the caller's n bytes. An id that was never stored gives InvalidPlayer and
  // leaves the caller's buffer untouched.
  plat::NetResult GetPlayerData(plat::NetPlayerId id, void* d, size_t& n) override {
    auto it = data.find(id);
    if (it == data.end()) return plat::NetResult::InvalidPlayer;
    std::memcpy(d, it->second.data(), std::min(n, it->second.size()));
    return plat::NetResult::Ok;
  }
  void Close() override {}
};

// Runs the builders as player 1 of four, with the recording transport in the place where the game
// looks for its session.
class NetBuilders : public ::testing::Test {
 protected:
  void SetUp() override {
    auto session = std::make_unique<RecordingSession>();
    // The raw pointer must be taken before the move. From then on DirectPlay2 owns the session and
    // rec_ only borrows it, so rec_ must not be used after TearDown.
    rec_ = session.get();
    DirectPlay2 = std::move(session);
    // Each id is 1000 plus the player number, so a receiver of 1003 in a check means player 3.
    for (int i = 0; i < kNetPlayerSlots; ++i) PlayerIds[i] = 1000 + static_cast<uint32_t>(i);
    TGameState& g = Game();
    // Without this the builders would hold everything back, as the stand-alone test shows.
    g.StandAlone = 0;
    g.PlayerCount = 4;
    g.MyPlayerNo = 1;
    g.RoomX = 2;
    g.RoomY = 3;
    g.Area = 1;
    // Players 0 and 3 stand in the own room, player 2 elsewhere.
    Place(0, 2, 3, 1);
    // Player 2 has the same room as the own player and differs only in the area, so the tests show
    // that the area counts as part of the screen.
    Place(2, 2, 3, 2);
    Place(3, 2, 3, 1);
  }
  void TearDown() override { ReleaseDirectPlay(); }

  // Stores the place under the player's id through the game's own function, the same route by
  // which the builders later find out who is on the screen.
  void Place(uint8_t player, uint8_t x, uint8_t y, uint8_t area) {
    TPlayerPosRec pos{};
    pos.RoomX = x;
    pos.RoomY = y;
    pos.Area = area;
    ASSERT_TRUE(SetNetPlayerData(player, sizeof pos, &pos));
  }
  // Lists the receivers in the order of sending, with one entry per record, so a record sent twice
  // to the same player would show.
  std::vector<uint32_t> Receivers() const {
    std::vector<uint32_t> to;
    for (const auto& s : rec_->sent) to.push_back(s.to);
    return to;
  }
  bool ChatShows(const std::string& text) const {
    for (const TChatLine& line : Game().ChatLines)
      if (line.Text == text) return true;
    return false;
  }

  ScopedGameState state_;
  RecordingSession* rec_ = nullptr;
};

// Covers three kinds of addressing: one record for all players, one for each player on the own
// screen, and one for a single named player.
TEST_F(NetBuilders, RecordsGoToAllToOneOrToThePlayersOnTheOwnScreen) {
  TGameState& g = Game();
  // X is too large for 16 bits on purpose. Only the low half, 0x2345, travels, and it leaves as
  // 0x45, 0x23.
  g.ActorTable[actPlayer] = {1, 0x12345, 250, 7, 0, 0, 0};
  SendPosition();
  ASSERT_EQ(rec_->sent.size(), 1u);
  EXPECT_EQ(rec_->sent[0].from, 1001u);
  EXPECT_EQ(rec_->sent[0].to, plat::kNetAllPlayers);
  EXPECT_EQ(rec_->sent[0].bytes, (Bytes{2, 1, 7, 2, 3, 1, 0x45, 0x23, 250, 0}));

  rec_->sent.clear();
  SendAttack(2, 4);
  // Player 2 is missing because of the other area, and player 1 because that is the sender.
  EXPECT_EQ(Receivers(), (std::vector<uint32_t>{1000, 1003}));
  EXPECT_EQ(rec_->sent[0].bytes, (Bytes{6, 1, 2, 4}));

  rec_->sent.clear();
  const uint8_t drop[6] = {1, 2, 3, 4, 5, 6};
  // Player 2 gets this although standing elsewhere: a drop goes to the number it names, not to a
  // screen.
  SendDrop(drop, 2, 255);
  SendDrop(drop, 1, 0);  // never to the own number
  EXPECT_EQ(Receivers(), (std::vector<uint32_t>{1002}));
  EXPECT_EQ(rec_->sent[0].bytes, (Bytes{16, 255, 1, 2, 3, 4, 5, 6}));

  rec_->sent.clear();
  SendActorState(5, 3, 0);  // dying is never sent
  EXPECT_TRUE(rec_->sent.empty());
  // The arguments do not leave in the order given: the third becomes byte 1 and the first becomes
  // byte 3.
  SendActorState(40, 130, 17);
  ASSERT_EQ(rec_->sent.size(), 2u);
  EXPECT_EQ(rec_->sent[0].bytes, (Bytes{9, 17, 130, 40}));
  // With 9 as the third argument, byte 1 carries the first argument instead, so 5, 0, 9 leaves as
  // 5, 0, 5. The list was not cleared, so this record is the third, after the two sent above.
  SendActorState(5, 0, 9);
  EXPECT_EQ(rec_->sent[2].bytes, (Bytes{9, 5, 0, 5}));
}

// Three builders run with no session to talk to. None of them may reach the transport, yet the
// gift still reports itself in the chat.
TEST_F(NetBuilders, StandAloneSendsNothingButKeepsTheLocalLines) {
  Game().StandAlone = 1;
  const uint8_t money[4] = {255, 0, 50, 0};
  SendGift(0, money);
  SendPosition();
  SendTeam(1);
  EXPECT_TRUE(rec_->sent.empty());
  EXPECT_TRUE(ChatShows("Sending Done..."));
}

TEST_F(NetBuilders, HousesHealingTeamAndStageStateCarryTheirOwnValues) {
  TGameState& g = Game();
  // The owner byte is the own number plus 1, so player 1 sends 2. A kind of 99 replaces it with 0.
  SendHouse(30, 12, 99, 5);
  SendHouse(31, 13, 2, 4);
  EXPECT_EQ(rec_->sent[0].bytes, (Bytes{15, 0, 30, 12, 99, 5}));  // demolished: owner 0
  EXPECT_EQ(rec_->sent[1].bytes, (Bytes{15, 2, 31, 13, 2, 4}));
  rec_->sent.clear();
  // A first argument of 0 is sent as 1, the own number here; the 7 of the next call passes
  // unchanged.
  SendHealing(0, 5);
  SendHealing(7, 11);
  EXPECT_EQ(rec_->sent[0].bytes, (Bytes{8, 1, 250, 0, 5, 0}));
  EXPECT_EQ(rec_->sent[1].bytes, (Bytes{8, 7, 250, 0, 11, 0}));
  rec_->sent.clear();
  g.PlayerColors[1] = 6;
  g.NetStageCount = 3;
  SendTeam(10);
  EXPECT_EQ(rec_->sent[0].bytes, (Bytes{31, 1, 10, 0, 6}));  // only the host sends the stage count
  // Player 0 is the host. The stage count of 3 now leaves in byte 3, where player 1 sent 0
  // although the same count was set.
  g.MyPlayerNo = 0;
  g.PlayerColors[0] = 2;
  SendTeam(0);
  EXPECT_EQ(rec_->sent[1].bytes, (Bytes{31, 0, 0, 3, 2}));
  rec_->sent.clear();
  g.Progress() = 2;
  SendStageState(255, 2);
  EXPECT_EQ(rec_->sent[0].bytes, (Bytes{12, 255, 1, 2, 2}));
}

// Follows the choice of the proposed controller through three cases. Byte 2 of the record is the
// proposal, and the sender takes control itself whatever it proposes.
TEST_F(NetBuilders, EnteringAScreenProposesAControllerAndTakesControl) {
  TGameState& g = Game();
  g.EnemyController = 1;  // the own machine: the last player is proposed when on the screen
  // Marks every other player as shown, so that the check below can see the new screen start
  // without them.
  for (int a = actNetPlayer; a < actNetPlayer + kMaxPlayers; ++a) g.ActorTable[a].State = 1;
  SendEnterScreen();
  EXPECT_EQ(rec_->sent[0].bytes, (Bytes{3, 1, 3, 2, 3, 1}));
  EXPECT_EQ(g.EnemyController, 1);
  for (int a = actNetPlayer; a < actNetPlayer + kMaxPlayers; ++a) EXPECT_EQ(g.ActorTable[a].State, 0) << a;
  g.EnemyController = 0;  // another machine controls: the own number is proposed
  SendEnterScreen();
  EXPECT_EQ(rec_->sent[1].bytes, (Bytes{3, 1, 1, 2, 3, 1}));
  EXPECT_EQ(g.EnemyController, 1);
  // The call before left this machine in control, so player 3 would be proposed again. As that
  // player is now elsewhere, the own number 1 goes out instead.
  Place(3, 0, 0, 0);  // the last player went elsewhere
  SendEnterScreen();
  EXPECT_EQ(rec_->sent[2].bytes, (Bytes{3, 1, 1, 2, 3, 1}));
}

TEST_F(NetBuilders, TheMatchScoreCountsEveryEntryAndTheHostKeepsItsOwnResult) {
  TGameState& g = Game();
  // Starts from an empty list, so that only the three entries set below can affect the score.
  for (TItemRec& item : g.PlayerData.Items) item = {};
  g.PlayerData.Items[0].Id = 32;
  g.PlayerData.Items[19].Id = 32;  // beyond the usable entries, still counted
  g.PlayerData.Items[5].Id = 31;
  g.MyPlayerNo = 0;
  g.PlayerColors[0] = 4;
  // The score is the number of entries with id 32. Entries 0 and 19 match and entry 5 does not,
  // which gives 2 in the last byte.
  SendMatchResult(10, 99);
  EXPECT_EQ(g.MatchScores[0], 2);
  ASSERT_EQ(rec_->sent.size(), 1u);
  EXPECT_EQ(rec_->sent[0].bytes, (Bytes{50, 10, 0, 4, 2}));
  SendMatchResult(50, 0);  // the host addressing itself: shown here, not sent
  EXPECT_EQ(rec_->sent.size(), 1u);
  EXPECT_TRUE(ChatShows("You Won!!..."));
  SendMatchResult(60, 0);
  EXPECT_TRUE(ChatShows("You Lose..."));
}

// Fills ranges of the actor table and checks which fields each builder takes from them, then the
// builders whose records go to everyone.
TEST_F(NetBuilders, ProjectilesEnemySyncAndActorCopyComeFromTheActorTable) {
  TGameState& g = Game();
  // Every second slot is free (State 0). A free slot still sends its steps, -4 as 251 and 20 as
  // 20, but its frame is replaced by 99, which gives 99, 41, 99, 43, 99, 45.
  for (int i = 0; i < 6; ++i) g.ActorTable[actMagic + i] = {uint8_t(i % 2), 0, 0, uint8_t(40 + i), -4, 20, 0};
  SendProjectiles(3);
  ASSERT_EQ(rec_->sent.size(), 2u);  // players 0 and 3
  EXPECT_EQ(rec_->sent[0].bytes,
            (Bytes{7, 1, 251, 251, 251, 251, 251, 251, 20, 20, 20, 20, 20, 20, 99, 41, 99, 43, 99, 45, 3}));
  rec_->sent.clear();
  g.EnemyController = 1;
  g.ScriptStep = 4;
  // X lies just above 16 bits, so only the remainder is sent: for i = 6, 0x10000 + 48 arrives as
  // 48.
  for (int i = 0; i < 7; ++i) g.ActorTable[actEnemy + i] = {uint8_t(1 + i), 0x10000 + 8 * i, 100 + i, 0, 0, 0, 0};
  SendEnemySync(3);
  ASSERT_EQ(rec_->sent.size(), 1u);
  EXPECT_EQ(rec_->sent[0].to, 1003u);
  TEnemySyncMsg sync{};
  // Reads the record back instead of listing 40 bytes; the layout itself is already fixed by the
  // table above.
  ASSERT_TRUE(DecodeMessage(rec_->sent[0].bytes.data(), rec_->sent[0].bytes.size(), sync));
  EXPECT_EQ(sync.ScriptStep, 4);
  EXPECT_EQ(sync.X[6], 48);  // the low 16 bits
  EXPECT_EQ(sync.Y[2], 102);
  EXPECT_EQ(sync.State[6], 7);
  rec_->sent.clear();
  SendActorCopy(2, TActorRec{1, 64, 80, 5, 0, 0, 2});
  ASSERT_EQ(rec_->sent.size(), 2u);
  TActorCopyMsg copy{};
  ASSERT_TRUE(DecodeMessage(rec_->sent[0].bytes.data(), rec_->sent[0].bytes.size(), copy));
  EXPECT_EQ(copy.Index, 2);
  EXPECT_EQ(copy.Actor.X, 64);
  EXPECT_EQ(copy.Actor.Extra, 2);
  rec_->sent.clear();
  SendChatChar('z');
  SendPlayerHit(99);
  SendShopStock(TItemRec{40, 0, 255, 0});
  // The last argument leaves first: 1, 4, 9 becomes 9, 1, 4 after the kind.
  SendMapChange(1, 4, 9);
  ASSERT_EQ(rec_->sent.size(), 4u);
  EXPECT_EQ(rec_->sent[0].bytes, (Bytes{5, 1, 'z'}));
  EXPECT_EQ(rec_->sent[1].bytes, (Bytes{11, 1, 99}));
  EXPECT_EQ(rec_->sent[2].bytes, (Bytes{21, 40, 0, 255, 0}));
  EXPECT_EQ(rec_->sent[3].bytes, (Bytes{25, 9, 1, 4}));
  for (const auto& s : rec_->sent) EXPECT_EQ(s.to, plat::kNetAllPlayers);
}

}  // namespace
