#include "app/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AppSession.h"
#include "app/HeadlessHost.h"
#include "engine/backend/SdlWindowBackend.h"
#include "engine/driver/Driver.h"
#include "engine/scene/World.h"
#include "platform/MainThread.h"
#include "platform/PlayerPrefs.h"
#include "platform/web/PageStorage.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// A page with nothing to do waits for input, waking for the next timed step at the latest.
constexpr double kLongestRest = 3600;

// A driver for the page's read-only questions while it plays by itself: find, state and tree
// answer from the live world; anything that would step or touch it is refused.
class PlayingHost : public qm::DriverHost {
 public:
  void StepFrame() override {}
  double gameTime() const override { return 0; }
  qm::Node* PointerDown(qm::Vec2) override { return nullptr; }
  qm::Node* PointerMove(qm::Vec2) override { return nullptr; }
  qm::Node* PointerUp(qm::Vec2) override { return nullptr; }
  bool Screenshot(const std::string&, std::string& error) override {
    error = "the page plays by itself; open it with drive=1";
    return false;
  }
  void Pause() override {}
  void Resume() override {}
  void Quit() override {}
  void Restart() override {}
};

struct Page {
  std::unique_ptr<AppSession> session;
  std::unique_ptr<qm::SdlWindowBackend> window;
  std::unique_ptr<HeadlessHost> driveHost;
  PlayingHost playingHost;
  std::unique_ptr<qm::Driver> driver;
  bool drive = false;
  bool ended = false;
  bool frameRequested = false;
  bool resting = false;
  long restTimer = 0;
  double lastFrame = 0;  // ms, the clock of the animation callbacks
  std::string answer;
};

Page* page = nullptr;

void RequestFrame();

void End() {
  page->ended = true;
  if (page->session->running()) page->session->Stop();
  qm::PlayerPrefs::Instance().WaitForWrites();
  qm::web::BeginStorageFlush();
  EM_ASM({ Module.qmEnded(); });
}

// Nothing is drawn while files wait to reach IndexedDB: a payout is kept before its chips show.
bool HoldForStorage() {
  if (qm::web::StorageFlushing()) return true;
  if (!qm::web::StorageChanged()) return false;
  qm::PlayerPrefs::Instance().WaitForWrites();
  qm::web::BeginStorageFlush();
  return true;
}

void PlayFrame(double now) {
  qm::World& world = page->session->world();
  double gap = (now - page->lastFrame) / 1000;
  page->lastFrame = now;
  if (page->resting) {
    // A rest is time that really passed: it runs as a frame of its own before the input that
    // ended it, as on the desktop.
    page->resting = false;
    if (!page->window->Advance(world, gap)) return End();
    const double after = emscripten_get_now();
    gap = (after - now) / 1000;
    page->lastFrame = after;
  }
  if (!page->window->HandleEvents(world) || !page->window->Advance(world, gap)) return End();
  if (HoldForStorage()) return;  // the flush wakes the page when it is done
  const double start = emscripten_get_now();
  const bool drawn = page->window->DrawIfChanged(world);
  if (drawn) EM_ASM({ Module.qmDrawn(UTF8ToString($0)); }, world.sceneName().c_str());
  const double spent = (emscripten_get_now() - start) / 1000;
  const double quiet = drawn ? 0 : world.QuietSeconds() - spent;
  if (quiet <= kFrameSeconds) return RequestFrame();
  page->window->BeginRest();
  page->resting = true;
  page->restTimer = emscripten_set_timeout(
      [](void*) {
        page->restTimer = 0;
        RequestFrame();
      },
      std::min(quiet, kLongestRest) * 1000, nullptr);
}

// Driven pages show the frame the commands left a few times a second, not after every command:
// drawing is what a driven page would otherwise spend its time on. quillmoor.show() draws at once.
constexpr double kDrivenShowSeconds = 0.25;

void ShowDrivenFrame() {
  if (page->session->running()) page->window->DrawIfChanged(page->session->world());
}

void ScheduleDrivenShow() {
  if (page->restTimer || page->ended) return;
  page->restTimer = emscripten_set_timeout(
      [](void*) {
        page->restTimer = 0;
        if (!page->ended) ShowDrivenFrame();
      },
      kDrivenShowSeconds * 1000, nullptr);
}

