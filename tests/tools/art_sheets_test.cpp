// The generated palette and picture sheets of the sample game folder: sizes, palette, key
// colours, and a drawn picture at every rectangle the game cuts out of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../tools/gen_sample/palette.h"
#include "game/view_sprite_tables.h"
#include "platform/video/bmp.h"

namespace {

// Load puts this folder and a slash before the name it is given and adds no extension, so a test
// passes the name exactly as the file is called: "Paletteb.bmp" with one, "Stage" without.
const std::string kGameDir = TAMRISK_GAME_DIR;

// A file that cannot be read is a recorded failure, not a stop: the caller goes on with a
// default-made bitmap. Tests therefore assert a size, a depth or Inside before they trust the
// pixels, since At checks nothing itself.
plat::Bitmap Load(const std::string& name) {
  std::string why;
  auto bmp = plat::ReadBmpFile(kGameDir + "/" + name, &why);
  if (!bmp) ADD_FAILURE() << name << ": " << why;
  return bmp ? *bmp : plat::Bitmap{};
}

// Gives the palette index of a pixel, not its colour. Rows lie one after another, so in a picture
// 320 wide the pixel (5, 2) is entry 2 * 320 + 5 = 645. An x or y outside the picture is not
// caught here.
uint8_t At(const plat::Bitmap& b, int x, int y) {
  return b.pixels[static_cast<size_t>(y) * b.width + x];
}

// Right and bottom are exclusive, so a rectangle may end exactly at the width or height. One
// without area fails too, as it would hold no pixel to look at.
bool Inside(const plat::Bitmap& b, const plat::Rect& r) {
  return r.left >= 0 && r.top >= 0 && r.right <= b.width && r.bottom <= b.height &&
         r.left < r.right && r.top < r.bottom;
}

// Counts the pixels that differ from the key. The answer is 0 for a wholly transparent rectangle
// and width times height for a wholly opaque one, and tests lean on both ends. The rectangle must
// lie inside the sheet.
int Drawn(const plat::Bitmap& b, const plat::Rect& r, uint8_t key) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += At(b, x, y) != key;
  return n;
}

// The text goes into the failure message, so that one bad rectangle can be found among the many in
// a list.
struct Named {
  std::string what;
  plat::Rect r;
};

// One pixel that is not the key is enough for a picture to count as drawn. A rectangle outside the
// sheet ends this function at once, because Drawn would read past the pixels; the rectangles after
// it go unchecked. An empty picture is reported and the loop goes on.
void ExpectAllDrawn(const plat::Bitmap& b, const std::vector<Named>& rects, uint8_t key) {
  for (const Named& n : rects) {
    ASSERT_TRUE(Inside(b, n.r)) << n.what;
    EXPECT_GT(Drawn(b, n.r, key), 0) << n.what << " is empty";
  }
}

