#include "engine/backend/WindowRenderer.h"

#include <cstring>
#include <initializer_list>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

namespace qm {

namespace {

constexpr Uint32 kAccelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

bool Has(const char* text, const char* part) {
  return std::strstr(text, part) != nullptr;
}

// An X server that offers no direct rendering (DRI2, DRI3, or NVIDIA's own) leaves Mesa nothing
// but its software rasteriser: Xvfb, most remote displays. Knowing that before making an OpenGL
// renderer keeps the GL driver (tens of megabytes) out of the process.
bool DisplayWithoutDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // libX11 is in the process already, as SDL's own dependency.
  using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
  auto query = reinterpret_cast<QueryExtension>(dlsym(RTLD_DEFAULT, "XQueryExtension"));
  if (!query) return false;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
    int opcode = 0, event = 0, error = 0;
    if (query(info.info.x11.display, extension, &opcode, &event, &error)) return false;
  }
  return true;
#else
  (void)window;
  return false;
#endif
}

bool AskedForSoftwareGl() {
  const char* always = SDL_getenv("LIBGL_ALWAYS_SOFTWARE");
  return always && *always && std::strcmp(always, "0") != 0;
}

// The GL_RENDERER of an OpenGL renderer's context, which is current right after its creation;
// null for other renderers.
const char* GlRendererOf(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || !Has(info.name, "opengl"))
    return nullptr;
  using GetString = const unsigned char* (*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  return getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

}  // namespace

bool IsSoftwareRasteriser(const char* glRenderer) {
  if (!glRenderer) return false;
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR"})
    if (Has(glRenderer, name)) return true;
  return false;
}

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool chosenByEnvironment = asked && *asked;
  if (!chosenByEnvironment && (AskedForSoftwareGl() || DisplayWithoutDirectRendering(window)))
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, kAccelerated);
  if (renderer && !chosenByEnvironment && IsSoftwareRasteriser(GlRendererOf(renderer))) {
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  return renderer;
}

}  // namespace qm
