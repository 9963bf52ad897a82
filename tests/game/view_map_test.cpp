// The map layer, the overlay objects and the frame's map view (lit and dark stages).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "game/view_map.h"
#include "game/view_sprite_tables.h"
#include "media/ddcanvas.h"
#include "sprites_support.h"
#include "support/scoped_game_state.h"

using namespace drawtest;

namespace {

// Each surface starts with its own fill, so one pixel value tells where a picture came from: 77 is
// untouched map, 33 untouched back buffer, and a tile's own code is that tile. Tests set cells and
// overlay records in Game(), draw, and then read single pixels or whole rectangles. The tile and
// sprite sheets use 255 as their key and the part sheet 254.
class MapViewTest : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    ResetDrawState();
    // Tile c is filled with index c; the overlay area below row 256 starts as key.
    tiles_ = KeyedSheet(256, 512, 255);
    for (int c = 0; c < 256; ++c) tiles_->fillRect(TileRect(static_cast<uint8_t>(c)), static_cast<uint8_t>(c));
    parts_ = KeyedSheet(640, 480, 254);
    sprites_ = KeyedSheet(kSpriteSheetWidth, kSpriteSheetHeight, 255);
    map_ = std::make_unique<plat::Surface>(kMapSurfaceWidth, kMapSurfaceHeight);
    map_->fill(77);
    back_ = std::make_shared<plat::Surface>(640, 480);
    back_->fill(33);
  }

  static void Cell(int room0, int column, int row, uint8_t code) {
    Game().SetRoomCell(room0, column, row, code);
  }

  std::unique_ptr<plat::Surface> tiles_, parts_, sprites_, map_;
  // Shared, since the canvas that DrawMapView takes is built from the same pointer the tests read
  // back through.
  std::shared_ptr<plat::Surface> back_;
};

// Cell (column, row) covers 16 x 16 pixels from (column * 16, row * 16), so cell (38, 28) ends at
// pixel (623, 463). The 77 laid down in SetUp makes a skipped cell visible.
TEST_F(MapViewTest, CellsBecomeTheirTilesAndCodeZeroKeepsWhatWasThere) {
  Cell(2, 0, 0, 5);
  Cell(2, 38, 28, 200);
  Cell(2, 10, 3, 0);
  Cell(2, 11, 3, 1);
  RenderMapLayer(2, *map_, *tiles_, *parts_);
  EXPECT_TRUE(Filled(*map_, {0, 0, 16, 16}, 5));
  EXPECT_TRUE(Filled(*map_, {38 * 16, 28 * 16, 39 * 16, 29 * 16}, 200));
  EXPECT_TRUE(Filled(*map_, {160, 48, 176, 64}, 77));  // code 0: the old picture stays
  EXPECT_TRUE(Filled(*map_, {176, 48, 192, 64}, 1));
}

TEST_F(MapViewTest, OtherRoomsAreNotDrawn) {
  Cell(3, 0, 0, 9);
  RenderMapLayer(2, *map_, *tiles_, *parts_);
  EXPECT_EQ(map_->at(0, 0), 77);
}

// The indices lie one step outside either end and far beyond both. Neither the map nor the back
// buffer may change, since such an index would otherwise read cells outside the room table.
TEST_F(MapViewTest, RoomIndexOutsideTheTableDrawsNothing) {
  const plat::Surface before = *map_;
  for (int room0 : {-1, kMaxRooms, 255, -256}) {
    RenderMapLayer(room0, *map_, *tiles_, *parts_);
    DrawMapOverlay(room0, *back_, *tiles_, *parts_);
    EXPECT_TRUE(SameContent(*map_, before)) << room0;
  }
  EXPECT_TRUE(Filled(*back_, back_->bounds(), 33));
}

