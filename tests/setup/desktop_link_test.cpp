// Desktop entries as links: the Exec line's quoting and the re-targeting of a template.
#include <gtest/gtest.h>

#include "setup/core/desktop_link.h"
#include "setup/setup_test_support.h"

namespace {

// Checks how a path is quoted as an Exec argument and escaped for the file, and how an existing
// link gets a new name, command and folder while its other lines stay.
TEST(DesktopLink, ExecArgumentsAreQuotedWhenTheyNeedIt) {
  struct Case {
    std::string arg, want;
  };
  // A percent is doubled because a single one starts a field code, and an empty argument becomes
  // two quotes so that it still counts as one.
  const Case cases[] = {
      {"/home/k/.local/share/Tamrisk/Vornik.exe", "/home/k/.local/share/Tamrisk/Vornik.exe"},
      {"/games and more/Vornik.exe", "\"/games and more/Vornik.exe\""},
      {"/a\"b", "\"/a\\\"b\""},
      {"/price$5", "\"/price\\$5\""},
      {"/back\\slash", "\"/back\\\\slash\""},
      {"/100%", "\"/100%%\""},
      {"", "\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(setup::QuoteExecArgument(c.arg), c.want) << c.arg;
  // In the file every backslash of the line is written twice.
  EXPECT_EQ(setup::EscapeDesktopValue("\"/back\\\\slash\""), "\"/back\\\\\\\\slash\"");
}

TEST(DesktopLink, RetargetRewritesOnlyTheEntrysKeys) {
  ScratchFolder s;
  const fs::path link = s.path() / "l.desktop";
  // There is no Path key here, and a second group has its own Exec: Path must land before that
  // group's header, and that Exec must stay.
  WriteText(link, "# made by hand\n[Desktop Entry]\nType=Application\nName=Old\nExec=old\n"
                  "[Desktop Action x]\nExec=keep me\n");
  ASSERT_TRUE(setup::RetargetLink(link, {"タムリスク", {"/g/Vornik.exe"}, "/g"}));
  EXPECT_EQ(ReadText(link),
            "# made by hand\n[Desktop Entry]\nType=Application\nName=タムリスク\nExec=/g/Vornik.exe\n"
            "Path=/g\n[Desktop Action x]\nExec=keep me\n");
  WriteText(link, "not a desktop entry\n");
  EXPECT_FALSE(setup::RetargetLink(link, {"x", {"/g/Vornik.exe"}, "/g"}));
  EXPECT_FALSE(setup::RetargetLink(s.path() / "missing.desktop", {"x", {"y"}, "/g"}));
}

}  // namespace
