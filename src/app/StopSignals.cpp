#include "app/StopSignals.h"

#include <SDL2/SDL.h>
#include <signal.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/eventfd.h>
#endif

#include <atomic>
#include <cstdint>
#include <thread>

#include "engine/backend/SdlWindowBackend.h"
#include "engine/input/KeyInput.h"
#include "platform/Log.h"

namespace StopSignals {
namespace {

std::atomic<bool> received{false};
int eventFd = -1;

#ifndef __EMSCRIPTEN__
sigset_t StopSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

void Watch(sigset_t set) {
  for (;;) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0) continue;
    qm::Log::Info(signal == SIGTERM ? "SIGTERM: saving and closing" : "SIGINT: saving and closing");
    received = true;
    qm::RequestAppQuit();
    const uint64_t one = 1;
    if (write(eventFd, &one, sizeof one) < 0) {
      // The descriptor only wakes a waiting loop; the request itself is already noted.
    }
    qm::SdlWindowBackend::Wake();
  }
}

#endif

}  // namespace

void Install() {
#ifdef __EMSCRIPTEN__
  // A page gets no signals: closing its tab asks nothing and keeps what IndexedDB holds.
#else
  if (eventFd >= 0) return;
  // SDL would otherwise turn them into the close button's request, which a screen may ask about.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  eventFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  sigset_t set = StopSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // It waits for the process's whole life; the process ending ends it.
  std::thread(Watch, set).detach();
#endif
}

bool Received() {
  return received;
}

int wakeFd() {
  return eventFd;
}

}  // namespace StopSignals
