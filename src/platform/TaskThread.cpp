/*
 * Carries out posted tasks on one thread, taking them from a multimap ordered by due time.
 * Posting, stopping and the loop share the map and the flags under one mutex. wake_ tells the loop
 * of a change; idle_ lets Flush return.
 */
#include "platform/TaskThread.h"

#include <exception>

#include "platform/Log.h"

namespace qm {

TaskThread::TaskThread(std::string serviceName)
    : serviceName_(std::move(serviceName)), thread_([this] { Loop(); }) {}

TaskThread::~TaskThread() {
  Stop();
}

void TaskThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  // The loop can end without signalling idle_, so a Flush waiting on tasks dropped here would
  // sleep on without this.
  idle_.notify_all();
}

void TaskThread::Start() {
  if (thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
  }
  thread_ = std::thread([this] { Loop(); });
}

void TaskThread::PostAfter(std::chrono::milliseconds delay, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    tasks_.emplace(Clock::now() + delay, std::move(task));
  }
  wake_.notify_all();
}

void TaskThread::Flush() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return tasks_.empty() && !running_; });
}

void TaskThread::Loop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    auto first = tasks_.begin();
    // A copy: the wait lets go of the lock, and the task (with its time) may be gone meanwhile.
    const Clock::time_point due = first->first;
    if (due > Clock::now()) {
      // A new post ends the wait early and the front is looked at again, so a task due in 10 ms
      // overtakes one due in 500.
      wake_.wait_until(lock, due);
      continue;
    }
    std::function<void()> task = std::move(first->second);
    tasks_.erase(first);
    running_ = true;
    // Released so that the task can post more tasks; running_ keeps Flush waiting meanwhile.
    lock.unlock();
    Carry(task);
    lock.lock();
    running_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
}

void TaskThread::Carry(const std::function<void()>& task) const {
  try {
    task();
  } catch (const std::exception& e) {
    Log::Error(serviceName_ + ": " + e.what());
  }
}

}  // namespace qm