TEST(ArtPalette, BlackWhiteAndTheTwoKeysAreWhereTheGameNeedsThem) {
  const plat::Bitmap pal = Load("Paletteb.bmp");
  ASSERT_EQ(pal.bitsPerPixel, 8);
  EXPECT_EQ(pal.colors[0], (plat::PaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(pal.colors[15], (plat::PaletteEntry{255, 255, 255, 0}));
  for (int i = 0; i < 256; ++i) {
    const auto& c = pal.colors[i];
    // White may stand at index 15 and nowhere else, so the entry itself is left out of the search.
    if (i != 15) {
      EXPECT_FALSE(c.red == 255 && c.green == 255 && c.blue == 255) << i;
    }
    // Each key colour must differ from the other 255 entries, the other key among them: i = 254 is
    // compared with 255, and i = 255 with 254.
    for (int k : {254, 255}) {
      if (i != k) {
        EXPECT_FALSE(c == pal.colors[k]) << i << " repeats key " << k;
      }
    }
  }
  // The file must match the generator's palette entry by entry. The checks above are still needed:
  // a change in SamplePalette would move both sides of this comparison together, but not the fixed
  // indices 0, 15, 254 and 255.
  const plat::Palette expected = sample::SamplePalette();
  for (int i = 0; i < 256; ++i) EXPECT_EQ(pal.colors[i], expected[i]) << i;
}

struct SheetCase {
  const char* name;
  int w, h;
  // key is the index a sheet uses for transparent pixels and must occur in it; otherKey belongs to
  // the other group of sheets and must not occur.
  uint8_t key, otherKey;
};
const SheetCase kSheets[] = {
    {"Patex51", kSpriteSheetWidth, kSpriteSheetHeight, 255, 254},
    {"Stage", kStageSheetWidth, kStageSheetHeight, 255, 254},
    {"Status", kStatusSheetWidth, kStatusSheetHeight, 254, 255},
    {"pChr", kCharSheetWidth, kCharSheetHeight, 254, 255},
    {"Mapp", kMapPartSheetWidth, kMapPartSheetHeight, 254, 255},
};

TEST(ArtSheets, SizesPaletteAndKeyColours) {
  const plat::Palette expected = sample::SamplePalette();
  for (const SheetCase& c : kSheets) {
    const plat::Bitmap b = Load(c.name);
    // The size is asserted, so a wrong one ends the whole test and the sheets later in the table
    // are not looked at.
    ASSERT_EQ(b.width, c.w) << c.name;
    ASSERT_EQ(b.height, c.h) << c.name;
    EXPECT_EQ(b.bitsPerPixel, 8) << c.name;
    // An assert here gives one message for a wrong palette instead of up to 256.
    for (int i = 0; i < 256; ++i) ASSERT_EQ(b.colors[i], expected[i]) << c.name << " colour " << i;
    int keyed = 0, foreign = 0;
    // Each comparison adds 0 or 1, so both counts come from one pass over the pixels.
    for (uint8_t v : b.pixels) {
      keyed += v == c.key;
      foreign += v == c.otherKey;
    }
    EXPECT_GT(keyed, 0) << c.name << " has no transparent pixels";
    EXPECT_EQ(foreign, 0) << c.name << " uses the other sheets' key colour";
  }
}

TEST(ArtSheets, EveryTileIsOpaqueAndDrawn) {
  const plat::Bitmap b = Load("Stage");
  // Every value a byte can hold is tried, so each possible tile code has a picture, not just the
  // codes the sample maps use.
  for (int code = 0; code < 256; ++code) {
    const plat::Rect r = TileRect(static_cast<uint8_t>(code));
    ASSERT_TRUE(Inside(b, r));
    // A set keeps each index once: its size is the number of different colours in the tile, and a
    // lookup of the key shows whether a single pixel is see-through.
    std::set<uint8_t> colours;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) colours.insert(At(b, x, y));
    EXPECT_EQ(colours.count(kSpriteKey), 0u) << "tile " << code << " has see-through pixels";
    EXPECT_GE(colours.size(), 2u) << "tile " << code << " is one flat colour";
  }
}

TEST(ArtSheets, FloorsAndWallsDifferAtTheWallLimit) {
  // A wall tile is lit on top and dark at its foot, or carries its own solid object; at the
  // least, the floor 1 and the wall 128 of the legend are not the same picture.
  const plat::Bitmap b = Load("Stage");
  const plat::Rect floor = TileRect(tcGrass), wall = TileRect(tcBrickWall);
  // Compares the two tiles pixel by pixel at the same offsets. Of the 16 x 16 = 256 pixels fewer
  // than 64, a quarter, may agree.
  int same = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) same += At(b, floor.left + x, floor.top + y) == At(b, wall.left + x, wall.top + y);
  EXPECT_LT(same, 64);
  // These lines tie the legend's codes to the limit: door and ground lie at or below it, the
  // fountain above it. A code moved across the limit, or a limit raised to 240, fails here.
  EXPECT_LT(kSampleWallLimit, 240);
  EXPECT_GT(tcHealFountain, kSampleWallLimit);
  EXPECT_LE(tcDoor, kSampleWallLimit);
  EXPECT_LE(tcGround, kSampleWallLimit);
}

