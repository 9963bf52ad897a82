// The key table, the mode dispatch of directions, confirm and cancel, and the form's keys.
#include <gtest/gtest.h>

#include <cstring>

#include "game/chat.h"
#include "game/game_state.h"
#include "game/key_dispatch.h"
#include "game/mainsunit.h"
#include "game/net_menu.h"
#include "platform/app/application.h"
#include "platform/app/script_events.h"
#include "platform/input/keys.h"

namespace {

// The tests work on the global game state, so SetUp puts it back to a known start: free play,
// alone, the player not down, cursors at 0 and the chat empty. FontIndex and JoinMarker are not
// reset here; the tests that need them set them first.
class KeyDispatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(ActorTable, 0, sizeof(ActorTable));
    std::memset(GameFlags, 0, sizeof(GameFlags));
    std::memset(&PlayerData, 0, sizeof(PlayerData));
    ActorTable[actPlayer].State = 1;
    ActorTable[actPlayer].X = 200;
    ActorTable[actPlayer].Y = 200;
    GameMode = gmPlay;
    PlayerDown = 0;
    SpeedStep = 0;
    MenuCursor = 0;
    SubCursor = 0;
    StandAlone = 1;
    ClearChat();
    ClearChatInput();
  }
};

// The table covers key codes 16 to 104, stored at index key - 16, so Escape (27) sits at index 11
// and the last byte is index 88. Several keys may share one action, such as left arrow (37) and
// numpad 4 (100), both code 1.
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
  // Zero-filled, so a key missing from the list above is expected to have no action.
  uint8_t expected[89] = {};
  for (const Entry& e : entries) expected[e.key - 16] = e.code;
  for (int i = 0; i < 89; ++i) EXPECT_EQ(KeyTable[i], expected[i]) << "key " << i + 16;
  // 15 and 105 are the first codes outside the table on either side; they must give 0 instead of
  // indexing past its ends.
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
    // Cleared for each case, since the speed set by the previous key would otherwise remain on the
    // other axis.
    ActorTable[actPlayer].DX = 0;
    ActorTable[actPlayer].DY = 0;
    KeyDispatch(c.key);
    EXPECT_EQ(ActorTable[actPlayer].DX, c.dx) << c.key;
    EXPECT_EQ(ActorTable[actPlayer].DY, c.dy) << c.key;
  }
}

TEST_F(KeyDispatchTest, DirectionsGoToTheMenuOfTheMode) {
  GameMode = gmTitle;
  KeyDispatch(plat::VK_DOWN);
  EXPECT_EQ(MenuCursor, 1);
  // The key belongs to the menu alone here; the player must not start to walk behind it.
  EXPECT_EQ(ActorTable[actPlayer].DY, 0);

  GameMode = gmNetProvider;
  GameFlags[5] = 0;
  KeyDispatch(plat::VK_LEFT);  // left moves down the list
  EXPECT_EQ(GameFlags[5], 1);
  KeyDispatch(plat::VK_RIGHT);  // right moves up
  EXPECT_EQ(GameFlags[5], 0);

  // Modes without a direction handler ignore it.
  GameMode = gmStatus;
  KeyDispatch(plat::VK_LEFT);
  EXPECT_EQ(GameMode, gmStatus);
  EXPECT_EQ(ActorTable[actPlayer].DX, 0);
}

TEST_F(KeyDispatchTest, ConfirmAndCancelByMode) {
  // Shift confirms: in the title's page 0 row 0 it opens the new-game page.
  GameMode = gmTitle;
  // Shift relies on MenuCursor and SubCursor being 0 from SetUp, and the cancel that follows
  // relies on the page this press opened.
  KeyDispatch(plat::VK_SHIFT);
  EXPECT_EQ(SubCursor, 1);
  // Z cancels: back to page 0.
  KeyDispatch('Z');
  EXPECT_EQ(SubCursor, 0);

  // In the provider list the cancel key confirms too: entry 4 plays alone.
  GameMode = gmNetProvider;
  GameFlags[5] = 4;
  // SetUp leaves StandAlone at 1, so it is cleared first to show that the entry sets it.
  StandAlone = 0;
  KeyDispatch('Z');
  EXPECT_EQ(GameMode, gmTitle);
  EXPECT_EQ(StandAlone, 1);
}

// Escape and Space share one action code, so both must behave alike. The last row has the same
// mode as an earlier one but with the player down, and then the menu stays open.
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
      // Set again for each key, because the first key may already have returned the mode to play.
      GameMode = c.mode;
      PlayerDown = c.down;
      KeyDispatch(key);
      EXPECT_EQ(GameMode, c.expect) << int(c.mode) << " key " << key;
    }
  }
}

