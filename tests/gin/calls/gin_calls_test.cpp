/*
 * Runs the gin rule calls by name through the shared CallRegistry, passing JSON and comparing the
 * JSON or the exception that comes back. The fixture registers the calls once, before the first
 * test, and each test depends on that. Arguments travel as one outer array, so a lone hand appears
 * as an array inside an array.
 */
#include "gin/calls/GinCalls.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/driver/CallRegistry.h"

namespace qm {
namespace {

class GinCallsTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGinRuleCalls(); }

  static Json Call(const std::string& name, const Json& args) {
    return CallRegistry::Instance().Call(name, args);
  }
};

TEST_F(GinCallsTest, FindersAnswerGroupsOfCardNames) {
  // K-2 fits no run and is dropped, and the run comes back in ascending order although the hand
  // was not.
  EXPECT_EQ(Call("Gin_RobotMove.PureSequeces", Json::parse(R"([["L-7","L-5","L-6","K-2"]])")),
            Json::parse(R"([["L-5","L-6","L-7"]])"));
  // Two cards of one value are already answered as a group here.
  EXPECT_EQ(Call("Gin_RobotMove.Trios", Json::parse(R"([["K-7","L-7","C-3"]])")),
            Json::parse(R"([["L-7","K-7"]])"));
}

TEST_F(GinCallsTest, HandAnalysisAnswersMarksAndUnmatched) {
  const Json answer = Call("Gin_RobotMove.MakeAllRoboPossibleSequence",
                           Json::parse(R"([["L-5","L-6","L-7","K-7","C-7"]])"));
  // The run claims L-7, so the other two sevens stay unmatched with group_no -1.
  EXPECT_EQ(answer["unmatched"], Json::parse(R"(["K-7","C-7"])"));
  EXPECT_EQ(answer["marks"][0],
            Json::parse(R"({"card":"L-5","group_no":0,"card_group_type":"Pure"})"));
  EXPECT_EQ(answer["marks"][4],
            Json::parse(R"({"card":"C-7","group_no":-1,"card_group_type":"None"})"));
}

TEST_F(GinCallsTest, RobotChoicesAnswerByName) {
  const Json hand =
      Json::parse(R"(["L-1","L-2","L-3","K-5","K-6","K-7","C-9","F-9","C-12","C-13"])");
  // K-9 joins C-9 and F-9 as a third nine.
  EXPECT_EQ(Call("Gin_RobotMove.RobotChooseCard", Json::array({hand, "K-9"})), "take");
  EXPECT_EQ(Call("Gin_RobotMove.RobotChooseCard", Json::array({hand, "K-8"})), "draw");
  Json eleven = hand;
  eleven.push_back("K-11");
  EXPECT_EQ(Call("Gin_RobotMove.backCard", Json::array({eleven})), "C-13");
  EXPECT_EQ(Call("Gin_RobotMove.backCard", Json::parse("[[]]")), nullptr);
}

TEST_F(GinCallsTest, ClearReassignAnswersMarksDeadwoodAndDiscard) {
  const Json layout = Json::parse(R"(["K-5","C-5","L-5","L-6","L-7"])");
  // The fives form the trio, leaving L-6 and L-7: 6 + 7 = 13.
  const Json before = Call("Gin_PlayUI.ClearReassign", Json::array({layout}));
  EXPECT_EQ(before["deadwood"], 13);
  EXPECT_EQ(before["discard"], nullptr);
  EXPECT_EQ(before["marks"][2]["card_group_type"], "Trio");
  EXPECT_EQ(before["marks"][3]["group_no"], -1);
  // With true as second argument L-7 is given up, so 13 - 7 = 6 remains.
  const Json after = Call("Gin_PlayUI.ClearReassign", Json::array({layout, true}));
  EXPECT_EQ(after["deadwood"], 6);
  EXPECT_EQ(after["discard"], "L-7");
}

TEST_F(GinCallsTest, ScoreAnswersWinnerGainsAndBonus) {
  // The deadwoods come back doubled, 6 to 12 and 5 to 10; seat 1 gains the difference of 2 plus
  // 25.
  EXPECT_EQ(Call("Gin_RoundUI.Score", Json::parse("[[6, 5], 0, false, true]")),
            Json::parse(R"({"winner":1,"gains":[0,27],"deadwoods":[12,10],"bonus":"undercut"})"));
  EXPECT_EQ(Call("Gin_RoundUI.Score", Json::parse("[[0, 23], 0, true]"))["bonus"], "gin");
}

TEST_F(GinCallsTest, BadArgumentsAreRejected) {
  const struct {
    const char* fn;
    const char* args;
  } cases[] = {
      {"Gin_RobotMove.Trios", "[]"},
      {"Gin_RobotMove.Trios", R"(["L-5"])"},
      {"Gin_RobotMove.Trios", R"([["X-5"]])"},
      {"Gin_RobotMove.Trios", R"([["L-14"]])"},
      {"Gin_RobotMove.Trios", R"([["L-0"]])"},
      {"Gin_RobotMove.RobotChooseCard", R"([["L-5"]])"},
      {"Gin_PlayUI.ClearReassign", R"([["L-5"], "yes"])"},
      {"Gin_RoundUI.Score", "[[6, 5], 3, false]"},
      {"Gin_RoundUI.Score", "[[6, 5], 0, true]"},
      {"Gin_RoundUI.Score", R"([[6, "5"], 0])"},
      {"Gin_RoundUI.Score", "[6, 0]"},
  };
  for (const auto& c : cases) {
    // Every string is valid JSON, so the exception comes from the call and not from parsing.
    EXPECT_THROW(Call(c.fn, Json::parse(c.args)), std::invalid_argument) << c.fn << c.args;
  }
}

}  // namespace
}  // namespace qm
