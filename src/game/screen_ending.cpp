/*
 * Plays the ending with entries of the ordinary actor table: StartEnding fills the slots and
 * switches the mode, each DrawEndingScene call draws and then advances them, and in stand-alone
 * play EndScreenConfirm empties them before the game state is set up again. The animation
 * therefore moves at the pace of the drawing.
 */
#include "game/screen_ending.h"

#include "game/game_start.h"
#include "game/game_state.h"
#include "game/view_hud.h"
#include "game/view_map.h"
#include "game/view_sprite_tables.h"
#include "game/view_sprites.h"

namespace {

constexpr int32_t kStarStartX = 592;
constexpr int32_t kPictureX = 180, kPictureStartY = 416, kPictureTopY = 232, kPictureNextY = 432;

}  // namespace

void StartEnding() {
  // The picture's slot is included for its State of 1; its place and frame are set afterwards.
  for (int s = kEndingFirstStar; s <= kEndingPicture; ++s) {
    TActorRec& a = Actor(s);
    a.X = kStarStartX;
    a.Y = static_cast<int32_t>(32 + Random(400));
    a.Frame = static_cast<uint8_t>(1 + Random(3));
    a.DX = static_cast<int32_t>(1 + Random(5));
    a.DY = static_cast<int32_t>(Random(4));
    a.State = 1;
  }
  TActorRec& picture = Actor(kEndingPicture);
  picture.X = kPictureX;
  picture.Y = kPictureStartY;
  picture.Frame = 0;
  Game().GameMode = gmEnding;
}

void DrawEndingScene(plat::Surface& Back, const SurfacePtr (&Surfaces)[kSurfaceCount],
                     TDDCanvas& Canvas) {
  DrawMapView(Back, *Surfaces[sfMap], *Surfaces[sfSprites], Canvas);
  DrawHud(Back, *Surfaces[sfStatus]);
  const plat::Surface& parts = *Surfaces[sfMapParts];

  for (int s = kEndingFirstStar; s <= kEndingLastStar; ++s) {
    TActorRec& star = Actor(s);
    BlitActor(Back, parts, static_cast<uint8_t>(s), StarRect(star.Frame));
    star.X -= star.DX;
    star.Y += star.DY;
    if (star.X < 32 || star.Y > 432) {
      star.X = kStarStartX;
      star.Y = static_cast<int32_t>(16 + Random(440));
    }
    star.Frame = static_cast<uint8_t>(star.Frame + 1 > 4 ? 0 : star.Frame + 1);
  }

  TActorRec& picture = Actor(kEndingPicture);
  BlitActor(Back, parts, kEndingPicture, EndingBanners[picture.Frame > 1 ? 1 : picture.Frame]);
  // State serves as the picture's frame divider: it goes from 1 to 2, and 3 falls back to 1, so
  // the picture moves one pixel every second frame.
  picture.State = static_cast<uint8_t>(picture.State + 1);
  if (picture.State > 2) {
    picture.State = 1;
    // The first picture climbs from 416 to 231, then the second starts at 432 and stays at 231
    // once there.
    if (picture.Y >= kPictureTopY) {
      --picture.Y;
    } else if (picture.Frame == 0) {
      picture.Frame = 1;
      picture.Y = kPictureNextY;
    }
  }
}

void EndScreenConfirm() {
  if (Game().StandAlone == 0) {
    Game().GameMode = gmPlay;
    return;
  }
  for (int s = kEndingFirstStar; s <= kEndingPicture; ++s) {
    TActorRec& a = Actor(s);
    a.State = 0;
    a.X = 0;
    a.Y = 0;
    a.Frame = 0;
  }
  InitGameState();
}
