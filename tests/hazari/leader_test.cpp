/*
 * Plays groups one after another onto a table and checks who leads after each play.
 * updateHighCardList puts the new group on the table and marks the leading one through isHigh on
 * its cards; LeadingGroup and HighCardShadowMarks read the result from the table. The order of
 * play is part of the rule, since the same two groups can give different leaders when played the
 * other way round.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hazari/rules/HazariRules.h"
#include "hazari_test_util.h"

namespace {

using hazari_test::Cards;
using hazari_test::LogCapture;
using hazari_test::NoAceLow;

// Plays `groups` in order, seat i playing group i; returns the leading seat after each play.
std::vector<int> LeadersAfterEachPlay(const std::vector<std::string>& groups) {
  // The table carries the state from one play to the next, so it is created once for the whole
  // sequence.
  std::vector<CardList> table;
  std::vector<int> leaders;
  for (size_t seat = 0; seat < groups.size(); ++seat) {
    CardList group = Cards(groups[seat]);
    // A group on the table does not say who played it, so each card is stamped with its seat and
    // the leader's seat is read back from the first card.
    for (const auto& card : group) card->_deckindex = static_cast<int32_t>(seat);
    HazariRules::updateHighCardList(table, group);

    int leadingGroups = 0;
    for (const auto& played : table) {
      const bool high = played.front()->isHigh;
      for (const auto& card : played) EXPECT_EQ(card->isHigh, high) << "a group leads as a whole";
      leadingGroups += high ? 1 : 0;
      EXPECT_TRUE(NoAceLow(played));
    }
    // When the lead changes, the former leader must lose its marks, or two groups would count as
    // leading here.
    EXPECT_EQ(leadingGroups, 1);
    const CardList leader = HazariRules::LeadingGroup(table);
    // An empty leader becomes -1, which shows up as a plain mismatch; calling front() on an empty
    // list would be undefined.
    leaders.push_back(leader.empty() ? -1 : leader.front()->_deckindex);
  }
  return leaders;
}

// leaders[i] is the leading seat after play i, so both lists have the same length.
struct LeaderCase {
  const char* why;
  std::vector<std::string> plays;
  std::vector<int> leaders;
};

// Within one kind the sum of the cards decides, aces at 14: pair 7-7-K is 27 and beats 9-9-4 with
// 22. Ace runs played later can win against a higher sum: A-K-Q (39) takes the lead from J-Q-K-9
// (45). An earlier ace run is measured by its sum, so A-2-3 (19) loses to 6-7-8 (21) and holds
// against 5-6-7 (18).
const std::vector<LeaderCase> kLeaderCases = {
    {"any trio beats any pure run", {"L-12 L-13 L-1", "L-2 K-2 C-2"}, {0, 1}},
    {"a pure run never beats a trio", {"L-2 K-2 C-2", "L-12 L-13 L-1"}, {0, 0}},
    {"a pair of twos beats high cards A-K-J", {"L-1 K-13 C-11", "L-2 K-2 C-4"}, {0, 1}},
    {"high cards never beat a pair", {"L-2 K-2 C-4", "L-1 K-13 C-11"}, {0, 0}},
    {"equal kind and sum: the later group leads", {"L-2 L-5 L-9", "K-2 K-5 K-9"}, {0, 1}},
    {"colour Q-10-5 beats K-9-4", {"L-13 L-9 L-4", "K-12 K-10 K-5"}, {0, 1}},
    {"colour K-9-4 does not beat Q-10-5", {"K-12 K-10 K-5", "L-13 L-9 L-4"}, {0, 0}},
    {"pair 7-7-K beats pair 9-9-4", {"L-9 K-9 C-4", "L-7 K-7 C-13"}, {0, 1}},
    {"a later A-K-Q beats an earlier A-K-Q", {"L-1 K-13 C-12", "K-1 C-13 F-12"}, {0, 1}},
    {"A-K-Q beats a higher-sum 4-card run", {"L-11 K-12 C-13 F-9", "K-1 C-13 F-12"}, {0, 1}},
    {"a later A-2-3 beats K-Q-J", {"L-13 K-12 C-11", "K-1 C-2 F-3"}, {0, 1}},
    {"a later A-2-3 does not beat A-K-Q", {"L-1 K-13 C-12", "K-1 C-2 F-3"}, {0, 0}},
    {"6-7-8 beats an earlier A-2-3", {"K-1 C-2 F-3", "L-6 K-7 C-8"}, {0, 1}},
    {"5-6-7 does not beat an earlier A-2-3", {"K-1 C-2 F-3", "L-5 K-6 C-7"}, {0, 0}},
    {"4-5-6 does not beat an earlier A-2-3", {"K-1 C-2 F-3", "L-4 K-5 C-6"}, {0, 0}},
    {"J-Q-K plus a 9 (45) beats an earlier A-K-Q (39)",
     {"L-1 K-13 C-12", "L-11 K-12 C-13 F-9"},
     {0, 1}},
    {"A, Q, K anywhere in four cards count as A-K-Q",
     {"L-11 K-12 C-13 F-10", "C-12 F-4 L-13 K-1"},
     {0, 1}},
    {"a pure A-2-3 takes the lead from a pure K-Q-J", {"F-11 F-12 F-13", "L-1 L-2 L-3"}, {0, 1}},
    {"a full hand of four plays",
     {"L-2 K-9 C-13", "K-6 L-6 F-3", "C-3 C-8 C-10 L-9", "L-4 F-6 L-12 F-13"},
     {0, 1, 2, 2}},
};

TEST(UpdateHighCardList, DecidesTheLeaderAfterEachPlay) {
  LogCapture quiet;
  for (const auto& c : kLeaderCases) {
    EXPECT_EQ(LeadersAfterEachPlay(c.plays), c.leaders) << c.why;
  }
}

TEST(UpdateHighCardList, LogsTheAceFlagsWhenRunsMeet) {
  LogCapture log;
  // The first group meets an empty table and logs nothing; both expected lines come from the
  // second play, where A-2-3 meets A-K-Q.
  LeadersAfterEachPlay({"L-1 K-13 C-12", "K-1 C-2 F-3"});
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "updateHighCardList >>>>> isCurrAKQ false  >> isPrevAKQ >> true",
                           "updateHighCardList >>>>> isCurrA23 true"}));
  // Without clearing, the lines of the first game would fail the check for silence.
  log.lines.clear();
  LeadersAfterEachPlay({"L-2 L-5 L-9", "K-2 K-5 K-9"});
  EXPECT_TRUE(log.lines.empty()) << "only a meeting of two runs is logged";
}

TEST(HighCardShadowMarks, MatchesTableCardsToTheLeaderByName) {
  std::vector<CardList> table;
  // With nothing played there is no leader, and the answer is no value at all, not a list of false
  // marks.
  EXPECT_FALSE(HazariRules::HighCardShadowMarks(table, {"L-2"}).has_value());

  LogCapture quiet;
  HazariRules::updateHighCardList(table, Cards("L-2 K-9 C-13"));
  // The pair of fives takes the lead from the high cards, so the marks belong to the last three
  // names.
  HazariRules::updateHighCardList(table, Cards("L-5 K-5 F-3"));
  // The table shows its own card objects; only the names tie them to the played groups.
  const auto marks =
      HazariRules::HighCardShadowMarks(table, {"L-2", "K-9", "C-13", "L-5", "K-5", "F-3"});
  ASSERT_TRUE(marks.has_value());
  EXPECT_EQ(*marks, (std::vector<bool>{false, false, false, true, true, true}));
}

}  // namespace
