// The actors of a play frame: order, sheets, the edge rule and indexes kept in range.
#include <gtest/gtest.h>

#include "game/view_sprites.h"
#include "media/ddcanvas.h"
#include "sprites_support.h"
#include "support/scoped_game_state.h"

using namespace drawtest;

namespace {

// Background colour 33 is not among the colours the tests paint on the sheets, so a pixel still
// reading 33 shows that nothing was drawn there. Tests paint just the sheet rectangles they need,
// put actors into slots with Place and then read back single pixels of back_.
class SpritesTest : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    ResetDrawState();
    sprites_ = KeyedSheet(kSpriteSheetWidth, kSpriteSheetHeight, 255);
    tiles_ = KeyedSheet(512, 512, 255);
    chars_ = KeyedSheet(kCharSheetWidth, kCharSheetHeight, 254);
    status_ = KeyedSheet(kStatusSheetWidth, kStatusSheetHeight, 254);
    back_ = std::make_shared<plat::Surface>(640, 480);
    back_->fill(33);
  }

  std::unique_ptr<plat::Surface> sprites_, tiles_, chars_, status_;
  std::shared_ptr<plat::Surface> back_;
};

// The far edge may coincide with the surface edge: 624 + 16 = 640 and 464 + 16 = 480 are drawn.
// One pixel more, 625 + 16 = 641 or 465 + 16 = 481, drops the whole sprite instead of clipping it,
// and so does a left edge of -1.
TEST_F(SpritesTest, ASpriteTouchingTheEdgeIsDrawnOneReachingPastItIsNot) {
  sprites_->fillRect(SpriteRect(3), 11);  // 16 x 16
  Place(9, 1, 624, 464, 3);
  DrawActors(*back_, *sprites_, *chars_);
  EXPECT_TRUE(Filled(*back_, {624, 464, 640, 480}, 11));
  // Without this refill the picture from the first call would still be there. Slot 9 is placed
  // anew below, so its old position is gone as well.
  back_->fill(33);
  Place(9, 1, 625, 100, 3);
  Place(10, 1, 100, 465, 3);
  Place(11, 1, -1, 100, 3);
  DrawActors(*back_, *sprites_, *chars_);
  EXPECT_TRUE(Filled(*back_, back_->bounds(), 33));  // not even partly
}

TEST_F(SpritesTest, SlotsAreDrawnInThePartsOrder) {
  // Every group at (100, 100), each with its own colour; taking the top one away shows the
  // one drawn before it.
  sprites_->fillRect(kHazardRect, 10);
  chars_->fillRect(CharacterFrameRect(0), 20);
  sprites_->fillRect(SpriteRect(3), 11);
  sprites_->fillRect(AttackRect(18), 12);
  chars_->fillRect(CharacterFrameRect(1), 21);
  sprites_->fillRect(SpriteRect(4), 13);
  Place(actHazard, 3, 100, 100, 0);  // a type MoveHazard leaves where it is
  Place(actPlayer, 1, 100, 100, 0);
  Place(40, 1, 100, 100, 3);
  Place(actWeapon, 1, 100, 100, 18);
  Place(actNetPlayer + 5, 1, 100, 100, 1);
  Place(actRain + 2, 1, 100, 100, 4);
  const struct {
    uint8_t removeAfter;
    uint8_t expect;
  } kSteps[] = {{actRain + 2, 13}, {actNetPlayer + 5, 21}, {actWeapon, 12},
                {40, 11},          {actPlayer, 20},        {actHazard, 10}};
  // The colour is checked before the slot is removed, so expect belongs to the actor named in the
  // same step. With everything present the pixel is 13; after actRain + 2 goes, 21 from the
  // network player shows, and so on down to the hazard's 10.
  for (const auto& step : kSteps) {
    back_->fill(33);
    DrawActors(*back_, *sprites_, *chars_);
    EXPECT_EQ(back_->at(100, 100), step.expect);
    // State 0 takes a slot out of drawing without touching its position or frame.
    Game().ActorTable[step.removeAfter].State = 0;
  }
  back_->fill(33);
  DrawActors(*back_, *sprites_, *chars_);
  EXPECT_EQ(back_->at(100, 100), 33);
}