TEST_F(MapViewTest, OverlayIsDrawnKeyedAtItsCellOnTheBackBuffer) {
  // The record below gives a position in units of 8 pixels, counted from row 256 of the tile
  // sheet, then a width and height in pixels: 1 and 2 mean left 8 and top 256 + 16, for a picture
  // of 24 x 8. On screen it covers x 48 to 71 and y 56 to 63, which is why (72, 56) and (48, 64)
  // stay 33.
  tiles_->fillRect({8, 256 + 16, 32, 256 + 24}, 100);
  tiles_->set(9, 256 + 16, 255);  // a transparent pixel of the picture
  Game().MapOverlays[0] = {50, 1, 2, 24, 8};
  Cell(0, 2, 3, 50);
  DrawMapOverlay(0, *back_, *tiles_, *parts_);
  // Cell (2, 3) is shown at (2 * 16 + 16, 3 * 16 + 8).
  EXPECT_EQ(back_->at(48, 56), 100);
  EXPECT_EQ(back_->at(49, 56), 33);
  EXPECT_EQ(back_->at(71, 63), 100);
  EXPECT_EQ(back_->at(72, 56), 33);
  EXPECT_EQ(back_->at(48, 64), 33);
}

// Records 0 and 3 share code 50, so both are drawn at the one cell in record order, the small
// picture over the large one. Only the first five records count. The picture of record 5 is filled
// with 102, so its cell would visibly change if that record were used.
TEST_F(MapViewTest, EveryRecordOfACodeDrawsAndTheSixthRecordNever) {
  tiles_->fillRect({0, 256, 32, 288}, 100);
  tiles_->fillRect({80, 256, 88, 264}, 101);
  tiles_->fillRect({120, 256, 136, 272}, 102);
  Game().MapOverlays[0] = {50, 0, 0, 32, 32};
  Game().MapOverlays[3] = {50, 10, 0, 8, 8};
  Game().MapOverlays[5] = {60, 15, 0, 16, 16};
  Cell(0, 4, 4, 50);
  Cell(0, 20, 20, 60);
  DrawMapOverlay(0, *back_, *tiles_, *parts_);
  const int x = 4 * 16 + 16, y = 4 * 16 + 8;
  EXPECT_EQ(back_->at(x, y), 101);          // the second record drawn last
  EXPECT_EQ(back_->at(x + 20, y + 20), 100);  // the first one under it
  EXPECT_TRUE(Filled(*back_, {20 * 16 + 16, 20 * 16 + 8, 20 * 16 + 32, 20 * 16 + 24}, 33));
}

// In area 0 codes from 242 up read the part sheet from its top row, while 241 still reads the tile
// sheet from row 256. Both records name the same position, so the values 120 and 121 show which
// sheet was used.
TEST_F(MapViewTest, TownCodesFrom242ComeFromTheMapPartSheet) {
  Game().Area = 0;
  parts_->fillRect({0, 0, 16, 16}, 120);
  tiles_->fillRect({0, 256, 16, 272}, 121);
  Game().MapOverlays[0] = {242, 0, 0, 16, 16};
  Game().MapOverlays[1] = {241, 0, 0, 16, 16};
  Cell(0, 1, 1, 242);
  Cell(0, 5, 1, 241);
  DrawMapOverlay(0, *back_, *tiles_, *parts_);
  EXPECT_EQ(back_->at(1 * 16 + 16, 1 * 16 + 8), 120);
  EXPECT_EQ(back_->at(5 * 16 + 16, 1 * 16 + 8), 121);
  // Outside the home town the same code comes from the tile set.
  Game().Area = 3;
  back_->fill(33);
  DrawMapOverlay(0, *back_, *tiles_, *parts_);
  EXPECT_EQ(back_->at(1 * 16 + 16, 1 * 16 + 8), 121);
}

TEST_F(MapViewTest, DarkStageAndAreaOneRenderOverlaysIntoTheMapAtOriginZero) {
  tiles_->fillRect({0, 256, 16, 272}, 130);
  Game().MapOverlays[0] = {70, 0, 0, 16, 16};
  Cell(0, 3, 2, 70);
  // Each pass meets just one of the two conditions, dark stage first and area 1 second, to show
  // that either is enough by itself. Cell (3, 2) lands at (48, 32), without the shift of 16 and 8
  // used on the back buffer.
  for (int mode = 0; mode < 2; ++mode) {
    Game().DarkStage = mode == 0 ? 1 : 0;
    Game().Area = mode == 0 ? 2 : 1;
    map_->fill(77);
    RenderMapLayer(0, *map_, *tiles_, *parts_);
    EXPECT_EQ(map_->at(48, 32), 130) << mode;  // the overlay over tile 70 at the cell itself
  }
  Game().DarkStage = 0;
  Game().Area = 2;
  map_->fill(77);
  RenderMapLayer(0, *map_, *tiles_, *parts_);
  EXPECT_EQ(map_->at(48, 32), 70);  // lit stages draw the overlay each frame instead
}