TEST(ArtSheets, SpriteSheetHoldsEveryFrameAttackMarkHazardAndAura) {
  const plat::Bitmap b = Load("Patex51");
  std::vector<Named> rects;
  for (int f = 0; f < kSpriteRectCount; ++f) rects.push_back({"sprite " + std::to_string(f), SpriteRect(f)});
  for (int f = 0; f < kAttackRectCount; ++f) rects.push_back({"attack " + std::to_string(f), AttackRect(f)});
  // Condition marks are numbered from 1, unlike the sprite and attack frames, which start at 0.
  for (int c = 1; c <= 4; ++c) rects.push_back({"condition " + std::to_string(c), ConditionMarkRect(c)});
  rects.push_back({"dead mark", kDeadMarkRect});
  rects.push_back({"hazard", kHazardRect});
  // The aura forms used are entries 1 and 2 of their table; the beams below are entries 0 to 3.
  for (int f = 1; f <= 2; ++f) rects.push_back({"aura " + std::to_string(f), AuraForms[f].Src});
  for (int f = 0; f < 4; ++f) rects.push_back({"beam " + std::to_string(f), AuraBeams[f].Src});
  ExpectAllDrawn(b, rects, kSpriteKey);
  // An aura lets the lit square show through in its middle.
  for (int f = 1; f <= 2; ++f) {
    // The middle pixel must be the key and the top-left corner black, so the outline has to reach
    // the very corner of the rectangle.
    const plat::Rect r = AuraForms[f].Src;
    EXPECT_EQ(At(b, (r.left + r.right) / 2, (r.top + r.bottom) / 2), kSpriteKey);
    EXPECT_EQ(At(b, r.left, r.top), sample::kBlack);
  }
}

TEST(ArtSheets, TileSetHoldsTheEnemiesAndOverlayPictures) {
  const plat::Bitmap b = Load("Stage");
  std::vector<Named> rects;
  for (int i = 0; i < kSampleEnemyRectCount; ++i) rects.push_back({"enemy " + std::to_string(i), SampleEnemyRects[i]});
  for (const TOverlayPicture& o : StageOverlayPictures) {
    EXPECT_EQ(o.X % 8, 0);
    EXPECT_EQ(o.Y % 8, 0);
    // A stage overlay's Y is counted from kOverlayBaseRow, not from the top of the sheet. The
    // multiple-of-8 check above is on that offset, before the base is added.
    rects.push_back({o.Name, RectWH(o.X, kOverlayBaseRow + o.Y, o.W, o.H)});
  }
  ExpectAllDrawn(b, rects, kSpriteKey);
}

TEST(ArtSheets, CharacterSheetHoldsEveryCellOfEveryCharacter) {
  const plat::Bitmap b = Load("pChr");
  std::vector<Named> rects;
  // Frames are numbered through all characters, 12 to each: character 2 has frames 24 to 35.
  for (int frame = 0; frame < kCharacterCount * 12; ++frame)
    rects.push_back({"character frame " + std::to_string(frame), CharacterFrameRect(frame)});
  for (int c = 0; c < kCharacterCount; ++c) rects.push_back({"portrait " + std::to_string(c), CharacterPortraitRect(c)});
  ExpectAllDrawn(b, rects, kPanelKey);
}

TEST(ArtSheets, CharactersFaceTheWayTheyWalk) {
  const plat::Bitmap b = Load("pChr");
  for (int c = 0; c < kCharacterCount; ++c) {
    // Left is right mirrored; down and up differ (a face, a back).
    for (int step = 0; step < 2; ++step) {
      // Within a character's 12 frames, 2 and 3 face right and 4 and 5 face left. For character 1
      // that pairs frame 14 with 16 and frame 15 with 17.
      const plat::Rect right = CharacterFrameRect(c * 12 + 2 + step), left = CharacterFrameRect(c * 12 + 4 + step);
      // Column x of the left picture is held against column 47 - x of the right one: 0 against 47,
      // 47 against 0. The first pixel that breaks the mirror ends the test.
      for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
          ASSERT_EQ(At(b, left.left + x, left.top + y), At(b, right.left + 47 - x, right.top + y))
              << "character " << c;
    }
    // Frame 0 of a character faces down and frame 6 faces up.
    const plat::Rect down = CharacterFrameRect(c * 12), up = CharacterFrameRect(c * 12 + 6);
    int differ = 0;
    // Only the upper 24 of the 48 rows are compared, so a difference in the legs alone cannot
    // satisfy the test.
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 48; ++x) differ += At(b, down.left + x, down.top + y) != At(b, up.left + x, up.top + y);
    EXPECT_GT(differ, 20) << "character " << c;
  }
}

