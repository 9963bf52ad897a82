// The own player's movement in free play. The player's picture is 48 x 48 with its top-left
// corner at (X, Y); the room's cells lie on the screen at (16 + 16 c, 8 + 16 r), and the cell
// under the player is column (X - 8) div 16, row (Y - 8) div 16.
#include "game/player_move.h"

#include "game/boss_start.h"
#include "game/fight_attacks.h"
#include "game/fight_combat.h"
#include "game/fight_weapon_choice.h"
#include "game/game_form.h"
#include "game/game_room_entry.h"
#include "game/game_state.h"
#include "game/item_drops.h"
#include "game/net_players.h"
#include "game/stage_events.h"
#include "game/stage_load.h"
#include "game/town_facilities.h"
#include "game/town_house_rest.h"
#include "game/town_map.h"
#include "game/view_hud.h"
#include "media/sound.h"


namespace {

constexpr int32_t kWalkStep = 4;

// The room number at grid cell (x, y), or 0 when the cell holds none or a number past the
// room tables; such a number is never used as a room. Cells outside the grid that the map
// file filled still hold the rooms of the map loaded before it: they count as no room.
uint8_t GridRoom(int x, int y) {
  TGameState& g = Game();
  if (x < 0 || y < 0 || x >= kGridSize || y >= kGridSize) return 0;
  if (x >= g.GridWidth || y >= g.GridHeight) return 0;
  const uint8_t room = g.RoomGrid[x][y];
  return RoomValid(room) ? room : 0;
}

void ArriveInRoom() {
  if (Form2) EnterRoom(*Form2);
}

}  // namespace

void PlayerWalk(uint8_t Dir) {
  TGameState& g = Game();
  if (g.GameMode != gmPlay || g.PlayerDown != 0 || g.PlayerData.Condition == 4) return;
  TActorRec& p = Actor(actPlayer);
  // A knocked-back player does not steer. The push runs against the facing, so a walking key
  // turning the facing would reverse it: a player walking away from a chasing enemy was driven
  // back into it, hit again the moment the push ended, and pinned there until he was down.
  if (p.State >= 2 && p.State <= 9) return;
  switch (Dir) {
    case kInputUp: p.DY = -kWalkStep; break;
    case kInputLeft: p.DX = -kWalkStep; break;
    case kInputRight: p.DX = kWalkStep; break;
    case kInputDown: p.DY = kWalkStep; break;
    default: break;
  }
  const uint8_t facing = p.DX > 0 ? 2 : p.DX < 0 ? 4 : p.DY < 0 ? 6 : 0;
  p.Extra = p.Extra == 0 ? 1 : 0;
  p.Frame = static_cast<uint8_t>(facing + p.Extra + g.PlayerData.Character * 12);
  g.FacingDX = p.DX;
  g.FacingDY = p.DY;
  // Poison never takes the last two points.
  if (g.PlayerData.Condition == 1 && g.PlayerData.Life > 2) --g.PlayerData.Life;
  SendPosition();
}

void PlayerAttack() {
  TGameState& g = Game();
  uint8_t direction;
  if (g.FacingDY < 0) direction = 0;
  else if (g.FacingDY > 0) direction = 2;
  else direction = g.FacingDX > 0 ? 1 : 3;
  if (g.PlayerData.Weapon == 10) {
    UseSpecialSlot();
    return;
  }
  if (g.PlayerData.Condition == 3 || g.InvulnerableTimer() != 0) return;
  const uint8_t weapon = g.PlayerData.Weapon;
  if (CanUseWeapon(weapon)) {
    const TActorRec& p = Actor(actPlayer);
    SpawnAttack(weapon, actWeapon, direction, p.X, p.Y);
    SendAttack(direction, weapon);
  }
}

