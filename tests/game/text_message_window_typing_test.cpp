// The message window's frame-by-frame typing, its control codes and its drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/text_message_window.h"
#include "message_window_support.h"

using texttest::Ink;
using texttest::Msg;
using texttest::Sj;

namespace {

class MessageTyping : public texttest::TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    h = MessageLineHeight();
    ASSERT_GT(h, 8);
  }
  void Start(const std::string& body) { ShowMessageWindow(Msg(body)); }
  // Ink on the text surface in the character cell whose left edge is x, on line `line`.
  bool CellInk(int x, int line, int width = 16) { return Ink(*text, x, line * h, x + width, (line + 1) * h); }
  int h = 0;
};

struct Step {
  int pos, x, line;  // MessagePos, MessageX, MessageY / h after the frame
};

void ExpectState(const Step& s, int h, int frame) {
  EXPECT_EQ(Game().MessagePos, s.pos) << "frame " << frame;
  if (s.pos != kMessageEnd) {
    EXPECT_EQ(Game().MessageX, s.x) << "frame " << frame;
    EXPECT_EQ(Game().MessageY, s.line * h) << "frame " << frame;
  }
}

}  // namespace

TEST_F(MessageTyping, OneCharacterPerFrameWithALineBreak) {
  Start(Sj("ＡＢ#ＣＤ*"));
  const Step steps[] = {{4, 16, 0}, {6, 32, 0}, {9, 16, 1}, {11, 32, 1}, {kMessageEnd, 0, 0}};
  // Where each frame's new character must appear: (cell x, line).
  const int cells[][2] = {{16, 0}, {32, 0}, {16, 1}, {32, 1}};
  for (int f = 0; f < 5; ++f) {
    MessageFrame();
    ExpectState(steps[f], h, f + 1);
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(CellInk(cells[c][0], cells[c][1]), c <= f) << "frame " << f + 1 << " cell " << c;
  }
  // Nothing left of the first cell, right of the second, or below the second line.
  EXPECT_FALSE(Ink(*text, 0, 0, 16, 200));
  EXPECT_FALSE(Ink(*text, 48, 0, 400, 200));
  EXPECT_FALSE(Ink(*text, 0, 2 * h, 400, 200));
  // The finished text stays; further frames add nothing.
  const std::vector<uint8_t> before(text->pixels(), text->pixels() + 400 * 200);
  MessageFrame();
  EXPECT_EQ(Game().MessagePos, kMessageEnd);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), text->pixels()));
}

TEST_F(MessageTyping, StepsOneByteForHalfWidthAndTwoForFullWidth) {
  // "A", "Ａ", "B": a half-width character takes half a cell and never swallows the
  // first byte of the full-width character after it.
  Start("A" + Sj("Ａ") + "B*");
  MessageFrame();
  ExpectState({3, 8, 0}, h, 1);
  EXPECT_TRUE(CellInk(16, 0, 8));
  EXPECT_FALSE(Ink(*text, 24, 0, 400, 200));
  MessageFrame();
  ExpectState({5, 24, 0}, h, 2);
  EXPECT_TRUE(CellInk(24, 0));
  MessageFrame();
  ExpectState({6, 32, 0}, h, 3);
  EXPECT_TRUE(CellInk(40, 0, 8));
  MessageFrame();
  EXPECT_EQ(Game().MessagePos, kMessageEnd);
}

