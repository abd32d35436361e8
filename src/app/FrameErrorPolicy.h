#pragma once

#include <cstdint>

#include "engine/scene/Guarded.h"

// The app's answer to a callback of the frame that throws: the failure is logged with what was
// running, the player's state is handed to the store, and the game goes on. A failure that keeps
// coming back (one callback failing frame after frame) would leave the player stuck, so then the
// state is saved and the app ends cleanly with kExitStatus.
class FrameErrorPolicy {
 public:
  static constexpr int kExitStatus = 3;
  // Failures of one callback on this many frames in a row end the app.
  static constexpr int kRepeatsBeforeExit = 120;

  // Makes this policy the frame's error handler; installing again resets the counts.
  static void Install();
  static void Handle(const qm::CallbackError& error);
  // Saves what can be saved, says why in one line, and ends the process.
  [[noreturn]] static void ExitCleanly(const std::string& reason);
};
