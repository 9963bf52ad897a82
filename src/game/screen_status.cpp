/*
 * Draws three menu screens from the shared game state and turns keys into changes of that state,
 * so a key press shows at the next draw. MenuCursor is the row on the option screen but the number
 * of points left on the level-up screen, where SubCursor holds the row. StatByte maps a row to its
 * stat for both AddStat and StatPointInput. Drawing the status screen also advances its blink
 * counter.
 */
#include "game/screen_status.h"

#include <string>

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/text_font_list.h"
#include "game/view_hud.h"
#include "game/view_sprite_tables.h"
#include "game/view_window_frame.h"
#include "media/ddcanvas.h"
#include "media/ddraw.h"
#include "platform/files/files.h"

namespace {

constexpr int kOptionRows = 4;      // music on, play time, gauges, quick items
constexpr int kLevelUpDone = 4;     // SubCursor row that ends the level-up

void Put(plat::Surface& dest, const plat::Surface& src, int x, int y, const plat::Rect& r) {
  BltFastSurface(dest, x, y, src, r, DDBLTFAST_SRCCOLORKEY);
}

// The box goes down first, since the number is drawn at the same corner and would be covered.
void NumberBox(plat::Surface& dest, const plat::Surface& src, int value, int x, int y) {
  Put(dest, src, x, y, kNumberBoxRect);
  DrawNumber(dest, src, value, 2, x, y);
}

// Points into the live player data, so a write through it takes effect at once. Numbers past 3,
// such as the done row, give nullptr, which callers must test for.
uint8_t* StatByte(uint8_t stat) {
  TPlayerData& p = Game().PlayerData;
  switch (stat) {
    case 0: return &p.Attack;
    case 1: return &p.Luck;
    case 2: return &p.Mind;
    case 3: return &p.Capacity;
    default: return nullptr;
  }
}

// Gives the device context back when the scope ends, by an exception too. It holds only a
// reference, so the canvas must outlive it.
struct CanvasRelease {
  TDDCanvas& canvas;
  ~CanvasRelease() { canvas.ReleaseSurfaceDC(); }
};

}  // namespace

void AddStat(uint8_t Stat, uint8_t Delta) {
  // The sum is cut to a byte: 20 + 255 = 275 is stored as 19. Nothing stops a wrap here, so
  // StatPointInput checks the limits before it calls.
  if (uint8_t* s = StatByte(Stat)) *s = static_cast<uint8_t>(*s + Delta);
}

void DrawStatusScreen(plat::Surface& Dest, const plat::Surface& Src) {
  TGameState& g = Game();
  const TPlayerData& p = g.PlayerData;
  DrawWindowFrame(Dest, Src, 144, 128, 512, 352, false);
  const int left[5] = {p.Level, p.Attack, p.Luck, p.Mind, p.Capacity};
  // Six labels but five numbers: row 5, at y 312, shows the skill's name instead, and only its
  // label when SkillKind is 0.
  for (int k = 0; k <= 5; ++k) {
    const int y = 152 + 32 * k;
    Put(Dest, Src, 200, y, StatLabelRect(k));
    if (k < 5) NumberBox(Dest, Src, left[k], 264, y);
    else if (p.SkillKind != 0) Put(Dest, Src, 256, 316, SkillNameRect(p.SkillKind));
  }
  const int right[4] = {p.Money, p.JewelA, p.JewelB, p.Herbs};
  for (int k = 0; k < 4; ++k) {
    const int y = 152 + 32 * k;
    Put(Dest, Src, 352, y, CounterIconRect(k));
    NumberBox(Dest, Src, right[k], 384, y);
  }
  // The weapon icon flashes: shown on one frame in seven.
  if (g.StatusBlink > 5) {
    // A weapon number of kWeaponKinds or more has no icon of its own and gets the special slot's.
    Put(Dest, Src, 400, 296, p.Weapon < kWeaponKinds ? WeaponIconRect(p.Weapon) : kSpecialSlotIconRect);
    g.StatusBlink = 0;
  } else {
    ++g.StatusBlink;
  }
}

void DrawOptionScreen(plat::Surface& Dest, const plat::Surface& Src, TDDCanvas& Canvas) {
  const TGameState& g = Game();
  DrawWindowFrame(Dest, Src, 144, 112, 512, 336, false);
  for (int k = 0; k < kOptionRows; ++k) {
    const int y = 138 + 40 * k;
    Put(Dest, Src, 200, y, OptionLabelRect(k));
    Put(Dest, Src, 300, y, kOptionBoxRect);
    if (g.Options[k] != 0) Put(Dest, Src, 300, y, kOptionCheckRect);
  }
  Put(Dest, Src, 348, 138, g.WaveMusic() != 0 ? kWaveMusicMarkRect : kMidiMusicMarkRect);
  // The font label sits where a fifth row would be (138 + 40 * 4 = 298), but the cursor never
  // stops there.
  Put(Dest, Src, 200, 298, OptionLabelRect(4));
  if (g.MenuCursor >= 0 && g.MenuCursor < kOptionRows)
    Put(Dest, Src, 300, 138 + 40 * g.MenuCursor, kOptionCursorRect);
  // The selected font's name, written in that very font.
  // An index past the listed fonts shows the first, as the canvas then uses it.
  const uint8_t f = g.FontIndex < g.FontCount && g.FontIndex < kFontListSize ? g.FontIndex : 0;
  // Declared before the canvas is used, so that every way out from here on releases it.
  CanvasRelease release{Canvas};
  Canvas.Brush.Style = TBrushStyle::bsClear;
  Canvas.Font.Name = FontFaceName(g.FontIndex);
  Canvas.Font.Size = 10;
  Canvas.Font.Color = clWhite;
  Canvas.TextOut(300, 300, g.FontList[f].str());
}

