/*
 * Answers two questions about a window by asking the display server itself when SDL runs on X11:
 * how large it is in pixels, and whether a window manager is present. Both go through X11Info,
 * which must succeed before a looked-up Xlib call is used. When it fails, and in builds without
 * X11, the size comes from SDL and a window manager is taken to be present.
 */
#include "engine/backend/WindowGeometry.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace qm {

#if defined(SDL_VIDEO_DRIVER_X11)

namespace {

// SDL opens libX11 itself when it runs on X11; the game does not link it, so the few calls
// needed here are looked up in the library SDL already loaded.
struct X11Calls {
  decltype(&XGetGeometry) getGeometry = nullptr;
  decltype(&XInternAtom) internAtom = nullptr;
  decltype(&XGetWindowProperty) getWindowProperty = nullptr;
  decltype(&XFree) free = nullptr;
  bool ready() const { return getGeometry && internAtom && getWindowProperty && free; }
};

const X11Calls& X11() {
  // The lookup runs once, on first use. If the library cannot be opened, the pointers stay null
  // and ready() is false, which makes X11Info fail.
  static const X11Calls calls = [] {
    X11Calls found;
    void* library = SDL_LoadObject("libX11.so.6");
    if (!library) return found;
    found.getGeometry =
        reinterpret_cast<decltype(found.getGeometry)>(SDL_LoadFunction(library, "XGetGeometry"));
    found.internAtom =
        reinterpret_cast<decltype(found.internAtom)>(SDL_LoadFunction(library, "XInternAtom"));
    found.getWindowProperty = reinterpret_cast<decltype(found.getWindowProperty)>(
        SDL_LoadFunction(library, "XGetWindowProperty"));
    found.free = reinterpret_cast<decltype(found.free)>(SDL_LoadFunction(library, "XFree"));
    return found;
  }();
  return calls;
}

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL reads the version in the struct to learn which layout the caller was built with, so it has
  // to be filled in before the query.
  SDL_VERSION(&info.version);
  return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
         X11().ready();
}

}  // namespace

PixelSize RealDrawableSize(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (X11Info(window, info)) {
    ::Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (X11().getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width,
                          &height, &border, &depth))
      return {int(width), int(height)};
  }
  PixelSize size;
  if (window) SDL_GetWindowSizeInPixels(window, &size.width, &size.height);
  return size;
}

bool HasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  if (!X11Info(window, info)) return true;
  Display* display = info.info.x11.display;
  // A window manager that follows the desktop conventions names itself on the root window.
  const Atom check = X11().internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // The True above asks only for an atom that already exists; None means no client has created it,
  // so no manager can have announced itself.
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* value = nullptr;
  const int status =
      X11().getWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                              &type, &format, &items, &after, &value);
  if (value) X11().free(value);
  // A missing property still returns Success, but with no items, so both tests are needed.
  return status == Success && items > 0;
}

#else

PixelSize RealDrawableSize(SDL_Window* window) {
  PixelSize size;
  if (window) SDL_GetWindowSizeInPixels(window, &size.width, &size.height);
  return size;
}

bool HasWindowManager(SDL_Window*) {
  return true;
}

#endif

}  // namespace qm
