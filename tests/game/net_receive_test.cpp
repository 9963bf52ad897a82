// The poll takes one record a frame; players join and leave; the handlers carry out what
// the other machines announce.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/game_key_dispatch.h"
#include "game/game_state.h"
#include "game/item_drops.h"
#include "game/net_handlers.h"
#include "game/net_players.h"
#include "game/net_receive.h"
#include "game/text_chat.h"
#include "net_fake_session.h"
#include "platform/input/keys.h"
#include "support/scoped_game_state.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds the record by which the session announces a new player. The tests queue it with sender 0,
// which is not the id of a player.
Bytes Join(uint32_t id, const std::string& name) {
  return plat::EncodeSystemRecord({plat::kNetSysCreatePlayer, id, name});
}
// Names the player by id alone, so the game has to find the number that belongs to it.
Bytes Leave(uint32_t id) { return plat::EncodeSystemRecord({plat::kNetSysDestroyPlayer, id, ""}); }

// Skips free lines, because a line that is no longer in use may still hold old text.
bool ShowsLine(const std::string& text) {
  for (const TChatLine& l : Game().ChatLines)
    if (!l.Free && l.Text == text) return true;
  return false;
}

// Feeds records to the game either through the fake session's inbox and PollNetwork, or straight
// into HandleGameMessage when only the handler matters. The second way does not depend on the
// polling.
class NetReceive : public ::testing::Test {
 protected:
  ScopedGameState state_;
  FakeSessionGuard guard_;
  FakeNetSession* net_ = nullptr;
  // Sets up a running game with count players, of whom this machine is number me; 0 makes it the
  // host. Player k has the id 101 + k and the name A, B, C and so on. The chat is cleared last, so
  // that the lines a test finds come from its own records.
  void Make(uint8_t count, uint8_t me) {
    net_ = InstallFakeSession(count, me);
    for (uint8_t k = 0; k < count; ++k) InitRemotePlayerData(k);
    TGameState& g = Game();
    g.GameMode = gmPlay;
    g.RoomX = 0;
    g.RoomY = 2;
    for (uint8_t k = 0; k < count; ++k) g.PlayerNames[k].assign(std::string(1, char('A' + k)));
    ClearChat();
  }
  void Queue(uint32_t from, const Bytes& b) { net_->inbox.push_back({from, b}); }
};

// An empty inbox must cost exactly one call to the transport in a frame.
TEST_F(NetReceive, NoRecordMeansOneReceiveAndNoChange) {
  Make(2, 0);
  PollNetwork();
  EXPECT_EQ(net_->receives, 1);
  EXPECT_EQ(Game().NetRecordsTaken, 0u);
}

TEST_F(NetReceive, ARecordLargerThanTheBufferGrowsItAndIsTakenInTheSameFrame) {
  Make(2, 0);
  Queue(102, Bytes{nmChatChar, 1, 'X'});
  PollNetwork();
  // The buffer grows to the three bytes of this record. The same poll then takes the record, so
  // growing does not cost a frame.
  EXPECT_EQ(Game().RecvBufferSize, 3);
  EXPECT_EQ(Game().NetRecordsTaken, 1u);
  EXPECT_EQ(Game().ChatLines[0].Text, "(1)B:  X");
}

TEST_F(NetReceive, AFrameTakesWhatWaitsUpToItsLimit) {
  Make(2, 0);
  // 70 records are more than the 64 one poll takes, so 6 stay queued in the inbox. The first poll
  // counts as a busy one; the second empties the inbox and sets the run back to 0.
  for (int i = 0; i < 70; ++i) Queue(102, Bytes{nmChatChar, 1, 'a'});
  PollNetwork();
  EXPECT_EQ(Game().NetRecordsTaken, 64u);
  EXPECT_EQ(net_->inbox.size(), 6u);
  EXPECT_EQ(Game().NetLongestBusyRun, 1u);
  PollNetwork();
  EXPECT_TRUE(net_->inbox.empty());
  EXPECT_EQ(Game().NetBusyRun, 0u);
}

TEST_F(NetReceive, NothingIsTakenAfterTheSessionIsLost) {
  Make(2, 1);
  // The lost-session record ends the poll, so the chat record queued behind it must still be in
  // the inbox.
  Queue(0, plat::EncodeSystemRecord({plat::kNetSysSessionLost, 0, ""}));
  Queue(101, Bytes{nmChatChar, 0, 'a'});
  PollNetwork();
  EXPECT_EQ(net_->inbox.size(), 1u);
}

