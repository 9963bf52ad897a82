/*
 * Draws the status display onto the back surface and also advances the state tied to it: the start
 * of death, the blinking join marker and the running gauge animation. DrawHud checks for zero life
 * first, draws the parts that the flags and the game mode allow, and steps the gauge last.
 * StartGaugeAnim only records what to change; the change happens one step per DrawHud call, so the
 * call rate sets the speed.
 */
#include "game/view_hud.h"

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/item_treasure.h"
#include "game/net_players.h"
#include "game/view_sprite_tables.h"
#include "game/view_sprites.h"
#include "game/view_window_frame.h"
#include "platform/app/clock.h"

namespace {

constexpr uint8_t kSpiritFrame = 63;
constexpr uint8_t kDeadCondition = 11;
constexpr uint8_t kExpRowTicks = 37;  // the experience gauge's first row ends at i = 37
constexpr int kTimerTicks = 39;

void Put(plat::Surface& back, const plat::Surface& status, int32_t x, int32_t y, const plat::Rect& r) {
  plat::BltFast(back, x, y, status, r, true);
}

// Life 0: the death starts, or the refill flag fills life again.
void StartDeathAtZeroLife() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  // PlayerDown keeps the death from starting again on every later frame while life is still 0.
  if (p.Life != 0 || g.PlayerDown != 0) return;
  if (g.LifeRefill() != 0) {
    // Life is still 0 here. StepGaugeAnim at the end of the same DrawHud lifts it to 1; without
    // that step the next frame would find the flag cleared and start the death.
    StartGaugeAnim(0, 1);
  } else {
    g.PlayerDown = 1;
    g.SubCursor = 0;
    TActorRec& spirit = g.ActorTable[actPlayerSpark];
    spirit.X = g.ActorTable[actPlayer].X;
    spirit.Y = 400;
    spirit.Frame = kSpiritFrame;
    spirit.DX = 0;
    spirit.DY = 2;
    // Shown and moved from now on: a spirit left free would rise unseen.
    spirit.State = 1;
    for (uint8_t q = 0; q < 3; ++q) DropQuickItem(q);
    g.GameMode = gmDeath;
    SendPlayerHit(99);
    p.Condition = kDeadCondition;
  }
  // Cleared on both paths, so one flag saves the player once.
  g.LifeRefill() = 0;
}

void DrawGauges(plat::Surface& back, const plat::Surface& status) {
  const TPlayerData& p = Game().PlayerData;
  // The loop includes Life itself, so life 10 shows 11 full ticks. The empty ones below continue
  // from Life + 1 up to MaxLife.
  for (int i = 0; i <= p.Life; ++i) Put(back, status, kHudX + 112 + 3 * i, kHudY + 32, kGaugeFullRect);
  // A gauge of 40 fills the first row with ticks 0..37 and puts 40 - 37 + 1 = 4 ticks in the
  // second.
  const int n = p.ExpGauge < kExpRowTicks ? p.ExpGauge : kExpRowTicks;
  for (int i = 0; i <= n; ++i) Put(back, status, kHudX + 256 + 3 * i, kHudY + 28, kGaugeFullRect);
  if (n == kExpRowTicks) {
    for (int i = 0; i <= p.ExpGauge - kExpRowTicks; ++i)
      Put(back, status, kHudX + 256 + 3 * i, kHudY + 36, kGaugeFullRect);
  }
  for (int i = p.Life + 1; i <= p.MaxLife; ++i)
    Put(back, status, kHudX + 112 + 3 * i, kHudY + 32, kGaugeEmptyRect);
  DrawSelectedIcons(back, status);
}

void DrawSpellTimer(plat::Surface& back, const plat::Surface& status) {
  const int t = Game().SpellTimer;
  for (int i = 0; i <= t; ++i) Put(back, status, kHudX + 192 + 2 * i, kHudY - 24, kTimerFullRect);
  for (int i = t; i <= kTimerTicks; ++i) Put(back, status, kHudX + 192 + 2 * i, kHudY - 24, kTimerEmptyRect);
}

