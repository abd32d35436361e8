#include "platform/TaskThread.h"

#include <gtest/gtest.h>

#include <stdexcept>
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

}  // namespace