void DrawLevelUpScreen(plat::Surface& Dest, const plat::Surface& Src) {
  const TGameState& g = Game();
  const TPlayerData& p = g.PlayerData;
  DrawWindowFrame(Dest, Src, 144, 128, 512, 352, false);
  Put(Dest, Src, 268, 144, kLevelUpTitleRect);
  const int stats[4] = {p.Attack, p.Luck, p.Mind, p.Capacity};
  // Starts at 1 because label 0 belongs to the level; stats[k - 1] then matches label k.
  for (int k = 1; k <= 4; ++k) {
    const int y = 144 + 32 * k;
    Put(Dest, Src, 240, y, StatLabelRect(k));
    NumberBox(Dest, Src, stats[k - 1], 304, y);
  }
  Put(Dest, Src, 304, 304, kLevelUpDoneRect);
  // The points still to be given, not a cursor row.
  NumberBox(Dest, Src, g.MenuCursor, 400, 224);
  if (g.SubCursor >= 0 && g.SubCursor <= kLevelUpDone)
    Put(Dest, Src, 304, 176 + 32 * g.SubCursor, kLevelUpCursorRect);
}

void OptionMenuInput(uint8_t Key) {
  TGameState& g = Game();
  // Up and down stop at the ends of the list instead of going round.
  if (Key == kInputDown && g.MenuCursor < kOptionRows - 1) ++g.MenuCursor;
  else if (Key == kInputUp && g.MenuCursor > 0) --g.MenuCursor;
  else if ((Key == kInputLeft || Key == kInputRight) && g.MenuCursor == 0) {
    // Row 0: wave music or MIDI; wave music only when the wave files are there.
    const std::string name = "bgm" + std::to_string(g.Area);
    // Wave music is stopped before its flag is cleared. Without the wave file the flag stays 0 and
    // the MIDI choice stands.
    if (g.WaveMusic() != 0) {
      PlaySound(sndMusic, 0);
      g.WaveMusic() = 0;
    } else if (plat::FileExists(plat::GamePath({"Wave", "bgm0.wav"}))) {
      g.WaveMusic() = 1;
    }
    PlayMusic(name);
    if (g.WaveMusic() != 0) PlaySound(sndMusic, -1);
  } else if ((Key == kInputLeft || Key == kInputRight) && g.MenuCursor >= 1 &&
             g.MenuCursor < kOptionRows) {
    // The next font, round the list.
    if (g.FontIndex > g.FontCount - 2) g.FontIndex = 0;
    else ++g.FontIndex;
  }
}

void ToggleOption() {
  TGameState& g = Game();
  if (g.MenuCursor < 0 || g.MenuCursor >= kOptionRows) return;
  uint8_t& o = g.Options[g.MenuCursor];
  o = o == 0 ? 1 : 0;
  // o refers to the entry just flipped, so this starts the music when the row was switched on and
  // stops it when switched off.
  if (g.MenuCursor == 0) PlaySound(sndMusic, o != 0 ? -1 : 0);
}

void StatPointInput(uint8_t Key) {
  TGameState& g = Game();
  // SubCursor is shared with other screens; a value outside the five rows goes back to the first
  // before it is used as a stat number.
  if (g.SubCursor < 0 || g.SubCursor > kLevelUpDone) g.SubCursor = 0;
  if (Key == kInputUp || Key == kInputRight) {
    if (g.SubCursor > 0) --g.SubCursor;
    return;
  }
  if (Key == kInputLeft || Key == kInputDown) {
    if (g.SubCursor < kLevelUpDone) ++g.SubCursor;
    return;
  }
  if (Key != kInputLevelUpCancel && Key != kInputLevelUpConfirm) return;
  TPlayerData& p = g.PlayerData;
  // Confirm and cancel both end the screen on this row, even with points left in MenuCursor.
  if (g.SubCursor == kLevelUpDone) {
    // The sum is made as an int and capped before it is stored: 250 + 9 + 1 = 260 becomes 255,
    // where a plain cast would leave 4.
    const int guard = p.Guard + static_cast<int>(Random(p.Attack + p.Mind) % 10) + 1;
    p.Guard = static_cast<uint8_t>(guard > 255 ? 255 : guard);
    g.GameMode = gmPlay;
    StartGaugeAnim(1, -1);  // the experience gauge drains
    PlaySound(sndSoundB, 1);
    return;
  }
  uint8_t* stat = StatByte(static_cast<uint8_t>(g.SubCursor));
  if (!stat) return;
  // A point is given only to a stat that can take it, and taken back only from one that
  // has it, so the stats stay within their byte.
  if (Key == kInputLevelUpConfirm && g.MenuCursor > 0 && *stat < 255) {
    --g.MenuCursor;
    AddStat(static_cast<uint8_t>(g.SubCursor), 1);
  } else if (Key == kInputLevelUpCancel && g.MenuCursor < g.LevelUpPoints && *stat > 0) {
    // LevelUpPoints is the ceiling: at 5, with MenuCursor at 3, two more points can be taken back
    // and then cancel does nothing.
    ++g.MenuCursor;
    AddStat(static_cast<uint8_t>(g.SubCursor), 255);
  }
}