// Map pixel (623, 463) comes out at (639, 471), so the view reaches the right edge of the screen
// but leaves the rows below it, like the margins at the left and top, as they were.
TEST_F(MapViewTest, LitStageShowsTheMapSurfaceAt16And8) {
  map_->set(0, 0, 1);
  map_->set(623, 463, 2);
  TDDCanvas canvas(back_);
  DrawMapView(*back_, *map_, *sprites_, canvas);
  EXPECT_EQ(back_->at(16, 8), 1);
  EXPECT_EQ(back_->at(16 + 623, 8 + 463), 2);
  EXPECT_EQ(back_->at(15, 8), 33);
  EXPECT_EQ(back_->at(16, 7), 33);
  EXPECT_EQ(back_->at(640 - 1, 479), 33);
}

// The whole buffer turns black, margins included. The last check is that the drawing has given
// back the device context it may have taken through the canvas.
TEST_F(MapViewTest, DarkStageWithoutAuraIsBlack) {
  Game().DarkStage = 1;
  Game().GameFlags[11] = 0;
  TDDCanvas canvas(back_);
  DrawMapView(*back_, *map_, *sprites_, canvas);
  EXPECT_TRUE(Filled(*back_, back_->bounds(), 0));
  EXPECT_FALSE(back_->dcHeld());
}

TEST_F(MapViewTest, AuraSquareShowsTheMapAtTheSameCoordinatesAndThePictureOverIt) {
  Game().DarkStage = 1;
  Game().GameFlags[11] = 1;  // 96 x 96, offsets 48
  Game().ActorTable[actPlayer].X = 200;
  Game().ActorTable[actPlayer].Y = 150;
  // The slanted pattern gives away a shifted copy. The map holds (152 + 102) % 200 = 54 at the
  // first point checked, while the shift of the lit view would bring 30 there.
  for (int y = 0; y < map_->height(); ++y)
    for (int x = 0; x < map_->width(); ++x) map_->set(x, y, static_cast<uint8_t>((x + y) % 200));
  sprites_->set(256 + 5, 5, 9);  // one opaque pixel of the aura picture
  TDDCanvas canvas(back_);
  DrawMapView(*back_, *map_, *sprites_, canvas);
  // The square begins at 200 - 48 = 152 and 150 - 48 = 102 and is 96 wide and high, so it ends at
  // 247 and 197. The aura picture starts at the same corner, which puts its pixel (5, 5) at (157,
  // 107).
  EXPECT_EQ(back_->at(152, 102), map_->at(152, 102));
  EXPECT_EQ(back_->at(247, 197), map_->at(247, 197));
  EXPECT_EQ(back_->at(157, 107), 9);
  EXPECT_EQ(back_->at(151, 102), 0);
  EXPECT_EQ(back_->at(248, 102), 0);
  EXPECT_EQ(back_->at(152, 198), 0);
}

// When subtracting 48 would not leave the position inside the view, the player's own coordinate
// becomes the corner. The square then runs from (40, 50) to (135, 145) and is no longer centred on
// the player.
TEST_F(MapViewTest, AuraIsNotMovedLeftOrUpNearTheEdge) {
  Game().DarkStage = 1;
  Game().GameFlags[11] = 1;
  Game().ActorTable[actPlayer].X = 40;  // 40 - 48 is not above 16
  Game().ActorTable[actPlayer].Y = 50;  // 50 - 48 is not above 8
  map_->fill(44);
  TDDCanvas canvas(back_);
  DrawMapView(*back_, *map_, *sprites_, canvas);
  EXPECT_EQ(back_->at(40, 50), 44);
  EXPECT_EQ(back_->at(39, 50), 0);
  EXPECT_EQ(back_->at(135, 145), 44);
  EXPECT_EQ(back_->at(136, 50), 0);
}

