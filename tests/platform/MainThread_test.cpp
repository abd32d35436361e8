/*
 * Checks the queue that carries jobs from any thread to the main thread. A job is posted,
 * world.Step runs a frame, and the pump installed by the fixture drains the queue within that
 * frame. The queue is one instance for the process while the world is new for each test, so a job
 * left behind would run in a later test.
 */
#include "platform/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Guarded.h"
#include "engine/scene/World.h"
#include "platform/PlatformPump.h"

namespace qm {
namespace {

constexpr float kFrame = 1.f / 60.f;

class MainThreadTest : public ::testing::Test {
 protected:
  // Without the pump on the world's persistent root, Step would not drain the queue.
  void SetUp() override { PlatformPump::Install(world.persistentRoot()); }

  World world;
  MainThreadQueue& queue = MainThreadQueue::Instance();
};

TEST_F(MainThreadTest, APostFromAnotherThreadRunsOnTheNextFrameOnce) {
  std::vector<std::thread::id> ranOn;
  // The outer lambda runs on the worker, the inner one on whichever thread drains.
  std::thread worker([&] { queue.Post([&] { ranOn.push_back(std::this_thread::get_id()); }); });
  worker.join();
  EXPECT_TRUE(ranOn.empty());  // nothing runs on the posting thread
  world.Step(kFrame);
  ASSERT_EQ(ranOn.size(), 1u);
  EXPECT_EQ(ranOn[0], std::this_thread::get_id());
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(ranOn.size(), 1u);
}

std::atomic<int> wakes{0};

TEST_F(MainThreadTest, APostWakesTheMainLoopAndKeepsTheWorldFromRestingUntilDrained) {
  world.Step(kFrame);
  EXPECT_GT(world.QuietSeconds(), 0);
  queue.SetWaker([] { ++wakes; });
  std::thread worker([&] { queue.Post([] {}); });
  worker.join();
  // Cleared after the join, so the worker's post is counted and posts from later tests are not.
  queue.SetWaker(nullptr);
  EXPECT_EQ(wakes.load(), 1);
  // No step has run since the last check: the waiting job alone brings the value back to 0.
  EXPECT_EQ(world.QuietSeconds(), 0);  // a job waits for the drain
  world.Step(kFrame);
  EXPECT_GT(world.QuietSeconds(), 0);
}

TEST_F(MainThreadTest, ManyThreadsPostingLoseNothingAndKeepEachThreadsOrder) {
  constexpr int kThreads = 4, kPosts = 200;
  // Jobs append to these lists only while the queue drains on this thread, so they need no lock.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([&, t] {
      // t and i are copied because the job may run after the loop has moved on or the worker has
      // ended.
      for (int i = 0; i < kPosts; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
    });
  world.Step(kFrame);  // may run while the workers still post
  for (auto& worker : workers) worker.join();
  // All posts are in after the joins, so this step runs whatever the first one missed.
  world.Step(kFrame);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPosts)) << t;
    for (int i = 0; i < kPosts; ++i) EXPECT_EQ(seen[t][i], i);
  }
}

TEST_F(MainThreadTest, AJobPostedWhileDrainingWaitsForTheNextFrame) {
  int runs = 0;
  bool stop = false;
  // Each posted job refers back to this variable, so it must outlive the last run.
  std::function<void()> again = [&] {
    ++runs;
    if (!stop) queue.Post(again);
  };
  queue.Post(again);
  world.Step(kFrame);
  // The drain takes only the jobs present when it starts; otherwise this one, which posts itself
  // again, would keep the step from ending.
  EXPECT_EQ(runs, 1);
  world.Step(kFrame);
  EXPECT_EQ(runs, 2);
  // The third run posts nothing more, which leaves the shared queue empty.
  stop = true;
  world.Step(kFrame);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(queue.pending(), 0u);
}

TEST_F(MainThreadTest, AThrowingJobIsReportedAndTheOthersStillRun) {
  std::vector<std::string> reports;
  CallbackErrorHandler previous = SetCallbackErrorHandler(
      [&](const CallbackError& e) { reports.push_back(e.what + ": " + e.message); });
  int after = 0;
  queue.Post([] { throw std::runtime_error("bad answer"); });
  queue.Post([&] { ++after; });
  EXPECT_NO_THROW(world.Step(kFrame));
  // The handler refers to the local reports, so the previous one is put back before they go out of
  // scope.
  SetCallbackErrorHandler(previous);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(reports, std::vector<std::string>{"main-thread job: bad answer"});
}

}  // namespace
}  // namespace qm
