// Typing the own chat line: keys, backspace, the length limit, Enter, the input box.
#include <gtest/gtest.h>

#include <string>

#include "game/text_chat.h"
#include "game/text_chat_input.h"
#include "message_window_support.h"

namespace {

class ChatInputTest : public texttest::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    Game().MyPlayerNo = 1;
    Game().PlayerNames[1].assign("Me");
    Game().GameMode = gmChat;
  }
  static void Key(uint16_t vk) { OnChatKey(std::string(1, static_cast<char>(vk & 0xFF)), vk); }
};

}  // namespace

TEST_F(ChatInputTest, KeysAreTypedAndEchoedOnTheOwnLine) {
  for (uint16_t vk : {72, 73, 32, 50}) Key(vk);  // H I space 2
  EXPECT_EQ(Game().ChatInput, "HI 2");
  EXPECT_EQ(Game().ChatLength, 4);
  EXPECT_EQ(Game().ChatLines[0].Text, "(1)Me:  HI 2");
  EXPECT_EQ(Game().GameMode, gmChat);
}

TEST_F(ChatInputTest, TheDigitOneIsAnExclamationMarkAndSlashAQuestionMark) {
  Key(49);
  Key(191);
  EXPECT_EQ(Game().ChatInput, "!?");
  EXPECT_EQ(Game().ChatLines[0].Text, "(1)Me:  !?");
}

TEST_F(ChatInputTest, BackspaceDeletesFromInputAndLine) {
  Key(65);
  Key(66);
  Key(8);
  EXPECT_EQ(Game().ChatInput, "A");
  EXPECT_EQ(Game().ChatLength, 1);
  EXPECT_EQ(Game().ChatLines[0].Text, "(1)Me:  A");
  Key(8);
  EXPECT_EQ(Game().ChatInput, "");
  EXPECT_EQ(Game().ChatLength, 0);
  // With the input empty, backspace does nothing: the line's prefix stays whole.
  Key(8);
  EXPECT_EQ(Game().ChatLength, 0);
  EXPECT_EQ(Game().ChatLines[0].Text, "(1)Me:  ");
}

TEST_F(ChatInputTest, The28thCharacterIsRefused) {
  for (int i = 0; i < 30; ++i) Key(static_cast<uint16_t>(65 + i % 26));
  EXPECT_EQ(Game().ChatLength, kChatMaxLength);
  EXPECT_EQ(Game().ChatInput.size(), 27u);
  EXPECT_EQ(Game().ChatLines[0].Text, "(1)Me:  " + Game().ChatInput);
  // Backspace makes room for one more.
  Key(8);
  Key(90);
  EXPECT_EQ(Game().ChatLength, kChatMaxLength);
  EXPECT_EQ(Game().ChatInput.back(), 'Z');
}

TEST_F(ChatInputTest, EnterClosesTheInputAndSendsNothing) {
  struct Case {
    uint8_t from, to;
  };
  for (Case c : {Case{gmChat, gmPlay}, Case{gmNetSetupChat, gmNetSetup}}) {
    ClearChat();
    Game().GameMode = c.from;
    Key(65);
    Key(13);
    EXPECT_EQ(Game().GameMode, c.to);
    EXPECT_EQ(Game().ChatInput, "");
    EXPECT_EQ(Game().ChatLength, 0);
    EXPECT_EQ(Game().ChatLines[0].Text, "(1)Me:  A") << "the line typed stays on screen";
  }
}

TEST_F(ChatInputTest, ANewInputAfterEnterGoesOnTheSameLine) {
  Key(65);
  Key(13);
  ClearChatInput();  // T opens the input again
  Game().GameMode = gmChat;
  Key(66);
  EXPECT_EQ(Game().ChatInput, "B");
  EXPECT_EQ(Game().ChatLines[0].Text, "(1)Me:  AB");
}

TEST_F(ChatInputTest, TheBoxTheCaretAndTheText) {
  // Status sheet: the box tile in index 40, the caret in index 41.
  status->fillRect({16, 72, 24, 80}, 40);
  status->fillRect({40, 64, 43, 80}, 41);
  back->fill(0);
  Key(65);
  Key(66);

  // 16 frames without the caret, then it shows once and the count starts again.
  for (int f = 0; f < 16; ++f) {
    DrawChatInput(*back, *status, *backCanvas);
    EXPECT_EQ(texttest::CountOf(*back, 41), 0) << "frame " << f;
  }
  EXPECT_EQ(Game().ChatBlink, 16);
  DrawChatInput(*back, *status, *backCanvas);
  EXPECT_EQ(Game().ChatBlink, 0);
  EXPECT_FALSE(backCanvas->HoldsDC());

  // The box: 288 x 32 at (176, 394), nothing outside it.
  EXPECT_EQ(back->at(176, 394), 40);
  EXPECT_EQ(back->at(463, 425), 40);
  EXPECT_EQ(back->at(175, 394), 0);
  EXPECT_EQ(back->at(464, 425), 0);
  EXPECT_EQ(back->at(176, 426), 0);
  // The caret after two characters: x = 176 + 12 * 2, 3 x 16 at y 398.
  EXPECT_EQ(back->at(200, 398), 41);
  EXPECT_EQ(back->at(202, 413), 41);
  EXPECT_EQ(texttest::CountOf(*back, 41), 48);
  // The typed text in white from (176, 398).
  EXPECT_TRUE(texttest::Ink(*back, 176, 398, 200, 420, 40));
  EXPECT_GT(texttest::CountOf(*back, sample::kWhite), 0);
}
