#pragma once
// The room on screen: the map layer (39 x 29 cells of 16 x 16) rendered once per room into
// the 624 x 464 map surface, the overlay objects drawn over the actors, and the frame's
// copy of the map surface onto the back buffer (a lit square only, on a dark stage).
#include <cstdint>

#include "game/game_state.h"
#include "media/ddcanvas.h"
#include "platform/video/surface.h"

constexpr int kMapViewX = 16, kMapViewY = 8;        // where the map surface is shown
constexpr int kMapSurfaceWidth = 624, kMapSurfaceHeight = 464;
constexpr int kShownColumns = 39, kShownRows = 29;
constexpr uint8_t kFirstPartOverlayCode = 242;        // home-town overlays from the map-part sheet

// Room0 is the room number - 1; a value outside the room table draws nothing.
// Rendering the map layer also works the room's overlay blits out afresh.
void RenderMapLayer(int Room0, plat::Surface& MapSurface, const plat::Surface& TileSurface,
                    const plat::Surface& PartSurface);
// Draws the overlay objects of the room's cells (the first five overlay records), from the
// blits kept in Game().OverlayCache.
void DrawMapOverlay(int Room0, plat::Surface& Target, const plat::Surface& TileSurface,
                    const plat::Surface& PartSurface);
void DrawMapView(plat::Surface& Back, const plat::Surface& MapSurface,
                 const plat::Surface& SpriteSurface, TDDCanvas& Canvas);
