#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text/cp932.h"
#include "platform/text/font.h"

namespace {

using plat::FontRequest;
using plat::Surface;

TEST(TextMulDiv, RoundsLikeWindows) {
  EXPECT_EQ(plat::MulDiv(10, 96, 72), 13);
  EXPECT_EQ(plat::MulDiv(12, 96, 72), 16);
  EXPECT_EQ(plat::MulDiv(9, 96, 72), 12);
  EXPECT_EQ(plat::MulDiv(3, 1, 2), 2);    // half goes away from zero
  EXPECT_EQ(plat::MulDiv(-3, 1, 2), -2);
  EXPECT_EQ(plat::MulDiv(5, 7, 0), -1);
}

TEST(TextCp932, ConvertsBothWaysAndKeepsTrailByte5C) {
  // "表" is 0x95 0x5C: the trail byte is the backslash code and must stay part of the kanji.
  EXPECT_EQ(plat::Cp932ToUtf8("\x95\x5C"), "表");
  EXPECT_EQ(plat::Utf8ToCp932("表"), "\x95\x5C");
  EXPECT_EQ(plat::Utf8ToCp932("タムリスク"), "\x83\x5E\x83\x80\x83\x8A\x83\x58\x83\x4E");
  EXPECT_EQ(plat::Cp932ToUtf8(plat::Utf8ToCp932("ＭＳ ゴシック abc")), "ＭＳ ゴシック abc");
  EXPECT_EQ(plat::Cp932ToUtf32("A\x82\xA0"), U"Aあ");
  // Half-width katakana are single bytes.
  EXPECT_EQ(plat::Cp932ToUtf8("\xB1"), "ｱ");
}

TEST(TextCp932, BadBytesBecomeQuestionMarks) {
  EXPECT_EQ(plat::Cp932ToUtf8("ab\x83"), "ab?");  // lead byte cut off at the end
  EXPECT_EQ(plat::Utf8ToCp932("a\xF0\x9F\x98\x80" "b"), "a?b");  // no emoji in CP932
  EXPECT_EQ(plat::Cp932ToUtf8(""), "");
}

TEST(TextFont, WindowsFacesMapToInstalledOnes) {
  EXPECT_EQ(plat::ResolveFontFamily("ＭＳ ゴシック"), "IPAGothic");
  EXPECT_EQ(plat::ResolveFontFamily("ＭＳ Ｐゴシック"), "IPAPGothic");
  EXPECT_EQ(plat::ResolveFontFamily("Times New Roman"), "Liberation Serif");
}

TEST(TextFont, EmAndCellHeightFollowGdi) {
  const plat::FontMetrics m10 = plat::GetFontMetrics({"ＭＳ ゴシック", 10, false});
  const plat::FontMetrics m12 = plat::GetFontMetrics({"ＭＳ ゴシック", 12, false});
  EXPECT_EQ(m10.em, 13);
  EXPECT_EQ(m12.em, 16);
  EXPECT_GE(m10.height(), 13);
  EXPECT_LE(m10.height(), 16);
  EXPECT_GT(m12.height(), m10.height());
  EXPECT_GT(m10.ascent, m10.descent);
}

// Counts pixels of `index`, and those outside the rectangle.
struct InkCount {
  int inside = 0, outside = 0;
};
InkCount CountInk(const Surface& s, uint8_t index, const plat::Rect& r) {
  InkCount c;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if (s.at(x, y) == index) {
        const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        (in ? c.inside : c.outside)++;
      }
  return c;
}

TEST(TextFont, DrawsInkOnlyInsideTheCell) {
  const FontRequest font{"ＭＳ ゴシック", 12, false};
  const auto text = plat::Cp932ToUtf32(plat::Utf8ToCp932("Aあ剣"));
  const plat::FontMetrics m = plat::GetFontMetrics(font);
  Surface s(120, 40);
  const int w = plat::DrawText(s, 10, 5, font, text, 15, std::nullopt);
  EXPECT_EQ(w, plat::MeasureText(font, text));
  EXPECT_GE(w, 16 * 2 + 6);  // two full-width glyphs and a half-width one
  const InkCount c = CountInk(s, 15, {10, 5, 10 + w, 5 + m.height()});
  EXPECT_GT(c.inside, 40);
  EXPECT_EQ(c.outside, 0);
  // Only the ink index and the untouched background are present: no anti-aliasing.
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) ASSERT_TRUE(s.at(x, y) == 0 || s.at(x, y) == 15);
}

TEST(TextFont, SolidBackgroundFillsTheCell) {
  const FontRequest font{"ＭＳ ゴシック", 10, false};
  const std::u32string text = U"Hi";
  const plat::FontMetrics m = plat::GetFontMetrics(font);
  Surface s(40, 30);
  const int w = plat::DrawText(s, 2, 3, font, text, 15, uint8_t{4});
  const InkCount bg = CountInk(s, 4, {2, 3, 2 + w, 3 + m.height()});
  const InkCount ink = CountInk(s, 15, {2, 3, 2 + w, 3 + m.height()});
  EXPECT_EQ(bg.outside, 0);
  EXPECT_EQ(bg.inside + ink.inside, w * m.height());
  EXPECT_GT(ink.inside, 0);
}

TEST(TextFont, ClippedAtTheSurfaceEdge) {
  const FontRequest font{"ＭＳ ゴシック", 12, false};
  Surface s(20, 10);
  // Partly off every edge, and wholly off: no crash, no write outside.
  plat::DrawText(s, -7, -6, font, U"あいう", 15, uint8_t{3});
  plat::DrawText(s, 15, 4, font, U"あいう", 15, std::nullopt);
  plat::DrawText(s, 5000, 5000, font, U"あ", 15, uint8_t{3});
  plat::DrawText(s, INT32_MIN + 5, INT32_MAX - 5, font, U"あ", 15, uint8_t{3});
  EXPECT_GT(CountInk(s, 15, s.bounds()).inside, 0);
  EXPECT_EQ(s.at(0, 9), 3);  // the background of the first reaches the clipped corner
  Surface t(20, 10);
  plat::DrawText(t, 15, 4, font, U"あいう", 15, std::nullopt);
  EXPECT_GT(CountInk(t, 15, {15, 4, 20, 10}).inside, 0);
  EXPECT_EQ(CountInk(t, 15, {15, 4, 20, 10}).outside, 0);
}

TEST(TextFont, MissingGlyphComesFromTheJapaneseFace) {
  const FontRequest serif{"Times New Roman", 12, false};
  Surface s(40, 30);
  plat::DrawText(s, 0, 0, serif, U"剣", 15, std::nullopt);
  EXPECT_GT(CountInk(s, 15, s.bounds()).inside, 20);
}

TEST(TextFont, BoldIsWider) {
  const std::u32string text = U"ABCD";
  EXPECT_GT(plat::MeasureText({"ＭＳ ゴシック", 10, true}, text),
            plat::MeasureText({"ＭＳ ゴシック", 10, false}, text));
}

TEST(TextFont, FamilyListHasTheInstalledFaces) {
  const auto names = plat::ListFontFamilies();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "IPAGothic"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Liberation Serif"), names.end());
  // The localised name of the same family is listed too.
  EXPECT_NE(std::find(names.begin(), names.end(), "IPAゴシック"), names.end());
}

}  // namespace
