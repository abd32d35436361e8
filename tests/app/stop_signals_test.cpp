#include "app/StopSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "engine/backend/SdlWindowBackend.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "platform/Log.h"

namespace {

// Asks before the app closes, as a table in a match does.
class AskingScreen : public qm::Component, public qm::KeyHandler {
 public:
  static inline bool asked = false, quitting = false;
  bool OnCloseRequest() override {
    asked = true;
    return true;
  }
  void OnAppQuitting() override { quitting = true; }
};

// A window (SDL's invisible driver, asked for by name) showing a screen that asks before closing;
// the signal comes while the loop rests. In a child process, so the signal mask is set before
// any thread starts, as in the app. The child's exit status: 0 when the signal ended the loop
// through "app quitting" without asking, 1 when the screen was asked, others on set-up faults; a
// loop that never ends is stopped by the alarm.
int RunWindowAndSignal(int signal) {
  pid_t child = fork();
  if (child == 0) {
    qm::Log::SetEcho(false);
    StopSignals::Install();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    alarm(10);
    qm::SdlWindowBackend window;
    std::string error;
    if (!window.Open(error)) _exit(20);
    qm::World world;
    world.sceneRoot().CreateChild("table").AddComponent<AskingScreen>();
    std::thread([signal] {
      usleep(300 * 1000);
      kill(getpid(), signal);
    }).detach();
    window.Run(world);
    if (AskingScreen::asked) _exit(1);
    _exit(AskingScreen::quitting ? 0 : 21);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(StopSignalsTest, TermAndIntSaveAndEndTheWindowWithoutTheCloseQuestion) {
  for (int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(strsignal(signal));
    EXPECT_EQ(RunWindowAndSignal(signal), 0);
  }
}

}  // namespace
