#include "platform/video/x11_probe.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace plat {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
// A stale property may name a window that is gone; the question must not end the program.
int IgnoreXErrors(Display*, XErrorEvent*) { return 0; }

// The window named by `property` on `window`, or 0.
::Window WindowProperty(Display* display, ::Window window, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ::Window found = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data)
    found = *reinterpret_cast<::Window*>(data);
  if (data) XFree(data);
  return found;
}
#endif

}  // namespace

bool XServerOffersDirectRendering() {
#if defined(SDL_VIDEO_DRIVER_X11)
  Display* display = XOpenDisplay(nullptr);
  if (!display) return true;
  int opcode = 0, event = 0, error = 0;
  const bool direct = XQueryExtension(display, "DRI3", &opcode, &event, &error) ||
                      XQueryExtension(display, "DRI2", &opcode, &event, &error);
  XCloseDisplay(display);
  return direct;
#else
  return true;
#endif
}

bool WindowManagerRunning(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // The EWMH check: the root names a window, and that window names itself (a stale
  // property left by a manager that exited does not).
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  XSync(display, False);
  auto* previous = XSetErrorHandler(IgnoreXErrors);
  bool running = true;
  XWindowAttributes attr;
  if (XGetWindowAttributes(display, info.info.x11.window, &attr)) {
    const ::Window wm = WindowProperty(display, RootWindowOfScreen(attr.screen), check);
    running = wm != 0 && WindowProperty(display, wm, check) == wm;
  }
  XSync(display, False);
  XSetErrorHandler(previous);
  return running;
#else
  return true;
#endif
}

}  // namespace plat
