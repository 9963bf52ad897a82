#pragma once
// The screens of the play modes drawn over the play view: enemy information (1), compound
// (2), send item (4), status (6), items (7), options (8), level up (9) and the continue
// menu (10). Filled in by the menu screens issue.
#include <cstdint>

#include "media/ddcanvas.h"
#include "platform/video/surface.h"

void DrawEnemyCursor(plat::Surface& Dest, const plat::Surface& Src);
void DrawCompoundScreen(plat::Surface& Dest, const plat::Surface& Src, uint8_t Cursor);
void DrawSendItemScreen(plat::Surface& Dest, const plat::Surface& Src, const plat::Surface& CharSrc,
                        TDDCanvas& Canvas);
void DrawStatusScreen(plat::Surface& Dest, const plat::Surface& Src);
void DrawItemScreen(plat::Surface& Dest, const plat::Surface& Src);
void DrawOptionScreen(plat::Surface& Dest, const plat::Surface& Src, TDDCanvas& Canvas);
void DrawLevelUpScreen(plat::Surface& Dest, const plat::Surface& Src);
void DrawContinueMenu(plat::Surface& Dest, const plat::Surface& Src, uint8_t Kind);

// Their keys are the input codes of game_state.h: a direction, kInputConfirm, kInputCancel;
// the compound circle takes its own pair, and the level-up screen 20 from the confirm key
// (a point on) and 10 from the cancel key (a point back).
void EnemyInfoInput(uint8_t Key);
void CompoundMenuKey(uint8_t Key);
void SendItemInput(uint8_t Key);
void SendItem();
void PlayerListStep();
void OptionMenuInput(uint8_t Key);
void ToggleOption();
void StatPointInput(uint8_t Key);
void ContinueMenuInput(uint8_t Key);
