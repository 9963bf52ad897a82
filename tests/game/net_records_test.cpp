// Received game records: every record that is too short or long, from a player who is not
// another one of the session, or naming a slot, item, room, frame or count outside what
// its handler indexes is dropped whole and changes nothing; the good ones are taken.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "game/net_handlers.h"
#include "game/net_players.h"
#include "game/net_receive.h"
#include "game/text_chat.h"
#include "net_fake_session.h"
#include "support/scoped_game_state.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A record of `kind` at its length: byte 1 the sender (1 unless set), then the given bytes.
Bytes Rec(uint8_t kind, std::initializer_list<std::pair<int, uint8_t>> set = {}, int length = -1) {
  // Without a length the record gets the one of its kind. A kind that does not exist has length 0
  // and would come out empty, so the rows for unknown kinds give a length of their own.
  Bytes b(length >= 0 ? length : NetMessageLength(kind), 0);
  if (!b.empty()) b[0] = kind;
  if (b.size() > 1) b[1] = 1;
  // Settings are applied last, so they can replace the sender in byte 1. Those beyond the end are
  // ignored, which lets a shortened record use the same settings.
  for (auto [at, v] : set)
    if (at < static_cast<int>(b.size())) b[at] = v;
  return b;
}

// A position in the home town's start room, valid in every other respect.
Bytes Pos(std::initializer_list<std::pair<int, uint8_t>> set = {}) {
  // Room 0, 2, area 0 and the place 200, 250. Both coordinates fit in one byte, so their high
  // bytes 7 and 9 stay 0.
  Bytes b = Rec(nmPosition, {{3, 0}, {4, 2}, {5, 0}, {6, 200}, {8, 250}});
  // The row's own values replace the valid ones, so a row differs from a good record only in what
  // it names. The offsets are not checked here and must stay below the record's ten bytes.
  for (auto [at, v] : set) b[at] = v;
  return b;
}

// A record together with who delivered it. The sender reported by the transport (from) is kept
// apart from the one written in the record, because the check compares the two. me is this
// machine's number; 0, the default, makes it the host, and rows that need a client set it to 1.
struct Row {
  const char* what;
  Bytes rec;
  uint8_t from = 1;
  uint8_t me = 0;
};

// A session of three players with this machine as the host, in play, in a room where every actor
// slot is in use.
class NetRecords : public ::testing::Test {
 protected:
  ScopedGameState state_;
  FakeSessionGuard guard_;
  FakeNetSession* net_ = nullptr;
  void SetUp() override {
    net_ = InstallFakeSession(3, 0);
    TGameState& g = Game();
    g.GameMode = gmPlay;
    g.RoomX = 0;
    g.RoomY = 2;
    // Two columns and three rows. These are the limits for a map change: 1, 2 is the last cell
    // that exists, while column 2 or row 3 is outside.
    g.GridWidth = 2;
    g.GridHeight = 3;
    ClearChat();
    for (uint8_t k = 0; k < 3; ++k) InitRemotePlayerData(k);
    // With every slot in use and shown, a handler that ran by mistake would find something to
    // change, and the comparison of the actor table would show it.
    for (TActorRec& a : g.ActorTable) a = TActorRec{1, 100, 100, 1, 0, 0, 0};
    g.ActorTable[actNetPlayer + 1].State = 1;
    // Drops whatever the set-up may have sent, since the rows expect the list to be empty.
    net_->sent.clear();
  }
};