TEST(ArtSheets, StatusSheetHoldsPanelsWindowsDigitsIconsAndLabels) {
  const plat::Bitmap b = Load("Status");
  // The list and facility cursors are built for a given height, so they are asked for at the
  // greatest one, where they reach furthest into the sheet.
  std::vector<Named> rects = {
      {"join marker", kJoinMarkerRect}, {"quick panel", kQuickPanelRect}, {"status panel", kStatusPanelRect},
      {"gauge full", kGaugeFullRect}, {"gauge empty", kGaugeEmptyRect}, {"timer full", kTimerFullRect},
      {"timer empty", kTimerEmptyRect}, {"special slot", kSpecialSlotIconRect}, {"fill", kWindowFillRect},
      {"border h", kBorderHRect}, {"border v", kBorderVRect},
      {"chat box", kChatBoxTileRect}, {"chat caret", kChatCaretRect}, {"menu bar cursor", kMenuBarCursorRect},
      {"number box", kNumberBoxRect}, {"option box", kOptionBoxRect}, {"check", kOptionCheckRect},
      {"option cursor", kOptionCursorRect}, {"wave", kWaveMusicMarkRect}, {"midi", kMidiMusicMarkRect},
      {"level-up title", kLevelUpTitleRect}, {"done", kLevelUpDoneRect}, {"level-up cursor", kLevelUpCursorRect},
      {"item title", kItemTitleRect}, {"open cell", kOpenCellRect}, {"closed cell", kClosedCellRect},
      {"send title", kSendTitleRect}, {"list cursor", ListCursorRect(kListCursorMaxHeight)},
      {"facility cursor", FacilityCursorRect(kListCursorMaxHeight)}, {"enemy cursor", kEnemyCursorRect},
      {"circle", kCompoundCircleRect}, {"exit", kCompoundExitRect}, {"stone A", kStoneARect},
      {"stone B", kStoneBRect}, {"compound cursor", kCompoundCursorRect}, {"page heading", kTitlePageHeadingRect},
      {"start", kTitleStartRect}, {"no continue", kNoContinueRect}, {"net heading", kNetHeadingRect},
      {"name label", kNameLabelRect}, {"stage mark", kStageMarkRect}, {"ready", kReadyEntryRect},
      {"ready selected", kReadyEntrySelRect}, {"stage list heading", kStageListHeadingRect},
      {"ready mark", kReadyMarkRect}, {"result heading", kResultHeadingRect}, {"score icon", kScoreIconRect},
  };
  for (int w = 0; w < 7; ++w) rects.push_back({"weapon " + std::to_string(w), WeaponIconRect(w)});
  // Magic ids start at 1, as do the skill numbers below; the other runs of pictures start at 0,
  // apart from the extra item codes 199 to 204.
  for (int id = 1; id <= 12; ++id) rects.push_back({"magic " + std::to_string(id), MagicIconRect(id)});
  for (int c = 0; c < kItemIconsDrawn; ++c) rects.push_back({"item " + std::to_string(c), ItemIcon(static_cast<uint8_t>(c))});
  for (int c = 199; c <= 204; ++c) rects.push_back({"duplicate key " + std::to_string(c), ItemIcon(static_cast<uint8_t>(c))});
  for (int d = 0; d < 10; ++d) rects.push_back({"digit " + std::to_string(d), DigitRect(d)});
  for (int k = 0; k < 6; ++k) rects.push_back({"stat " + std::to_string(k), StatLabelRect(k)});
  for (int k = 0; k < 4; ++k) rects.push_back({"counter " + std::to_string(k), CounterIconRect(k)});
  for (int k = 0; k < 5; ++k) rects.push_back({"option label " + std::to_string(k), OptionLabelRect(k)});
  for (int k = 1; k <= 6; ++k) rects.push_back({"skill " + std::to_string(k), SkillNameRect(k)});
  for (int p = 0; p < 3; ++p) rects.push_back({"arrow " + std::to_string(p), ArrowRect(p)});
  for (int c = 0; c < 10; ++c) rects.push_back({"colour " + std::to_string(c), ColourMarkRect(c)});
  // Both states of a row are checked under one name, so a message tells which row failed but not
  // in which state. The provider and host/join rows below do the same.
  for (int r = 0; r < 3; ++r)
    for (bool h : {false, true}) rects.push_back({"continue row " + std::to_string(r), ContinueItemRect(r, h)});
  for (int i = 0; i < 4; ++i) rects.push_back({"title item " + std::to_string(i), TitleItems[i]});
  for (int p = 0; p < 4; ++p) rects.push_back({"preset " + std::to_string(p), PresetRect(p)});
  for (int i = 0; i < 5; ++i)
    for (bool h : {false, true}) rects.push_back({"provider " + std::to_string(i), ProviderItemRect(i, h)});
  for (int i = 0; i < 2; ++i)
    for (bool h : {false, true}) rects.push_back({"host/join " + std::to_string(i), HostJoinItemRect(i, h)});
  for (int i = 0; i < 3; ++i) rects.push_back({"row label " + std::to_string(i), StageRowLabelRect(i)});
  for (int k = 0; k < 4; ++k) rects.push_back({"drop " + std::to_string(k), DropCounterRect(k)});
  ExpectAllDrawn(b, rects, kPanelKey);
}

