#pragma once
// The ending of the stand-alone game (mode 16 with StandAlone). Filled in by the ending
// issue.
#include "game/game_form.h"
#include "media/ddcanvas.h"
#include "media/ddraw.h"
#include "platform/video/surface.h"

void DrawEndingScene(plat::Surface& Back, const SurfacePtr (&Surfaces)[kSurfaceCount],
                     TDDCanvas& Canvas);

// The confirm key on the end screen (mode 16).
void EndScreenConfirm();
