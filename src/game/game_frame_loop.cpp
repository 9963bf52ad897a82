// The frame loop: the form's frame hooks on the application, one frame of the game and the
// play frame of modes 0 to 16.
#include "game/boss_fight.h"
#include "game/enemy_scripts.h"
#include "game/fight_attacks.h"
#include "game/game_key_dispatch.h"
#include "game/game_room_entry.h"
#include "game/game_state.h"
#include "game/item_treasure.h"
#include "game/magic_compounding.h"
#include "game/magic_rain.h"
#include "game/magic_spells.h"
#include "game/mainsunit.h"
#include "game/net_menu.h"
#include "game/net_players.h"
#include "game/net_receive.h"
#include "game/net_send_item.h"
#include "game/net_setup.h"
#include "game/player_death.h"
#include "game/player_move.h"
#include "game/screen_ending.h"
#include "game/screen_enemy_info.h"
#include "game/screen_items.h"
#include "game/screen_menus.h"
#include "game/screen_status.h"
#include "game/screen_title.h"
#include "game/stage_load.h"
#include "game/text_chat.h"
#include "game/text_message_window.h"
#include "game/town_facilities.h"
#include "game/view_effects.h"
#include "game/view_hud.h"
#include "game/view_map.h"
#include "game/view_sprites.h"
#include "platform/app/application.h"

namespace {

// Everything the play frame draws with; a frame before the surfaces exist draws nothing.
bool SurfacesReady(const TForm2& f) {
  // FrameRoutine and PlayFrame dereference these pointers with no further test, so anything new
  // that they draw with has to be checked here too.
  if (!f.FPrimary || !f.FBackBuffer || !f.FBackCanvas || !f.FTextCanvas) return false;
  for (const SurfacePtr& s : f.FSurfaces)
    if (!s) return false;
  return true;
}

}  // namespace

// Puts the frame on both application hooks or takes it off both. The lambdas hold a bare `this`,
// so the hooks must be off before the form is destroyed if the application lives on.
void TForm2::SetFrameHooks(bool on) {
  if (static_cast<uint8_t>(on) == FHooked) return;
  FHooked = on ? 1 : 0;
  if (on) {
    app_.OnMessage = [this] {
      bool handled = false;
      HandleMessage(handled);
    };
    app_.OnIdle = [this] {
      bool done = true;
      IdleHandler(done);
    };
  } else {
    app_.OnMessage = nullptr;
    app_.OnIdle = nullptr;
  }
}

// Runs a frame from the message hook as well as from the idle one, so the game advances whenever
// the application calls either; no timing is done here.
void TForm2::HandleMessage(bool& handled) {
  FrameRoutine();
  handled = false;
}

void TForm2::IdleHandler(bool& done) {
  FrameRoutine();
  done = false;
}

// The joystick is read before anything else, even while the surfaces are missing. A mode changed
// by the stick is therefore already the mode drawn in this frame.
void TForm2::FrameRoutine() {
  TGameState& g = Game();
  PollJoystick();
  if (!SurfacesReady(*this)) return;
  plat::Surface& back = *FBackBuffer;

  // Stand-alone play shows the ending as a full scene of its own. With any other StandAlone value
  // the same mode goes on to PlayFrame, which draws the match result instead.
  if (g.GameMode == gmEnding && g.StandAlone == 1) {
    DrawEndingScene(back, FSurfaces, *FBackCanvas);
    PresentFrame(FPrimary, FBackBuffer);
    return;
  }
  // The order of the mode constants matters: everything below gmTitle is played over the map.
  // PlayFrame presents its own picture, hence the return before the menu background and the second
  // present.
  if (g.GameMode < gmTitle) {
    PlayFrame();
    return;
  }

  DrawMenuBackground(back, *FSurfaces[sfMapParts], *FBackCanvas);
  switch (g.GameMode) {
    case gmTitle:
      DrawTitleMenu(back, *FSurfaces[sfStatus], *FSurfaces[sfCharacters], *FBackCanvas);
      break;
    case gmNetProvider:
    case gmHostJoin:
    case gmJoinName:
    case gmHostName:
      if (g.NetDialogPending == 1) {
        // Flipping brings the surface that GDI draws on to the front, so that an ordinary window
        // is visible over the display while the dialog step runs.
        if (FDirectDraw) FDirectDraw->FlipToGDISurface();
        NetDialogStep();
        // FPrimary.Restore: our surfaces are never lost, nothing to restore.
      }
      DrawNetMenu(back, *FSurfaces[sfStatus], *FBackCanvas);
      break;
    case gmNetSetup:
    case gmNetSetupChat:
      DrawNetSetup(back, *FSurfaces[sfStatus], *FSurfaces[sfCharacters], *FBackCanvas);
      // Polled after the drawing, so what arrives now is first seen in the next frame's picture.
      PollNetwork();
      break;
    default:
      break;
  }
  PresentFrame(FPrimary, FBackBuffer);
}

