#pragma once

#include <memory>

#include "app/AppOptions.h"

namespace qm {
class World;
}

// One run of the app on its data folder: the store, the services with threads of their own, the
// World and its first scene. Restarting quits the run the way the platform does and starts a
// fresh one on the same folder.
class AppSession {
 public:
  explicit AppSession(AppOptions options);
  ~AppSession();

  void Start();
  // Sends "app quitting" (which saves), stops Play Games, the house ads and HTTP, closes the
  // store, drops what the services posted and not yet run, then tears the World down.
  void Stop();
  void Restart();
  qm::World& world();
  bool running() const { return world_ != nullptr; }
  const AppOptions& options() const { return options_; }

 private:
  AppOptions options_;
  std::unique_ptr<qm::World> world_;
};