TEST_F(MapViewTest, BeamAuraFollowsTheFacingOfTheWalkingPicture) {
  Game().DarkStage = 1;
  Game().GameFlags[11] = 3;
  Game().PlayerData.Character = 1;
  Game().ActorTable[actPlayer].X = 300;
  Game().ActorTable[actPlayer].Y = 200;
  map_->fill(44);
  TDDCanvas canvas(back_);
  // Facing right (frames 2, 3): offsets -48 and 16, the square right of the player.
  Game().ActorTable[actPlayer].Frame = 12 + 3;
  DrawMapView(*back_, *map_, *sprites_, canvas);
  // The offsets are subtracted, so the square starts at 300 + 48 = 348 and 200 - 16 = 184.
  EXPECT_EQ(back_->at(348, 184), 44);
  EXPECT_EQ(back_->at(347, 184), 0);
  // A picture that is no walking picture gives no beam.
  back_->fill(33);
  Game().ActorTable[actPlayer].Frame = 12 + 9;
  DrawMapView(*back_, *map_, *sprites_, canvas);
  EXPECT_TRUE(Filled(*back_, back_->bounds(), 0));
}

// What the overlay drawing must show: every shown cell scanned against the first five
// records, row by row, as each frame once did.
void ScanOverlays(int room0, plat::Surface& target, const plat::Surface& tiles,
                  const plat::Surface& parts) {
  const TGameState& g = Game();
  // Under these conditions overlays belong to the map picture, whose origin is the first cell.
  // Otherwise they go straight to the back buffer and need the position of the view added.
  const bool intoMap = g.DarkStage == 1 || g.Area == 1;
  const int ox = intoMap ? 0 : kMapViewX, oy = intoMap ? 0 : kMapViewY;
  for (int row = 0; row < kShownRows; ++row)
    for (int column = 0; column < kShownColumns; ++column) {
      const uint8_t code = g.RoomBuffer[RoomCellIndex(room0, column, row)];
      if (code == 0) continue;
      // The loop goes on after a match, so records sharing a code stack up with the later one on
      // top. The limit of 5 leaves the sixth record out.
      for (int k = 0; k < 5; ++k) {
        const TMapOverlay& o = g.MapOverlays[k];
        if (o.Code != code) continue;
        const bool fromParts = g.Area == 0 && code >= kFirstPartOverlayCode;
        const int left = o.X8 * 8, top = (fromParts ? 0 : kOverlayBaseRow) + o.Y8 * 8;
        plat::BltFast(target, column * 16 + ox, row * 16 + oy, fromParts ? parts : tiles,
                      {left, top, left + o.Width, top + o.Height}, true);
      }
    }
}