// Draws and presents first, then moves the world, so the picture mostly shows what the previous
// frame's steps left. DrawHud and DeathAnimStep are exceptions: they can change the state during
// the drawing half.
void TForm2::PlayFrame() {
  TGameState& g = Game();
  if (!SurfacesReady(*this)) return;
  plat::Surface& back = *FBackBuffer;
  TDDCanvas& canvas = *FBackCanvas;
  const plat::Surface& sprites = *FSurfaces[sfSprites];
  const plat::Surface& tiles = *FSurfaces[sfTiles];
  const plat::Surface& map = *FSurfaces[sfMap];
  const plat::Surface& status = *FSurfaces[sfStatus];
  const plat::Surface& characters = *FSurfaces[sfCharacters];
  const plat::Surface& mapParts = *FSurfaces[sfMapParts];

  const int room0 = CurrentRoomIndex();

  // F2's slow-down: full black fills that only cost time.
  for (int i = 0; i < g.SpeedStep; ++i) ClearCanvas(canvas);
  // From here the drawing runs back to front: map, enemies, actors, overlay, HUD, the mode's
  // screen and last the chat lines. Moving a call changes what covers what.
  DrawMapView(back, map, sprites, canvas);
  DrawEnemies(back, tiles, sprites);
  DrawActors(back, sprites, characters);
  // The overlay is drawn after the actors so that it can hide them. A negative room index means
  // there is no room to look up, and the overlay is skipped.
  if (g.DarkStage != 1 && g.Area != 1 && room0 >= 0) DrawMapOverlay(room0, back, tiles, mapParts);
  DrawHud(back, status);  // it may start the death (GameMode := gmDeath)

  // The mode is read after DrawHud, so a death started there gets its first DeathAnimStep in this
  // same frame.
  switch (g.GameMode) {
    case gmPlay:
      break;
    case gmEnemyInfo:
      DrawEnemyCursor(back, status);
      break;
    case gmCompound:
      DrawCompoundScreen(back, status, static_cast<uint8_t>(g.MenuCursor & 0xFF));
      break;
    case gmChat:
      DrawChatInput(back, status, canvas);
      break;
    case gmMenuBar:
      DrawMenuBar(back, status, static_cast<uint8_t>(g.MenuCursor & 0xFF));
      break;
    case gmSendItem:
      DrawSendItemScreen(back, status, characters, canvas);
      break;
    case gmStatus:
      DrawStatusScreen(back, status);
      break;
    case gmItems:
      DrawItemScreen(back, status);
      break;
    case gmOptions:
      DrawOptionScreen(back, status, canvas);
      break;
    case gmLevelUp:
      DrawLevelUpScreen(back, status);
      break;
    case gmContinue:
      DrawContinueMenu(back, status, 0);
      break;
    case gmFacility:
    case gmFacilitySlot:
      DrawFacilityMenu(back, status, canvas);
      break;
    case gmMessage:
      DrawMessage(back, status, *FSurfaces[sfText], *FTextCanvas);
      break;
    case gmDeath:
      DeathAnimStep();
      break;
    case gmStageSelect:
      DrawStageMap(back, mapParts, status);
      break;
    case gmEnding:
      DrawMatchResult(back, status, canvas);
      break;
    default:
      break;
  }

  DrawChatLines(back, canvas);
  PresentFrame(FPrimary, FBackBuffer);

  // The network is polled before the remote weapons move, so whatever the poll changes in those
  // slots is stepped in this frame. The slot range includes actRemoteWeaponLast.
  if (g.StandAlone != 1) PollNetwork();
  for (int slot = actRemoteWeapon; slot <= actRemoteWeaponLast; ++slot)
    UpdateAttack(static_cast<uint8_t>(slot));
  // These updates do not depend on the mode: enemies, the boss and shots keep moving while a menu
  // is open. BossFrame takes the place of UpdateEnemies, so the two do not run in one frame.
  if (g.BossActive) BossFrame();
  else UpdateEnemies();
  UpdatePlayerShots();
  if (g.PlayerDown) {
    DropBelongingsOnTouch();
    if (g.RainIdle == 0) UpdateRain();  // a falling rain goes on while the player is down
  }

  // Read afresh: the steps above may have left play (the HUD starts the death).
  if (g.GameMode == gmPlay) {
    PlayerStep();
    AnimateEffects();
    AnimateDrops();
  }
}
