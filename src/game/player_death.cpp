#include "game/player_death.h"

#include "game/boss_fight.h"
#include "game/boss_start.h"
#include "game/game_data_files.h"
#include "game/game_form.h"
#include "game/game_room_entry.h"
#include "game/game_state.h"
#include "game/net_players.h"
#include "game/stage_load.h"
#include "game/view_sprite_tables.h"
#include "game/view_window_frame.h"

namespace {

constexpr uint8_t kSpiritFrames[2] = {63, 64};
constexpr int32_t kSpiritLeavesAt = 20;

TActorRec& Spirit() { return Game().ActorTable[actPlayerSpark]; }

// A stat moved by Delta, kept within the byte: a penalty larger than the stat leaves 0.
void AdjustStat(uint8_t& stat, int delta) {
  const int v = stat + delta;
  stat = static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

}  // namespace

void DeathAnimStep() {
  TGameState& g = Game();
  TActorRec& s = Spirit();
  if (s.X > 24 && s.X < 576) s.X += g.SubCursor;
  // The sideways speed grows to 10 one way, then turns.
  g.SubCursor += g.SubCursor > 0 ? 1 : -1;
  if (g.SubCursor > 10) g.SubCursor = -1;
  else if (g.SubCursor < -10) g.SubCursor = 1;
  if (g.SubCursor == 1 || g.SubCursor == -1)
    s.Frame = s.Frame == kSpiritFrames[0] ? kSpiritFrames[1] : kSpiritFrames[0];
  s.Y -= s.DY;
  if (s.Y < kSpiritLeavesAt) {
    s.State = 0;
    g.SubCursor = 0;
    ContinueMenuInput(kInputConfirm);
  }
}

void DeathAnimKey() {
  TActorRec& s = Spirit();
  // Every eleventh press makes the spirit rise a pixel a frame faster.
  if (++s.DX > 10) {
    s.DX = 0;
    ++s.DY;
  }
}

void RevivePlayer() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  p.Life = static_cast<uint8_t>(p.MaxLife / 2);
  p.Condition = 0;
  if (g.StandAlone == 1 && p.Level > 0) {
    // Three draws in this order: which stat, by how much, the Guard's loss.
    const uint32_t stat = Random(3);
    const int r = static_cast<int>(Random(p.Mind) % 10);
    AdjustStat(stat == 0 ? p.Attack : stat == 1 ? p.Luck : p.Mind, 1 - r);
    const uint32_t guard = Random(static_cast<uint32_t>(p.Attack) + p.Mind);
    AdjustStat(p.Guard, -static_cast<int>(guard % 10 + 1));
    --p.Level;
  } else {
    p.ExpGauge = 0;
  }
  if (g.BossActive) EndBoss();  // frees the boss and reloads the area
  else LoadStage(1);
  SendEnterScreen();
}

void ContinueMenuInput(uint8_t Key) {
  TGameState& g = Game();
  if (Key == kInputUp || Key == kInputRight) {
    if (g.SubCursor > 0) --g.SubCursor;
    return;
  }
  if (Key == kInputLeft || Key == kInputDown) {
    if (g.SubCursor < 2) ++g.SubCursor;
    return;
  }
  if (Key != kInputConfirm) return;
  PlaySound(sndSoundB, 1);
  switch (g.SubCursor) {
    case 0:
      if (g.GameMode == gmDeath) {
        g.Area = 0;
        RevivePlayer();
        g.RoomX = 0;
        g.RoomY = 0;
        g.ActorTable[actPlayer].X = kReviveX;
        g.ActorTable[actPlayer].Y = kReviveY;
        if (Form2) EnterRoom(*Form2);
      } else if (g.GameMode == gmContinue) {
        g.GameMode = gmPlay;
      }
      break;
    case 1:
      LoadPlayerFile("player");
      // A boss fight left for the saved player lets its library go, as the revival does.
      if (g.BossActive) ReleaseBossLibrary();
      g.Area = 0;
      LoadStage(0);
      break;
    case 2:
      if (Form2) Form2->Close();
      break;
    default:
      break;
  }
}

void DrawContinueMenu(plat::Surface& Dest, const plat::Surface& Src, uint8_t Kind) {
  static constexpr int32_t kRowDX[3] = {0, 22, 12};
  const int rows = Kind == 1 ? 2 : 3;
  const int32_t top = Kind == 1 ? 156 : 144;
  DrawWindowFrame(Dest, Src, 210, 128, 412, 248, false);
  for (int i = 0; i < rows; ++i) {
    const plat::Rect r = ContinueItemRect(i, i == Game().SubCursor);
    plat::BltFast(Dest, 266 + kRowDX[i], top + 32 * i, Src, r, true);
  }
}