// The kept overlay blits against the scan after each kind of change between two frames.
TEST_F(MapViewTest, KeptOverlayBlitsShowWhatAScanOfTheCellsShows) {
  // Neighbouring 8 x 8 blocks differ, so a blit from a wrong position or of a wrong size shows up.
  // No value in either pattern equals its sheet's key, so these pictures have no transparent
  // pixels.
  for (int y = 256; y < 512; ++y)
    for (int x = 0; x < 256; ++x) tiles_->set(x, y, static_cast<uint8_t>((x / 8 + y / 8 * 3) % 250));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) parts_->set(x, y, static_cast<uint8_t>((x + y) % 200 + 1));
  TGameState& g = Game();
  g.MapOverlays[0] = {50, 0, 0, 32, 16};
  g.MapOverlays[1] = {60, 4, 2, 16, 16};
  g.MapOverlays[2] = {50, 8, 8, 8, 24};
  g.MapOverlays[3] = {242, 0, 0, 48, 32};
  g.MapOverlays[4] = {70, 2, 0, 16, 8};
  g.MapOverlays[5] = {80, 0, 0, 16, 16};  // never drawn
  // Zero and 5 match no record at first, and 80 matches only the sixth, so the grid mixes cells
  // that draw with cells that must not. A later change gives record 1 the code 5 and makes those
  // cells draw.
  const uint8_t codes[] = {0, 0, 50, 60, 242, 70, 80, 5};
  for (int row = 0; row < kShownRows; ++row)
    for (int column = 0; column < kShownColumns; ++column)
      Cell(0, column, row, codes[(column * 7 + row * 3) % 8]);
  Cell(1, 5, 5, 60);

  // A named step: apply alters the state, then room0 is the room drawn and compared.
  struct Change {
    const char* what;
    std::function<void()> apply;
    int room0;
  };
  // The changes pile up, each starting from what the one before left, so their order matters. Room
  // 1, for example, has something to draw when its turn comes because of the 50 put at (6, 6)
  // earlier; by then record 1 no longer has the code 60.
  const Change changes[] = {
      {"first frame", [] {}, 0},
      {"nothing changed", [] {}, 0},
      {"a cell becomes an overlay code", [] { Game().SetRoomCell(0, 3, 3, 70); }, 0},
      {"an overlay cell cleared", [] { Game().SetRoomCell(0, 2, 0, 0); }, 0},
      {"a cell of another room", [] { Game().SetRoomCell(1, 6, 6, 50); }, 0},
      {"a record's code", [] { Game().MapOverlays[1].Code = 5; }, 0},
      {"a record's rectangle", [] { Game().MapOverlays[0].Width = 16; }, 0},
      {"the sixth record", [] { Game().MapOverlays[5].Code = 50; }, 0},
      {"out of the home town", [] { Game().Area = 3; }, 0},
      {"a dark stage", [] { Game().DarkStage = 1; }, 0},
      {"lit again", [] { Game().DarkStage = 0; }, 0},
      {"another room", [] {}, 1},
      {"a cell of the room shown", [] { Game().SetRoomCell(1, 7, 7, 60); }, 1},
      {"back to the first room", [] {}, 0},
      {"home town again", [] { Game().Area = 0; }, 0},
  };
  for (const Change& c : changes) {
    // Cells change through SetRoomCell, but records, area and dark stage are plain fields written
    // directly. The drawing gets no call for those and has to notice them itself before it reuses
    // the blits it kept.
    c.apply();
    plat::Surface drawn(640, 480), scanned(640, 480);
    drawn.fill(33);
    scanned.fill(33);
    DrawMapOverlay(c.room0, drawn, *tiles_, *parts_);
    ScanOverlays(c.room0, scanned, *tiles_, *parts_);
    EXPECT_TRUE(SameContent(drawn, scanned)) << c.what;
    // Two empty pictures would also be equal, so each step must have drawn something for the
    // comparison to count.
    EXPECT_FALSE(SameContent(drawn, [] {
      plat::Surface blank(640, 480);
      blank.fill(33);
      return blank;
    }())) << c.what << ": nothing drawn";
  }
}

TEST_F(MapViewTest, CellWritesOutsideTheTablesAreIgnored) {
  // The whole buffer is compared because all rooms share one flat array, where a bad column or row
  // can still land on a valid byte of another cell.
  std::vector<uint8_t> before(std::begin(Game().RoomBuffer), std::end(Game().RoomBuffer));
  for (auto [room0, column, row] : {std::tuple{-1, 0, 0}, {kMaxRooms, 0, 0}, {0, -1, 0},
                                    {0, kRoomColumns, 0}, {0, 0, -1}, {0, 0, kRoomRows}})
    Game().SetRoomCell(room0, column, row, 9);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), std::begin(Game().RoomBuffer)));
  // The last valid cell must still be written, and it maps to the final byte of the buffer, which
  // shows that the limits are not one too tight.
  Game().SetRoomCell(kMaxRooms - 1, kRoomColumns - 1, kRoomRows - 1, 9);
  EXPECT_EQ(Game().RoomBuffer[kMaxRooms * kRoomCells - 1], 9);
}

}  // namespace
