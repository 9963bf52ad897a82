#pragma once
// Which SDL renderer the window gets. An accelerated renderer on a software rasteriser
// (Mesa's llvmpipe, softpipe, swrast: a virtual X server, CI, a machine without GPU drivers)
// costs a core and a hundred megabytes to show a 640 x 480 picture, where SDL's own software
// renderer into the window's framebuffer costs next to nothing; with a real GPU the
// accelerated renderer is the cheap one. Decided before the window is made, so the window
// gets the flags of its renderer and SDL does not make it twice.
#include <string>
#include <string_view>

namespace plat {

enum class RendererKind { Software, Accelerated };

// What the choice depends on, gathered from the environment (RendererFacts::FromSystem)
// or given by tests.
struct RendererFacts {
  std::string setting;        // TAMRISK_RENDERER: "software", "accelerated", else automatic
  std::string sdlDriver;      // SDL_RENDER_DRIVER, SDL's own choice of render driver
  std::string videoDriver;    // SDL's current video driver ("x11", "wayland", "dummy" ...)
  bool gpuDevice = false;     // a GPU device node (/dev/dri/renderD*, /dev/nvidia0) can be opened
  bool softwareGl = false;    // LIBGL_ALWAYS_SOFTWARE or GALLIUM_DRIVER names a software rasteriser
  // On X11: the server offers direct rendering (DRI3, DRI2), or the NVIDIA device is there
  // (its driver has its own). Asked only when the rest points to a GPU.
  bool directRendering = true;

  // `videoDriver` is the name SDL reports once video is up.
  static RendererFacts FromSystem(const char* videoDriver);
};

struct RendererPlan {
  RendererKind kind = RendererKind::Software;
  // An accelerated renderer chosen on a guess: look at the GL renderer's name once it is
  // made, and fall back to software when it is a software rasteriser.
  bool checkRasteriser = false;
  std::string reason;  // for reports
};

RendererPlan PlanRenderer(const RendererFacts& facts);

// Whether a GL_RENDERER string names a software rasteriser.
bool IsSoftwareRasteriser(std::string_view glRenderer);

}  // namespace plat
