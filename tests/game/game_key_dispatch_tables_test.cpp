// The key table, the mode dispatch of directions, confirm and cancel, and the form's keys.
#include <gtest/gtest.h>

#include <cstring>

#include "game/game_key_dispatch.h"
#include "game/game_state.h"
#include "game/mainsunit.h"
#include "game/net_menu.h"
#include "game/text_chat.h"
#include "platform/app/application.h"
#include "platform/app/script_events.h"
#include "platform/input/keys.h"
#include "support/scoped_game_state.h"

namespace {

// Starts each test in play with a live player, cursors and speed at 0 and an empty chat, so a test
// sets just the mode or field it is about.
class KeyDispatchTest : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    Game().ActorTable[actPlayer].State = 1;
    Game().ActorTable[actPlayer].X = 200;
    Game().ActorTable[actPlayer].Y = 200;
    Game().GameMode = gmPlay;
    Game().PlayerDown = 0;
    Game().SpeedStep = 0;
    Game().MenuCursor = 0;
    Game().SubCursor = 0;
    Game().StandAlone = 1;
    ClearChat();
    ClearChatInput();
  }
};

// The table starts at key 16 and has 89 entries, so it ends at key 104: key 37 is entry 21.
// Several keys share a code, such as 37 and 100 for left or 27 and 32 for code 5.
TEST_F(KeyDispatchTest, KeyTableHoldsExactlyTheGameKeys) {
  struct Entry {
    uint16_t key;
    uint8_t code;
  };
  const Entry entries[] = {
      {16, 6},  {27, 5},  {32, 5},  {37, 1},  {38, 3},  {39, 2},  {40, 4},  {49, 14},
      {50, 15}, {51, 16}, {68, 13}, {69, 8},  {73, 11}, {79, 12}, {80, 10}, {83, 9},
      {84, 17}, {90, 7},  {98, 4},  {100, 1}, {102, 2}, {104, 3},
  };
  // Starts as zeros, so the loop below also proves that a key not listed has no action.
  uint8_t expected[89] = {};
  for (const Entry& e : entries) expected[e.key - 16] = e.code;
  for (int i = 0; i < 89; ++i) EXPECT_EQ(KeyTable[i], expected[i]) << "key " << i + 16;
  // 15 and 105 are the nearest keys outside the table on either side; they must give 0 and not
  // read past its ends.
  EXPECT_EQ(KeyAction(15), 0);
  EXPECT_EQ(KeyAction(105), 0);
  EXPECT_EQ(KeyAction(plat::VK_F1), 0);
  EXPECT_EQ(KeyAction(plat::VK_OEM_2), 0);
}

TEST_F(KeyDispatchTest, DirectionKeysWalkInPlay) {
  struct Case {
    uint16_t key;
    int dx, dy;
  } cases[] = {{plat::VK_LEFT, -4, 0},   {plat::VK_RIGHT, 4, 0},   {plat::VK_UP, 0, -4},
               {plat::VK_DOWN, 0, 4},    {plat::VK_NUMPAD4, -4, 0}, {plat::VK_NUMPAD6, 4, 0},
               {plat::VK_NUMPAD8, 0, -4}, {plat::VK_NUMPAD2, 0, 4}};
  for (const Case& c : cases) {
    // Both speeds are cleared before each key, so a value left by the previous direction cannot
    // pass for a result.
    Game().ActorTable[actPlayer].DX = 0;
    Game().ActorTable[actPlayer].DY = 0;
    KeyDispatch(c.key);
    EXPECT_EQ(Game().ActorTable[actPlayer].DX, c.dx) << c.key;
    EXPECT_EQ(Game().ActorTable[actPlayer].DY, c.dy) << c.key;
  }
}

TEST_F(KeyDispatchTest, DirectionsGoToTheMenuOfTheMode) {
  Game().GameMode = gmTitle;
  // The same key that walks in play moves the title cursor here, and the player's speed must stay
  // 0.
  KeyDispatch(plat::VK_DOWN);
  EXPECT_EQ(Game().MenuCursor, 1);
  EXPECT_EQ(Game().ActorTable[actPlayer].DY, 0);

  Game().GameMode = gmNetProvider;
  Game().GameFlags[5] = 0;
  KeyDispatch(plat::VK_LEFT);  // left moves down the list
  EXPECT_EQ(Game().GameFlags[5], 1);
  KeyDispatch(plat::VK_RIGHT);  // right moves up
  EXPECT_EQ(Game().GameFlags[5], 0);

  // Modes without a direction handler ignore it.
  Game().GameMode = gmStatus;
  KeyDispatch(plat::VK_LEFT);
  EXPECT_EQ(Game().GameMode, gmStatus);
  EXPECT_EQ(Game().ActorTable[actPlayer].DX, 0);
}