TEST_F(NetReceive, AJoinDuringPlayOnTheHostAsksForF4AndSendsTheHouses) {
  Make(1, 0);
  // Entry 2 of the table is the only house in use, so the newcomer is sent exactly one record:
  // owner 1, cell 12, 7, kind 2 and, as the last byte, the entry number 2.
  Game().HouseTable[2] = THouseRec{1, 0, 12, 7, 2, 0};
  // The name has nine characters and is cut to eight, which the stored name and both chat lines
  // show.
  Queue(0, Join(150, "Newcomer9"));
  PollNetwork();
  TGameState& g = Game();
  EXPECT_EQ(g.PlayerCount, 2);
  EXPECT_EQ(PlayerIds[1], 150u);
  EXPECT_EQ(g.PlayerNames[1].str(), "Newcomer");
  EXPECT_TRUE(ShowsLine("Add a Player(1):Newcomer"));
  EXPECT_TRUE(ShowsLine("Please \"F4\" key to Addin Player:Newcomer"));
  EXPECT_EQ(g.JoinMarker, 1);
  EXPECT_EQ(g.PlayerColors[1], 0);  // the first joiner gets no colour from the join
  EXPECT_EQ(g.PlayerColors[2], 2);
  ASSERT_EQ(net_->sent.size(), 1u);
  EXPECT_EQ(net_->sent[0].bytes, (Bytes{nmHouse, 1, 12, 7, 2, 2}));
  // The newcomer already has a place before sending a position: the start room in row 2, at 200,
  // 250.
  TPlayerPosRec rec{};
  ASSERT_TRUE(ReadPlayerPos(1, rec));
  EXPECT_EQ(rec.RoomY, 2);
  EXPECT_EQ(rec.X, 200);
  EXPECT_EQ(rec.Y, 250);
}

// The same join outside play writes one chat line. The request for F4 and the join marker belong
// to a game that is already running.
TEST_F(NetReceive, AJoinInTheSetUpScreenOnlyAnnouncesThePlayer) {
  Make(1, 0);
  Game().GameMode = gmNetSetup;
  Queue(0, Join(150, "Nu"));
  PollNetwork();
  EXPECT_TRUE(ShowsLine("Add a Player(1):Nu"));
  EXPECT_EQ(Game().ChatLines[1].Free, 1);
  EXPECT_EQ(Game().JoinMarker, 0);
}

// Player numbers have no gaps. When number 1 leaves, C moves from 2 to 1 together with its id 103,
// and because this machine is C, its own number changes as well.
TEST_F(NetReceive, APlayerLeavingMovesTheLaterNumbersDown) {
  Make(3, 2);
  // Shown before the leave, so the check can tell that the slot of number 1 was cleared and not
  // passed on to C.
  Game().ActorTable[actNetPlayer + 1].State = 1;
  Queue(0, Leave(102));
  PollNetwork();
  TGameState& g = Game();
  EXPECT_EQ(g.PlayerCount, 2);
  EXPECT_EQ(g.MyPlayerNo, 1);
  EXPECT_EQ(g.PlayerNames[1].str(), "C");
  EXPECT_EQ(PlayerIds[1], 103u);
  EXPECT_EQ(g.ActorTable[actNetPlayer + 1].State, 0);
  EXPECT_TRUE(ShowsLine("Disconnect a Player(1):B"));
  // A leave for an id not in the table changes nothing.
  Queue(0, Leave(999));
  PollNetwork();
  EXPECT_EQ(g.PlayerCount, 2);
}

TEST_F(NetReceive, ALostSessionTurnsIntoPlayAlone) {
  Make(2, 1);
  Queue(0, plat::EncodeSystemRecord({plat::kNetSysSessionLost, 0, ""}));
  PollNetwork();
  EXPECT_EQ(Game().StandAlone, 1);
  EXPECT_TRUE(ShowsLine("Game Session is Lost..."));
}

TEST_F(NetReceive, AJoinerSeesThePlayersWhoWereThereBeforeAsZerosUntilTheyAnnounce) {
  Make(2, 1);
  net_->data.clear();  // nobody has told this machine anything yet
  TPlayerPosRec rec{};
  // A value that cannot be mistaken for the result: the 0 below proves that the read overwrote it.
  rec.RoomX = 9;
  ASSERT_TRUE(ReadPlayerPos(0, rec));
  EXPECT_EQ(rec.RoomX, 0);
  EXPECT_EQ(rec.RoomY, 0);
  // The zeros mean room 0, 0, while this machine stands in room 0, 2, so a player who has not
  // announced anything is not taken to be on the screen.
  EXPECT_FALSE(IsPlayerOnMyScreen(0));
  // X arrives as 44 + 1 * 256 = 300. The room 0, 2 and area 0 match the own ones, so the player is
  // now shown.
  Queue(101, Bytes{nmPosition, 0, 5, 0, 2, 0, 44, 1, 250, 0});
  PollNetwork();
  EXPECT_TRUE(IsPlayerOnMyScreen(0));
  EXPECT_EQ(Game().ActorTable[actNetPlayer].X, 300);
  EXPECT_EQ(Game().ActorTable[actNetPlayer].State, 1);
}