// Each record is judged twice: by the check alone and by the handler, which must count it as
// dropped and leave the game as it was.
TEST_F(NetRecords, BadRecordsAreDroppedAndChangeNothing) {
  // Many rows lie one step beyond a limit, and the list of good records holds the last value
  // allowed: position frame 84 against 83, area 106 against 105, house cell 39 against 38, copy
  // index 10 against 9. When a limit moves, both lists have to move with it. Rows with 2, 1 or 0,
  // 1 at the end set the sender and this machine's number, for rules that depend on who is the
  // host.
  const std::vector<Row> rows = {
      {"too short", Rec(nmPosition, {}, 9)},
      {"too long", Rec(nmPosition, {}, 11)},
      {"empty", Bytes{}},
      {"unknown kind", Rec(77, {}, 5)},
      {"kind 0", Rec(0, {}, 5)},
      {"sender not in the session", Pos({{1, 5}}), 5},
      {"from the own number", Pos({{1, 0}}), 0},
      {"from nobody the relay knows", Pos({{1, 1}}), 255},
      {"names another sender than the relay", Pos({{1, 2}}), 1},
      {"position frame 84", Pos({{2, 84}})},
      {"position room column 6", Pos({{3, 6}})},
      {"position room row 6", Pos({{4, 6}})},
      {"position area 99", Pos({{5, 99}})},
      {"position area 106", Pos({{5, 106}})},
      {"enter-screen controller 3", Rec(nmEnterScreen, {{2, 3}, {4, 2}})},
      {"enter-screen area 200", Rec(nmEnterScreen, {{4, 2}, {5, 200}})},
      {"enemy sync controller 3", Rec(nmEnemySync, {{1, 3}})},
      {"enemy sync script step 10", Rec(nmEnemySync, {{2, 10}})},
      {"enemy sync naming another controller than its sender", Rec(nmEnemySync, {{1, 2}})},
      {"chat from another sender", Rec(nmChatChar, {{1, 2}, {2, 'A'}})},
      {"attack direction 4", Rec(nmAttack, {{2, 4}})},
      {"attack kind 7", Rec(nmAttack, {{3, 7}})},
      {"projectile frame 65", Rec(nmProjectiles, {{14, 65}})},
      {"projectile frame 98", Rec(nmProjectiles, {{19, 98}})},
      {"gift of item id 0", Rec(nmGift, {{2, 0}, {4, 5}})},
      {"actor state on slot 1", Rec(nmActorState, {{1, 1}, {2, 3}})},
      {"actor state on slot 9", Rec(nmActorState, {{1, 9}, {2, 3}})},
      {"actor state slot 137", Rec(nmActorState, {{1, 4}, {2, 137}, {3, 2}})},
      {"box enemy placed by actor 139", Rec(nmActorState, {{1, 2}, {2, 7}, {3, 139}})},
      {"room object placed by actor 200", Rec(nmActorState, {{1, 20}, {2, 130}, {3, 200}})},
      {"player hit by slot 14", Rec(nmPlayerHit, {{2, 14}})},
      {"player hit by slot 33", Rec(nmPlayerHit, {{2, 33}})},
      {"player hit by slot 72", Rec(nmPlayerHit, {{2, 72}})},
      {"player hit by slot 93", Rec(nmPlayerHit, {{2, 93}})},
      {"player hit by slot 98", Rec(nmPlayerHit, {{2, 98}})},
      {"next stage 99", Rec(nmStageState, {{1, 254}, {4, 99}}), 0, 1},
      {"next stage from a player who is not the host", Rec(nmStageState, {{1, 254}, {4, 3}})},
      {"next stage from a player who is not the host, to another", Rec(nmStageState, {{1, 254}, {4, 3}}), 2, 1},
      {"house 6", Rec(nmHouse, {{1, 2}, {2, 10}, {3, 10}, {4, 1}, {5, 6}})},
      {"house kind 3", Rec(nmHouse, {{1, 2}, {2, 10}, {3, 10}, {4, 3}, {5, 0}})},
      {"house cell x 39", Rec(nmHouse, {{1, 2}, {2, 39}, {3, 10}, {4, 1}, {5, 0}})},
      {"house cell y 29", Rec(nmHouse, {{1, 2}, {2, 10}, {3, 29}, {4, 1}, {5, 0}})},
      {"house owned by another player", Rec(nmHouse, {{1, 3}, {2, 10}, {3, 10}, {4, 1}, {5, 0}})},
      {"house built for nobody", Rec(nmHouse, {{1, 0}, {2, 10}, {3, 10}, {4, 2}, {5, 0}})},
      {"demolished house with an owner", Rec(nmHouse, {{1, 2}, {2, 10}, {3, 10}, {4, 99}, {5, 0}})},
      {"drop slot 10", Rec(nmDrop, {{1, 10}})},
      {"drop batch room 7", Rec(nmDrop, {{1, 106}})},
      {"drop code 99", Rec(nmDrop, {{1, 99}})},
      {"house room object from a player who is not the host", Rec(nmDrop, {{1, 3}, {4, 9}}), 2, 1},
      {"house room batch from a player who is not the host", Rec(nmDrop, {{1, 101}}), 2, 1},
      {"stock removal of entry 6", Rec(nmShopStock, {{1, 6}, {3, 255}})},
      {"stock removal of entry 20", Rec(nmShopStock, {{1, 20}, {3, 255}})},
      {"stock addition of id 0", Rec(nmShopStock, {{1, 0}, {3, 40}})},
      {"map change beyond the grid's columns", Rec(nmMapChange, {{1, 7}, {2, 2}, {3, 0}})},
      {"map change beyond the grid's rows", Rec(nmMapChange, {{1, 7}, {2, 0}, {3, 3}})},
      {"actor copy index 10", Rec(nmActorCopy, {{1, 0}, {32, 10}})},
      {"colour 10", Rec(nmTeam, {{2, 10}, {4, 10}})},
      {"start from a player who is not the host", Rec(nmTeam, {{2, 0}, {3, 2}, {4, 1}})},
      {"start with 4 stages", Rec(nmTeam, {{1, 0}, {2, 0}, {3, 4}, {4, 1}}), 0, 1},
      {"won from a player who is not the host", Rec(nmMatchResult, {{1, 50}, {2, 1}})},
      {"lost from a player who is not the host", Rec(nmMatchResult, {{1, 60}, {2, 1}})},
      {"score report for another player", Rec(nmMatchResult, {{1, 10}, {2, 2}, {4, 9}})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    TGameState& g = Game();
    // Must be set before the check, which depends on the own number: a next-stage record is
    // refused by the host and taken by a client only from player 0.
    g.MyPlayerNo = row.me;
    EXPECT_FALSE(NetRecordAcceptable(row.rec.data(), static_cast<uint32_t>(row.rec.size()), row.from));
    // A copy of the whole state just before the handler runs. The state is not reset between rows,
    // so each row is measured against its own starting point.
    const TGameState before = g;
    const uint32_t dropped = g.NetRecordsDropped;
    HandleGameMessage(row.rec.data(), static_cast<uint32_t>(row.rec.size()), row.from);
    // Exactly one more: the record is counted, and counted only once.
    EXPECT_EQ(g.NetRecordsDropped, dropped + 1);
    // The tables are compared byte by byte, so a change to any slot or field counts, not only to
    // the one the record names.
    EXPECT_EQ(std::memcmp(g.ActorTable, before.ActorTable, sizeof g.ActorTable), 0);
    EXPECT_EQ(std::memcmp(&g.PlayerData, &before.PlayerData, sizeof g.PlayerData), 0);
    EXPECT_EQ(std::memcmp(g.HouseTable, before.HouseTable, sizeof g.HouseTable), 0);
    EXPECT_EQ(std::memcmp(g.PlayerColors, before.PlayerColors, sizeof g.PlayerColors), 0);
    EXPECT_EQ(std::memcmp(g.MatchScores, before.MatchScores, sizeof g.MatchScores), 0);
    EXPECT_EQ(g.GameMode, before.GameMode);
    // The set-up cleared the chat, so a first line that is still free means that no row so far has
    // announced anything.
    EXPECT_EQ(g.ChatLines[0].Free, 1);
    // A refused record must not be answered or passed on to the other players either.
    EXPECT_TRUE(net_->sent.empty());
  }
}

// The counterpart of the test above: a check that refused everything would pass there but fail
// here.
TEST_F(NetRecords, GoodRecordsOfEveryKindAreTaken) {
  // Values are taken at the edge of what is allowed where there is one, such as drop code 105 for
  // the sixth room or shop entry 19. The healing gift carries 40 where other gifts name their
  // sender, and is accepted although the record comes from player 1. In the rows with 0, 1 the
  // host speaks to a client, which is the only direction in which a start, a next stage or a win
  // is taken.
  const std::vector<Row> rows = {
      {"position", Pos({{2, 83}, {5, 105}})},
      {"enter screen", Rec(nmEnterScreen, {{2, 2}, {4, 2}})},
      {"enemy sync", Rec(nmEnemySync, {{2, 9}})},
      {"chat", Rec(nmChatChar, {{2, 'A'}})},
      {"attack", Rec(nmAttack, {{2, 3}, {3, 6}})},
      {"projectiles", Rec(nmProjectiles, {{14, 64}, {15, 99}})},
      {"healing gift names no sender", Rec(nmGift, {{1, 40}, {2, 250}, {4, 9}})},
      {"item gift", Rec(nmGift, {{2, 249}})},
      {"actor state", Rec(nmActorState, {{1, 8}, {2, 7}, {3, 138}})},
      {"room object", Rec(nmActorState, {{1, 255}, {2, 136}})},
      {"player hit", Rec(nmPlayerHit, {{2, 92}})},
      {"stage state", Rec(nmStageState, {{1, 250}, {4, 3}})},
      {"next stage from the host", Rec(nmStageState, {{1, 254}, {4, 98}}), 0, 1},
      {"house", Rec(nmHouse, {{1, 2}, {2, 38}, {3, 28}, {4, 2}, {5, 5}})},
      {"demolished house", Rec(nmHouse, {{1, 0}, {2, 38}, {3, 28}, {4, 99}, {5, 5}})},
      {"drop", Rec(nmDrop, {{1, 105}})},
      {"house room object from the host", Rec(nmDrop, {{1, 3}, {4, 9}}), 0, 1},
      {"stock removal", Rec(nmShopStock, {{1, 19}, {3, 255}})},
      {"map change", Rec(nmMapChange, {{2, 1}, {3, 2}})},
      {"actor copy", Rec(nmActorCopy, {{32, 9}})},
      {"colour", Rec(nmTeam, {{2, 10}, {4, 9}})},
      {"start from the host", Rec(nmTeam, {{1, 0}, {2, 0}, {3, 3}, {4, 1}}), 0, 1},
      {"won from the host", Rec(nmMatchResult, {{1, 50}, {2, 0}}), 0, 1},
      {"score report", Rec(nmMatchResult, {{1, 10}, {2, 1}, {4, 3}})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Game().MyPlayerNo = row.me;
    // Asks only the check and does not run the handlers. So no row can change the room, the mode
    // or the players under which the following rows are judged.
    EXPECT_TRUE(NetRecordAcceptable(row.rec.data(), static_cast<uint32_t>(row.rec.size()), row.from));
  }
}

}  // namespace
