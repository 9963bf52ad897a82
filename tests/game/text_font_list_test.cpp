/*
 * Feeds face names to the font enumeration callback and checks which ones stay in the game's list,
 * then builds the real list and checks a stored font setting against it. The callback writes each
 * name at the index FontCount and raises the count only for an accepted name. List and count live
 * in the global game state, so the tests that call the callback directly empty them first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/game_settings.h"
#include "game/game_state.h"
#include "game/text_font_list.h"
#include "platform/text/cp932.h"

namespace {

const std::string kMsGothic = plat::Utf8ToCp932("ＭＳ ゴシック");

void ClearList() {
  Game().FontCount = 0;
  for (auto& f : Game().FontList) f.assign("");
}

TEST(FontList, CountsOnlyNamesThatDoNotStartWithAtOrACapitalOtherThanH) {
  struct Case {
    std::string face;
    bool counted;
  };
  const Case cases[] = {
      {"@ＭＳ 明朝", false}, {"Arial", false}, {"Zed", false}, {"Helvetica", true},
      {"ipag", true},        {"9pt", true},    {"_sym", true}, {"ＭＳ 明朝", true},
  };
  for (const Case& c : cases) {
    ClearList();
    const std::string face = plat::Utf8ToCp932(c.face);
    // Rejected faces return 1 too, so the enumeration goes on.
    EXPECT_EQ(FontEnumCallback(face), 1);
    EXPECT_EQ(Game().FontCount, c.counted ? 1 : 0) << c.face;
    EXPECT_EQ(Game().FontList[0].str(), face.substr(0, 32)) << c.face;  // written either way
  }
}

TEST(FontList, AFaceNotCountedIsOverwrittenByTheNext) {
  ClearList();
  FontEnumCallback("Arial");
  FontEnumCallback("helvetica");
  EXPECT_EQ(Game().FontCount, 1);
  EXPECT_EQ(Game().FontList[0].str(), "helvetica");
}

TEST(FontList, FifteenFacesAtMostAndNamesCutAt32) {
  ClearList();
  // Faces 15 to 19 find the list full and must not overwrite face14 in the last entry.
  for (int i = 0; i < 20; ++i) FontEnumCallback("face" + std::to_string(i) + std::string(40, 'x'));
  EXPECT_EQ(Game().FontCount, kFontListSize);
  EXPECT_EQ(Game().FontList[14].str().size(), 32u);
  EXPECT_EQ(Game().FontList[14].str().substr(0, 6), "face14");
}

TEST(FontList, BuildPutsTheGamesFaceFirstAndKeepsTheSettingInRange) {
  BuildFontList(0);
  EXPECT_EQ(Game().FontList[0].str(), kMsGothic);
  EXPECT_LE(Game().FontCount, kFontListSize);

  Game().FontIndex = 200;  // a "Font" value from another machine
  // The limit is at least 1, so index 0 stays valid even with no face counted.
  ClampFontIndex(std::max<int>(Game().FontCount, 1));  // as the form does after building the list
  EXPECT_EQ(Game().FontIndex, 0);
  EXPECT_EQ(FontFaceName(Game().FontIndex), "ＭＳ ゴシック");
  // Past the list the canvas still gets a face.
  EXPECT_EQ(FontFaceName(kFontListSize + 3), "ＭＳ ゴシック");
}

}  // namespace
