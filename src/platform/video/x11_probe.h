#pragma once
// Questions to the X server that decide how the window is made.
struct SDL_Window;

namespace plat {

// Whether the X server ($DISPLAY) offers direct rendering (DRI3 or DRI2). Without it Mesa
// can only rasterise in software, whatever GPU the machine has (Xvfb on a GPU machine).
// True when the server cannot be asked.
bool XServerOffersDirectRendering();

// Whether a window manager runs on the window's X display. Without one (a bare X server:
// Xvfb, CI, a kiosk) nobody acts on SDL's full-screen request, and SDL waits 100 ms for an
// answer that never comes; a borderless window at the desktop's size is the same picture.

// True when the window is not on X11 (others always answer) or an EWMH window manager
// announces itself on the window's screen.
bool WindowManagerRunning(SDL_Window* window);

}  // namespace plat