TEST_F(NetReceive, APositionFromAnotherRoomClearsThePlayerAndKeepsOnlyTheRoom) {
  Make(2, 0);
  Game().ActorTable[actNetPlayer + 1] = TActorRec{1, 50, 60, 3, 0, 0, 0};
  // Room column 1 is not the own column 0. The X of 300 in this record is therefore not stored,
  // and the 200 from the set-up remains.
  Queue(102, Bytes{nmPosition, 1, 5, 1, 2, 0, 44, 1, 250, 0});
  PollNetwork();
  EXPECT_EQ(Game().ActorTable[actNetPlayer + 1].State, 0);
  TPlayerPosRec rec{};
  ASSERT_TRUE(ReadPlayerPos(1, rec));
  EXPECT_EQ(rec.RoomX, 1);
  EXPECT_EQ(rec.X, 200);  // the place inside the room stays the last one seen here
}

TEST_F(NetReceive, GiftsAddUpWithoutEverCostingWhatThePlayerHolds) {
  Make(2, 0);
  TPlayerData& d = Game().PlayerData;
  d.Capacity = 10;
  d.JewelA = 200;
  d.Herbs = 3;
  // 200 + 100 would be 300, more than a byte holds, so the sum stops at 255.
  HandleGameMessage(Bytes{nmGift, 1, 254, 0, 100, 0}.data(), 6, 1);
  EXPECT_EQ(d.JewelA, 255);  // full stays full: a byte sum would leave 44
  // 3 + 4 stays below the capacity of 10, so the whole gift is added.
  HandleGameMessage(Bytes{nmGift, 1, 252, 0, 4, 0}.data(), 6, 1);
  EXPECT_EQ(d.Herbs, 7);
  EXPECT_TRUE(ShowsLine("Receive From(B):Herb(4)"));
  const uint8_t bits = d.WeaponBits;
  // The weapon is announced in the chat, but the bits the player holds stay as they were.
  HandleGameMessage(Bytes{nmGift, 1, 251, 0, 8, 0}.data(), 6, 1);
  EXPECT_EQ(d.WeaponBits, bits);
  EXPECT_TRUE(ShowsLine("Receive From(B):Weapon"));
}

TEST_F(NetReceive, ProjectilesTakeTheHighestFreeGroupAndReadTheirSteps) {
  Make(2, 0);
  TGameState& g = Game();
  g.ActorTable[actNetPlayer + 1] = TActorRec{1, 120, 130, 0, 0, 0, 0};
  // A projectile record by hand: X steps from byte 2, Y steps from byte 8, frames from byte 14.
  // Only the first projectile gets steps, and the second is marked free with 99.
  Bytes m(21, 0);
  m[0] = nmProjectiles;
  m[1] = 1;
  m[2] = 251;  // -4
  m[8] = 3;
  m[14] = 5;
  m[15] = 99;
  HandleGameMessage(m.data(), 21, 1);
  // The slots for other players' shots form three groups of six, starting at 0, 6 and 12. The
  // highest free group is used first. A shot starts at the place where its sender is shown, here X
  // 120.
  const TActorRec& s = g.ActorTable[actRemoteMagic + 12];
  EXPECT_EQ(s.State, 1);
  EXPECT_EQ(s.DX, -4);
  EXPECT_EQ(s.DY, 3);
  EXPECT_EQ(s.X, 120);
  EXPECT_EQ(g.ActorTable[actRemoteMagic + 13].State, 0);  // frame 99 leaves the slot free
  // Makes the two lower groups busy; the highest is still in use from the first record.
  g.ActorTable[actRemoteMagic].State = 1;
  g.ActorTable[actRemoteMagic + 6].State = 1;
  // The frame differs from the first record's, so the 5 still found below proves that the shots in
  // flight were not overwritten.
  m[14] = 6;
  HandleGameMessage(m.data(), 21, 1);  // all three groups busy: not shown
  EXPECT_EQ(g.ActorTable[actRemoteMagic + 12].Frame, 5);
}

