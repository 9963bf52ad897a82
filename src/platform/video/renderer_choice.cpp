/*
 * Gathers facts about the machine, then picks a renderer from them. FromSystem does the
 * environment and device lookups; PlanRenderer reads only the facts it is given and returns at the
 * first rule that matches, so the order of its tests is the order of precedence. Explicit settings
 * come first and are not checked afterwards; only the final automatic choice asks for the
 * rasteriser check.
 */
#include "platform/video/renderer_choice.h"

#include "platform/video/x11_probe.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values, so bytes go through unsigned char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// An unset variable and an empty one both come back as an empty string.
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool CanOpen(const std::string& path) { return access(path.c_str(), R_OK | W_OK) == 0; }

// A DRI render node or the NVIDIA device: without one, Mesa can only rasterise in software.
bool HasGpuDevice() {
  if (CanOpen("/dev/nvidia0")) return true;
  DIR* dir = opendir("/dev/dri");
  if (!dir) return false;
  bool found = false;
  while (dirent* e = readdir(dir)) {
    // Matches names such as renderD128 but not card0; a node that cannot be opened for reading and
    // writing does not count.
    if (std::strncmp(e->d_name, "renderD", 7) == 0 && CanOpen(std::string("/dev/dri/") + e->d_name)) {
      found = true;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

RendererFacts RendererFacts::FromSystem(const char* videoDriver) {
  RendererFacts f;
  f.setting = Lower(Env("TAMRISK_RENDERER"));
  f.sdlDriver = Lower(Env("SDL_RENDER_DRIVER"));
  f.videoDriver = Lower(videoDriver ? videoDriver : "");
  const std::string always = Env("LIBGL_ALWAYS_SOFTWARE");
  // Empty, "0" and "false" in any case leave this off; any other value, such as "1", turns it on.
  f.softwareGl = (!always.empty() && always != "0" && Lower(always) != "false") ||
                 IsSoftwareRasteriser(Env("GALLIUM_DRIVER"));
  f.gpuDevice = HasGpuDevice();
  // The X server is asked only where the answer can decide the plan; otherwise directRendering
  // keeps its default of true.
  if (f.videoDriver == "x11" && f.gpuDevice && !f.softwareGl && f.setting.empty() &&
      f.sdlDriver.empty() && !CanOpen("/dev/nvidia0"))
    f.directRendering = XServerOffersDirectRendering();
  return f;
}

RendererPlan PlanRenderer(const RendererFacts& f) {
  if (f.setting == "software") return {RendererKind::Software, false, "TAMRISK_RENDERER=software"};
  if (f.setting == "accelerated")
    return {RendererKind::Accelerated, false, "TAMRISK_RENDERER=accelerated"};
  // Reached for an empty or unrecognised setting; "opengl" here gives an accelerated renderer.
  if (!f.sdlDriver.empty()) {
    const RendererKind kind =
        f.sdlDriver == "software" ? RendererKind::Software : RendererKind::Accelerated;
    return {kind, false, "SDL_RENDER_DRIVER=" + f.sdlDriver};
  }
  if (f.videoDriver != "x11" && f.videoDriver != "wayland" && f.videoDriver != "kmsdrm")
    return {RendererKind::Software, false, "no GPU behind the " + f.videoDriver + " video driver"};
  if (f.softwareGl) return {RendererKind::Software, false, "GL asked to rasterise in software"};
  if (!f.gpuDevice) return {RendererKind::Software, false, "no GPU device"};
  if (f.videoDriver == "x11" && !f.directRendering)
    return {RendererKind::Software, false, "the X server offers no direct rendering"};
  return {RendererKind::Accelerated, true, "GPU device present"};
}

// Substring match ignoring case, so "llvmpipe (LLVM 15.0.6, 256 bits)" is found; an empty name
// gives false.
bool IsSoftwareRasteriser(std::string_view glRenderer) {
  const std::string name = Lower(glRenderer);
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
    if (name.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace plat
