/*
 * Passes jobs between threads through one locked deque: Post appends, while Drain and Discard swap
 * the whole deque out and deal with it unlocked.
 */
#include "platform/MainThread.h"

#include "engine/scene/Guarded.h"

namespace qm {

MainThreadQueue& MainThreadQueue::Instance() {
  static MainThreadQueue queue;
  return queue;
}

void MainThreadQueue::Post(std::function<void()> job) {
  if (!job) return;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  // Called after the lock is released, since a waker that came back into this queue would deadlock
  // on the non-recursive mutex.
  if (Waker wake = waker_.load()) wake();
}

int MainThreadQueue::Drain() {
  std::deque<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(jobs_);
  }
  // Outside the lock, so a job may post again.
  for (auto& job : ready) GuardedCall("main-thread job", "", job);
  return static_cast<int>(ready.size());
}

void MainThreadQueue::Discard() {
  // Declared outside the locked block, so the jobs and whatever they captured are destroyed after
  // the mutex is free.
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(jobs_);
  }
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

}  // namespace qm
