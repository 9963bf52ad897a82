#include "game/fight_attacks.h"

#include "game/game_state.h"

namespace {

constexpr int32_t kShortReach = 32, kLongReach = 64;
constexpr uint8_t kSwingStart = 10, kThrowStart = 20, kSwingThrowStart = 30;
constexpr uint8_t kSlideState = 10;
constexpr uint8_t kBoomerangReturning = 1;
// Picture cells of the attack sheet.
constexpr uint8_t kLongSwingCell = 18, kBoomerangCell = 12, kBladeCell = 14;
constexpr uint8_t kSlideRightCell = 16, kSlideLeftCell = 17;

bool IsAttackSlot(uint8_t Slot) { return Slot >= actWeapon && Slot <= actRemoteWeaponLast; }

bool OutsideField(const TActorRec& a) {
  return a.X < kAttackFieldMin || a.X > kAttackFieldMaxX || a.Y < kAttackFieldMin ||
         a.Y > kAttackFieldMaxY;
}

// A thrown piece turns between its two picture cells, the first given, as it flies.
void Spin(TActorRec& a, uint8_t cell) { a.Frame = a.Frame == cell ? cell + 1 : cell; }

// One frame of flight along the piece's own step.
void Fly(TActorRec& a) {
  a.X += a.DX;
  a.Y += a.DY;
}

// The thrown kinds wear the own weapon: 3 for the boomerang, 2 for the blade, 1 for the
// slide. A weapon worn down to the cost still attacks, and loses nothing more.
void PayThrowCost(uint8_t Kind) {
  if (Kind < 2 || Kind > 4) return;
  const uint8_t cost = static_cast<uint8_t>(5 - Kind);
  uint8_t& durability = Game().PlayerData.Durability[Kind];
  if (durability > cost) durability = static_cast<uint8_t>(durability - cost);
}

}  // namespace

void DirVector(uint8_t Dir, int32_t& DY, int32_t& DX) {
  switch (Dir) {
    case 0: DX = 0; DY = -1; break;
    case 1: DX = 1; DY = 0; break;
    case 2: DX = 0; DY = 1; break;
    case 3: DX = -1; DY = 0; break;
    default: break;
  }
}

uint8_t AttackHolder(uint8_t Slot) {
  if (Slot == actWeapon) return actPlayer;
  if (IsAttackSlot(Slot)) return static_cast<uint8_t>(Slot - actRemoteWeapon + actNetPlayer);
  return 255;
}

void SpawnAttack(uint8_t Kind, uint8_t Slot, uint8_t Dir, int32_t X, int32_t Y) {
  if (!IsAttackSlot(Slot) || Kind >= kWeaponKinds) return;
  TGameState& g = Game();
  if (Actor(Slot).State != 0) return;  // one attack at a time per holder
  if (Slot != actWeapon) g.AttackKinds[Slot] = Kind;
  else PayThrowCost(Kind);
  switch (Kind) {
    case 0:
    case 1: InitSwing(Slot, Kind, Dir, X, Y); break;
    case 2:
    case 3: InitThrow(Slot, Dir, X, Y); break;
    case 4: InitSlide(Slot, Dir, X, Y); break;
    default: InitSwingThrow(Slot, Kind, Dir, X, Y); break;
  }
}

void UpdateAttack(uint8_t Slot) {
  if (!IsAttackSlot(Slot)) return;
  TGameState& g = Game();
  if (Actor(Slot).State == 0) return;
  // The own attack follows the weapon held now, so a change of weapon mid-attack changes
  // its rule; the special slot (10) leaves it standing.
  const uint8_t kind = Slot == actWeapon ? g.PlayerData.Weapon : g.AttackKinds[Slot];
  switch (kind) {
    case 0:
    case 1: StepSwing(Slot, kind); break;
    case 2: StepBoomerang(Slot); break;
    case 3: StepThrow(Slot); break;
    case 4: StepSlide(Slot); break;
    case 5:
    case 6: StepSwingThrow(Slot, kind); break;
    default: break;
  }
}

