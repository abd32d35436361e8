#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL2/SDL_rect.h>

#include "engine/backend/WindowGeometry.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace qm {

class RenderContext;
class World;

// The desktop (and phone) window: "Quillmoor", 1280 x 720, resizable, showing the canvas
// letter-boxed. F11 toggles full screen; Escape (and a phone's back key) goes to the screen on
// top, as do files dropped on the window; mouse and touch are one pointer; minimising pauses the
// app and restoring resumes it; closing sends the quitting notice and ends the loop.
class SdlWindowBackend {
 public:
  SdlWindowBackend();
  ~SdlWindowBackend();
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  // Opens the window. Without a display (none, or only SDL's invisible fallbacks that were not
  // asked for by name) it returns false with a one-line reason.
  bool Open(std::string& error);
  // Runs frames (vsync, or about 60 a second) until the window closes or Quit is called. A frame
  // that would look like the one on screen is not drawn, and while nothing moves or waits frame by
  // frame the loop sleeps until input comes or the next timed step is due.
  void Run(World& world);
  void Quit() { quit_ = true; }
  // Safe from any thread: a resting loop wakes and runs its next frame at once.
  static void Wake();
  // Draws the current frame at canvas size and writes it as a PNG.
  bool Screenshot(World& world, const std::string& file, std::string& error);
  // One frame of Run's drawing: draws and presents the frame unless it looks like the one shown;
  // true when it drew.
  bool DrawIfChanged(World& world);
  RenderContext* renderContext() { return context_.get(); }
#ifdef __EMSCRIPTEN__
  // A page runs frames from the browser's animation callbacks rather than Run's loop; these are
  // Run's steps one at a time. Each returns false once the app has ended.
  bool HandleEvents(World& world);
  bool Advance(World& world, double seconds);
  // What the loop does as it starts to rest: the caches let go of what the frame shown does not
  // use.
  void BeginRest();
  // Sizes the window to the canvas's size on the page at device pixels; after the page resized,
  // or moved to a screen of another pixel ratio.
  void FitCanvas();
#endif

 private:
  void Handle(const SDL_Event& event, World& world);
  void HandleWindowEvent(const SDL_Event& event, World& world);
  void HandleKey(const SDL_Event& event);
  void SyncTextInput();
  void ToggleFullscreen();
  void CoverDisplay(bool cover);
  void FollowDrawableSize();
  // Steps the world; false when that frame ended the app.
  bool StepFrame(World& world, double seconds);
  // Waits up to `seconds` for an event, leaving it queued; the seconds it waited.
  double Rest(double seconds);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<RenderContext> context_;
  bool videoStarted_ = false;
  bool quit_ = false;
  bool minimised_ = false;
  bool textInput_ = false;
  bool coversDisplay_ = false;  // full screen made by hand, for want of a window manager
  SDL_Rect windowed_{};         // where the window was before it covered the display
  PixelSize lastMismatch_;
  bool shown_ = false;  // the window shows the frame of shownDigest_
  uint64_t shownDigest_ = 0;
  uint64_t drawnScenes_ = 0;  // scene loads when the window last drew
};

}  // namespace qm
