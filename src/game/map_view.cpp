/*
 * Draws a room in two layers, opaque 16-pixel tiles and colour-keyed overlays, and brings the
 * result to the screen. RenderMapLayer fills the map surface and DrawMapView copies from it, so
 * the room must be rendered before the view is drawn. DarkStage and Area decide whether the
 * overlays land in the map surface or at the play view's offset in the target. In a dark stage
 * only a square by the player is copied.
 */
#include "game/map_view.h"

#include "game/game_state.h"
#include "game/sprite_tables.h"
#include "game/sprites.h"
#include "media/ddraw.h"

namespace {

bool RoomInTable(int room0) { return room0 >= 0 && room0 < kMaxRooms; }

}  // namespace

void RenderMapLayer(int Room0, plat::Surface& MapSurface, const plat::Surface& TileSurface,
                    const plat::Surface& PartSurface) {
  TGameState& g = Game();
  if (!RoomInTable(Room0)) return;
  for (int row = 0; row < kShownRows; ++row)
    for (int column = 0; column < kShownColumns; ++column) {
      const uint8_t code = g.RoomBuffer[RoomCellIndex(Room0, column, row)];
      // Code 0 leaves what the map surface held there.
      if (code == 0) continue;
      BltFastSurface(MapSurface, column * 16, row * 16, TileSurface, TileRect(code),
                     DDBLTFAST_WAIT);
    }
  // Overlays follow the whole tile pass, because a later opaque tile would cover an overlay
  // reaching into its cell. DrawMapOverlay tests the same condition to choose its origin, so both
  // must change together.
  if (g.DarkStage == 1 || g.Area == 1) DrawMapOverlay(Room0, MapSurface, TileSurface, PartSurface);
}

void DrawMapOverlay(int Room0, plat::Surface& Target, const plat::Surface& TileSurface,
                    const plat::Surface& PartSurface) {
  TGameState& g = Game();
  if (!RoomInTable(Room0)) return;
  const bool intoMap = g.DarkStage == 1 || g.Area == 1;
  const int originX = intoMap ? 0 : kMapViewX, originY = intoMap ? 0 : kMapViewY;
  for (int row = 0; row < kShownRows; ++row)
    for (int column = 0; column < kShownColumns; ++column) {
      const uint8_t code = g.RoomBuffer[RoomCellIndex(Room0, column, row)];
      if (code == 0) continue;
      // The loop goes on after a match: overlays that share a code are all drawn, in table order.
      for (int k = 0; k < kOverlaysDrawn; ++k) {
        const TMapOverlay& o = g.MapOverlays[k];
        if (o.Code != code) continue;
        const bool fromParts = g.Area == 0 && code >= kFirstPartOverlayCode;
        const plat::Surface& src = fromParts ? PartSurface : TileSurface;
        const int base = fromParts ? 0 : kOverlayBaseRow;
        const int left = o.X8 * 8, top = base + o.Y8 * 8;
        BltFastSurface(Target, column * 16 + originX, row * 16 + originY, src,
                       {left, top, left + o.Width, top + o.Height}, DDBLTFAST_SRCCOLORKEY);
      }
    }
}

void DrawMapView(plat::Surface& Back, const plat::Surface& MapSurface,
                 const plat::Surface& SpriteSurface, TDDCanvas& Canvas) {
  TGameState& g = Game();
  if (g.DarkStage == 0) {
    BltFastSurface(Back, kMapViewX, kMapViewY, MapSurface,
                   {0, 0, kMapSurfaceWidth, kMapSurfaceHeight}, DDBLTFAST_WAIT);
    return;
  }
  uint8_t size = 0;
  int32_t offX = 0, offY = 0;
  plat::Rect aura{0, 0, 1, 1};
  AuraRect(size, offX, offY, aura);
  // Cleared before the early returns, so that they leave a black view and not the last picture.
  ClearCanvas(Canvas);
  if (g.GameFlags[11] == 0) return;  // no aura form: the play view stays black
  if (size == 0) return;           // nothing of an aura of size 0 shows
  int32_t x = static_cast<uint16_t>(g.ActorTable[actPlayer].X);
  int32_t y = static_cast<uint16_t>(g.ActorTable[actPlayer].Y);
  // Near the left or top edge the square is not moved up or left at all.
  if (x - offX > 16) x -= offX;
  // With Y 40 and offY 12 the square starts at 28; with Y 18 the difference 6 is not above 8, so
  // it stays at 18.
  if (y - offY > 8) y -= offY;
  // The lit square takes the map surface at the screen coordinates themselves.
  BltFastSurface(Back, x, y, MapSurface, {x, y, x + size, y + size}, DDBLTFAST_WAIT);
  BltFastSurface(Back, x, y, SpriteSurface, aura, DDBLTFAST_SRCCOLORKEY);
}