EM_BOOL OnAnimationFrame(double now, void*) {
  page->frameRequested = false;
  if (page->ended) return EM_FALSE;
  if (page->drive) {
    ShowDrivenFrame();
  } else if (!qm::web::StorageFlushing()) {
    PlayFrame(now);
  }
  return EM_FALSE;
}

void RequestFrame() {
  if (page->frameRequested || page->ended) return;
  page->frameRequested = true;
  emscripten_request_animation_frame(&OnAnimationFrame, nullptr);
}

void WakeOnMainThread() {
  if (!page) return;
  if (page->restTimer) {
    emscripten_clear_timeout(page->restTimer);
    page->restTimer = 0;
  }
  RequestFrame();
}

// The main-thread queue's waker: jobs posted from the store, task and HTTP threads.
void Wake() {
  if (emscripten_is_main_runtime_thread()) {
    WakeOnMainThread();
  } else {
    emscripten_async_run_in_main_runtime_thread(EM_FUNC_SIG_V, &WakeOnMainThread);
  }
}

}  // namespace

extern "C" {

// Input, a resize, a finished flush: the page runs its next frame.
EMSCRIPTEN_KEEPALIVE void qm_wake() {
  WakeOnMainThread();
}

// A driven page draws the frame the commands left now (for a screenshot of the canvas).
EMSCRIPTEN_KEEPALIVE void qm_show_frame() {
  if (page && !page->ended && page->drive) ShowDrivenFrame();
}

// The page changed size or pixel ratio: the canvas follows before the next frame.
EMSCRIPTEN_KEEPALIVE void qm_page_resized() {
  if (!page || page->ended) return;
  page->window->FitCanvas();
  WakeOnMainThread();
}

// One driver command line; the answer as the headless driver writes it. A page that plays by
// itself answers only the questions that leave it as it is.
EMSCRIPTEN_KEEPALIVE const char* qm_drive(const char* line) {
  if (!page || page->ended) return R"({"ok":false,"error":"the app has ended"})";
  if (!page->drive) {
    nlohmann::json cmd = nlohmann::json::parse(line, nullptr, false);
    const std::string op = cmd.is_object() && cmd.contains("op") && cmd["op"].is_string()
                               ? cmd["op"].get<std::string>()
                               : "";
    if (op != "find" && op != "state" && op != "tree")
      return R"({"ok":false,"error":"the page plays by itself; open it with drive=1"})";
  }
  page->answer = page->driver->Answer(line);
  if (page->driver->quitRequested()) {
    page->ended = true;
    EM_ASM({ Module.qmEnded(); });
  } else if (page->drive) {
    ScheduleDrivenShow();
  }
  return page->answer.c_str();
}

// The page was hidden (another tab, the phone's home screen) or shown again: the app pauses and
// resumes as on a phone, and what the pause saved goes to IndexedDB at once, since a hidden page
// may be closed without another frame.
EMSCRIPTEN_KEEPALIVE void qm_page_hidden(int hidden) {
  if (!page || page->ended || page->drive) return;
  page->session->world().SendAppPaused(hidden != 0);
  if (hidden) HoldForStorage();
  WakeOnMainThread();
}

}  // extern "C"

int RunInPage(const AppOptions& options) {
  page = new Page;  // lives as long as the page
  page->drive = options.drive;
  page->window = std::make_unique<qm::SdlWindowBackend>();
  std::string error;
  if (!page->window->Open(error)) {
    std::fprintf(stderr, "Quillmoor cannot open its canvas (%s)\n", error.c_str());
    return 1;
  }
  page->session = std::make_unique<AppSession>(options);
  page->session->Start();
  if (page->drive) {
    page->driveHost = std::make_unique<HeadlessHost>(*page->session);
    page->driver = std::make_unique<qm::Driver>(*page->driveHost);
  } else {
    page->driver = std::make_unique<qm::Driver>(page->playingHost);
    qm::MainThreadQueue::Instance().SetWaker(&Wake);
    page->lastFrame = emscripten_get_now();
  }
  RequestFrame();
  EM_ASM({ Module.qmReady(); });
  return 0;
}
