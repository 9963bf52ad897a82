// The send-item screen: walking the player list, the entries, and every kind of gift with
// what it costs the sender.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_state.h"
#include "game/net_messages.h"
#include "game/net_send_item.h"
#include "game/text_chat.h"
#include "net_fake_session.h"
#include "support/scoped_game_state.h"

namespace {

// Drives the send-item screen on a fresh game state by calling PlayerListStep, SendItemInput and
// SendItem directly. A recipient is picked with SubCursor and a gift with MenuCursor, then
// SendItem either posts one gift message to the fake session and takes the cost from the player's
// data, or writes an error to the chat. Each test must call Make first, since net_ is null until
// then.
class SendItemScreen : public ::testing::Test {
 protected:
  ScopedGameState state_;
  FakeSessionGuard guard_;
  FakeNetSession* net_ = nullptr;
  void Make(uint8_t count, uint8_t me) {
    net_ = InstallFakeSession(count, me);
    Game().GameMode = gmSendItem;
    Game().PlayerData.Capacity = 10;
    ClearChat();
  }
};

TEST_F(SendItemScreen, TheCancelKeyWalksTheListAndTheOwnEntryRefusesTheSend) {
  Make(3, 0);
  TGameState& g = Game();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    PlayerListStep();
    seen.push_back(g.SubCursor);
  }
  // Entry 0 is the player's own, 1 and 2 are the others, and 3, equal to the player count, stands
  // for all players. The fourth step wraps to 0, so the send below is aimed at oneself.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
  SendItem();
  EXPECT_EQ(g.ChatLines[0].Text, "Error!:Cannot Send in this Parameter");
  EXPECT_EQ(g.GameMode, gmSendItem);
  EXPECT_TRUE(net_->sent.empty());
}

TEST_F(SendItemScreen, TenPlayersScrollTheListUnderTheBar) {
  Make(10, 0);
  TGameState& g = Game();
  for (int i = 0; i < 7; ++i) PlayerListStep();
  EXPECT_EQ(g.SubCursor, 7);
  // The cursor runs six ahead of PlayerListCursor once the list scrolls: 7 - 1 here and 10 - 4 at
  // the end of the list.
  EXPECT_EQ(g.PlayerListCursor, 1);
  for (int i = 0; i < 3; ++i) PlayerListStep();
  EXPECT_EQ(g.SubCursor, 10);  // "All Players"
  EXPECT_EQ(g.PlayerListCursor, 4);
  PlayerListStep();
  EXPECT_EQ(g.SubCursor, 0);
  EXPECT_EQ(g.PlayerListCursor, 0);
}

TEST_F(SendItemScreen, TheDownKeyVisitsHeldWeaponsAndFilledItems) {
  Make(2, 0);
  TGameState& g = Game();
  // Binary 101, so weapon bits 0 and 2 are held. Weapon entries start at 4, which gives 4 and 6
  // and skips 5. The two items are entries 11 and 12, and the empty slots after them are passed
  // over on the way back to 0.
  g.PlayerData.WeaponBits = 5;
  g.PlayerData.Items[0] = {7, 0, 0, 0};
  g.PlayerData.Items[1] = {9, 0, 0, 0};
  g.MenuCursor = 3;
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    SendItemInput(3);
    seen.push_back(g.MenuCursor);
  }
  EXPECT_EQ(seen, (std::vector<int>{4, 6, 11, 12, 0}));
}

TEST_F(SendItemScreen, HerbsToAllCostOncePerRecipientAndGoOutOnce) {
  Make(4, 0);
  TGameState& g = Game();
  g.PlayerData.Herbs = 20;
  g.MenuCursor = 3;
  g.SubCursor = 4;
  for (int i = 0; i < 4; ++i) SendItemInput(2);
  EXPECT_EQ(g.SendAmount(), 4);
  SendItem();
  // Three recipients at 4 herbs each cost 12 of the 20. The message carries the amount per player,
  // 4, not the total.
  EXPECT_EQ(g.PlayerData.Herbs, 8);
  ASSERT_EQ(net_->sent.size(), 1u);
  EXPECT_EQ(net_->sent[0].to, plat::kNetAllPlayers);
  EXPECT_EQ(net_->sent[0].bytes, (std::vector<uint8_t>{nmGift, 0, 252, 0, 4, 0}));
  EXPECT_EQ(g.GameMode, gmPlay);
}

TEST_F(SendItemScreen, MoreThanTheCounterHoldsForAllIsRefused) {
  Make(4, 0);
  TGameState& g = Game();
  g.PlayerData.Money = 100;
  g.MenuCursor = 0;
  g.SubCursor = 4;
  g.SendAmount() = 90;  // three recipients: 270, more than the byte holds
  SendItem();
  EXPECT_EQ(g.PlayerData.Money, 100);
  EXPECT_TRUE(net_->sent.empty());
  EXPECT_EQ(g.ChatLines[0].Text, "Error!:Cannot Send in this Parameter");
}

TEST_F(SendItemScreen, AWeaponAndAnItemGoToOnePlayer) {
  Make(3, 0);
  TGameState& g = Game();
  g.PlayerData.WeaponBits = 5;
  g.PlayerData.Weapon = 2;
  g.MenuCursor = 6;
  g.SubCursor = 2;
  SendItem();
  // Entry 6 is weapon bit 2: clearing it turns 5 into 1, and the message names the weapon by its
  // bit number. The Weapon field keeps its 2 even though that bit is gone.
  EXPECT_EQ(g.PlayerData.WeaponBits, 1);
  EXPECT_EQ(g.PlayerData.Weapon, 2);
  ASSERT_EQ(net_->sent.size(), 1u);
  EXPECT_EQ(net_->sent[0].to, 103u);
  EXPECT_EQ(net_->sent[0].bytes, (std::vector<uint8_t>{nmGift, 0, 251, 0, 2, 0}));
  // A successful send returns to gmPlay, so the screen has to be opened again before the next one.
  g.GameMode = gmSendItem;
  g.PlayerData.Items[0] = {40, 1, 2, 3};
  g.PlayerData.Items[1] = {41, 0, 0, 0};
  g.MenuCursor = 11;
  SendItem();
  EXPECT_EQ(net_->sent.back().bytes, (std::vector<uint8_t>{nmGift, 0, 40, 1, 2, 3}));
  // The item behind the sent one moves up, leaving no gap in the list.
  EXPECT_EQ(g.PlayerData.Items[0].Id, 41);
  // A weapon to all is refused.
  g.GameMode = gmSendItem;
  // With three players entry 3 means everyone. Weapon bit 0 is still held, so the refusal comes
  // from the recipient and not from a missing weapon.
  g.SubCursor = 3;
  g.MenuCursor = 4;
  SendItem();
  EXPECT_EQ(g.GameMode, gmSendItem);
}

}  // namespace