TEST_F(NetReceive, HealingAndProjectilesReachTheRainTheAuraAndThePeersGroups) {
  Make(2, 0);
  TGameState& g = Game();
  HandleGameMessage(Bytes{nmGift, 1, 250, 0, 4, 0}.data(), 6, 1);  // codes below 9: a rain
  EXPECT_EQ(g.RainIdle, 0);
  EXPECT_EQ(g.ActorTable[actRain].DY, 4);
  EXPECT_TRUE(ShowsLine("Receive HealingMagic"));
  HandleGameMessage(Bytes{nmGift, 1, 250, 0, 9, 0}.data(), 6, 1);  // 9 and up: the healing itself
  EXPECT_EQ(g.GameFlags[11], 2);  // the large aura
  Bytes m(21, 0);
  m[0] = nmProjectiles;
  m[1] = 1;
  m[14] = 5;
  m[20] = 7;
  HandleGameMessage(m.data(), 21, 1);
  // Index 2 stands for the third group, whose slots start at 12. The spell kind comes from the
  // last byte of the record.
  EXPECT_EQ(g.RemoteSpellKinds[2], 7);  // the highest free group
  EXPECT_EQ(g.NetRecordsDropped, 0u);
}

// The same record is handled twice. While the player's slot is empty it leaves no chat line; once
// the slot is in use, its state becomes 99 and the death is announced.
TEST_F(NetReceive, AHitOnAPlayerNotShownHereDoesNothing) {
  Make(2, 0);
  HandleGameMessage(Bytes{nmPlayerHit, 1, 99}.data(), 3, 1);
  EXPECT_EQ(Game().ChatLines[0].Free, 1);
  Game().ActorTable[actNetPlayer + 1] = TActorRec{1, 100, 100, 0, 0, 0, 0};
  HandleGameMessage(Bytes{nmPlayerHit, 1, 99}.data(), 3, 1);
  EXPECT_EQ(Game().ActorTable[actNetPlayer + 1].State, 99);
  EXPECT_TRUE(ShowsLine("Dead Player...:B"));
}

TEST_F(NetReceive, TheHostDecidesForTheBestColour) {
  Make(3, 0);
  TGameState& g = Game();
  // Players 1 and 2 share colour 1 and player 0 is alone with colour 0. With scores of 5 and 5
  // against 2, the host's own colour loses.
  g.PlayerColors[0] = 0;
  g.PlayerColors[1] = 1;
  g.PlayerColors[2] = 1;
  g.MatchScores[0] = 2;
  // Progress 254 is the value a score report leaves behind when it ends the match, so the host
  // starts here with the match already over.
  g.Progress() = 254;
  g.MatchScores[2] = 5;
  HandleGameMessage(Bytes{nmMatchResult, 10, 1, 1, 5}.data(), 5, 1);
  HandleGameMessage(Bytes{nmMatchResult, 10, 2, 1, 5}.data(), 5, 2);
  // After the second report the host decides: each of the two best sends everyone a result.
  int won1 = 0, lost0 = 0;
  for (const SentRecord& r : net_->sent) {
    if (r.bytes[0] != nmMatchResult) continue;
    // 102 is the id of player 1, and 50 in byte 1 is the result that is shown as won.
    if (r.to == 102 && r.bytes[1] == 50) ++won1;
  }
  for (const TChatLine& l : g.ChatLines) lost0 += !l.Free && l.Text == "You Lose...";
  EXPECT_EQ(won1, 2);
  EXPECT_EQ(lost0, 2);
}

// The first report ends the match here and is answered with one record. The second finds the match
// over: it only replaces the stored score, which keeps the machines from answering each other
// without end.
TEST_F(NetReceive, AScoreReportEndsTheMatchHereOnce) {
  Make(2, 1);
  HandleGameMessage(Bytes{nmMatchResult, 10, 0, 0, 3}.data(), 5, 0);
  EXPECT_EQ(Game().GameMode, gmEnding);
  EXPECT_EQ(Game().Progress(), 254);
  EXPECT_EQ(Game().MatchScores[0], 3);
  ASSERT_EQ(net_->sent.size(), 1u);
  HandleGameMessage(Bytes{nmMatchResult, 10, 0, 0, 4}.data(), 5, 0);
  EXPECT_EQ(net_->sent.size(), 1u);  // stored, not answered again
  EXPECT_EQ(Game().MatchScores[0], 4);
}

