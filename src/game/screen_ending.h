#pragma once
// The ending of the stand-alone game (mode 16 with StandAlone): the last room and the HUD,
// stars drifting from right to left, and two pictures that rise from the bottom one after
// the other. In network play mode 16 is the match result instead.
#include "game/game_form.h"
#include "media/ddcanvas.h"
#include "media/ddraw.h"
#include "platform/video/surface.h"

// Actor slots of the scene: the stars and the rising picture.
constexpr int kEndingFirstStar = 1, kEndingLastStar = 116, kEndingPicture = 117;

// After the last boss's explosion: places the stars and the first picture, mode 16.
void StartEnding();
// One frame of the scene: drawn, then moved for the next frame.
void DrawEndingScene(plat::Surface& Back, const SurfacePtr (&Surfaces)[kSurfaceCount],
                     TDDCanvas& Canvas);

// The confirm key on the end screen (mode 16).
void EndScreenConfirm();