TEST_F(SpritesTest, ActorsOneAnd138AreNotDrawnInPlay) {
  sprites_->fillRect(SpriteRect(3), 11);
  chars_->fillRect(CharacterFrameRect(0), 20);
  Place(1, 1, 100, 100, 0);
  Place(actLast, 1, 200, 200, 3);
  DrawActors(*back_, *sprites_, *chars_);
  // Both passes run over the same back buffer, so neither the actor pass nor the enemy pass may
  // pick up one of the two slots.
  DrawEnemies(*back_, *tiles_, *sprites_);
  EXPECT_TRUE(Filled(*back_, back_->bounds(), 33));
}

// An index equal to the table size is the first bad one, so the counts themselves are used as
// frames, next to far larger values such as 255. Characters have 12 frames each and run from 0 to
// 6, which makes 83 the last good frame and 7 * 12 = 84 the first bad one.
TEST_F(SpritesTest, IndexesBeyondTheirTablesDrawNothing) {
  // Fill every sheet completely, so any rectangle that is read would leave a mark.
  sprites_->fill(11);
  tiles_->fill(12);
  chars_->fill(13);
  status_->fill(14);
  Place(20, 1, 100, 100, kSpriteRectCount);       // SpriteRects has 65 entries
  Place(21, 1, 100, 100, 255);
  Place(actWeapon, 1, 100, 100, kAttackRectCount);  // AttackRects has 22
  Place(actPlayer, 1, 100, 100, 7 * 12);          // character 7 does not exist
  Place(actNetPlayer, 1, 300, 300, 255);
  Place(actRain, 1, 100, 100, 200);
  Place(3, 1, 100, 100, kMaxEnemyRects);          // EnemyRects has 32
  Place(4, 4, 100, 100, 70);                      // a money bag with a wild frame
  Game().PlayerData.Condition = 5;                       // no mark for 5..10
  DrawActors(*back_, *sprites_, *chars_);
  DrawEnemies(*back_, *tiles_, *sprites_);
  EXPECT_TRUE(Filled(*back_, back_->bounds(), 33));
}

// State 15 suppresses the picture and the condition mark together, although Condition 1 alone
// would give a mark. Back in state 1 both appear, and the two pixels tell them apart: (100, 100)
// lies under the mark, (120, 120) is outside it and shows the character.
TEST_F(SpritesTest, OwnPlayerInState15AndItsMarkAreHidden) {
  chars_->fillRect(CharacterFrameRect(0), 20);
  sprites_->fillRect(ConditionMarkRect(1), 15);
  Game().PlayerData.Condition = 1;
  Place(actPlayer, 15, 100, 100, 0);
  DrawActors(*back_, *sprites_, *chars_);
  EXPECT_TRUE(Filled(*back_, back_->bounds(), 33));
  Game().ActorTable[actPlayer].State = 1;
  DrawActors(*back_, *sprites_, *chars_);
  EXPECT_EQ(back_->at(100, 100), 15);   // the mark over the picture
  EXPECT_EQ(back_->at(120, 120), 20);
}

TEST_F(SpritesTest, ConditionMarksComeFromTheirColumns) {
  // Conditions 1 to 4 get colours 61 to 64, so a mark taken from the wrong column reads as another
  // number.
  for (int c = 1; c <= 4; ++c) sprites_->fillRect(ConditionMarkRect(c), static_cast<uint8_t>(60 + c));
  Place(actPlayer, 1, 100, 100, 0);
  for (int c = 1; c <= 4; ++c) {
    Game().PlayerData.Condition = static_cast<uint8_t>(c);
    DrawActors(*back_, *sprites_, *chars_);
    EXPECT_EQ(back_->at(100, 100), 60 + c);
  }
  // The loop paints and draws through the same rectangle function, so a shift common to both would
  // go unnoticed. This fixed number ties the fourth column to its real place on the sheet.
  EXPECT_EQ(ConditionMarkRect(4).left, 144);
}

