#pragma once
// Widgets drawn on a real X screen (the tests' own, under xvfb-run) and read back, to see
// what a person would see. Without a screen the tests that need one are skipped.
#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cstdlib>
#include <vector>

#include "setup/dialogs/setup_dialogs.h"

// True when an X server answers (and the toolkit is connected to it).
inline bool OpenScreen() {
  static const bool open = [] {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return false;
    // The toolkit is handed the connection: it would end the program where it cannot open one.
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    fl_open_display(d);
    setup::UseFormFonts();
    return true;
  }();
  return open;
}

// Shows the window and lets it be drawn.
inline void ShowDrawn(Fl_Window& win) {
  win.show();
  for (int i = 0; i < 200 && !win.visible(); ++i) Fl::wait(0.02);
  for (int i = 0; i < 5; ++i) Fl::wait(0.02);
  win.redraw();
  Fl::flush();
  XSync(fl_display, False);
}

// The RGB pixels of a rectangle of the shown window, as drawn now.
inline std::vector<unsigned char> Pixels(Fl_Window& win, int x, int y, int w, int h) {
  win.redraw();
  Fl::flush();
  XSync(fl_display, False);
  win.make_current();
  unsigned char* p = fl_read_image(nullptr, x, y, w, h);
  std::vector<unsigned char> out(p, p + static_cast<size_t>(w) * h * 3);
  delete[] p;
  return out;
}

// Share of pixels of a picture that are not the background's (its first pixel).
inline double Ink(const std::vector<unsigned char>& rgb) {
  size_t n = 0;
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    if (rgb[i] != rgb[0] || rgb[i + 1] != rgb[1] || rgb[i + 2] != rgb[2]) ++n;
  return rgb.empty() ? 0 : static_cast<double>(n) / (rgb.size() / 3);
}