void KnockBackStep() {
  TGameState& g = Game();
  if (g.InvulnerableTimer() > 0) --g.InvulnerableTimer();
  TActorRec& p = Actor(actPlayer);
  if (p.State >= 2 && p.State <= 9) {
    p.DX = -g.FacingDX;
    p.DY = -g.FacingDY;
    ++p.State;
    SendPosition();
    if (p.State == 10) {
      p.State = 1;
      p.DX = 0;
      p.DY = 0;
    }
  }
}

void PlayerStep() {
  TGameState& g = Game();
  TActorRec& p = Actor(actPlayer);
  if (g.PlayerDown == 0) {
    KnockBackStep();
    int32_t k = 0, s = 0;
    // Only the two hazard kinds carry; another type from a map file is a hazard that stands.
    if ((Actor(actHazard).State == 1 || Actor(actHazard).State == 2) && Actor(actHazard).Extra == CarryFlag) {
      k = Actor(actHazard).State;
      s = Actor(actHazard).DX;
    }
    const int32_t savedDX = p.DX, savedDY = p.DY;
    p.DX += (2 - k) * s;
    p.DY += (k - 1) * s;
    p.X += p.DX;
    TileEvents(0);
    p.Y += p.DY;
    TileEvents(1);
    p.DX = savedDX;
    p.DY = savedDY;
    if (p.X < 32) LeaveRoom(3);
    else if (p.X > 576) LeaveRoom(4);
    else if (p.Y < 32) LeaveRoom(1);
    else if (p.Y > 416) LeaveRoom(2);
    PickUpDrops();
  }
  for (int slot = actRemoteWeapon; slot <= actRemoteWeaponLast; ++slot)
    RemoteShotHitsPlayer(static_cast<uint8_t>(slot));
  if (g.PlayerData.Condition == 4) {
    --g.ParalysisTimer();
    if (g.ParalysisTimer() == 0) g.PlayerData.Condition = 0;
  }
}

void TileEvents(uint8_t Axis) {
  TGameState& g = Game();
  TActorRec& p = Actor(actPlayer);
  const int col = (p.X - 8) / 16;
  const int row = (p.Y - 8) / 16;
  const uint8_t room = CurrentRoom();
  const bool haveRoom = RoomValid(room);
  const uint8_t code = haveRoom ? RoomCell(room - 1, col, row) : 0;
  // The push away from a network player standing close.
  const int32_t push = NearRemotePlayer();

  if (g.Area == 0 && code == cellHeal) HealTile();
  if ((haveRoom && HitsWall(static_cast<uint8_t>(room - 1), col, row)) || push != 0) {
    if (Axis == 0) p.X -= p.DX;
    else p.Y -= p.DY;
    if (push != 0) p.X += push;
  }

  if (code != cellEventA && code != cellEventB) LeaveEventCell();
  switch (code) {
    case cellEventA:
    case cellEventB:
      switch (CallItemFound(fkTile)) {
        case 0:
        case 1:
          SendStageState(255, g.Progress());
          break;
        case 2:
          CallMapChange(0, g.RoomX, g.RoomY);
          break;
        default:
          break;
      }
      break;
    case cellExitA:
    case cellExitB:
    case cellExitC:
      // A fight keeps the player in its room: a stage load now would leave the boss
      // library held.
      if (g.BossActive) break;
      PlaySound(sndSoundB, psPlayOnce);
      g.MenuCursor = 0;
      if (g.Progress() == 255) g.Progress() = 0;
      g.JoinMarker = 0;
      if (g.Area > 99) {
        ReturnToTownMap();
      } else if (g.Area > 0) {
        g.MarketPrice = static_cast<uint8_t>(g.MarketPrice + 1);
        if (g.MarketPrice > 50) g.MarketPrice = 0;
        g.Area = 0;
        LoadStage(0);  // back to the home town
        if (g.StandAlone == 0 && g.NetStageCount < g.PlayerData.StageBits) SendMatchResult(10, 99);
        else CheckBonusBoss();
      } else if (g.StandAlone == 1) {
        if (g.BossActive == 0) g.GameMode = gmStageSelect;
      } else if (g.Progress() != 254) {
        g.Area = g.PlayerData.NextStage;  // into the next stage of the network game
        LoadStage(0);
      }
      break;
    case cellDoor:
      if (p.State == 1) {
        g.TownReturnPos = {g.RoomX, g.RoomY, static_cast<int16_t>(p.X), static_cast<int16_t>(p.Y + 32)};
        const uint8_t k = FacilityAtPlayer();
        if (k > 0) EnterFacility(static_cast<uint8_t>(k - 1), false);
        g.FacingDX = 0;
        g.FacingDY = -2;
        p.State = 2;
        g.InvulnerableTimer() = 1;
      }
      break;
    case cellWarp:
      if (g.BossActive == 0 && Actor(actHazard).Extra != CarryFlag) {
        // The stage library may move the player; without a library (or when it declines)
        // the cell costs half the life.
        const uint8_t warped = WarpByStagePlugin();
        if (warped == 0) {
          g.PlayerData.Life = static_cast<uint8_t>(g.PlayerData.Life / 2);
          p.State = 2;
        }
      }
      break;
    case cellRestA:
    case cellRestB:
      if (g.Area > 99) HouseRest();
      break;
    default:
      break;
  }
}

