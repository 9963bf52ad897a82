/*
 * Makes and moves the enemies' shots, one actor record per enemy. EnemyShoot and EnemyFire fill a
 * free record; EnemyShotStep then moves it and tests it against the player. State 0 means a free
 * slot; otherwise it counts the steps left for straight shots and beams, holds the blink phase of
 * the slow shot, and merely marks the slot busy for horizontal and fast aimed shots.
 */
#include "game/enemy_shots.h"

#include "game/enemy_table.h"
#include "game/player_touch.h"

namespace {

bool OutsideField(const TActorRec& s) { return s.X < 16 || s.X > 608 || s.Y < 16 || s.Y > 448; }

void PlaceBeam(const TActorRec& e, TActorRec& s) {
  if (e.DX != 0) {
    s.X = e.X + 9 * (1 - e.DX);
    s.Y = e.Y + 4;
    s.Frame = e.DX == 4 ? kBeamRightFrame : kBeamLeftFrame;
    // A beam stands still for six steps; one that would start outside 32..592 gets State 0, so the
    // slot stays free.
    s.State = (s.X >= 32 && s.X <= 592) ? 6 : 0;
  } else {
    s.Y = e.Y + 9 * (1 - e.DY);
    s.X = e.X + 4;
    s.Frame = e.DY == 4 ? kBeamDownFrame : kBeamUpFrame;
    s.State = (s.Y >= 32 && s.Y <= 416) ? 6 : 0;
  }
}

}  // namespace

void EnemyShoot(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;  // only the room enemies 2..8 own a shot slot
  const TActorRec& e = Actor(Slot);
  TActorRec& s = Actor(Slot + actShot);
  if (s.State != 0) return;
  s.X = e.X;
  s.Y = e.Y;
  switch (EnemyStatsOf(Slot)->Param) {
    case 1:
      s.State = 10;
      s.DX = 2 * e.DX;
      s.DY = 2 * e.DY;
      s.Frame = kShotStraightFrame;
      break;
    case 2: {
      const int32_t d = e.DX < 2 ? 4 : -4;
      // This State is not counted down: the shot flies until X leaves 16..600.
      s.State = 10;
      s.DX = 2 * d;
      s.DY = 0;
      s.Frame = d < 0 ? kShotLeftFrame : kShotRightFrame;
      break;
    }
    case 3: PlaceBeam(e, s); break;
    case 4: EnemyFire(Slot, 0); break;
    case 5: EnemyFire(Slot, 1); break;
    case 6: EnemyFire(Slot, 2); break;
    default: break;  // no shot: the slot stays free
  }
}

void EnemyFire(uint8_t Slot, uint8_t Mode) {
  if (!EnemyStatsOf(Slot)) return;
  TActorRec& s = Actor(Slot + actShot);
  if (s.State != 0) return;
  const TActorRec& e = Actor(Slot);
  s.X = e.X;
  s.Y = e.Y;
  s.State = 1;
  const TActorRec& t = EnemyTarget();
  const int32_t dx = t.X - s.X, dy = t.Y - s.Y;
  s.DX = dx < 0 ? -5 : 5;
  s.DY = dy < 0 ? -5 : 5;
  if (Mode == 1 && dy == 0) s.DY = 0;
  if (s.DY == 0) s.Frame = s.DX > 0 ? 29 : 28;
  else if (s.DY > 0) s.Frame = s.DX < 0 ? 24 : 25;
  else s.Frame = s.DX < 0 ? 26 : 27;
  if (Mode == 2) s.Frame = kShotSlowFrame;
}

void EnemyShotStep(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;
  const uint8_t shot = static_cast<uint8_t>(Slot + actShot);
  TActorRec& s = Actor(shot);
  if (s.State == 0) return;
  // The slow shot and the beams also have frames above 23, so their tests must come before the f >
  // 23 branch, or they would fly on every step.
  const uint8_t f = s.Frame;
  if (f == kShotStraightFrame) {
    if (s.DX == 8 || s.DX == -8) s.X += s.DX;
    else s.Y += s.DY;
    // A step of 8 and a starting State of 10 give a reach of 80 pixels.
    --s.State;
    if (OutsideField(s)) s.State = 0;
  } else if (f >= kBeamLeftFrame && f <= kBeamRightFrame) {
    --s.State;
  } else if (f == kShotRightFrame || f == kShotLeftFrame) {
    s.X += s.DX;
    if (s.X < 16 || s.X > 600) s.State = 0;
  } else if (f >= 2 && f <= 6) {
    --s.State;
  } else if (f == kShotSlowFrame) {
    BlinkEnemyShot(Slot);
  } else if (f > 23) {
    MoveEnemyShot(Slot);
  } else {
    return;
  }
  TouchPlayer(shot, 0);  // nothing for a shot that has just run out
}

void MoveEnemyShot(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;
  TActorRec& s = Actor(Slot + actShot);
  s.X += s.DX;
  s.Y += s.DY;
  if (OutsideField(s)) s.State = 0;
}

void BlinkEnemyShot(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;
  TActorRec& s = Actor(Slot + actShot);
  ++s.State;
  if (s.State >= 3) {
    // State goes back to 1 before the move, since MoveEnemyShot sets it to 0 outside the field and
    // a later write would revive the shot.
    s.State = 1;
    MoveEnemyShot(Slot);
  }
}
