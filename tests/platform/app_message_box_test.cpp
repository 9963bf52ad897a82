// Message boxes: headless recording and the text's code page.
#include <gtest/gtest.h>

#include "platform/app/message_box.h"

namespace {

TEST(MessageBox, HeadlessRecordsTextAndCaption) {
  plat::SetMessageBoxHeadless(true);
  plat::ClearRecordedMessages();
  plat::ShowMessageBox("Failed to Create DirectDraw", "", plat::MessageKind::Error);
  ASSERT_EQ(plat::RecordedMessages().size(), 1u);
  EXPECT_EQ(plat::RecordedMessages()[0].text, "Failed to Create DirectDraw");
  EXPECT_EQ(plat::RecordedMessages()[0].caption, "Tamrisk");
  EXPECT_EQ(plat::RecordedMessages()[0].kind, plat::MessageKind::Error);
  plat::ClearRecordedMessages();
}

TEST(MessageBox, ShiftJisTextIsShownAsUtf8) {
  struct Case { std::string in, want; };
  const Case cases[] = {
      {"plain ASCII", "plain ASCII"},
      {"\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB", "ファイル"},  // UTF-8 kept
      {"\x83\x74\x83\x40\x83\x43\x83\x8B", "ファイル"},                   // CP932 converted
      {"\xCC\xA7\xB2\xD9 Data\\x \x82\xCD\x8A\x4A\x82\xAF\x82\xDC\x82\xB9\x82\xF1",
       "ﾌｧｲﾙ Data\\x は開けません"},  // half-width kana and kanji
      {"\x95\x5C", "表"},             // trail byte 0x5C is part of the character
  };
  for (const Case& c : cases) EXPECT_EQ(plat::MessageTextToUtf8(c.in), c.want) << c.want;
}

TEST(MessageBox, TheBoxShowsAnAtAsItStands) {
  // The box is given the text as UTF-8, so a Shift-JIS trail byte 0x40 ("ァ" is 83 40) is no
  // longer an "@" by then; only the real one is doubled for the toolkit.
  const std::string path = "/home/x&y@z/\x83\x40/Tamrisk";
  EXPECT_EQ(plat::LabelText(plat::MessageTextToUtf8(path)), "/home/x&y@@z/ァ/Tamrisk");
  EXPECT_EQ(plat::LabelText("@@"), "@@@@");
  EXPECT_EQ(plat::LabelText("100% done"), "100% done");
}

}  // namespace
