// The window as the app opens it (same flags, same renderer choice, same hints) showing an empty
// world and nothing loaded: what the video and graphics drivers cost on their own, the floor
// under the app's own memory in benchmarks/window_memory.py. Runs until the window is closed
// (or SIGTERM).
#include <cstdio>
#include <string>

#include "engine/backend/SdlWindowBackend.h"
#include "engine/scene/World.h"

int main() {
  qm::SdlWindowBackend window;
  std::string error;
  if (!window.Open(error)) {
    std::fprintf(stderr, "window_baseline: %s\n", error.c_str());
    return 1;
  }
  qm::World world;
  window.Run(world);
  return 0;
}
