#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace qm {

// The one hand-off from other threads to the main thread: workers (HTTP answers, background work,
// platform stand-ins) post jobs here from any thread, and the frame drains the queue once, at its
// update step (PlatformPump). Each job runs once, under the frame's error policy.
class MainThreadQueue {
 public:
  static MainThreadQueue& Instance();

  // Safe from any thread.
  void Post(std::function<void()> job);
  // Main thread only. Runs the jobs posted before this call began, in the order posted; a job
  // posted meanwhile waits for the next drain. Returns how many ran.
  int Drain();
  size_t pending() const;
  // Drops the jobs waiting, unrun: at the app's end, when what they answer to is going.
  void Discard();

  // Called after every post, from the posting thread: a main loop asleep until its next event
  // (the window's) wakes to drain. Set it before other threads post.
  using Waker = void (*)();
  void SetWaker(Waker waker) { waker_ = waker; }

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> jobs_;
  std::atomic<Waker> waker_{nullptr};
};

}  // namespace qm
