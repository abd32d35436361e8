/*
 * Runs work handlers on a new thread for each run and hands the outcome back to the main thread.
 * RunWorkerAsync starts the thread, WorkStep calls the work handlers and publishes their arguments
 * through an atomic pointer, and a posted Complete takes them and calls the completion handlers.
 * The handler lists are immutable and get replaced whole, so they can change from other threads.
 * busy_ is a plain bool, so starting, cancelling and completing belong on one thread.
 */
#include "services/threading/BackgroundWorker.h"

#include <pthread.h>

#include <string>

#include "engine/scene/Guarded.h"
#include "platform/MainThread.h"

namespace Mirevo::Threading {

namespace {
std::atomic<unsigned> threadCounter{1};
}

BackgroundWorker::~BackgroundWorker() {
  // A running work step still reads this object, so it must end before the object does.
  _isCanceled = true;
  // The flag only asks; the join waits until the handlers return.
  if (_thread.joinable()) _thread.join();
  // Frees the arguments of a run whose completion never took them.
  delete _doWorkArgs.exchange(nullptr);
}

template <class Handler>
BackgroundWorker::HandlerId BackgroundWorker::AddTo(std::atomic<SharedList<Handler>>& list,
                                                    Handler handler, HandlerId id) {
  SharedList<Handler> current = list.load();
  // On a failed exchange, current receives the newer list and the copy is built again from it, so
  // no concurrent change is lost.
  for (;;) {
    auto next = std::make_shared<HandlerList<Handler>>(*current);
    // Copied, not moved: a retry needs the handler again.
    next->entries.emplace_back(id, handler);
    if (list.compare_exchange_weak(current, next)) return id;
  }
}

template <class Handler>
void BackgroundWorker::RemoveFrom(std::atomic<SharedList<Handler>>& list, HandlerId id) {
  SharedList<Handler> current = list.load();
  for (;;) {
    auto next = std::make_shared<HandlerList<Handler>>(*current);
    std::erase_if(next->entries, [id](const auto& entry) { return entry.first == id; });
    if (list.compare_exchange_weak(current, next)) return;
  }
}

BackgroundWorker::HandlerId BackgroundWorker::AddDoWork(DoWorkEventHandler handler) {
  return AddTo(DoWork_, std::move(handler), nextId_++);
}
void BackgroundWorker::RemoveDoWork(HandlerId id) {
  RemoveFrom(DoWork_, id);
}
BackgroundWorker::HandlerId BackgroundWorker::AddRunWorkerCompleted(
    RunWorkerCompletedEventHandler handler) {
  return AddTo(RunWorkerCompleted_, std::move(handler), nextId_++);
}
void BackgroundWorker::RemoveRunWorkerCompleted(HandlerId id) {
  RemoveFrom(RunWorkerCompleted_, id);
}

void BackgroundWorker::RunWorkerAsync(std::any argument) {
  if (busy_) throw std::logic_error("Background Worker is already running");
  // Assigning over a joinable std::thread would terminate the program.
  if (_thread.joinable()) _thread.join();  // the previous run has published and ended
  _isCanceled = false;
  busy_ = true;
  _thread = std::thread([this, argument = std::move(argument)]() mutable {
    std::string name = "tBgW" + std::to_string(threadCounter++);
    // Linux refuses thread names above 15 characters.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    WorkStep(std::move(argument));
  });
}

void BackgroundWorker::WorkStep(std::any argument) {
  auto args = std::make_unique<DoWorkEventArgs>();
  args->Argument = std::move(argument);
  args->_canceled = [this] { return _isCanceled.load(); };
  // Without a work handler the run still completes (with no result), so the worker never stays
  // busy for good.
  if (!_isCanceled) {
    for (const auto& [id, handler] : DoWork_.load()->entries) {
      try {
        handler(*this, *args);
      } catch (...) {
        // Later handlers still run, and the last exception thrown is the one reported.
        args->Error = std::current_exception();
      }
    }
  }
  // Published before the post, so Complete finds it; the release pairs with the acquire there.
  _doWorkArgs.store(args.release(), std::memory_order_release);
  qm::MainThreadQueue::Instance().Post([this, alive = std::weak_ptr<int>(lifetime_)] {
    if (!alive.expired()) Complete();
  });
}

void BackgroundWorker::CancelAsync() {
  if (busy_) _isCanceled = true;
}

void BackgroundWorker::Complete() {
  if (!busy_) return;
  DoWorkEventArgs* published = _doWorkArgs.exchange(nullptr, std::memory_order_acquire);
  if (!published) return;
  std::unique_ptr<DoWorkEventArgs> args(published);
  if (_thread.joinable()) _thread.join();
  RunWorkerCompletedEventArgs completed(args->Result, args->Error, _isCanceled.load());
  // Cleared before the handlers run, or one that starts the next run would get the logic_error.
  busy_ = false;
  _isCanceled = false;
  // A copy of the list: a handler may add or remove handlers, or start the next run.
  const SharedList<RunWorkerCompletedEventHandler> handlers = RunWorkerCompleted_.load();
  for (const auto& entry : handlers->entries) {
    const auto& handler = entry.second;  // clang 14 cannot capture a structured binding
    qm::GuardedCall("background worker completion", "", [&] { handler(*this, completed); });
  }
}

}  // namespace Mirevo::Threading
