// The three chat lines: chat and notices, the countdown and the scrolling.
#include <gtest/gtest.h>

#include <string>

#include "game/text_chat.h"
#include "message_window_support.h"

namespace {

// Four players are named for the three lines, so a test can fill every line and still have a
// sender with none.
class ChatLinesTest : public texttest::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    Game().PlayerNames[1].assign("Ann");
    Game().PlayerNames[2].assign("Bob");
    Game().PlayerNames[3].assign("Cid");
    Game().PlayerNames[4].assign("Dee");
  }
  // One call both draws the lines and takes one frame off the countdown, so the tests count time
  // in calls.
  void Frame() { DrawChatLines(*back, *backCanvas); }
  // The flag is inverted: 0 in Free means the line is taken.
  static bool InUse(int i) { return Game().ChatLines[i].Free == 0; }
};

}  // namespace

TEST_F(ChatLinesTest, ARemotePlayersFirstCharacterMakesANewLine) {
  AddChatLine("H", 2, 1);
  EXPECT_EQ(Game().ChatLines[0].Text, "(2)Bob:  H");
  EXPECT_TRUE(InUse(0));
  EXPECT_EQ(Game().ChatSenders[0], 2);
  EXPECT_EQ(ChatCountdown(), kChatShowFrames);
  AddChatLine("I", 2, 1);
  EXPECT_EQ(Game().ChatLines[0].Text, "(2)Bob:  HI");
  EXPECT_FALSE(InUse(1));
}

TEST_F(ChatLinesTest, NumbersAboveNineAndEmptyNames) {
  Game().PlayerNames[12].assign("");
  // A two-digit number is written whole, and an empty name leaves the colon right after the
  // bracket.
  AddChatLine("x", 12, 1);
  EXPECT_EQ(Game().ChatLines[0].Text, "(12):  x");
}

TEST_F(ChatLinesTest, NoticesTakeTheFirstFreeLine) {
  AddChatLine("a", 1, 1);
  AddChatLine("Mode Font is Reset...", 0, 0);
  EXPECT_EQ(Game().ChatLines[1].Text, "Mode Font is Reset...");
  // The 0 passed as sender is not stored; the line has no owner, so later text cannot be appended
  // to it.
  EXPECT_EQ(Game().ChatSenders[1], kChatNoSender);
  // A second notice is a line of its own, never appended.
  AddChatLine("again", 0, 0);
  EXPECT_EQ(Game().ChatLines[2].Text, "again");
}

TEST_F(ChatLinesTest, WithAllLinesOwnedFurtherChatAndNoticesAreDropped) {
  AddChatLine("a", 1, 1);
  AddChatLine("b", 2, 1);
  AddChatLine("c", 3, 1);
  // A value that no restart gives, so a dropped text that touched the countdown would show.
  ChatCountdown() = 7;
  AddChatLine("d", 4, 1);
  AddChatLine("notice", 0, 0);
  EXPECT_EQ(Game().ChatLines[0].Text, "(1)Ann:  a");
  EXPECT_EQ(Game().ChatLines[1].Text, "(2)Bob:  b");
  EXPECT_EQ(Game().ChatLines[2].Text, "(3)Cid:  c");
  EXPECT_EQ(ChatCountdown(), 7) << "a dropped text changes nothing";
  // The owners can still go on typing.
  AddChatLine("!", 3, 1);
  EXPECT_EQ(Game().ChatLines[2].Text, "(3)Cid:  c!");
  EXPECT_EQ(ChatCountdown(), kChatShowFrames);
}

TEST_F(ChatLinesTest, BackspaceRemovesTheLastCharacterAndCanEatIntoTheName) {
  const std::string bs(1, kChatBackspace);
  AddChatLine("a", 2, 1);
  AddChatLine("b", 2, 1);
  AddChatLine(bs, 2, 1);
  EXPECT_EQ(Game().ChatLines[0].Text, "(2)Bob:  a");
  // "(2)Bob:  a" has ten characters; five backspaces take the a, both spaces, the colon and the b.
  for (int i = 0; i < 5; ++i) AddChatLine(bs, 2, 1);
  EXPECT_EQ(Game().ChatLines[0].Text, "(2)Bo");
  // More backspaces than the five characters left, so the surplus ones meet an empty text and must
  // change nothing.
  for (int i = 0; i < 20; ++i) AddChatLine(bs, 2, 1);
  EXPECT_EQ(Game().ChatLines[0].Text, "");
  EXPECT_TRUE(InUse(0));
  EXPECT_EQ(Game().ChatSenders[0], 2) << "the emptied line still belongs to the player";
}

TEST_F(ChatLinesTest, SenderNumbersThatNameNoPlayerAreRefused) {
  // The first number past the valid range; a refused text must take no line and start no
  // countdown.
  AddChatLine("x", kMaxPlayers, 1);
  AddChatLine("x", 99, 1);
  AddChatLine("x", 255, 1);
  for (int i = 0; i < kChatLineCount; ++i) EXPECT_FALSE(InUse(i));
  EXPECT_EQ(ChatCountdown(), 0);
}

