/*
 * Checks that a listener of TapSignal lives exactly as long as its Connection: Reset, leaving
 * scope, being assigned over or the signal's own destruction ends it, while a move hands it on.
 * Listeners record what they hear, so the tests can compare order and counts after each Raise.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "shared/table/TapSignal.h"

namespace {

using qm::TapSignal;

TEST(TapSignal, ListenersHearInConnectOrderUntilTheirConnectionEnds) {
  TapSignal taps;
  std::vector<std::string> heard;
  TapSignal::Connection first =
      taps.Connect([&](const std::string& n) { heard.push_back("1" + n); });
  TapSignal::Connection second =
      taps.Connect([&](const std::string& n) { heard.push_back("2" + n); });
  {
    TapSignal::Connection third =
        taps.Connect([&](const std::string& n) { heard.push_back("3" + n); });
    taps.Raise("a");
  }  // the third listener's connection ended with it
  // With the first and third connections ended, the second tap reaches one listener and adds just
  // "2b".
  first.Reset();
  taps.Raise("b");
  EXPECT_EQ(heard, (std::vector<std::string>{"1a", "2a", "3a", "2b"}));
  EXPECT_FALSE(first.connected());
  EXPECT_TRUE(second.connected());
  EXPECT_EQ(taps.listenerCount(), 1u);
}

TEST(TapSignal, AMovedConnectionKeepsListeningAndReplacingOneEndsTheOld) {
  TapSignal taps;
  int calls = 0;
  TapSignal::Connection held = taps.Connect([&](const std::string&) { ++calls; });
  TapSignal::Connection moved = std::move(held);
  EXPECT_FALSE(held.connected());
  taps.Raise("x");
  EXPECT_EQ(calls, 1);
  // Assigning over a live connection must end the old listener: the count goes from 1 to 11, and
  // would reach 12 if both still heard the tap.
  moved = taps.Connect([&](const std::string&) { calls += 10; });
  taps.Raise("x");
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(taps.listenerCount(), 1u);
}

TEST(TapSignal, AListenerMayEndAnotherDuringATapAndConnectionsOutliveTheSignal) {
  auto taps = std::make_unique<TapSignal>();
  std::vector<std::string> heard;
  // Declared before the first listener because that lambda captures it by reference; it holds no
  // connection until the second Connect below.
  TapSignal::Connection second;
  TapSignal::Connection first = taps->Connect([&](const std::string&) {
    heard.push_back("first");
    second.Reset();  // a card that lifts may put another away
  });
  second = taps->Connect([&](const std::string&) { heard.push_back("second"); });
  taps->Raise("k");
  EXPECT_EQ(heard, std::vector<std::string>{"first"});
  taps.reset();  // the table goes before its cards
  EXPECT_FALSE(first.connected());
  first.Reset();  // and nothing is touched
}

}  // namespace