TEST_F(KeyDispatchTest, ConfirmAndCancelByMode) {
  // Shift confirms: in the title's page 0 row 0 it opens the new-game page.
  Game().GameMode = gmTitle;
  KeyDispatch(plat::VK_SHIFT);
  EXPECT_EQ(Game().SubCursor, 1);
  // Z cancels: back to page 0.
  KeyDispatch('Z');
  EXPECT_EQ(Game().SubCursor, 0);

  // In the provider list the cancel key confirms too: entry 4 plays alone.
  Game().GameMode = gmNetProvider;
  Game().GameFlags[5] = 4;
  // Set to 0 first, so that the 1 expected below must come from confirming entry 4.
  Game().StandAlone = 0;
  KeyDispatch('Z');
  EXPECT_EQ(Game().GameMode, gmTitle);
  EXPECT_EQ(Game().StandAlone, 1);
}

// Menus and messages close to play, while the level-up, death, stage-select, title and provider
// screens stay. The last case has PlayerDown set, which keeps even the item menu open.
TEST_F(KeyDispatchTest, EscapeReturnsToPlayFromMenusOnly) {
  struct Case {
    uint8_t mode;
    uint8_t down;
    uint8_t expect;
  } cases[] = {
      {gmEnemyInfo, 0, gmPlay}, {gmMenuBar, 0, gmPlay}, {gmItems, 0, gmPlay},
      {gmMessage, 0, gmPlay},   {gmLevelUp, 0, gmLevelUp}, {gmDeath, 0, gmDeath},
      {gmStageSelect, 0, gmStageSelect}, {gmTitle, 0, gmTitle}, {gmNetProvider, 0, gmNetProvider},
      {gmItems, 1, gmItems},
  };
  for (const Case& c : cases) {
    for (uint16_t key : {plat::VK_ESCAPE, plat::VK_SPACE}) {
      // Mode and PlayerDown are set again for each key, because the first key may already have
      // switched to play.
      Game().GameMode = c.mode;
      Game().PlayerDown = c.down;
      KeyDispatch(key);
      EXPECT_EQ(Game().GameMode, c.expect) << int(c.mode) << " key " << key;
    }
  }
}

TEST_F(KeyDispatchTest, MenuKeysLeaveTheLevelUpScreenAndTheStageSelectAlone) {
  for (uint8_t mode : {gmLevelUp, gmStageSelect}) {
    for (uint16_t key : {uint16_t{'P'}, uint16_t{'I'}, uint16_t{'O'}, uint16_t{'S'}, plat::VK_F1}) {
      Game().GameMode = mode;
      // Cursor values other than 0 reveal a menu that opens and resets them even if the mode ends
      // up the same.
      Game().MenuCursor = 2;
      Game().SubCursor = 1;
      KeyDispatch(key);
      EXPECT_EQ(Game().GameMode, mode) << "key " << key;
      EXPECT_EQ(Game().MenuCursor, 2) << "key " << key;
      EXPECT_EQ(Game().SubCursor, 1) << "key " << key;
    }
  }
}

TEST_F(KeyDispatchTest, ChatKeyOpensTheChatLineFromPlayAndNetSetup) {
  KeyDispatch('T');
  EXPECT_EQ(Game().GameMode, gmChat);
  // The chat line has one mode for play and another for the network setup; from the item menu the
  // key does nothing.
  Game().GameMode = gmNetSetup;
  KeyDispatch('T');
  EXPECT_EQ(Game().GameMode, gmNetSetupChat);
  Game().GameMode = gmItems;
  KeyDispatch('T');
  EXPECT_EQ(Game().GameMode, gmItems);
}

TEST_F(KeyDispatchTest, EveryKeyGoesToTheChatLineWhileTyping) {
  Game().GameMode = gmChat;
  // These keys would walk, confirm, leave, open the chat or cancel in other modes. Here the mode
  // and the player's speed must not change, and the chat input must have received something.
  for (uint16_t key : {plat::VK_LEFT, plat::VK_SHIFT, plat::VK_ESCAPE, uint16_t('T'), uint16_t('Z')})
    KeyDispatch(key);
  EXPECT_EQ(Game().GameMode, gmChat);
  EXPECT_EQ(Game().ActorTable[actPlayer].DX, 0);
  EXPECT_FALSE(Game().ChatInput.empty());
  // The function keys still act first.
  KeyDispatch(plat::VK_F2);
  EXPECT_EQ(Game().SpeedStep, 1);
}