// The own player is marked as dead by Condition 11, a network player by State 99. The own mark
// starts at the player's position and is 56 pixels wide, since x = 155 is covered and 156 is not.
// The network player's mark is offset, so the pixels just left of and above its corner must stay
// at 33.
TEST_F(SpritesTest, DeadMarksOfTheOwnAndOfANetworkPlayer) {
  sprites_->fillRect(kDeadMarkRect, 16);
  Game().PlayerData.Condition = 11;
  Place(actPlayer, 1, 100, 100, 0);
  Place(actNetPlayer + 3, 99, 300, 200, 0);
  DrawActors(*back_, *sprites_, *chars_);
  EXPECT_EQ(back_->at(100, 100), 16);
  EXPECT_EQ(back_->at(155, 118), 16);
  EXPECT_EQ(back_->at(156, 100), 33);
  EXPECT_EQ(back_->at(296, 216), 16);  // 4 left of and 16 below its position
  EXPECT_EQ(back_->at(295, 216), 33);
  EXPECT_EQ(back_->at(296, 215), 33);
}

// Position limits are tighter than the surface: x and y start at 24, and y ends at 408, where the
// 32-pixel sprite reaches 440. The right limit lies somewhere from 568 up to 579, as 568 is drawn
// and 580 is not.
TEST_F(SpritesTest, WeaponAttacksOnlyInsideTheirBand) {
  sprites_->fillRect(AttackRect(0), 12);  // 32 x 32
  const struct {
    int32_t x, y;
    bool drawn;
  } kCases[] = {{568, 100, true}, {580, 100, false}, {24, 24, true}, {23, 100, false},
                {100, 23, false}, {100, 408, true}, {100, 409, false}};
  for (const auto& c : kCases) {
    back_->fill(33);
    Place(actWeapon + 1, 1, c.x, c.y, 0);
    DrawActors(*back_, *sprites_, *chars_);
    EXPECT_EQ(back_->at(std::max(c.x, 0), std::max(c.y, 0)) == 12, c.drawn) << c.x << "," << c.y;
  }
}

TEST_F(SpritesTest, EnemiesOnADarkStageShowOnlyInTheAuraOrAsBoss) {
  tiles_->fillRect({256, 0, 288, 32}, 50);
  // An enemy rectangle is stored as left, top, width and height, unlike the left, top, right and
  // bottom of the fill above. Both describe the same 32 x 32 area starting at x = 256.
  Game().EnemyRects[2] = {256, 0, 32, 32};
  sprites_->fillRect(SpriteRect(11), 51);
  Place(2, 1, 100, 100, 2);
  // A dying enemy takes its picture from the sprite sheet, not from the tiles, and darkness does
  // not hide it.
  Place(3, 3, 200, 100, 11);  // dying
  Game().DarkStage = 1;
  DrawEnemies(*back_, *tiles_, *sprites_);
  EXPECT_EQ(back_->at(100, 100), 33);
  EXPECT_EQ(back_->at(200, 100), 51);
  Game().ActorTable[2].Extra = 1;
  DrawEnemies(*back_, *tiles_, *sprites_);
  EXPECT_EQ(back_->at(100, 100), 50);
  // The enemy was just drawn in the aura, so its colour 50 has to be wiped and Extra cleared
  // before BossActive can be shown to reveal it by itself.
  back_->fill(33);
  Game().ActorTable[2].Extra = 0;
  Game().BossActive = 1;
  DrawEnemies(*back_, *tiles_, *sprites_);
  EXPECT_EQ(back_->at(100, 100), 50);
}

// Frame 2 selects the third counter picture, colour 70 + 2 = 72, while frame 4 is past the four
// counters and gives the icon of item id 1. State 7 is needed for drawing; the third object has
// state 6 and leaves the background.
TEST_F(SpritesTest, DroppedItemsComeFromTheStatusSheet) {
  for (int k = 0; k < 4; ++k) status_->fillRect(DropCounterRect(k), static_cast<uint8_t>(70 + k));
  status_->fillRect({224, 224, 256, 256}, 80);  // icon of item id 1
  Place(actRoomObject, 7, 100, 100, 2);
  Place(actRoomObject + 1, 7, 200, 100, 4);
  Place(actRoomObject + 2, 6, 300, 100, 0);  // not lying on the floor
  DrawDropItems(*back_, *status_);
  EXPECT_EQ(back_->at(100, 100), 72);
  EXPECT_EQ(back_->at(200, 100), 80);
  EXPECT_EQ(back_->at(300, 100), 33);
}

