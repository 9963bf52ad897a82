// The "Mes" text resource and its pages, and how a text is started.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/text_message_window.h"
#include "message_window_support.h"

using texttest::Msg;
using texttest::Sj;

namespace {

const char* const kMesPages[] = {
    "＊＊＊Ｔａｍｒｉｓｋヘルプ＊＊＊#＊#Ｆ１：メニューバー切り替え#Ｆ２：スピード調節#"
    "Ｆ３：フォント初期化#Ｆ１０：強制終了*",
    "Ｅ：武器の装備#Ｉ：アイテムの選択#Ｄ：アイテムを捨てる（置く）#Ｐ：パラメータ表示#"
    "Ｏ：オプション各種設定#Ｔ：チャットモード#Ｓ：アイテム送信#*",
    "メインの操作#括弧内はジョイスティック#ＳＨＩＦＴ（ボタン１）：武器の使用#"
    "Ｚ（ボタン２）：魔術の使用#*",
    "Ｍｏｗ．．．#*",
    "わたしの道具屋も見ていってね*",
    "ダンジョンへは松明を買っていかんと#暗くてよー見えへん*",
    "木造の家は燃えるから#気をつけてください。*",
};

bool IsLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

}  // namespace

TEST(MesResource, IsPagesBetweenMarksWithLineEndsAndAClosingMark) {
  const std::string& r = MesResourceBytes();
  std::string expected;
  for (int p = 0; p < kMesPageCount; ++p) {
    std::string page;
    GetMessageText(static_cast<uint8_t>(p), page);
    expected += "@" + page.substr(1, page.size() - 2) + "@\r\n";
  }
  expected += "@";
  EXPECT_EQ(r, expected);
}

TEST(MesResource, FirstSevenPagesAreTheGameTexts) {
  for (int p = 0; p < 7; ++p) {
    std::string s;
    GetMessageText(static_cast<uint8_t>(p), s);
    EXPECT_EQ(s, Msg(Sj(kMesPages[p]))) << "page " << p;
  }
}

TEST(MesResource, PageFourIsTheItemShopLine) {
  std::string s;
  GetMessageText(4, s);
  EXPECT_EQ(s, " " + Sj("わたしの道具屋も見ていってね*") + std::string(1, '\0'));
  ASSERT_EQ(s.front(), ' ');
  EXPECT_EQ(s.back(), '\0');
}

TEST(MesResource, EveryPageFitsTheWindowAndEndsWithItsMark) {
  for (int p = 0; p < kMesPageCount; ++p) {
    std::string s;
    GetMessageText(static_cast<uint8_t>(p), s);
    ASSERT_GE(s.size(), 3u);
    EXPECT_LE(static_cast<int>(s.size()) - 1, kMessageMaxBytes) << "page " << p;
    EXPECT_EQ(s[s.size() - 2], '*') << "page " << p;
    // The page split is by single bytes: no "@" anywhere, not even as a trail byte, and
    // the text walks as whole characters up to its end mark.
    EXPECT_EQ(s.find('@'), std::string::npos) << "page " << p;
    size_t i = 1;
    while (i < s.size() - 2) i += IsLead(static_cast<unsigned char>(s[i])) ? 2 : 1;
    EXPECT_EQ(i, s.size() - 2) << "page " << p << " splits a character before its end mark";
  }
}

TEST(MesResource, PagesBeyondTheResourceAreEmptyTexts) {
  // Only pages 0 to 6 exist: 7 is already beyond the resource.
  for (int p : {7, 8, kMesPageCount, kMesPageCount + 1, 200, 255}) {
    std::string s = "old";
    GetMessageText(static_cast<uint8_t>(p), s);
    EXPECT_EQ(s, Msg("*")) << "page " << p;
  }
}

TEST(ShowMessageWindow, StartsAtTheSecondByteInMessageMode) {
  Game().MessagePos = 77;
  Game().MessageX = 5;
  Game().MessageY = 9;
  Game().GameMode = gmPlay;
  const std::string t = Msg(Sj("Ａ*"));
  ShowMessageWindow(t);
  EXPECT_EQ(Game().MessageText, t);
  EXPECT_EQ(Game().MessagePos, 2);
  EXPECT_EQ(Game().MessageX, 0);
  EXPECT_EQ(Game().MessageY, 0);
  EXPECT_EQ(Game().GameMode, gmMessage);
}

TEST(ShowMessageWindow, AnyOtherTextEndsARunningHelp) {
  // Help left open with Esc: HelpPage still points at the next help page.
  Game().HelpPage() = 2;
  std::string townLine;
  GetMessageText(4, townLine);
  ShowMessageWindow(townLine);
  EXPECT_EQ(Game().HelpPage(), 0) << "closing the town line must return to play, not page the help";

  Game().HelpPage() = 3;
  ShowMessageWindow(Msg(Sj("ＳＬＩＭＥ#*")));  // an enemy information text
  EXPECT_EQ(Game().HelpPage(), 0);
}

TEST(ShowMessageWindow, HelpPagesKeepTheHelpRunning) {
  for (int page = 0; page < kHelpPageCount; ++page) {
    Game().HelpPage() = static_cast<uint8_t>(page + 1);
    std::string s;
    GetMessageText(static_cast<uint8_t>(page), s);
    ShowMessageWindow(s);
    EXPECT_EQ(Game().HelpPage(), page + 1) << "page " << page;
  }
}

TEST(MesResource, TheGameCopyEqualsTheFileEmbeddedInTheProgram) {
  // Vornik.exe embeds generated/texts/Mes.sjis as its resource "Mes"; the library's copy
  // (used by programs without that resource) must be the same bytes.
  const std::string path = std::string(TAMRISK_BUILD_DIR) + "/generated/texts/Mes.sjis";
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr) << path;
  std::string bytes;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
  std::fclose(f);
  EXPECT_EQ(bytes, MesResourceBytes());
}