void StepGaugeAnim() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  // A negative step becomes its byte complement, and the additions below wrap: step -1 is 255, and
  // life 10 + 255 leaves 9. Values from 128 up are therefore losses, which the full-life test must
  // let through.
  const uint8_t step = static_cast<uint8_t>(g.GaugeAnimStep & 0xFF);
  // A refill that starts at full life (a rest, a potion) ends without lifting it past its
  // maximum.
  if (g.GaugeAnimKind == 0 && step < 128 && p.Life >= p.MaxLife) {
    g.GaugeAnimOn = 0;
    return;
  }
  if (g.GaugeAnimKind == 0) p.Life = static_cast<uint8_t>(p.Life + step);
  else if (g.GaugeAnimKind == 1) p.ExpGauge = static_cast<uint8_t>(p.ExpGauge + step);
  PlaySound(sndMeter, 1);
  // Life stops at its maximum or at 0. The experience gauge has no upper stop and runs until the
  // byte reaches 0.
  if (g.GaugeAnimKind == 0 && (p.Life >= p.MaxLife || p.Life == 0)) g.GaugeAnimOn = 0;
  else if (g.GaugeAnimKind == 1 && p.ExpGauge == 0) g.GaugeAnimOn = 0;
}

}  // namespace

void StartGaugeAnim(uint8_t Kind, int8_t Step) {
  TGameState& g = Game();
  g.GaugeAnimOn = 1;
  g.GaugeAnimStep = Step;
  g.GaugeAnimKind = Kind;
}

void DrawHud(plat::Surface& Back, const plat::Surface& Status) {
  TGameState& g = Game();
  StartDeathAtZeroLife();
  DrawDropItems(Back, Status);

  if (g.JoinMarker != 0) {
    // Seen in 7 frames of each 10.
    if (g.JoinMarker > 3) Put(Back, Status, kHudX + 16, kHudY - 16, kJoinMarkerRect);
    // The count returns to 1, not 0, because 0 means that there is no marker and would end the
    // blinking.
    if (++g.JoinMarker > 10) g.JoinMarker = 1;
  }

  // This depends on the order of the game modes: those from gmFacility on hide the quick items.
  if (g.ShowQuickItems() != 0 && g.GameMode < gmFacility) {
    Put(Back, Status, 24, 16, kQuickPanelRect);
    for (int i = 0; i < 3; ++i) {
      const uint8_t id = g.PlayerData.QuickItems[i].Id;
      if (id == 0) continue;
      plat::Rect r;
      ItemIconRect(static_cast<uint8_t>(id - 1), r);
      Put(Back, Status, 40 + 36 * i, 64, r);
    }
  }

  if (g.ShowPlayTime() != 0) DrawPlayTime(Back, Status);

  // The panel also carries the menu bar's entries, so the bar and the chat line show it.
  if (g.ShowGauges() != 0 || g.GameMode == gmChat || g.GameMode == gmMenuBar)
    Put(Back, Status, kHudX, kHudY, kStatusPanelRect);
  // Chat shows the panel without gauges, even when ShowGauges is on.
  if (g.GameMode != gmChat && (g.ShowGauges() != 0 || g.GameMode == gmMenuBar)) DrawGauges(Back, Status);

  if (g.SpellTimer != 0) DrawSpellTimer(Back, Status);

  // After the drawing: the gauges show the value of the frame before.
  if (g.GaugeAnimOn != 0) StepGaugeAnim();
}

void DrawSelectedIcons(plat::Surface& Back, const plat::Surface& Status) {
  const TPlayerData& p = Game().PlayerData;
  Put(Back, Status, 128, 400, p.Weapon >= 10 ? kSpecialSlotIconRect : WeaponIconRect(p.Weapon));
  const plat::Rect magic = SelectedMagicIconRect();
  // An empty rectangle means that there is no magic icon to draw.
  if (magic.width() > 0) Put(Back, Status, 480, 400, magic);
}

void DrawPlayTime(plat::Surface& Back, const plat::Surface& Status) {
  // The unsigned subtraction stays right when the millisecond counter wraps past 32 bits between
  // the start and now.
  const uint32_t t = (plat::GetTickCount() - static_cast<uint32_t>(Game().PlayStartTick)) / 1000;
  int minutes = static_cast<uint8_t>(t / 60);
  const int seconds = static_cast<int>(t % 60);
  // Keeps the display to two digits: minute 100 is shown as 1, minute 150 as 51.
  if (minutes > 99) minutes -= 99;
  DrawNumber(Back, Status, minutes, 1, 548, 328);
  DrawNumber(Back, Status, seconds, 1, 580, 328);
}