bool HitsWall(uint8_t Room0, int Col, int Row) {
  const TActorRec& p = Actor(actPlayer);
  auto wall = [Room0](int c, int r) { return RoomCell(Room0, c, r) > Game().WallLimit; };
  bool blocked = false;
  if (p.DX != 0) {
    const int lead = p.DX > 0 ? Col + 2 : Col;
    blocked = wall(lead, Row) || wall(lead, Row + 1) || wall(lead, Row + 2);
  }
  if (p.DY != 0) {
    const int lead = p.DY > 0 ? Row + 2 : Row;
    blocked = blocked || wall(Col, lead) || wall(Col + 1, lead) || wall(Col + 2, lead);
  }
  return blocked;
}

void HealTile() {
  TGameState& g = Game();
  if (g.PlayerData.Life < g.PlayerData.MaxLife) {
    StartGaugeAnim(0, 1);  // the HUD raises the life point by point up to MaxLife
    PlaySound(sndSoundB, psPlayOnce);
  }
  if (g.PlayerData.Condition != 2) g.PlayerData.Condition = 0;
}

namespace {

// The four edges (1 top, 2 bottom, 3 left, 4 right): the room coordinate that changes and by
// how much, where the player stands when he stays (the map's edge or a boss fight), where he
// enters the next room, and where he stands beside a missing room.
struct TEdgeWay {
  bool Vertical;
  int Step;
  int32_t Stay, Enter, Beside;
};
constexpr TEdgeWay kEdgeWays[4] = {
    {true, -1, 40, 416, 56}, {true, +1, 416, 40, 416}, {false, -1, 48, 576, 48}, {false, +1, 576, 40, 576}};

}  // namespace

void LeaveRoom(uint8_t Edge) {
  if (Edge < 1 || Edge > 4) return;
  const TEdgeWay& e = kEdgeWays[Edge - 1];
  TGameState& g = Game();
  TActorRec& p = Actor(actPlayer);
  uint8_t& room = e.Vertical ? g.RoomY : g.RoomX;
  int32_t& at = e.Vertical ? p.Y : p.X;
  const bool offMap = e.Step < 0 ? room == 0 : room + 1 > 3;
  if (offMap || g.BossActive != 0) {
    at = e.Stay;
  } else if (GridRoom(g.RoomX + (e.Vertical ? 0 : e.Step), g.RoomY + (e.Vertical ? e.Step : 0)) != 0) {
    room = static_cast<uint8_t>(room + e.Step);
    at = e.Enter;
    ArriveInRoom();
  } else {
    at = e.Beside;
  }
}
