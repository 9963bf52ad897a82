/*
 * Counts shows against hides, so two hides need two shows before SDL displays the cursor again.
 */
#include "platform/app/cursor.h"

#include <SDL.h>

namespace plat {

namespace {
int displayCount = 0;
}

int ShowCursor(bool show) {
  displayCount += show ? 1 : -1;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(displayCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return displayCount;
}

int CursorDisplayCount() { return displayCount; }

}  // namespace plat