void InitSwing(uint8_t Slot, uint8_t Long, uint8_t Dir, int32_t X, int32_t Y) {
  if (!IsAttackSlot(Slot)) return;
  TActorRec& a = Actor(Slot);
  a.State = kSwingStart;
  int32_t dx = 0, dy = 0;
  DirVector(Dir, dy, dx);
  const int32_t reach = Long != 0 ? kLongReach : kShortReach;
  // Only the first placement carries the 16 pixels toward the picture's middle.
  a.X = X + reach * dx + ((Dir == 0 || Dir == 1) ? 16 : 0);
  a.Y = Y + reach * dy + ((Dir == 2 || Dir == 3) ? 16 : 0);
  a.DX = Dir;
  a.Frame = static_cast<uint8_t>(Long != 0 ? kLongSwingCell + Dir : 3 * Dir);
}

void InitSwingThrow(uint8_t Slot, uint8_t Kind, uint8_t Dir, int32_t X, int32_t Y) {
  if (!IsAttackSlot(Slot)) return;
  InitSwing(Slot, static_cast<uint8_t>(Kind - 5), Dir, X, Y);
  Actor(Slot).State = kSwingThrowStart;
}

void InitThrow(uint8_t Slot, uint8_t Dir, int32_t X, int32_t Y) {
  if (!IsAttackSlot(Slot)) return;
  TActorRec& a = Actor(Slot);
  int32_t dx = 0, dy = 0;
  DirVector(Dir, dy, dx);
  a.State = kThrowStart;
  a.X = X;
  a.Y = Y;
  a.Frame = kBoomerangCell;
  a.DX = kThrowStep * dx;
  a.DY = kThrowStep * dy;
}

void InitSlide(uint8_t Slot, uint8_t Dir, int32_t X, int32_t Y) {
  if (!IsAttackSlot(Slot)) return;
  InitThrow(Slot, Dir, X, Y);
  TActorRec& a = Actor(Slot);
  a.State = kSlideState;
  // A slide is a throw that keeps to the floor: up slides left, down slides right.
  if (a.DX == 0) a.DX = a.DY;
  a.DY = 0;
  a.Frame = a.DX < 0 ? kSlideLeftCell : kSlideRightCell;
}

void StepSwing(uint8_t Slot, uint8_t Long) {
  if (!IsAttackSlot(Slot)) return;
  TActorRec& a = Actor(Slot);
  --a.State;
  if (Long == 0 && (a.State == 6 || a.State == 3)) ++a.Frame;
  const int32_t reach = Long != 0 ? kLongReach : kShortReach;
  int32_t dx = 0, dy = 0;
  DirVector(static_cast<uint8_t>(a.DX), dy, dx);
  const TActorRec& holder = Actor(AttackHolder(Slot));
  a.X = holder.X + reach * dx;
  a.Y = holder.Y + reach * dy;
}

void StepSwingThrow(uint8_t Slot, uint8_t Kind) {
  if (!IsAttackSlot(Slot)) return;
  TActorRec& a = Actor(Slot);
  if (a.State > kThrowStart) {
    StepSwing(Slot, Kind == 6 ? 1 : 0);
  } else if (a.State == kThrowStart) {
    // The swing is let go from where it stands, in its own direction; this frame it
    // does not move.
    InitThrow(Slot, static_cast<uint8_t>(a.DX), a.X, a.Y);
    a.State = kThrowStart - 1;
  } else {
    StepThrow(Slot);
  }
}

void StepBoomerang(uint8_t Slot) {
  if (!IsAttackSlot(Slot)) return;
  TActorRec& a = Actor(Slot);
  if (a.State != kBoomerangReturning) --a.State;
  Spin(a, kBoomerangCell);
  if (a.State == kBoomerangReturning) {
    const TActorRec& holder = Actor(AttackHolder(Slot));
    const int32_t ex = holder.X - a.X, ey = holder.Y - a.Y;
    a.X += ex < 0 ? -kThrowStep : kThrowStep;
    a.Y += ey < 0 ? -kThrowStep : kThrowStep;
    if (ex > -kThrowStep && ex < kThrowStep && ey > -kThrowStep && ey < kThrowStep) a.State = 0;
  } else {
    Fly(a);
  }
  if (OutsideField(a)) a.State = 0;
}

void StepThrow(uint8_t Slot) {
  if (!IsAttackSlot(Slot)) return;
  TActorRec& a = Actor(Slot);
  --a.State;
  Spin(a, kBladeCell);
  Fly(a);
  if (OutsideField(a)) a.State = 0;
}

void StepSlide(uint8_t Slot) {
  if (!IsAttackSlot(Slot)) return;
  TActorRec& a = Actor(Slot);
  a.X += a.DX;
  if (OutsideField(a)) a.State = 0;
}
