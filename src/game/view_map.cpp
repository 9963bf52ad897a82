#include "game/view_map.h"

#include <cstring>
#include <vector>

#include "game/game_state.h"
#include "game/view_sprite_tables.h"
#include "game/view_sprites.h"
#include "media/ddraw.h"

namespace {

bool RoomInTable(int room0) { return room0 >= 0 && room0 < kMaxRooms; }

bool SameRecords(const TMapOverlay (&a)[kOverlaysDrawn], const TMapOverlay* b) {
  return std::memcmp(a, b, sizeof(a)) == 0;
}

// The room's overlay blits in the order a scan of its cells draws them: rows from the top,
// cells from the left, then the records in their order.
const std::vector<TOverlayBlit>& OverlayBlits(TGameState& g, int room0) {
  TOverlayCache& c = g.OverlayCache;
  if (c.Room0 == room0 && c.Area == g.Area && c.DarkStage == g.DarkStage &&
      SameRecords(c.Records, g.MapOverlays))
    return c.Blits;
  c.Room0 = room0;
  c.Area = g.Area;
  c.DarkStage = g.DarkStage;
  std::memcpy(c.Records, g.MapOverlays, sizeof(c.Records));
  c.Blits.clear();
  const bool intoMap = g.DarkStage == 1 || g.Area == 1;
  const int originX = intoMap ? 0 : kMapViewX, originY = intoMap ? 0 : kMapViewY;
  for (int row = 0; row < kShownRows; ++row)
    for (int column = 0; column < kShownColumns; ++column) {
      const uint8_t code = g.RoomBuffer[RoomCellIndex(room0, column, row)];
      if (code == 0) continue;
      for (int k = 0; k < kOverlaysDrawn; ++k) {
        const TMapOverlay& o = g.MapOverlays[k];
        if (o.Code != code) continue;
        const bool fromParts = g.Area == 0 && code >= kFirstPartOverlayCode;
        const int base = fromParts ? 0 : kOverlayBaseRow;
        const int left = o.X8 * 8, top = base + o.Y8 * 8;
        c.Blits.push_back({static_cast<int16_t>(column * 16 + originX),
                           static_cast<int16_t>(row * 16 + originY), fromParts,
                           static_cast<int16_t>(left), static_cast<int16_t>(top),
                           static_cast<int16_t>(left + o.Width), static_cast<int16_t>(top + o.Height)});
      }
    }
  return c.Blits;
}

}  // namespace

void RenderMapLayer(int Room0, plat::Surface& MapSurface, const plat::Surface& TileSurface,
                    const plat::Surface& PartSurface) {
  TGameState& g = Game();
  if (!RoomInTable(Room0)) return;
  g.OverlayCache.Room0 = -1;  // the room is drawn afresh: so are its overlay blits
  for (int row = 0; row < kShownRows; ++row)
    for (int column = 0; column < kShownColumns; ++column) {
      const uint8_t code = g.RoomBuffer[RoomCellIndex(Room0, column, row)];
      // Code 0 leaves what the map surface held there.
      if (code == 0) continue;
      BltFastSurface(MapSurface, column * 16, row * 16, TileSurface, TileRect(code),
                     DDBLTFAST_WAIT);
    }
  if (g.DarkStage == 1 || g.Area == 1) DrawMapOverlay(Room0, MapSurface, TileSurface, PartSurface);
}

void DrawMapOverlay(int Room0, plat::Surface& Target, const plat::Surface& TileSurface,
                    const plat::Surface& PartSurface) {
  TGameState& g = Game();
  if (!RoomInTable(Room0)) return;
  for (const TOverlayBlit& b : OverlayBlits(g, Room0))
    BltFastSurface(Target, b.X, b.Y, b.FromParts ? PartSurface : TileSurface,
                   {b.Left, b.Top, b.Right, b.Bottom}, DDBLTFAST_SRCCOLORKEY);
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
  ClearCanvas(Canvas);
  if (g.AuraForm() == 0) return;  // no aura form: the play view stays black
  if (size == 0) return;           // nothing of an aura of size 0 shows
  int32_t x = static_cast<uint16_t>(g.ActorTable[actPlayer].X);
  int32_t y = static_cast<uint16_t>(g.ActorTable[actPlayer].Y);
  // Near the left or top edge the square is not moved up or left at all.
  if (x - offX > 16) x -= offX;
  if (y - offY > 8) y -= offY;
  // The lit square takes the map surface at the screen coordinates themselves.
  BltFastSurface(Back, x, y, MapSurface, {x, y, x + size, y + size}, DDBLTFAST_WAIT);
  BltFastSurface(Back, x, y, SpriteSurface, aura, DDBLTFAST_SRCCOLORKEY);
}
