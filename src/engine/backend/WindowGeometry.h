#pragma once

#include <optional>

struct SDL_Window;

namespace qm {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

// What the window system itself says, which can differ from what SDL believes: without a window
// manager a full-screen request changes SDL's idea of the size while the window stays as it was.
// The window's drawable size in pixels, as the display server has it.
PixelSize RealDrawableSize(SDL_Window* window);
// Whether a window manager runs on the window's display; true where that cannot be known (any
// system but X11, where the platform always has one).
bool HasWindowManager(SDL_Window* window);

}  // namespace qm
