/*
 * Checks the in-memory ring of recent log lines: the level prefix, the order, the drop of old
 * lines and writing from several threads. The ring is shared by the whole process, so each test
 * either compares from the newest end or writes enough lines to push out what was there before.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace qm {
namespace {

TEST(LogTest, RecentKeepsLinesWithTheirLevelOldestFirst) {
  Log::Info("alpha");
  Log::Warn("beta");
  Log::Error("gamma");
  std::vector<std::string> recent = Log::Recent();
  // Other tests may have logged already, so the three lines are found by counting back from the
  // end.
  ASSERT_GE(recent.size(), 3u);
  EXPECT_EQ(recent[recent.size() - 3], "I: alpha");
  EXPECT_EQ(recent[recent.size() - 2], "W: beta");
  EXPECT_EQ(recent.back(), "E: gamma");
}

TEST(LogTest, RingDropsTheOldestLinesPastItsCapacity) {
  Log::SetEcho(false);
  const size_t extra = 25;
  for (size_t i = 0; i < Log::kRecentCapacity + extra; ++i) Log::Info("line " + std::to_string(i));
  Log::SetEcho(true);
  std::vector<std::string> recent = Log::Recent();
  ASSERT_EQ(recent.size(), Log::kRecentCapacity);
  EXPECT_EQ(recent.front(), "I: line " + std::to_string(extra));
  EXPECT_EQ(recent.back(), "I: line " + std::to_string(Log::kRecentCapacity + extra - 1));
}

TEST(LogTest, LinesFromManyThreadsStayWhole) {
  Log::SetEcho(false);
  const std::string payload(50, 'x');
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t) {
    writers.emplace_back([&payload] {
      for (int i = 0; i < 100; ++i) Log::Warn(payload);
    });
  }
  for (auto& writer : writers) writer.join();
  Log::SetEcho(true);
  std::vector<std::string> recent = Log::Recent();
  // Every kept line must be one of the 400 written here, so this test needs a kRecentCapacity of
  // at most 400.
  ASSERT_EQ(recent.size(), Log::kRecentCapacity);
  for (const auto& line : recent) EXPECT_EQ(line, "W: " + payload);
}

}  // namespace
}  // namespace qm
