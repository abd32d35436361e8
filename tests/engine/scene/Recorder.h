/*
 * Shared helpers for tests that step a World and check what happened when. A Recorder turns the
 * hooks it receives into lines of a log owned by the test, so several recorders on one log show
 * their relative order.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"

namespace qm::testing {

// Writes each hook it hears into a shared log as "<tag>:<hook>".
class Recorder : public Component {
 public:
  Recorder(std::vector<std::string>& log, std::string tag) : log_(log), tag_(std::move(tag)) {}

  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnLateUpdate() override { Note("late"); }
  void OnFixedUpdate() override { Note("fixed"); }
  void OnDisabled() override { Note("disabled"); }
  void OnAppPaused(bool paused) override { Note(paused ? "paused" : "resumed"); }
  void OnAppQuitting() override { Note("quitting"); }
  void OnDestroyed() override { Note("destroyed"); }
  // Lets a test attach another recorder to the same log.
  std::vector<std::string>* log() const { return &log_; }

 private:
  void Note(const char* hook) { log_.push_back(tag_ + ":" + hook); }
  // Held by reference, and written to even by OnDestroyed, so the log must outlive the component
  // and hence the World that owns it.
  std::vector<std::string>& log_;
  std::string tag_;
};

constexpr float kFrame = 1.f / 60.f;

// Waits, then notes the frame it resumed on.
inline Sequence WaitThenNote(SequenceAwaiter wait, std::vector<uint64_t>& resumedOn) {
  // The awaiter is a by-value parameter, so it lives in the coroutine's own frame across the wait;
  // the vector is only referenced and must outlive the sequence.
  co_await std::move(wait);
  resumedOn.push_back(Time::frameCount());
}

}  // namespace qm::testing
