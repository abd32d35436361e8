#pragma once

struct SDL_Renderer;
struct SDL_Window;

namespace qm {

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU, such
// as Mesa's llvmpipe: there SDL's software renderer, which draws again only what changed, costs
// a fraction of the CPU and memory for the same frames.
bool IsSoftwareRasteriser(const char* glRenderer);

// The renderer for the window: SDL's choice when the environment names one (SDL_RENDER_DRIVER),
// else an accelerated one unless OpenGL would be drawn on the CPU, in which case the software
// renderer. Null when none can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

}  // namespace qm