TEST_F(NetReceive, TheStartComesOnlyFromTheHostAndF4OnlyOnTheHost) {
  Make(3, 1);
  TGameState& g = Game();
  g.GameMode = gmNetSetup;
  // Byte 2 holds 0, which asks for the start. It comes from player 2, so the set-up screen must
  // stay; the same request from player 0 is obeyed.
  HandleGameMessage(Bytes{nmTeam, 2, 0, 2, 4}.data(), 5, 2);
  EXPECT_EQ(g.GameMode, gmNetSetup);
  HandleGameMessage(Bytes{nmTeam, 0, 0, 2, 4}.data(), 5, 0);
  EXPECT_EQ(g.GameMode, gmPlay);
  EXPECT_EQ(g.NetStageCount, 2);
  EXPECT_EQ(g.PlayerColors[0], 4);
  // Forgets whatever was sent so far, so that the checks below see only the effect of the key.
  net_->sent.clear();
  KeyDispatch(plat::VK_F4);  // not the host: nothing goes out
  EXPECT_TRUE(net_->sent.empty());
  // Taking number 0 turns this machine into the host, and the same key now sends a record.
  g.MyPlayerNo = 0;
  KeyDispatch(plat::VK_F4);
  ASSERT_EQ(net_->sent.size(), 1u);
  EXPECT_EQ(net_->sent[0].bytes[0], nmTeam);
}

TEST_F(NetReceive, TwoClientsUploadingRoomObjectsAtOnceKeepTheirRoomsApart) {
  Make(3, 0);
  TGameState& g = Game();
  // Byte 1 is the code. From 100 on it begins a room, 100 for room 1 and 101 for room 2; small
  // codes are the place of an object within the room already begun.
  auto drop = [](uint8_t code, uint8_t x) { return Bytes{nmDrop, code, x, 2, 9, 0, 0, 0}; };
  HandleGameMessage(drop(100, 1).data(), 8, 1);  // player 1 begins room 1
  HandleGameMessage(drop(101, 7).data(), 8, 2);  // player 2 begins room 2
  // Only the sender tells which room this object belongs to. Each object takes six bytes, so
  // object 1 of player 1 starts at offset 6, while the same offset for player 2 stays 0.
  HandleGameMessage(drop(1, 3).data(), 8, 1);
  EXPECT_EQ(g.RoomUploadNo[1], 1);
  EXPECT_EQ(g.RoomUploadNo[2], 2);
  EXPECT_EQ(g.RoomUploads[1][0], 1);
  EXPECT_EQ(g.RoomUploads[1][6], 3);
  EXPECT_EQ(g.RoomUploads[2][0], 7);
  EXPECT_EQ(g.RoomUploads[2][6], 0);
}

TEST_F(NetReceive, AFailedFileWriteInAHandlerIsShownAndPlayGoesOn) {
  Make(2, 0);
  // The town folder cannot be a folder: its name is taken by a plain file.
  Game().SessionTown = "bad\\name";
  // The record itself is good, so the failure on disk appears as a chat line and does not count as
  // a dropped record.
  HandleGameMessage(Bytes{nmHouse, 2, 10, 10, 1, 0}.data(), 6, 1);
  EXPECT_FALSE(Game().ChatLines[0].Free);
  EXPECT_EQ(Game().NetRecordsDropped, 0u);
}

TEST_F(NetReceive, AHeapPickedUpIsGoneForTheOthersOnTheScreen) {
  Make(2, 0);
  TGameState& g = Game();
  // The player stands exactly on the heap, so it is within reach.
  g.ActorTable[actPlayer] = TActorRec{1, 100, 100, 0, 0, 0, 0};
  g.ActorTable[actRoomObject + 3] = TActorRec{7, 100, 100, 0, 0, 0, 0};  // a heap of money
  net_->sent.clear();
  // Taking the heap empties its slot here and sends the emptied slot as an actor copy. Without
  // that record the heap would still lie there for player 1.
  PickUpDrop(3);
  EXPECT_EQ(g.ActorTable[actRoomObject + 3].State, 0);
  ASSERT_EQ(net_->sent.size(), 1u);  // player 1 stands in the same room
  EXPECT_EQ(net_->sent[0].bytes[0], nmActorCopy);
  EXPECT_EQ(net_->sent[0].bytes[4], 0);   // State 0
  EXPECT_EQ(net_->sent[0].bytes[32], 3);  // room object 3
}

TEST_F(NetReceive, TheHostsStartAgainLeavesPlayersAlreadyPastTheSetUpWhereTheyAre) {
  Make(3, 2);
  TGameState& g = Game();
  // Tries each mode that comes after the set-up. The stage count is taken over in all of them, but
  // the mode must not fall back to play.
  for (uint8_t mode : {gmPlay, gmEnding, gmSendItem}) {
    g.GameMode = mode;
    HandleGameMessage(Bytes{nmTeam, 0, 0, 3, 5}.data(), 5, 0);  // F4 on the host for a newcomer
    EXPECT_EQ(g.GameMode, mode);
    EXPECT_EQ(g.NetStageCount, 3);
  }
}

}  // namespace