TEST_F(ChatLinesTest, ClearChatFreesEveryLine) {
  AddChatLine("a", 1, 1);
  AddChatLine("n", 0, 0);
  ClearChat();
  for (int i = 0; i < kChatLineCount; ++i) {
    EXPECT_FALSE(InUse(i));
    EXPECT_EQ(Game().ChatLines[i].Text, "");
    // The owner must go with the text: a stale 1 here would let player 1's next character be
    // appended without a prefix.
    EXPECT_EQ(Game().ChatSenders[i], kChatNoSender);
  }
  // Player 1 starts a fresh line, with its prefix again.
  AddChatLine("b", 1, 1);
  EXPECT_EQ(Game().ChatLines[0].Text, "(1)Ann:  b");
}

TEST_F(ChatLinesTest, TheTopLineGoesAfter130FramesAndTheRestMoveUp) {
  AddChatLine("first", 0, 0);
  AddChatLine("z", 2, 1);
  // The count starts at 130, so 129 frames leave 1 and the next one scrolls.
  for (int f = 0; f < 129; ++f) Frame();
  EXPECT_EQ(ChatCountdown(), 1);
  EXPECT_EQ(Game().ChatLines[0].Text, "first");
  Frame();
  EXPECT_EQ(Game().ChatLines[0].Text, "(2)Bob:  z");
  EXPECT_EQ(Game().ChatSenders[0], 2);
  EXPECT_FALSE(InUse(1));
  EXPECT_EQ(Game().ChatSenders[1], kChatNoSender);
  EXPECT_EQ(ChatCountdown(), kChatShowFrames) << "the next line gets 130 frames of its own";
  // Bob's line moved up and still grows.
  AddChatLine("y", 2, 1);
  EXPECT_EQ(Game().ChatLines[0].Text, "(2)Bob:  zy");
  for (int f = 0; f < 130; ++f) Frame();
  EXPECT_FALSE(InUse(0));
}

TEST_F(ChatLinesTest, AChangeRestartsTheCountdown) {
  AddChatLine("a", 1, 1);
  // 100 frames leave 30. Without the restart by "b" the line would vanish during the second loop;
  // with it, 129 frames still leave 1.
  for (int f = 0; f < 100; ++f) Frame();
  AddChatLine("b", 1, 1);
  for (int f = 0; f < 129; ++f) Frame();
  EXPECT_EQ(Game().ChatLines[0].Text, "(1)Ann:  ab");
}

TEST_F(ChatLinesTest, ScrollingWithOnlyTheBottomLineInUseRemovesIt) {
  // Set by hand, because AddChatLine fills from the top. No line below can be copied over this
  // one, so scrolling must blank it itself.
  Game().ChatLines[2].Text = "stuck";
  Game().ChatLines[2].Free = 0;
  Game().ChatSenders[2] = 3;
  ScrollChatLines();
  EXPECT_FALSE(InUse(2));
  EXPECT_EQ(Game().ChatLines[2].Text, "");
  EXPECT_EQ(Game().ChatSenders[2], kChatNoSender);
}

TEST_F(ChatLinesTest, LinesAreDrawnOnlyWhileTheCountdownRuns) {
  back->fill(0);
  Game().ChatLines[0].Text = "HELLO";  // in use but the countdown is 0 (the title menu's byte)
  Game().ChatLines[0].Free = 0;
  Frame();
  EXPECT_EQ(texttest::CountOf(*back, sample::kWhite), 0);
  // A count already at 0 stays there instead of wrapping round.
  EXPECT_EQ(ChatCountdown(), 0);

  ClearChat();
  AddChatLine("HELLO", 0, 0);
  AddChatLine("WORLD", 0, 0);
  Frame();
  EXPECT_FALSE(backCanvas->HoldsDC());
  EXPECT_FALSE(back->dcHeld());
  EXPECT_EQ(ChatCountdown(), kChatShowFrames - 1);
  // The same font as the drawn lines, so that h is their real spacing; measuring takes the
  // surface's DC, which is released before the pixels are read.
  backCanvas->Font.Name = "Times New Roman";
  backCanvas->Font.Size = 12;
  const int h = backCanvas->TextHeight("A");
  backCanvas->ReleaseSurfaceDC();
  // Line i at (80, 296 + i * h), white.
  EXPECT_TRUE(texttest::Ink(*back, 80, 296, 200, 296 + h));
  EXPECT_TRUE(texttest::Ink(*back, 80, 296 + h, 200, 296 + 2 * h));
  // These three areas bound the text: nothing below the second line, left of x 80 or above y 296.
  EXPECT_FALSE(texttest::Ink(*back, 80, 296 + 2 * h, 640, 480));
  EXPECT_FALSE(texttest::Ink(*back, 0, 0, 80, 480));
  EXPECT_FALSE(texttest::Ink(*back, 0, 0, 640, 296));
}