TEST_F(MessageTyping, ControlCharacterSequences) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<Step> steps;
  };
  const std::string A = Sj("Ａ"), B = Sj("Ｂ");
  const Case cases[] = {
      // A break directly before another break keeps it and handles the second next frame.
      {"break break", A + "##" + B + "*", {{4, 16, 0}, {5, 0, 1}, {8, 16, 2}, {kMessageEnd, 0, 0}}},
      {"break end", A + "#*", {{4, 16, 0}, {5, 0, 1}, {kMessageEnd, 0, 0}}},
      {"break code", "#g051x" + A + "*", {{3, 0, 1}, {10, 16, 1}, {kMessageEnd, 0, 0}}},
      {"page mark ends", A + "@" + B + "*", {{4, 16, 0}, {kMessageEnd, 0, 0}}},
      {"half-width pairs", "ab#c*", {{3, 8, 0}, {4, 16, 0}, {6, 8, 1}, {kMessageEnd, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    text->fill(0);
    Start(c.body);
    for (size_t f = 0; f < c.steps.size(); ++f) {
      MessageFrame();
      ExpectState(c.steps[f], h, static_cast<int>(f + 1));
    }
  }
}

TEST_F(MessageTyping, FlagSetCodeWritesTheFlagAndGoesOn) {
  Start("g051x" + Sj("Ａ") + "*");
  MessageFrame();
  EXPECT_EQ(Game().GameFlags[5], 1);
  EXPECT_EQ(Game().Progress(), 1);
  ExpectState({9, 16, 0}, h, 1);
  EXPECT_TRUE(CellInk(16, 0));
}

TEST_F(MessageTyping, FlagTestShowsOneOfTwoBranches) {
  const std::string body = "f021x" + Sj("Ａ") + "*" + Sj("Ｂ") + "*";
  // Flag 2 is 0: "Ａ*" is skipped and Ｂ appears in the first frame.
  Game().GameFlags[2] = 0;
  Start(body);
  MessageFrame();
  ExpectState({12, 16, 0}, h, 1);
  MessageFrame();
  EXPECT_EQ(Game().MessagePos, kMessageEnd);
  const std::vector<uint8_t> shownB(text->pixels(), text->pixels() + 400 * 200);

  // Flag 2 is 1: Ａ appears and its end mark ends the text.
  text->fill(0);
  Game().GameFlags[2] = 1;
  Start(body);
  MessageFrame();
  ExpectState({9, 16, 0}, h, 1);
  MessageFrame();
  EXPECT_EQ(Game().MessagePos, kMessageEnd);
  EXPECT_EQ(Game().GameFlags[2], 1);
  const std::vector<uint8_t> shownA(text->pixels(), text->pixels() + 400 * 200);
  EXPECT_NE(shownA, shownB) << "the two branches must draw different characters";
}

TEST_F(MessageTyping, StageTestComparesWithTheNextStage) {
  const std::string body = "s031x" + Sj("Ａ") + "*" + Sj("Ｂ") + "*";
  Game().PlayerData.NextStage = 3;
  Start(body);
  MessageFrame();
  EXPECT_EQ(Game().MessagePos, 9);  // Ａ: the value digit is read but not used
  Game().PlayerData.NextStage = 2;
  Start(body);
  MessageFrame();
  EXPECT_EQ(Game().MessagePos, 12);  // Ｂ
}

TEST_F(MessageTyping, CodesOutsideTheFlagTableAndBadDigits) {
  const std::string tail = "x" + Sj("Ａ") + "*" + Sj("Ｂ") + "*";
  uint8_t before[kFlagCount];
  std::memcpy(before, Game().GameFlags, sizeof before);

  Start("f141" + tail);  // entry 14 does not exist: never matches
  MessageFrame();
  EXPECT_EQ(Game().MessagePos, 12);

  Start("g991" + tail);  // sets nothing, goes on
  MessageFrame();
  EXPECT_EQ(Game().MessagePos, 9);
  EXPECT_EQ(0, std::memcmp(before, Game().GameFlags, sizeof before));

  Start("fa?z" + tail);  // fields that are not numbers count as 0: GameFlags[0] == 0
  MessageFrame();
  EXPECT_EQ(Game().MessagePos, 9);
}

TEST_F(MessageTyping, TextsWithoutTheirEndMarkStopSafely) {
  struct Case {
    const char* name;
    std::string text;  // whole text including the filler
    int frames;        // frames until the end mark is reached
  };
  const Case cases[] = {
      {"code cut short", " f02", 1},
      {"code-0 terminator", Msg(Sj("Ａ")), 2},
      {"no terminator at all", " " + Sj("Ａ"), 2},
      {"failed test, no later end mark", " f021x" + Sj("Ａ"), 1},
      {"lead byte before the end mark", " \x82*", 2},
      {"only the filler", " ", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowMessageWindow(c.text);
    for (int f = 0; f < c.frames; ++f) MessageFrame();
    EXPECT_EQ(Game().MessagePos, kMessageEnd);
  }
}

TEST_F(MessageTyping, ALongTextStopsAtTheByteLimit) {
  std::string body;
  for (int i = 0; i < 150; ++i) body += Sj("Ａ");  // 300 bytes, beyond the 254 a text holds
  Start(body + "*");
  int frames = 0;
  int last = Game().MessagePos;
  while (Game().MessagePos != kMessageEnd && frames < 300) {
    MessageFrame();
    ++frames;
    if (Game().MessagePos != kMessageEnd) {
      EXPECT_GT(Game().MessagePos, last) << "the position never wraps";
      last = Game().MessagePos;
    }
  }
  EXPECT_EQ(Game().MessagePos, kMessageEnd);
  EXPECT_LE(frames, 128);
}

TEST_F(MessageTyping, TheTextSurfaceIsLaidOverTheWindowWithBlackTransparent) {
  back->fill(3);
  status->fillRect({16, 64, 24, 72}, 40);  // the window fill tile
  Start(Sj("ＡＢ*"));
  MessageFrame();
  MessageFrame();
  // The window background: whole 8-pixel tiles from (100, 64) to (540, 304), no border.
  EXPECT_EQ(back->at(96, 64), 40);
  EXPECT_EQ(back->at(543, 311), 40);
  EXPECT_EQ(back->at(95, 64), 3);
  EXPECT_EQ(back->at(544, 311), 3);
  EXPECT_EQ(back->at(543, 312), 3);
  EXPECT_EQ(back->at(96, 63), 3);
  EXPECT_FALSE(textCanvas->HoldsDC());
  EXPECT_FALSE(text->dcHeld());
  // Text cell 16 of the surface is screen x 140; the glyphs arrive there in white.
  EXPECT_TRUE(Ink(*back, 140, 96, 172, 96 + h, 3));
  EXPECT_GT(texttest::CountOf(*back, sample::kWhite), 10);
  // The black parts of the text surface let the window show through.
  EXPECT_EQ(back->at(124, 96), 40);
  EXPECT_EQ(back->at(124 + 391, 96 + 171), 40);
  // Nothing outside the copied rectangle (124, 96)-(516, 268) comes from the text surface.
  EXPECT_EQ(texttest::CountOf(*back, sample::kWhite),
            [&] {
              int n = 0;
              for (int y = 96; y < 268; ++y)
                for (int x = 124; x < 516; ++x) n += back->at(x, y) == sample::kWhite;
              return n;
            }());
}

TEST_F(MessageTyping, ClearTextSurfaceBlanksTheCopiedRectangleOnly) {
  text->fill(9);
  ClearTextSurface(*textCanvas);
  EXPECT_FALSE(textCanvas->HoldsDC());
  EXPECT_FALSE(Ink(*text, 0, 0, 392, 172));
  EXPECT_EQ(text->at(392, 0), 9);
  EXPECT_EQ(text->at(0, 172), 9);
  EXPECT_EQ(text->at(399, 199), 9);
}
