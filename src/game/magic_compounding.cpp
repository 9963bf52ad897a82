/*
 * Lets the player set stones into a magic and draws the screen for it. Opening the menu copies
 * MagicSlot into SubCursor, which names the entry that PutStone and CompoundMenuKey change, while
 * MenuCursor names the place in the circle. Stones move between the counters and the bits of MaskA
 * and MaskB, one bit for each place. Drawing changes no game state and takes its magic from
 * MagicSlot.
 */
#include "game/magic_compounding.h"

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/magic_spell_kinds.h"
#include "game/view_sprite_tables.h"
#include "game/view_window_frame.h"
#include "media/ddraw.h"

// Offsets from the circle's corner; an index below the exit is also the bit number in the masks.
// The last pair gives 272 + 112 = 384 and 176 + 112 = 288, where the exit is drawn.
const TStonePos StonePositions[kCompoundExit + 1] = {{56, 8},  {56, 120}, {120, 40}, {120, 72}, {8, 40},
                                                     {8, 72},  {32, 56},  {88, 56},  {112, 112}};

namespace {

constexpr int kCircleX = 272, kCircleY = 176;

// The magic being worked on, or none when SubCursor names no inventory entry.
TItemRec* WorkedMagic() {
  TGameState& g = Game();
  return g.SubCursor >= 0 && g.SubCursor < kInventorySize ? &g.PlayerData.Items[g.SubCursor] : nullptr;
}

void Put(plat::Surface& dest, const plat::Surface& src, int x, int y, const plat::Rect& r) {
  BltFastSurface(dest, x, y, src, r, DDBLTFAST_SRCCOLORKEY);
}

// A stone given back to its counter; a full counter keeps 255.
void GiveBack(uint8_t& counter) {
  if (counter < 255) ++counter;
}

}  // namespace

void ToggleCompoundMenu() {
  TGameState& g = Game();
  if (g.GameMode == gmPlay || g.GameMode == gmFacility) {
    g.GameMode = gmCompound;
    g.SubCursor = g.PlayerData.MagicSlot;
    g.MenuCursor = 0;
  } else if (g.GameMode == gmCompound) {
    g.GameMode = gmPlay;
  }
}

void PutStone(uint8_t Which) {
  TGameState& g = Game();
  TItemRec* m = WorkedMagic();
  if (!m || g.MenuCursor < 0 || g.MenuCursor >= kStonePositions) return;
  // Place 3 gives bit 8. The check above keeps out the exit, index 8, whose bit would be cut to 0
  // in the byte and cost a stone for nothing.
  const uint8_t bit = static_cast<uint8_t>(1u << g.MenuCursor);
  TPlayerData& p = g.PlayerData;
  if (Which == 0 && p.JewelA > 0) {
    --p.JewelA;
    m->MaskA |= bit;
  } else if (Which == 1 && p.JewelB > 0) {
    --p.JewelB;
    m->MaskB |= bit;
  }
  m->HerbCost = SpellCost(static_cast<uint8_t>(g.SubCursor));
}

void CompoundMenuKey(uint8_t Key) {
  TGameState& g = Game();
  if (g.MenuCursor < 0 || g.MenuCursor > kCompoundExit) g.MenuCursor = 0;
  if (Key <= kInputDown) {
    // Up and right forward, left and down back, round the nine places.
    g.MenuCursor += (Key == kInputUp || Key == kInputRight) ? 1 : -1;
    // Steps past either end wrap: forward from the exit leads to place 0, back from place 0 to the
    // exit.
    if (g.MenuCursor > kCompoundExit) g.MenuCursor = 0;
    if (g.MenuCursor < 0) g.MenuCursor = kCompoundExit;
    PlaySound(sndMeter, 1);
    return;
  }
  if (Key != kInputCompoundConfirm && Key != kInputCompoundCancel) return;
  if (g.MenuCursor == kCompoundExit) {
    PlaySound(sndSoundB, 1);
    g.GameMode = gmPlay;
    return;
  }
  TItemRec* m = WorkedMagic();
  if (!m) return;
  const uint8_t bit = static_cast<uint8_t>(1u << g.MenuCursor);
  if (Key == kInputCompoundConfirm) {
    PlaySound(sndSoundB, 1);
    // The first confirm sets stone A and the next one adds B on top, so B goes only where A
    // already lies. A third changes nothing.
    if (!(m->MaskA & bit)) PutStone(0);
    else if (!(m->MaskB & bit)) PutStone(1);
    return;
  }
  if (!(m->MaskA & bit)) return;  // nothing to take back
  PlaySound(sndMeter, 1);
  GiveBack(g.PlayerData.JewelA);
  m->MaskA &= static_cast<uint8_t>(~bit);
  // B has to leave together with A: the test above looks at A alone, so a B left behind could not
  // be taken back until another A was set.
  if (m->MaskB & bit) {
    GiveBack(g.PlayerData.JewelB);
    m->MaskB &= static_cast<uint8_t>(~bit);
  }
}

void DrawCompoundScreen(plat::Surface& Dest, const plat::Surface& Src, uint8_t Cursor) {
  const TGameState& g = Game();
  DrawWindowFrame(Dest, Src, 176, 128, 480, 336, false);
  Put(Dest, Src, kCircleX, kCircleY, kCompoundCircleRect);
  Put(Dest, Src, 384, 288, kCompoundExitRect);
  const uint8_t slot = g.PlayerData.MagicSlot;
  for (uint8_t n = 0; n < kStonePositions; ++n) {
    if (!HasStone(slot, n, 0)) continue;
    // Later blits cover earlier ones, so the circle comes first and the cursor last. A place with
    // both stones shows B.
    Put(Dest, Src, kCircleX + StonePositions[n].X, kCircleY + StonePositions[n].Y,
        HasStone(slot, n, 1) ? kStoneBRect : kStoneARect);
  }
  if (Cursor <= kCompoundExit)
    Put(Dest, Src, kCircleX + StonePositions[Cursor].X, kCircleY + StonePositions[Cursor].Y,
        kCompoundCursorRect);
  Put(Dest, Src, 184, 192, kStoneARect);
  DrawNumber(Dest, Src, g.PlayerData.JewelA, 2, 200, 192);
  Put(Dest, Src, 184, 232, kStoneBRect);
  DrawNumber(Dest, Src, g.PlayerData.JewelB, 2, 200, 232);
  if (slot < kInventorySize) Put(Dest, Src, 416, 168, MagicIconRect(g.PlayerData.Items[slot].Id));
}