TEST(ArtSheets, WindowPiecesHideThePlayViewAndDigitsAreDistinct) {
  const plat::Bitmap b = Load("Status");
  const plat::Rect fill = kWindowFillRect;
  // A count equal to the full area means that no pixel is the key. The next two lines write the
  // area as numbers, 48 x 32 and 32 x 32, so they also fail when the rectangle changes size.
  EXPECT_EQ(Drawn(b, fill, kPanelKey), fill.width() * fill.height());
  EXPECT_EQ(Drawn(b, kNumberBoxRect, kPanelKey), 48 * 32);
  EXPECT_EQ(Drawn(b, kOpenCellRect, kPanelKey), 32 * 32);
  // With e starting at d + 1, each of the 45 pairs is compared once and no digit with itself. More
  // than 10 of a pair's 512 pixels must differ.
  for (int d = 0; d < 10; ++d)
    for (int e = d + 1; e < 10; ++e) {
      int differ = 0;
      const plat::Rect a = DigitRect(d), c = DigitRect(e);
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) differ += At(b, a.left + x, a.top + y) != At(b, c.left + x, c.top + y);
      EXPECT_GT(differ, 10) << d << " and " << e << " look alike";
    }
}

// The HUD draws the experience gauge's ticks (2 x 8) at panel-relative (256 + 3i, 28), 38 of
// them, and at (256 + 3i, 36), up to 44 at the full gauge of 80: the track the panel shows
// takes all of them with a pixel to spare round each, none reaching into the magic slot.
TEST(ArtSheets, TheHudPanelsExperienceTrackHoldsAFullGauge) {
  const plat::Bitmap b = Load("Status");
  const int x0 = kStatusPanelRect.left, y0 = kStatusPanelRect.top;
  // The pixel where the first tick starts sets the index that the whole track must have.
  const uint8_t inside = At(b, x0 + 256, y0 + 28);
  int outside = 0;
  // The tick rows are 28 to 35 and 36 to 43, so 27 and 44 are the spare rows. The last of 44 ticks
  // starts at 256 + 3 * 43 = 385 and covers 385 and 386, so the columns run from 255 to 387.
  for (int y = 27; y <= 44; ++y)
    for (int x = 255; x <= 256 + 3 * 43 + 2; ++x) outside += At(b, x0 + x, y0 + y) != inside;
  EXPECT_EQ(outside, 0) << "pixels of the tick rows that are not the track's inside";
}

// Pixels of the socket colours inside each stone place's 16 x 16 cell, as far as the cell lies
// in the circle's picture: the same for every outer place, so none is cut at the picture's
// right or bottom edge, and the same for the two inner ones.
TEST(ArtSheets, EveryCompoundingSocketIsWholeInTheCirclePicture) {
  const plat::Bitmap b = Load("Status");
  // Top-left corners of the cells, x then y, relative to the circle's picture. The six outer
  // places come first and the two inner ones last; the comparisons below depend on that order.
  static const int kPlaces[8][2] = {{56, 8}, {56, 120}, {120, 40}, {120, 72}, {8, 40}, {8, 72}, {32, 56}, {88, 56}};
  const uint8_t rim = sample::Shade(sample::rViolet, 12), hollow = sample::Shade(sample::rViolet, 1);
  const plat::Rect c = kCompoundCircleRect;
  int counts[8] = {};
  // The scan stops at the picture's edge, so neighbouring pictures on the sheet are not counted. A
  // cell that reaches past the edge loses those rows or columns and ends with a smaller count than
  // a whole one.
  for (int n = 0; n < 8; ++n)
    for (int y = c.top + kPlaces[n][1]; y < std::min<int>(c.bottom, c.top + kPlaces[n][1] + 16); ++y)
      for (int x = c.left + kPlaces[n][0]; x < std::min<int>(c.right, c.left + kPlaces[n][0] + 16); ++x)
        counts[n] += At(b, x, y) == rim || At(b, x, y) == hollow;
  // Without a least count, sockets missing from all places would give equal zeros and pass.
  EXPECT_GT(counts[0], 30);
  for (int n = 1; n < 6; ++n) EXPECT_EQ(counts[n], counts[0]) << "outer place " << n;
  EXPECT_GT(counts[6], 30);
  EXPECT_EQ(counts[7], counts[6]);
}

