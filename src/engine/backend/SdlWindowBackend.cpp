#include "engine/backend/SdlWindowBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/backend/PointerFeed.h"
#include "engine/backend/WindowGeometry.h"
#include "engine/backend/WindowRenderer.h"
#include "engine/input/Camera.h"
#include "engine/input/KeyInput.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/ui/InputField.h"

namespace qm {

namespace {

constexpr double kFrameCap = 1.0 / 60.0;
constexpr float kLongestFrame = 0.1f;  // a stall (dragging the window) is not a time jump
// A window with nothing to do waits for input, waking for the next timed step at the latest.
constexpr double kLongestRest = 3600;
const Color kLetterbox{0.04f, 0.05f, 0.07f, 1};

// Heap pages the caches freed go back to the system (glibc keeps them otherwise).
void ReturnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

Vec2 CanvasPoint(int x, int y) {
  return {float(x), float(y)};
}

// Without a display SDL falls back to drivers that draw nowhere; a window there would run
// unseen for ever, so only take one when it was asked for by name.
bool OnlyInvisibleVideo() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0))
    return false;
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  return !asked || std::strcmp(asked, driver) != 0;
}

}  // namespace

SdlWindowBackend::SdlWindowBackend() = default;

SdlWindowBackend::~SdlWindowBackend() {
  context_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindowBackend::Open(std::string& error) {
  auto fail = [&](const std::string& what) {
    std::string reason = SDL_GetError();
    error = reason.empty() ? what : what + " (" + reason + ")";
    return false;
  };
  SDL_ClearError();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display to open a window on");
  videoStarted_ = true;
  if (SDL_GetNumVideoDisplays() < 1 || OnlyInvisibleVideo()) {
    SDL_ClearError();
    return fail("no display to open a window on");
  }
#ifdef __EMSCRIPTEN__
  // A page's window is its canvas at device pixels (FitCanvas), so the software renderer draws
  // every pixel a phone shows; the page's style sizes it.
  const Uint32 windowFlags = 0;
#else
  const Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  window_ = SDL_CreateWindow("Quillmoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kCanvasWidth, kCanvasHeight, windowFlags);
  if (!window_) return fail("the window cannot be opened");
#ifdef __EMSCRIPTEN__
  FitCanvas();
#endif
  // A software renderer draws into the window's own pixels. Left to itself SDL would present
  // those through an OpenGL texture, which loads the whole GL driver (about 80 MB with Mesa's
  // llvmpipe) to show the same pixels the X server takes directly. The environment still wins.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#ifdef __EMSCRIPTEN__
  // In a page the software renderer too: the same pixels as the desktop's, put on the canvas
  // whole, without a WebGL context.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
#endif
  renderer_ = CreateWindowRenderer(window_);
  if (!renderer_) return fail("no renderer for the window");
  // The renderer letter-boxes the canvas and hands mouse events over in canvas points.
  SDL_RenderSetLogicalSize(renderer_, kCanvasWidth, kCanvasHeight);
  Camera::SetWindowSize(kCanvasWidth, kCanvasHeight);
  context_ = std::make_unique<RenderContext>(renderer_);
  // SDL's software renderer draws straight into the window's surface, which keeps its pixels
  // from one frame to the next: only what changed needs drawing again.
  context_->setRetainedFrames(true);
  return true;
}

void SdlWindowBackend::Run(World& world) {
  quit_ = false;
  const double frequency = double(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!quit_) {
    SDL_Event event;
    while (!quit_ && SDL_PollEvent(&event)) Handle(event, world);
    if (quit_) break;
    Uint64 now = SDL_GetPerformanceCounter();
    // A stall (dragging the window) is not a time jump.
    double gap = double(now - last) / frequency;
    last = now;
    if (!StepFrame(world, std::clamp<double>(gap, 0, kLongestFrame))) break;
    SyncTextInput();
    const bool drawn = DrawIfChanged(world);
    const Uint64 restStart = SDL_GetPerformanceCounter();
    const double spent = double(restStart - now) / frequency;
    const double quiet = drawn ? 0 : world.QuietSeconds() - spent;
    if (quiet > kFrameCap) {
      const double rested = Rest(quiet);
      // A rest is time that really passed: it runs as a frame of its own before the input that
      // ended it is handled, so timers keep their exact timing and the input is stamped with the
      // time it came rather than the last frame's (a double-click after a pause stays one).
      last = SDL_GetPerformanceCounter();
      if (!StepFrame(world, rested + std::min<double>(kLongestFrame, spent))) break;
    } else if (spent < kFrameCap) {
      SDL_Delay(Uint32((kFrameCap - spent) * 1000));
    }
  }
}

#ifdef __EMSCRIPTEN__
bool SdlWindowBackend::HandleEvents(World& world) {
  SDL_Event event;
  while (!quit_ && SDL_PollEvent(&event)) Handle(event, world);
  return !quit_;
}

bool SdlWindowBackend::Advance(World& world, double seconds) {
  if (!StepFrame(world, std::clamp<double>(seconds, 0, kLongestFrame))) return false;
  SyncTextInput();
  return true;
}

void SdlWindowBackend::BeginRest() {
  context_->ReleaseUnseen();
}

void SdlWindowBackend::FitCanvas() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = std::max(1, int(std::lround(cssWidth * ratio)));
  const int height = std::max(1, int(std::lround(cssHeight * ratio)));
  int shownWidth = 0, shownHeight = 0;
  SDL_GetWindowSize(window_, &shownWidth, &shownHeight);
  if (width == shownWidth && height == shownHeight) return;
  SDL_SetWindowSize(window_, width, height);
  Camera::SetWindowSize(width, height);
  shown_ = false;
  if (context_) context_->ForgetLastFrame();
}
#endif

bool SdlWindowBackend::StepFrame(World& world, double seconds) {
  world.Step(float(seconds));
  if (TakeAppQuitRequest()) {
    world.SendAppQuitting();
    quit_ = true;
  }
  return !quit_;  // a frame may end the app; do not rest after it
}

void SdlWindowBackend::Wake() {
  static const Uint32 kWakeEvent = SDL_RegisterEvents(1);
  if (kWakeEvent == Uint32(-1)) return;
  SDL_Event event{};
  event.type = kWakeEvent;
  SDL_PushEvent(&event);
}

bool SdlWindowBackend::DrawIfChanged(World& world) {
  if (minimised_) return false;
  const uint64_t digest = SceneRenderer::DigestWorld(*context_, world, kLetterbox);
  if (shown_ && digest == shownDigest_) return false;
  // The last scene's pictures, texts and shapes go before the new scene's are made, so the two
  // never sit in memory together.
  if (World::sceneLoadCount() != drawnScenes_) {
    drawnScenes_ = World::sceneLoadCount();
    context_->ReleaseAll();
  }
  // Clearing fills the bars around the canvas too.
  SceneRenderer::DrawWorld(*context_, world, kLetterbox);
  SDL_RenderPresent(renderer_);
  shown_ = true;
  shownDigest_ = digest;
  return true;
}

double SdlWindowBackend::Rest(double seconds) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double frequency = double(SDL_GetPerformanceFrequency());
  // Nothing moves while the window rests: what the caches keep beyond the frame on screen goes.
  if (context_->ReleaseUnseen()) ReturnFreedMemory();
  const double busy = double(SDL_GetPerformanceCounter() - start) / frequency;
  const double wait = std::max(0.0, std::min(seconds, kLongestRest) - busy);
  SDL_WaitEventTimeout(nullptr, int(std::ceil(wait * 1000)));  // the event stays queued
  return double(SDL_GetPerformanceCounter() - start) / frequency;
}

