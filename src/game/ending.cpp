#include "game/ending.h"

// Empty: the ending fills in its scene; the frame still shows the back buffer.
void DrawEndingScene(plat::Surface&, const SurfacePtr (&)[kSurfaceCount], TDDCanvas&) {}

// Empty: the ending fills in what follows it.
void EndScreenConfirm() {}
