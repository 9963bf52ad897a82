#pragma once
// Whether a window manager runs on the window's X display. Without one (a bare X server:
// Xvfb, CI, a kiosk) nobody acts on SDL's full-screen request, and SDL waits 100 ms for an
// answer that never comes; a borderless window at the desktop's size is the same picture.
struct SDL_Window;

namespace plat {

// True when the window is not on X11 (others always answer) or an EWMH window manager
// announces itself on the window's screen.
bool WindowManagerRunning(SDL_Window* window);

}  // namespace plat
