#include "platform/TaskThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;

TEST(TaskThread, CarriesTasksOutWhenDueAndInOrderPostedAmongEquals) {
  qm::TaskThread thread("test");
  std::vector<int> order;  // written only on the thread; read after Flush
  thread.PostAfter(milliseconds(200), [&] { order.push_back(3); });
  thread.Post([&] { order.push_back(1); });
  thread.Post([&] { order.push_back(2); });
  thread.Flush();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(TaskThread, AThrowingTaskDoesNotStopTheOnesAfterIt) {
  qm::TaskThread thread("test");
  bool ranAfter = false;
  thread.Post([] { throw std::runtime_error("broken"); });
  thread.Post([&] { ranAfter = true; });
  thread.Flush();
  EXPECT_TRUE(ranAfter);
}

TEST(TaskThread, DropsWaitingTasksWhenDestroyed) {
  bool ran = false;
  {
    qm::TaskThread thread("test");
    thread.PostAfter(milliseconds(10'000), [&] { ran = true; });
  }
  EXPECT_FALSE(ran);
}

// At the app's end the task under way is finished (its answer is not lost half-way), those
// waiting and any posted later are dropped, and a restarted app's thread takes tasks again.
TEST(TaskThread, StopFinishesTheRunningTaskDropsTheRestAndStartTakesTasksAgain) {
  qm::TaskThread thread("test");
  std::atomic<bool> started = false, finished = false, waitingRan = false, lateRan = false;
  thread.Post([&] {
    started = true;
    std::this_thread::sleep_for(milliseconds(100));
    finished = true;
  });
  thread.Post([&] { waitingRan = true; });
  while (!started) std::this_thread::yield();
  thread.Stop();
  EXPECT_TRUE(finished);
  thread.Post([&] { lateRan = true; });
  thread.Flush();  // stopped: returns at once
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_FALSE(waitingRan);
  EXPECT_FALSE(lateRan);

  thread.Start();
  bool again = false;
  thread.Post([&] { again = true; });
  thread.Flush();
  EXPECT_TRUE(again);
}

}  // namespace