void SdlWindowBackend::Handle(const SDL_Event& event, World& world) {
  switch (event.type) {
    case SDL_QUIT:
      // The close button: a screen may ask first (a table in a match), and quits later itself.
      if (FeedCloseRequest()) break;
      world.SendAppQuitting();
      quit_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      world.SendAppPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      world.SendAppPaused(false);
      break;
    case SDL_WINDOWEVENT:
      shown_ = false;  // uncovered, resized or moved: draw it again, whole
      context_->ForgetLastFrame();
      HandleWindowEvent(event, world);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        FeedPointerDown(CanvasPoint(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.state & SDL_BUTTON_LMASK)
        FeedPointerMove(CanvasPoint(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        FeedPointerUp(CanvasPoint(event.button.x, event.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      FeedWheel(Camera::ScreenToWorld(CanvasPoint(x, y)),
                {float(event.wheel.x), float(event.wheel.y)});
      break;
    }
    case SDL_TEXTINPUT:
      InputField::SendText(event.text.text);
      break;
    case SDL_KEYDOWN:
      HandleKey(event);
      break;
    case SDL_DROPFILE:
      if (event.drop.file) {
        FeedFileDrop(event.drop.file);
        SDL_free(event.drop.file);
      }
      break;
    default:
      break;
  }
}

void SdlWindowBackend::HandleWindowEvent(const SDL_Event& event, World& world) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      world.SendAppPaused(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (minimised_) world.SendAppPaused(false);
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      FollowDrawableSize();
      break;
    default:
      break;
  }
}

namespace {

// The keys the screens answer, by the names of engine/input/KeyInput.h; null for others.
const char* PlayKeyName(SDL_Keycode code) {
  static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                         "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                         "S", "T", "U", "V", "W", "X", "Y", "Z"};
  if (code >= SDLK_a && code <= SDLK_z) return kLetters[code - SDLK_a];
  switch (code) {
    case SDLK_SPACE:
      return keys::kSpace;
    case SDLK_LEFT:
      return keys::kLeft;
    case SDLK_RIGHT:
      return keys::kRight;
    case SDLK_UP:
      return keys::kUp;
    case SDLK_DOWN:
      return keys::kDown;
    case SDLK_DELETE:
      return keys::kDelete;
    case SDLK_F1:
      return keys::kF1;
    default:
      return nullptr;
  }
}

}  // namespace

void SdlWindowBackend::HandleKey(const SDL_Event& event) {
  const SDL_Keycode code = event.key.keysym.sym;
  const bool repeat = event.key.repeat != 0;
  const bool editing = InputField::Focused() != nullptr;
  switch (code) {
    case SDLK_F11:
      ToggleFullscreen();
      return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back key
      if (!repeat) FeedKeyPress(keys::kEscape);
      return;
    case SDLK_BACKSPACE:
      if (editing) FeedKeyPress(keys::kBackspace);
      return;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (editing || !repeat) FeedKeyPress(keys::kEnter);
      return;
    case SDLK_TAB:
      if (!editing) FeedKeyPress(event.key.keysym.mod & KMOD_SHIFT ? keys::kShiftTab : keys::kTab);
      return;
    default:
      break;
  }
  if (editing) {
    // While a text field edits, the keys type into it instead; Ctrl with a letter edits it.
    if ((event.key.keysym.mod & KMOD_CTRL) && code >= SDLK_a && code <= SDLK_z)
      FeedKeyPress(keys::kCtrlPrefix + std::string(1, char('A' + (code - SDLK_a))));
    return;
  }
  if ((event.key.keysym.mod & KMOD_SHIFT) && (code == SDLK_LEFT || code == SDLK_RIGHT)) {
    FeedKeyPress(code == SDLK_LEFT ? keys::kShiftLeft : keys::kShiftRight);
    return;
  }
  if (const char* name = PlayKeyName(code); name && !repeat) FeedKeyPress(name);
}

void SdlWindowBackend::ToggleFullscreen() {
  if (coversDisplay_) return CoverDisplay(false);
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Without a window manager nobody answers a full-screen request: SDL would take the display's
  // size as the window's while the window stays as it was, and draw and map clicks for a size
  // nobody sees.
  if (!full && !HasWindowManager(window_)) return CoverDisplay(true);
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Full screen by hand: a borderless window over the whole display, and back to where it was.
void SdlWindowBackend::CoverDisplay(bool cover) {
  if (cover) {
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  coversDisplay_ = cover;
}

// The renderer letter-boxes the canvas (and maps the pointer back) for the size SDL believes;
// it is told again after every change, and a size SDL has wrong is said in the log.
void SdlWindowBackend::FollowDrawableSize() {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  Camera::SetWindowSize(width, height);
  SDL_RenderSetLogicalSize(renderer_, kCanvasWidth, kCanvasHeight);
  PixelSize drawn;
  SDL_GetRendererOutputSize(renderer_, &drawn.width, &drawn.height);
  const PixelSize real = RealDrawableSize(window_);
  if (real.width > 0 && !(real == drawn) && !(real == lastMismatch_)) {
    lastMismatch_ = real;
    EngineWarning("the window is " + std::to_string(real.width) + " x " +
                  std::to_string(real.height) + " but draws " + std::to_string(drawn.width) +
                  " x " + std::to_string(drawn.height));
  }
}

void SdlWindowBackend::SyncTextInput() {
  bool wanted = InputField::Focused() != nullptr;
  if (wanted == textInput_) return;
  textInput_ = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

bool SdlWindowBackend::Screenshot(World& world, const std::string& file, std::string& error) {
  if (!renderer_) {
    error = "no window is open";
    return false;
  }
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_TARGET, kCanvasWidth, kCanvasHeight);
  if (!target) {
    error = std::string("cannot draw off screen: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderTarget(renderer_, target);
  SceneRenderer::DrawWorld(*context_, world);
  bool ok = context_->SavePng(file, error);
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(target);
  shown_ = false;
  context_->ForgetLastFrame();
  return ok;
}

}  // namespace qm
