#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace qm {

// A thread of a service's own that carries out the tasks posted to it one at a time, each when
// it falls due, in the order posted among tasks due at once. A task that throws is logged under
// the service's name and the thread goes on. Tasks still waiting when it stops (or is destroyed)
// are dropped; the one running is finished first.
class TaskThread {
 public:
  explicit TaskThread(std::string serviceName);
  ~TaskThread();
  TaskThread(const TaskThread&) = delete;
  TaskThread& operator=(const TaskThread&) = delete;

  // Safe from any thread, tasks included.
  void Post(std::function<void()> task) {
    PostAfter(std::chrono::milliseconds(0), std::move(task));
  }
  void PostAfter(std::chrono::milliseconds delay, std::function<void()> task);
  // Waits until every task posted so far has been carried out (tests and shutdown); never from
  // a task.
  void Flush();
  // Drops the waiting tasks, finishes the running one and ends the thread; tasks posted while
  // stopped are dropped. Never from a task.
  void Stop();
  // Takes tasks again after Stop (a restarted app); nothing while running.
  void Start();

 private:
  using Clock = std::chrono::steady_clock;
  void Loop();
  void Carry(const std::function<void()>& task) const;

  const std::string serviceName_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::multimap<Clock::time_point, std::function<void()>> tasks_;
  bool running_ = false;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once everything it uses is there
};

}  // namespace qm