// Codes are item ids minus one. Icons are 32 pixels wide, 19 to a row, and code 0 sits in column 7
// of the row at 224. Code 12 gives 12 + 7 = 19, so column 0 of the next row, at 256. Code 198
// gives 205, row 10 and column 15, hence (480, 544). Codes 199 and 200 leave this rule and share
// the icons of 16 and 17.
TEST(SpriteTables, ItemIconRectanglesOfThePart) {
  const struct {
    uint8_t code;
    plat::Rect r;
  } kCases[] = {
      {0, {224, 224, 256, 256}},   {11, {576, 224, 608, 256}}, {12, {0, 256, 32, 288}},
      {30, {576, 256, 608, 288}},  {31, {0, 288, 32, 320}},    {17, {160, 256, 192, 288}},
      {200, {160, 256, 192, 288}},  // duplicate key 201 shows master key 18
      {199, {128, 256, 160, 288}}, {198, {480, 544, 512, 576}},
  };
  for (const auto& c : kCases) {
    plat::Rect r;
    ItemIconRect(c.code, r);
    EXPECT_EQ(r.left, c.r.left) << int(c.code);
    EXPECT_EQ(r.top, c.r.top) << int(c.code);
    EXPECT_EQ(r.right, c.r.right) << int(c.code);
    EXPECT_EQ(r.bottom, c.r.bottom) << int(c.code);
  }
}

// A frame is character * 12 + cell. Character blocks stand three to a column, 192 pixels apart
// across and 144 down, with four 48-pixel cells in a row. Frame 12 * 3 + 4 is block 3 at (192, 0),
// cell 4 at (0, 48), so (192, 48).
TEST(SpriteTables, CharacterRectanglesFollowBlocksAndCells) {
  const struct {
    uint8_t frame;
    int left, top;
  } kCases[] = {{0, 0, 0}, {3, 144, 0}, {6, 96, 48}, {8, 0, 144}, {13, 48, 144},
                {12 * 3 + 4, 192, 48}, {12 * 6 + 11, 384 + 144, 144}, {12 * 5 + 9, 192 + 48, 288 + 144}};
  for (const auto& c : kCases) {
    Game().ActorTable[5].Frame = c.frame;
    plat::Rect r;
    CharacterRect(5, r);
    EXPECT_EQ(r.left, c.left) << int(c.frame);
    EXPECT_EQ(r.top, c.top) << int(c.frame);
    EXPECT_EQ(r.width(), 48);
    EXPECT_EQ(r.height(), 48);
  }
  Game().ActorTable[5].Frame = 84;
  // The rectangle starts with a width of 2, so a zero width afterwards shows that CharacterRect
  // empties it for a bad frame rather than leaving it as it was.
  plat::Rect r{1, 2, 3, 4};
  CharacterRect(5, r);
  EXPECT_EQ(r.width(), 0);
  CharacterRect(200, r);  // no such slot
  EXPECT_EQ(r.width(), 0);
}

TEST(SpriteTables, SelectedMagicIconKeepsMagicSlotInsideTheInventory) {
  drawtest::ResetDrawState();
  // Item id 3 is icon code 2, which stands in column 2 + 7 = 9 and so at x = 288.
  Game().PlayerData.Items[2].Id = 3;
  Game().PlayerData.MagicSlot = 2;
  EXPECT_EQ(SelectedMagicIconRect().left, 288);
  EXPECT_EQ(SelectedMagicIconRect().top, 224);
  Game().PlayerData.MagicSlot = 1;  // empty entry
  EXPECT_EQ(SelectedMagicIconRect().width(), 0);
  for (uint8_t slot : {20, 99, 255}) {  // beyond the 20 entries
    Game().PlayerData.MagicSlot = slot;
    EXPECT_EQ(SelectedMagicIconRect().width(), 0) << int(slot);
  }
}

// The surface starts at 33, so the zeros come from the clear. The context must be back afterwards,
// because a surface that has lent it out takes part in no blit.
TEST_F(SpritesTest, ClearCanvasFillsTheWholeSurfaceBlackAndGivesTheDcBack) {
  TDDCanvas canvas(back_);
  ClearCanvas(canvas);
  EXPECT_TRUE(Filled(*back_, back_->bounds(), 0));
  EXPECT_FALSE(back_->dcHeld());
  EXPECT_FALSE(canvas.HoldsDC());
}

}  // namespace
