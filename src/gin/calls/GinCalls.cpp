#include "gin/calls/GinCalls.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "core/calls/CallArgs.h"
#include "gin/rules/GinSettlement.h"
#include "gin/rules/GinUserHand.h"
#include "gin/rules/Gin_RobotMove.h"

namespace qm {
namespace {

Json GroupsJson(const std::vector<CardList>& groups) {
  Json out = Json::array();
  for (const auto& group : groups) out.push_back(CardNamesJson(group));
  return out;
}

int SmallIntArg(const Json& args, size_t index) {
  const int64_t value = IntArg(args, index);
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
    throw std::invalid_argument("argument " + std::to_string(index) + " is out of range");
  }
  return static_cast<int>(value);
}

std::vector<int> DeadwoodsArg(const Json& args, size_t index) {
  if (!args.is_array() || index >= args.size() || !args[index].is_array()) {
    throw std::invalid_argument("argument " + std::to_string(index) + " must be an array");
  }
  std::vector<int> deadwoods;
  // Bounded so that doubling and summing the seats cannot overflow.
  for (const Json& deadwood : args[index]) {
    if (!deadwood.is_number_integer() || deadwood.get<int64_t>() < 0 ||
        deadwood.get<int64_t>() > std::numeric_limits<int>::max() / 4) {
      throw std::invalid_argument("argument " + std::to_string(index) +
                                  " must hold deadwoods as whole numbers from 0");
    }
    deadwoods.push_back(deadwood.get<int>());
  }
  return deadwoods;
}

}  // namespace

void RegisterGinRuleCalls() {
  auto& registry = CallRegistry::Instance();

  // [hand] -> [[card, ...], ...]: the runs of three or more, suits in the order C, F, L, K.
  registry.Register("Gin_RobotMove.PureSequeces", [](const Json& args) {
    return GroupsJson(Gin_RobotMove().PureSequeces(CardsArg(args, 0)));
  });

  // [hand] -> [[card, ...], ...]: the groups of two or more equal values, ascending.
  registry.Register("Gin_RobotMove.Trios", [](const Json& args) {
    return GroupsJson(Gin_RobotMove().Trios(CardsArg(args, 0)));
  });

  // [hand] -> {"marks": [{"card", "group_no", "card_group_type"}, ...] in hand order,
  //            "unmatched": [card, ...]}
  registry.Register("Gin_RobotMove.MakeAllRoboPossibleSequence", [](const Json& args) {
    const CardList hand = CardsArg(args, 0);
    Gin_RobotMove move;
    move.MakeAllRoboPossibleSequence(hand);
    return Json{{"marks", MarksJson(hand)}, {"unmatched", CardNamesJson(move.RoboCards)}};
  });

  // [hand holding the new card] -> the card the robot discards, or null for an empty hand.
  registry.Register("Gin_RobotMove.backCard", [](const Json& args) {
    Gin_RobotMove move;
    move.MakeAllPossible(CardsArg(args, 0));
    const CardPtr discard = move.backCard();
    return discard ? Json(discard->card_name) : Json(nullptr);
  });

  // [hand, open card] -> "draw" (from the stock) or "take" (the open card).
  registry.Register("Gin_RobotMove.RobotChooseCard", [](const Json& args) {
    const bool draw = Gin_RobotMove().RobotChooseCard(CardsArg(args, 0), CardArg(args, 1));
    return Json(draw ? "draw" : "take");
  });

  // [hand in display order, cardTaken = false] ->
  //   {"marks": [{"card", "group_no", "card_group_type"}, ...], "deadwood": n,
  //    "discard": the card a declaration would discard after a draw, or null}
  registry.Register("Gin_PlayUI.ClearReassign", [](const Json& args) {
    const CardList hand = CardsArg(args, 0);
    const UserHandCount count = ClearReassign(hand, BoolArg(args, 1, false));
    const Json discard = count.declareDiscard.empty() ? Json(nullptr) : Json(count.declareDiscard);
    return Json{{"marks", MarksJson(hand)}, {"deadwood", count.deadwood}, {"discard", discard}};
  });

  // [[deadwood per seat], declarer seat, gin, doubled = false] ->
  //   {"winner": seat, "gains": [per seat], "deadwoods": [as scored],
  //    "bonus": "none" | "gin" | "undercut"}
  registry.Register("Gin_RoundUI.Score", [](const Json& args) {
    RoundScoreInput round;
    round.deadwoods = DeadwoodsArg(args, 0);
    round.declarer = SmallIntArg(args, 1);
    round.gin = BoolArg(args, 2, false);
    round.doubled = BoolArg(args, 3, false);
    const RoundScore score = ScoreRound(round);
    return Json{{"winner", score.winner},
                {"gains", score.gains},
                {"deadwoods", score.deadwoods},
                {"bonus", BonusLabel(score.bonus)}};
  });
}

}  // namespace qm