TEST_F(KeyDispatchTest, NameScreensTakeNoTableKeys) {
  Game().GameMode = gmHostName;
  KeyDispatch(plat::VK_ESCAPE);
  KeyDispatch('T');
  EXPECT_EQ(Game().GameMode, gmHostName);
}

TEST_F(KeyDispatchTest, SpeedStepCycles) {
  // One press advances one step and the state carries over between presses: 0 goes to 1, 2, back
  // to 0 and to 1 again.
  const int want[] = {1, 2, 0, 1};
  for (int w : want) {
    KeyDispatch(plat::VK_F2);
    EXPECT_EQ(Game().SpeedStep, w);
  }
}

TEST_F(KeyDispatchTest, FontResetAnnouncesItself) {
  Game().FontIndex = 3;
  KeyDispatch(plat::VK_F3);
  EXPECT_EQ(Game().FontIndex, 0);
  bool found = false;
  // Searches all chat lines, so the test does not depend on which line receives the message.
  for (const TChatLine& line : Game().ChatLines) found = found || line.Text == "Mode Font is Reset...";
  EXPECT_TRUE(found);
  // The text found above makes this check meaningful: F5 has a line to clear.
  KeyDispatch(plat::VK_F5);
  for (const TChatLine& line : Game().ChatLines) EXPECT_TRUE(line.Text.empty());
}

TEST_F(KeyDispatchTest, FourClearsTheJoinMarkerInPlayOnly) {
  Game().JoinMarker = 5;
  // The marker must survive the key in another mode before the same key clears it in play.
  Game().GameMode = gmItems;
  KeyDispatch(plat::VK_F4);
  EXPECT_EQ(Game().JoinMarker, 5);
  Game().GameMode = gmPlay;
  KeyDispatch(plat::VK_F4);
  EXPECT_EQ(Game().JoinMarker, 0);
}

TEST_F(KeyDispatchTest, CancelInPlayWithAMagicSlotOutOfRangeIsHarmless) {
  // Cancel is called directly with a slot number of 200; it must return and leave the mode at
  // play.
  Game().PlayerData.MagicSlot = 200;
  CancelInput();
  EXPECT_EQ(Game().GameMode, gmPlay);
}

// Adds a form to the state set up by the base fixture. The members must keep this order, because
// the application is built from the event source and the form from the application.
class FormKeys : public KeyDispatchTest {
 protected:
  plat::ScriptEventSource source{"", 0};
  plat::Application app{source};
  TForm2 form{app};
};

// The player starts out moving diagonally, so each release shows that its own axis stops and the
// other goes on. Releasing Shift, which is no direction, must change neither.
TEST_F(FormKeys, ReleasingADirectionStopsThatAxis) {
  struct Case {
    uint16_t key;
    bool zeroDX, zeroDY;
  } cases[] = {{plat::VK_LEFT, true, false},    {plat::VK_RIGHT, true, false},
               {plat::VK_NUMPAD4, true, false}, {plat::VK_NUMPAD6, true, false},
               {plat::VK_UP, false, true},      {plat::VK_DOWN, false, true},
               {plat::VK_NUMPAD2, false, true}, {plat::VK_NUMPAD8, false, true},
               {plat::VK_SHIFT, false, false}};
  for (const Case& c : cases) {
    Game().ActorTable[actPlayer].DX = 4;
    Game().ActorTable[actPlayer].DY = -4;
    uint16_t key = c.key;
    form.FormKeyUp(key, 0);
    EXPECT_EQ(Game().ActorTable[actPlayer].DX, c.zeroDX ? 0 : 4) << c.key;
    EXPECT_EQ(Game().ActorTable[actPlayer].DY, c.zeroDY ? 0 : -4) << c.key;
  }
}

TEST_F(FormKeys, KeyDownDispatchesAndTenCloses) {
  uint16_t key = plat::VK_RIGHT;
  form.FormKeyDown(key, 0);
  EXPECT_EQ(Game().ActorTable[actPlayer].DX, 4);
  // Checked before F10 is sent, so the closed state below is known to come from that key and not
  // from the earlier one.
  EXPECT_FALSE(form.Closed());
  key = plat::VK_F10;
  form.FormKeyDown(key, 0);
  EXPECT_TRUE(form.Closed());
}

}  // namespace