// Each of the two screens has its own chat mode, and from a menu such as the items the key does
// nothing.
TEST_F(KeyDispatchTest, ChatKeyOpensTheChatLineFromPlayAndNetSetup) {
  KeyDispatch('T');
  EXPECT_EQ(GameMode, gmChat);
  GameMode = gmNetSetup;
  KeyDispatch('T');
  EXPECT_EQ(GameMode, gmNetSetupChat);
  GameMode = gmItems;
  KeyDispatch('T');
  EXPECT_EQ(GameMode, gmItems);
}

// Each of these keys has an action elsewhere: walking, confirming, leaving, opening the chat or
// cancelling. While typing none of them may act, so the mode and the player's speed stay as they
// were.
TEST_F(KeyDispatchTest, EveryKeyGoesToTheChatLineWhileTyping) {
  GameMode = gmChat;
  for (uint16_t key : {plat::VK_LEFT, plat::VK_SHIFT, plat::VK_ESCAPE, uint16_t('T'), uint16_t('Z')})
    KeyDispatch(key);
  EXPECT_EQ(GameMode, gmChat);
  EXPECT_EQ(ActorTable[actPlayer].DX, 0);
  EXPECT_FALSE(ChatInput.empty());
  // The function keys still act first.
  KeyDispatch(plat::VK_F2);
  EXPECT_EQ(SpeedStep, 1);
}

// Escape and T have actions in the table, but here neither may change the mode.
TEST_F(KeyDispatchTest, NameScreensTakeNoTableKeys) {
  GameMode = gmHostName;
  KeyDispatch(plat::VK_ESCAPE);
  KeyDispatch('T');
  EXPECT_EQ(GameMode, gmHostName);
}

// The step runs 0, 1, 2 and back to 0; the fourth press shows that counting goes on after the
// wrap.
TEST_F(KeyDispatchTest, SpeedStepCycles) {
  const int want[] = {1, 2, 0, 1};
  for (int w : want) {
    KeyDispatch(plat::VK_F2);
    EXPECT_EQ(SpeedStep, w);
  }
}

TEST_F(KeyDispatchTest, FontResetAnnouncesItself) {
  FontIndex = 3;
  KeyDispatch(plat::VK_F3);
  EXPECT_EQ(FontIndex, 0);
  bool found = false;
  // Searches all the lines, so the test does not depend on where the chat places a new message.
  for (const TChatLine& line : ChatLines) found = found || line.Text == "Mode Font is Reset...";
  EXPECT_TRUE(found);
  KeyDispatch(plat::VK_F5);
  for (const TChatLine& line : ChatLines) EXPECT_TRUE(line.Text.empty());
}

TEST_F(KeyDispatchTest, FourClearsTheJoinMarkerInPlayOnly) {
  JoinMarker = 5;
  // The marker must survive the key outside play, which also leaves it at 5 for the second half.
  GameMode = gmItems;
  KeyDispatch(plat::VK_F4);
  EXPECT_EQ(JoinMarker, 5);
  GameMode = gmPlay;
  KeyDispatch(plat::VK_F4);
  EXPECT_EQ(JoinMarker, 0);
}

TEST_F(KeyDispatchTest, CancelInPlayWithAMagicSlotOutOfRangeIsHarmless) {
  // Far beyond the twenty entries an inventory can have in use, so the cancel key must not cast
  // from it.
  PlayerData.MagicSlot = 200;
  CancelInput();
  EXPECT_EQ(GameMode, gmPlay);
}

// The order of the members matters: the application holds on to the source and the form to the
// application, so each must be built after the one it is given and destroyed before it.
class FormKeys : public KeyDispatchTest {
 protected:
  plat::ScriptEventSource source{"", 0};
  plat::Application app{source};
  TForm2 form{app};
};

// Releasing either key of an axis stops that axis whichever way the player is moving, and Shift
// stops neither.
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
    // Both axes start moving, so each case shows the one that stops and the one that must keep its
    // speed.
    ActorTable[actPlayer].DX = 4;
    ActorTable[actPlayer].DY = -4;
    uint16_t key = c.key;
    form.FormKeyUp(key, 0);
    EXPECT_EQ(ActorTable[actPlayer].DX, c.zeroDX ? 0 : 4) << c.key;
    EXPECT_EQ(ActorTable[actPlayer].DY, c.zeroDY ? 0 : -4) << c.key;
  }
}

// An ordinary key passes through the form to the dispatch and leaves the form open; only after F10
// is it closed.
TEST_F(FormKeys, KeyDownDispatchesAndTenCloses) {
  uint16_t key = plat::VK_RIGHT;
  form.FormKeyDown(key, 0);
  EXPECT_EQ(ActorTable[actPlayer].DX, 4);
  EXPECT_FALSE(form.Closed());
  key = plat::VK_F10;
  form.FormKeyDown(key, 0);
  EXPECT_TRUE(form.Closed());
}

}  // namespace
