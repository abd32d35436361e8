#pragma once

#include <any>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Mirevo::Threading {

class BackgroundWorker;

struct DoWorkEventArgs {
  std::function<bool()> _canceled;
  std::any Argument;
  std::any Result;
  std::exception_ptr Error;
  bool IsCanceled() const { return _canceled && _canceled(); }
};

struct RunWorkerCompletedEventArgs {
  RunWorkerCompletedEventArgs(std::any result, std::exception_ptr error, bool canceled)
      : IsCanceled(canceled), Result(std::move(result)), Error(std::move(error)) {}
  const bool IsCanceled;
  const std::any Result;
  const std::exception_ptr Error;
};

using DoWorkEventHandler = std::function<void(BackgroundWorker&, DoWorkEventArgs&)>;
using RunWorkerCompletedEventHandler =
    std::function<void(BackgroundWorker&, const RunWorkerCompletedEventArgs&)>;

// Runs one piece of work on a thread of its own; its completion is posted to the main-thread
// queue (platform/MainThread.h) and delivered when the frame drains it. A worker destroyed
// before then delivers nothing.
class BackgroundWorker {
 public:
  using HandlerId = int;

  BackgroundWorker() = default;
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  // Safe from any thread. The id removes the handler again.
  HandlerId AddDoWork(DoWorkEventHandler handler);
  void RemoveDoWork(HandlerId id);
  HandlerId AddRunWorkerCompleted(RunWorkerCompletedEventHandler handler);
  void RemoveRunWorkerCompleted(HandlerId id);

  bool IsBusy() const { return busy_; }
  // Throws std::logic_error "Background Worker is already running" while busy.
  void RunWorkerAsync(std::any argument = {});
  void CancelAsync();

 private:
  template <class Handler>
  struct HandlerList {
    std::vector<std::pair<HandlerId, Handler>> entries;
  };
  template <class Handler>
  using SharedList = std::shared_ptr<const HandlerList<Handler>>;

  template <class Handler>
  static HandlerId AddTo(std::atomic<SharedList<Handler>>& list, Handler handler, HandlerId id);
  template <class Handler>
  static void RemoveFrom(std::atomic<SharedList<Handler>>& list, HandlerId id);

  void WorkStep(std::any argument);
  void Complete();

  std::atomic<SharedList<DoWorkEventHandler>> DoWork_{
      std::make_shared<const HandlerList<DoWorkEventHandler>>()};
  std::atomic<SharedList<RunWorkerCompletedEventHandler>> RunWorkerCompleted_{
      std::make_shared<const HandlerList<RunWorkerCompletedEventHandler>>()};
  std::atomic<int> nextId_{1};
  std::thread _thread;
  std::atomic<DoWorkEventArgs*> _doWorkArgs{nullptr};
  std::atomic<bool> _isCanceled{false};
  bool busy_ = false;
  // Expires with the worker, so a completion still queued finds it gone.
  std::shared_ptr<int> lifetime_ = std::make_shared<int>();
};

}  // namespace Mirevo::Threading
