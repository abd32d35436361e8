/*
 * Reaches the Hazari rules the way a caller by name does: through the call registry, with JSON
 * arguments and JSON results. The tests fix the accepted argument shapes, the fields of the
 * answers and the std::invalid_argument thrown for bad input. The functions must be registered
 * before the first call, which the fixture sees to.
 */
#include <stdexcept>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/driver/CallRegistry.h"
#include "hazari/calls/HazariCalls.h"
#include "hazari_test_util.h"

namespace {

using qm::Json;

class HazariCalls : public ::testing::Test {
 protected:
  // The registry is a single shared instance, so registering once for the whole suite is enough.
  static void SetUpTestSuite() { RegisterHazariCalls(); }
  static Json Call(const std::string& fn, const Json& args) {
    return qm::CallRegistry::Instance().Call(fn, args);
  }
  // Lives as long as the fixture of one test, so the rules' log lines are collected during the
  // test and the sink is reset after it.
  hazari_test::LogCapture quiet_;
};

TEST_F(HazariCalls, ClassifyAndSumGroups) {
  EXPECT_EQ(Call("Hazari_PlayUI.GetSequenceType", Json{"F-12", "F-13", "F-1"}), "Color_run");
  // The names may also come as one nested list. Json::array is needed here: in plain braces a lone
  // pair starting with a string would be read as an object with the key "L-7".
  EXPECT_EQ(Call("Hazari_PlayUI.GetSequenceType", Json::array({Json{"L-7", "K-7"}})), "Indi");
  EXPECT_EQ(Call("Hazari_PlayUI.getDeadWood", Json{"L-1", "K-2", "C-3"}), 19);
}

TEST_F(HazariCalls, SortReturnsTheArrangedHand) {
  const Json hand = {"L-2", "K-3",  "C-4",  "L-5", "K-5",  "C-5", "L-7",
                     "L-9", "L-13", "K-12", "F-9", "F-10", "F-11"};
  const Json sorted = Call("CardSortingUitility.Sort", Json::array({hand}));
  ASSERT_EQ(sorted.size(), 13u);
  // Groups start at the indexes 0, 3, 6 and 9. The three fives come first, then F-9 F-10 F-11;
  // 2-3-4 in mixed suits is third, and the last four hold three L cards with K-12 as the free one.
  EXPECT_EQ(sorted[0], (Json{{"name", "L-5"}, {"group_no", 1}, {"hcard_group_type", "Troy"}}));
  EXPECT_EQ(sorted[6], (Json{{"name", "C-4"}, {"group_no", 3}, {"hcard_group_type", "Run"}}));
  EXPECT_EQ(sorted[12], (Json{{"name", "K-12"}, {"group_no", 4}, {"hcard_group_type", "Color"}}));

  EXPECT_THROW(Call("CardSortingUitility.Sort", Json{"L-2", "K-3"}), std::invalid_argument);
  // L-2 takes the place of K-3, so there are still 13 names but one card occurs twice.
  Json twice = hand;
  twice[1] = "L-2";
  EXPECT_THROW(Call("CardSortingUitility.Sort", twice), std::invalid_argument);
}

TEST_F(HazariCalls, UpdateHighCardListReportsTheLeaderAfterEachPlay) {
  const Json plays = {
      {{"cards", {"L-13", "K-12", "C-11"}}, {"seat", 2}},
      {{"cards", {"K-1", "C-2", "F-3"}}, {"seat", 3}},
      {{"cards", {"L-4", "K-4", "C-9"}}, {"seat", 0}},
  };
  // The pair of fours does not beat A-2-3, so the third entry repeats seat 3 with its cards.
  const Json expected = {
      {{"seat", 2}, {"cards", {"L-13", "K-12", "C-11"}}},
      {{"seat", 3}, {"cards", {"K-1", "C-2", "F-3"}}},
      {{"seat", 3}, {"cards", {"K-1", "C-2", "F-3"}}},
  };
  EXPECT_EQ(Call("Hazari_PlayUI.updateHighCardList", plays), expected);
  EXPECT_THROW(Call("Hazari_PlayUI.updateHighCardList", Json{{{"cards", {"L-4"}}}}),
               std::invalid_argument);
}

TEST_F(HazariCalls, ReArrangeGroupGroupsByPosition) {
  // The names are cut by position and not sorted: the first three, then the remaining four. In the
  // second group A-2-3 makes the run and F-7 is the free card.
  const Json groups =
      Call("Hazari_PlayUI.ReArrangeGroup", Json{"L-9", "K-9", "C-9", "K-2", "F-7", "K-3", "L-1"});
  const Json expected = {
      {{"group_no", 1}, {"hcard_group_type", "Troy"}, {"cards", {"L-9", "K-9", "C-9"}}},
      {{"group_no", 2}, {"hcard_group_type", "Run"}, {"cards", {"K-2", "F-7", "K-3", "L-1"}}},
  };
  EXPECT_EQ(groups, expected);
}

}  // namespace