// The option screen puts its five labels at one x: the words start at the same column of each
// picture and stand on the same rows.
TEST(ArtSheets, OptionLabelsStartAtOneColumnAndRow) {
  const plat::Bitmap b = Load("Status");
  // Scans column by column, so the first pixel found is the leftmost one. The answer is relative
  // to the rectangle, which lets labels at different places on the sheet be compared; -1 means
  // nothing is drawn.
  auto firstColumn = [&](const plat::Rect& r) {
    for (int x = r.left; x < r.right; ++x)
      for (int y = r.top; y < r.bottom; ++y)
        if (At(b, x, y) != kPanelKey) return x - r.left;
    return -1;
  };
  // The same search row by row, which finds the topmost pixel instead.
  auto firstRow = [&](const plat::Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (At(b, x, y) != kPanelKey) return y - r.top;
    return -1;
  };
  const plat::Rect first = OptionLabelRect(0);
  // An empty first label would give -1 and match other empty ones, so it must be drawn before the
  // rest are compared with it.
  ASSERT_GE(firstColumn(first), 0);
  for (int k = 1; k < 5; ++k) {
    EXPECT_EQ(firstColumn(OptionLabelRect(k)), firstColumn(first)) << "label " << k;
    EXPECT_EQ(firstRow(OptionLabelRect(k)), firstRow(first)) << "label " << k;
  }
}

// Enemy shots are drawn down to y 448; a 32-pixel picture there reaches rows 472..479, below the
// map view, which no frame paints again. The shot pictures leave their last eight rows clear.
TEST(ArtSheets, EnemyShotPicturesStayAboveTheRowsBelowTheMapView) {
  const plat::Bitmap b = Load("Patex51");
  for (int frame : {7, 9, 10}) {
    const plat::Rect r = SpriteRect(frame);
    // The strip checked next starts 24 rows down and is eight rows high only if the picture is 32
    // high.
    ASSERT_EQ(r.height(), 32);
    EXPECT_EQ(Drawn(b, {r.left, r.top + 24, r.right, r.bottom}, kSpriteKey), 0) << "frame " << frame;
    // A blank picture would also have its last rows clear, so the whole must hold something.
    EXPECT_GT(Drawn(b, r, kSpriteKey), 0) << "frame " << frame;
  }
}

TEST(ArtSheets, MapPartSheetHoldsTheStageMapTitleEndingAndTownOverlays) {
  const plat::Bitmap b = Load("Mapp");
  std::vector<Named> rects = {{"stage map", kStageMapRect}, {"cursor", kStageCursorRect}, {"dot", kAreaDotRect},
                              {"cleared 0", kClearedMarkRects[0]}, {"cleared 1", kClearedMarkRects[1]},
                              {"title", kTitlePictureRect}, {"banner 0", EndingBanners[0]}, {"banner 1", EndingBanners[1]}};
  for (int f = 0; f < 5; ++f) rects.push_back({"star " + std::to_string(f), StarRect(f)});
  for (const TOverlayPicture& o : TownOverlayPictures) {
    // Each town overlay's code must be 242 or higher. Their Y is already a row of this sheet, so
    // no base row is added as for the stage overlays.
    EXPECT_GE(o.Code, 242);
    EXPECT_EQ(o.X % 8, 0);
    EXPECT_EQ(o.Y % 8, 0);
    rects.push_back({o.Name, RectWH(o.X, o.Y, o.W, o.H)});
  }
  ExpectAllDrawn(b, rects, kPanelKey);
  // The stage map is a whole picture; the title and banners are words on a clear ground.
  EXPECT_EQ(Drawn(b, kStageMapRect, kPanelKey), kStageMapRect.width() * kStageMapRect.height());
}

}  // namespace
