// The aura's picture, size and offsets by its form, and the beam by the player's facing.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/view_sprite_tables.h"
#include "support/scoped_game_state.h"

namespace {

// One row sets the game state AuraRect reads, then gives the four outputs it must write.
struct AuraCase {
  const char* name;
  uint8_t form, character, frame;
  uint8_t size;
  int32_t offX, offY;
  // Edges, not a width and height: in the drawn rows right minus left equals size, as in 352 - 256
  // = 96.
  plat::Rect src;
};

TEST(AuraRectTest, EachFormAndFacing) {
  ScopedGameState state;
  // Beam frames count twelve pictures per character: character 6 starts at 72, so 72 + 6 is its
  // cell 6, facing up.
  const AuraCase cases[] = {
      {"none", 0, 0, 0, 0, 0, 0, {0, 0, 1, 1}},
      {"small square", 1, 2, 30, 96, 48, 48, {256, 0, 352, 96}},
      {"large square", 2, 0, 5, 192, 72, 72, {256, 96, 448, 288}},
      {"beam down", 3, 1, 12 + 1, 96, 16, -48, {448, 0, 544, 96}},
      {"beam right", 3, 1, 12 + 2, 96, -48, 16, {448, 96, 544, 192}},
      {"beam left", 3, 1, 12 + 5, 96, 96, 16, {448, 192, 544, 288}},
      {"beam up", 3, 6, 72 + 6, 96, 16, 96, {352, 0, 448, 96}},
  };
  for (const AuraCase& c : cases) {
    SCOPED_TRACE(c.name);
    Game().GameFlags[11] = c.form;
    Game().PlayerData.Character = c.character;
    Game().ActorTable[actPlayer].Frame = c.frame;
    // No row expects 77 or 7, so an output left unwritten fails, even for form 0, which must write
    // its zeros.
    uint8_t size = 77;
    int32_t ox = 77, oy = 77;
    plat::Rect src{7, 7, 7, 7};
    AuraRect(size, ox, oy, src);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(ox, c.offX);
    EXPECT_EQ(oy, c.offY);
    EXPECT_EQ(src.left, c.src.left);
    EXPECT_EQ(src.top, c.src.top);
    EXPECT_EQ(src.right, c.src.right);
    EXPECT_EQ(src.bottom, c.src.bottom);
  }
}

TEST(AuraRectTest, ABeamOutsideTheWalkingPicturesAndUnknownFormsDrawNothing) {
  ScopedGameState state;
  Game().GameFlags[11] = 3;
  Game().PlayerData.Character = 0;
  Game().ActorTable[actPlayer].Frame = 9;  // not a walking cell: no beam
  uint8_t size = 77;
  int32_t ox = 77, oy = 77;
  plat::Rect src{7, 7, 7, 7};
  AuraRect(size, ox, oy, src);
  EXPECT_EQ(size, 0);
  Game().GameFlags[11] = 4;  // no such form: the caller's values stay
  // Only size needs resetting, since the beam call zeroed it; src carries over, so the last check
  // covers both calls.
  size = 77;
  AuraRect(size, ox, oy, src);
  EXPECT_EQ(size, 77);
  EXPECT_EQ(src.left, 7);
}

}  // namespace
