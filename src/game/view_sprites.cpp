/*
 * Draws the actor table's slots onto a surface, taking each picture from the sheet that suits the
 * slot's range and state. BlitActor is the common gate: it drops slots outside the table and those
 * with State 0, so the loops above it need not test for them. Within DrawActors the call order
 * decides what covers what, from the hazard at the bottom to the rain slots on top. DrawActors
 * also calls MoveHazard, so it does more than draw, and an extra call in a frame would run that
 * step again.
 */
#include "game/view_sprites.h"

#include <cstdint>

#include "game/game_state.h"
#include "game/player_hazard.h"
#include "game/view_sprite_tables.h"
#include "media/ddraw.h"

namespace {

plat::Rect EnemyRect(uint8_t frame) {
  if (frame >= kMaxEnemyRects) return kEmptyRect;
  const TEnemyRect& e = Game().EnemyRects[frame];
  return {e.X, e.Y, e.X + e.Width, e.Y + e.Height};
}

// The mark comes after the character so that it lies on top. The two use different sheets, hence
// both surfaces.
void DrawCharacter(plat::Surface& back, const plat::Surface& sprites,
                   const plat::Surface& characters, uint8_t slot) {
  plat::Rect r;
  CharacterRect(slot, r);
  BlitActor(back, characters, slot, r);
  DrawStatusMark(back, sprites, slot);
}

}  // namespace

void BlitActor(plat::Surface& Dest, const plat::Surface& Src, uint8_t Slot, const plat::Rect& R) {
  if (Slot >= kActorCount) return;
  const TActorRec& a = Game().ActorTable[Slot];
  if (a.State == 0) return;
  BltFastSurface(Dest, a.X, a.Y, Src, R, DDBLTFAST_SRCCOLORKEY);
}

void DrawEnemies(plat::Surface& Back, const plat::Surface& TileSet, const plat::Surface& Sprites) {
  TGameState& g = Game();
  for (uint8_t a = actEnemy; a <= actEnemyLast; ++a) {
    const TActorRec& e = g.ActorTable[a];
    // Only State 1 takes its picture from the enemy rectangles and the tile set. Other states use
    // the sprite sheet and skip the dark-stage test; State 0 also goes that way, but BlitActor
    // drops it.
    if (e.State == 1) {
      // On a dark stage an enemy shows only inside the aura; boss parts always show.
      if (g.DarkStage == 0 || e.Extra == 1 || g.BossActive == 1)
        BlitActor(Back, TileSet, a, EnemyRect(e.Frame));
    } else {
      BlitActor(Back, Sprites, a, SpriteRect(e.Frame));
    }
  }
}

void DrawActors(plat::Surface& Back, const plat::Surface& Sprites, const plat::Surface& Characters) {
  TGameState& g = Game();
  BlitActor(Back, Sprites, actHazard, kHazardRect);
  MoveHazard();

  // State 15 hides the player's picture and status mark together, since DrawCharacter draws both.
  if (g.ActorTable[actPlayer].State != 15) DrawCharacter(Back, Sprites, Characters, actPlayer);

  for (int a = actMagic; a < actWeapon; ++a)
    BlitActor(Back, Sprites, static_cast<uint8_t>(a), SpriteRect(g.ActorTable[a].Frame));

  for (int a = actWeapon; a < actNetPlayer; ++a) {
    const TActorRec& w = g.ActorTable[a];
    const plat::Rect r = AttackRect(w.Frame);
    // An attack is drawn whole or not at all: one that crosses the limits is left out, not
    // clipped. The 64-bit sums keep a large coordinate from overflowing and passing the test.
    if (w.X >= kAttackMinX && w.Y >= kAttackMinY &&
        int64_t{w.X} + r.width() <= kAttackMaxRight && int64_t{w.Y} + r.height() <= kAttackMaxBottom)
      BlitActor(Back, Sprites, static_cast<uint8_t>(a), r);
  }

  for (int a = actNetPlayer; a < actRain; ++a)
    DrawCharacter(Back, Sprites, Characters, static_cast<uint8_t>(a));

  for (int a = actRain; a < actRoomObject; ++a)
    BlitActor(Back, Sprites, static_cast<uint8_t>(a), SpriteRect(g.ActorTable[a].Frame));
}

void DrawDropItems(plat::Surface& Back, const plat::Surface& Status) {
  for (int a = actRoomObject; a <= actRoomObjectLast; ++a) {
    const TActorRec& o = Game().ActorTable[a];
    if (o.State != kDropState) continue;
    plat::Rect r;
    // Frames 0..3 are counter pictures and higher ones are item codes shifted by 4, so frame 16 is
    // code 12, at (0, 256) on the status sheet.
    if (o.Frame < 4) r = DropCounterRect(o.Frame);
    else ItemIconRect(static_cast<uint8_t>(o.Frame - 4), r);
    BlitActor(Back, Status, static_cast<uint8_t>(a), r);
  }
}

// The player's own mark follows PlayerData.Condition and sits at the actor's position; other slots
// show only the dead mark, and only in State 99.
void DrawStatusMark(plat::Surface& Dest, const plat::Surface& Sprites, uint8_t Slot) {
  TGameState& g = Game();
  if (Slot >= kActorCount) return;
  const TActorRec& a = g.ActorTable[Slot];
  if (Slot == actPlayer) {
    const uint8_t c = g.PlayerData.Condition;
    if (c >= 1 && c <= 4) BlitActor(Dest, Sprites, Slot, ConditionMarkRect(c));
    else if (c == 11) BlitActor(Dest, Sprites, Slot, kDeadMarkRect);
    return;
  }
  if (a.State != 99) return;
  // A dead network player: the mark a little left of and below its position.
  const int64_t x = int64_t{a.X} - 4, y = int64_t{a.Y} + 16;
  // A mark that would start left of or above the surface is dropped whole: X 3 gives -1 and draws
  // nothing, while X 100, Y 200 draws at (96, 216).
  if (x < 0 || y < 0 || y > INT32_MAX) return;  // off the screen in any case
  BltFastSurface(Dest, static_cast<int32_t>(x), static_cast<int32_t>(y), Sprites, kDeadMarkRect,
                 DDBLTFAST_SRCCOLORKEY);
}

void ClearCanvas(TDDCanvas& Canvas) {
  // The destructor hands the DC back even if the fill throws. DirectDraw refuses blits to a
  // surface whose DC is still held.
  struct Release {
    TDDCanvas& c;
    ~Release() { c.ReleaseSurfaceDC(); }
  } release{Canvas};
  Canvas.Brush.Style = TBrushStyle::bsSolid;
  Canvas.Brush.Color = clBlack;
  Canvas.FillRect({0, 0, 640, 480});
}
