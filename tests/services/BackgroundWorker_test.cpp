/*
 * Checks the worker's life cycle: a run started with RunWorkerAsync does its work off the calling
 * thread, then posts a completion that is delivered only when the main-thread queue is drained.
 * The tests play the part of the frame loop by draining that queue themselves. The queue is one
 * shared instance, and some tests wait for its pending count to leave zero, so each test has to
 * drain what it posted before the next begins.
 */
#include "services/threading/BackgroundWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "platform/MainThread.h"

using namespace Mirevo::Threading;

namespace {

// Drains the main-thread queue as the frame does until the completion arrives.
std::optional<RunWorkerCompletedEventArgs> RunToCompletion(BackgroundWorker& worker) {
  std::optional<RunWorkerCompletedEventArgs> done;
  auto id = worker.AddRunWorkerCompleted(
      [&](BackgroundWorker&, const RunWorkerCompletedEventArgs& e) { done.emplace(e); });
  // Gives up after 5000 rounds of at least 1 ms each, about five seconds or more, and then returns
  // an empty optional that the callers assert on.
  for (int frame = 0; frame < 5000 && !done; ++frame) {
    qm::MainThreadQueue::Instance().Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The handler captures the local done by reference, so it must be gone before this function
  // returns. Removing it also keeps handlers from piling up when a worker is run again.
  worker.RemoveRunWorkerCompleted(id);
  return done;
}

}  // namespace

TEST(BackgroundWorker, DeliversResultOnUpdateAndCanRunAgain) {
  BackgroundWorker worker;
  worker.AddDoWork(
      [](BackgroundWorker&, DoWorkEventArgs& e) { e.Result = std::any_cast<int>(e.Argument) * 2; });
  for (int argument : {21, 50}) {
    worker.RunWorkerAsync(argument);
    // The work may already have finished by now, but the worker must count as busy until its
    // completion is drained.
    EXPECT_TRUE(worker.IsBusy());
    auto done = RunToCompletion(worker);
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->IsCanceled);
    EXPECT_FALSE(done->Error);
    // 21 must come back as 42 and 50 as 100, so the second run cannot pass on the first run's
    // result.
    EXPECT_EQ(std::any_cast<int>(done->Result), argument * 2);
    EXPECT_FALSE(worker.IsBusy());
  }
}

TEST(BackgroundWorker, StartingWhileBusyFailsAndLeavesTheRunAlone) {
  BackgroundWorker worker;
  std::atomic<bool> release{false};
  // Spins until released, so the second start is certain to meet a run still under way.
  worker.AddDoWork([&](BackgroundWorker&, DoWorkEventArgs& e) {
    while (!release) std::this_thread::yield();
    e.Result = std::string("first");
  });
  worker.RunWorkerAsync();
  try {
    worker.RunWorkerAsync();
    FAIL() << "a second start must fail";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Background Worker is already running");
  }
  release = true;
  auto done = RunToCompletion(worker);
  ASSERT_TRUE(done);
  EXPECT_EQ(std::any_cast<std::string>(done->Result), "first");
}

TEST(BackgroundWorker, CancelIsSeenByTheWorkAndReported) {
  BackgroundWorker worker;
  std::atomic<bool> started{false};
  worker.AddDoWork([&](BackgroundWorker&, DoWorkEventArgs& e) {
    started = true;
    while (!e.IsCanceled()) std::this_thread::yield();
  });
  worker.CancelAsync();  // idle: changes nothing
  worker.RunWorkerAsync();
  while (!started) std::this_thread::yield();
  // Cancelling only after started is set means the request reaches a handler that is already
  // running, which then leaves its loop through IsCanceled.
  worker.CancelAsync();
  auto done = RunToCompletion(worker);
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->IsCanceled);
  EXPECT_FALSE(done->Result.has_value());
}

TEST(BackgroundWorker, AnErrorInTheWorkReachesTheCompletion) {
  BackgroundWorker worker;
  worker.AddDoWork([](BackgroundWorker&, DoWorkEventArgs& e) {
    // Set before the throw to show that a partial result is kept: the completion carries both the
    // 7 and the error.
    e.Result = 7;
    throw std::runtime_error("disk on fire");
  });
  worker.RunWorkerAsync();
  auto done = RunToCompletion(worker);
  ASSERT_TRUE(done);
  ASSERT_TRUE(done->Error);
  EXPECT_FALSE(done->IsCanceled);
  EXPECT_EQ(std::any_cast<int>(done->Result), 7);
  try {
    std::rethrow_exception(done->Error);
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "disk on fire");
  }
}

TEST(BackgroundWorker, RunWithoutWorkHandlerStillCompletes) {
  BackgroundWorker worker;
  // The argument 5 must not turn up as the result when no handler sets one.
  worker.RunWorkerAsync(5);
  auto done = RunToCompletion(worker);
  ASSERT_TRUE(done);
  EXPECT_FALSE(done->Result.has_value());
  EXPECT_FALSE(worker.IsBusy());
}

TEST(BackgroundWorker, RemovedHandlerIsNotCalled) {
  BackgroundWorker worker;
  std::atomic<int> calls{0};
  auto id = worker.AddDoWork([&](BackgroundWorker&, DoWorkEventArgs&) { ++calls; });
  // The two handlers add different amounts, so the total tells which ran: 10 means only this one,
  // 11 both, 1 only the removed one.
  worker.AddDoWork([&](BackgroundWorker&, DoWorkEventArgs&) { calls += 10; });
  worker.RemoveDoWork(id);
  worker.RunWorkerAsync();
  ASSERT_TRUE(RunToCompletion(worker));
  EXPECT_EQ(calls, 10);
}

TEST(BackgroundWorker, CompletionArrivesOnTheDrainingThreadOnce) {
  BackgroundWorker worker;
  std::atomic<bool> worked{false};
  worker.AddDoWork([&](BackgroundWorker&, DoWorkEventArgs&) { worked = true; });
  int completions = 0;
  std::thread::id completedOn;
  worker.AddRunWorkerCompleted([&](BackgroundWorker&, const RunWorkerCompletedEventArgs&) {
    ++completions;
    completedOn = std::this_thread::get_id();
  });
  worker.RunWorkerAsync();
  while (qm::MainThreadQueue::Instance().pending() == 0) std::this_thread::yield();
  // A pending entry means the completion was posted, which happens after the work, so worked must
  // already be set.
  EXPECT_TRUE(worked);
  EXPECT_EQ(completions, 0);  // posted, not yet delivered
  qm::MainThreadQueue::Instance().Drain();
  // The second drain shows that the completion was taken off the queue and is not delivered twice.
  qm::MainThreadQueue::Instance().Drain();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedOn, std::this_thread::get_id());
}

TEST(BackgroundWorker, AWorkerGoneBeforeTheDrainDeliversNothing) {
  int completions = 0;
  {
    // The inner scope destroys the worker after its completion is queued but before anything
    // drains it.
    BackgroundWorker worker;
    worker.AddRunWorkerCompleted(
        [&](BackgroundWorker&, const RunWorkerCompletedEventArgs&) { ++completions; });
    worker.RunWorkerAsync();
    while (qm::MainThreadQueue::Instance().pending() == 0) std::this_thread::yield();
  }
  EXPECT_EQ(qm::MainThreadQueue::Instance().Drain(), 1);  // runs, and finds the worker gone
  EXPECT_EQ(completions, 0);
}
