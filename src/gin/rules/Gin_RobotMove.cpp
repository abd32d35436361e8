#include "gin/rules/Gin_RobotMove.h"

#include <algorithm>

#include "gin/rules/CardOrder.h"

namespace qm {
namespace {

constexpr CardType kRunSuitOrder[] = {CardType::C, CardType::F, CardType::L, CardType::K};

CardList WithoutDuplicates(const CardList& cards) {
  CardList unique;
  unique.reserve(cards.size());
  for (const auto& card : cards) {
    if (!ContainsName(unique, card->card_name)) unique.push_back(card);
  }
  return unique;
}

CardList WithoutKind(const CardList& cards, GroupType kind) {
  CardList rest;
  rest.reserve(cards.size());
  std::copy_if(cards.begin(), cards.end(), std::back_inserter(rest),
               [kind](const CardPtr& card) { return card->card_group_type != kind; });
  return rest;
}

void ResetMarks(const CardList& cards) {
  for (const auto& card : cards) {
    card->group_no = -1;
    card->card_group_type = GroupType::None;
  }
}

// Groups of three or more become melds, numbered on from nextNumber.
void MarkMelds(const std::vector<CardList>& groups, GroupType kind, int& nextNumber) {
  for (const auto& group : groups) {
    if (group.size() < 3) continue;
    for (const auto& card : group) {
      card->group_no = nextNumber;
      card->card_group_type = kind;
    }
    ++nextNumber;
  }
}

void AppendRunsOfSuit(const CardList& suitCards, std::vector<CardList>& runs) {
  CardList chain;
  for (size_t i = 0; i + 1 < suitCards.size(); ++i) {
    const CardPtr& low = suitCards[i];
    const CardPtr& high = suitCards[i + 1];
    if (high->card_value == low->card_value + 1) {
      if (chain.empty() || chain.back() != low) chain.push_back(low);
      chain.push_back(high);
    } else {
      if (chain.size() > 2) runs.push_back(chain);
      chain.clear();
    }
  }
  if (chain.size() >= 3) runs.push_back(chain);
}

CardList Unmatched(const CardList& cards) {
  CardList unmatched;
  std::copy_if(cards.begin(), cards.end(), std::back_inserter(unmatched),
               [](const CardPtr& card) { return card->card_group_type == GroupType::None; });
  return unmatched;
}

}  // namespace

std::vector<CardList> Gin_RobotMove::PureSequeces(const CardList& list) {
  sequence.clear();
  const CardList ordered = OrderBySuitThenValue(list);
  for (CardType suit : kRunSuitOrder) {
    CardList ofSuit;
    std::copy_if(ordered.begin(), ordered.end(), std::back_inserter(ofSuit),
                 [suit](const CardPtr& card) { return card->card_type == suit; });
    AppendRunsOfSuit(ofSuit, sequence);
  }
  return sequence;
}

std::vector<CardList> Gin_RobotMove::Trios(const CardList& list) {
  sequence.clear();
  CardList group;
  auto flush = [&] {
    if (group.size() >= 2) sequence.push_back(group);
    group.clear();
  };
  for (const auto& card : OrderByValueThenSuit(list)) {
    if (!group.empty() && group.front()->card_value != card->card_value) flush();
    if (!ContainsName(group, card->card_name)) group.push_back(card);
  }
  flush();
  return sequence;
}

void Gin_RobotMove::MakeAllRoboPossibleSequence(const CardList& list) {
  RoboCards = WithoutDuplicates(list);
  ResetMarks(RoboCards);
  int nextMeld = 0;

  std::vector<CardList> runs = PureSequeces(RoboCards);
  OrderByDescendingSum(runs);
  MarkMelds(runs, GroupType::Pure, nextMeld);
  RoboCards = WithoutKind(RoboCards, GroupType::Pure);

  std::vector<CardList> sets = Trios(RoboCards);
  OrderByDescendingSum(sets);
  MarkMelds(sets, GroupType::Trio, nextMeld);
  RoboCards = WithoutKind(RoboCards, GroupType::Trio);
}

void Gin_RobotMove::MakeAllPossible(const CardList& hand) {
  tmpList = WithoutDuplicates(hand);
  MakeAllRoboPossibleSequence(tmpList);
}

int Gin_RobotMove::DeawoodPoint(const CardList& cards) {
  int sum = 0;
  for (const auto& card : cards) {
    if (card->card_group_type == GroupType::None) sum += card->deadwoodValue();
  }
  return sum;
}

int Gin_RobotMove::AfterCardTakeDeawoodPoint(const CardList& cards, std::string& tmpCard) {
  const CardList unmatched = OrderByDescendingValue(Unmatched(cards));
  if (unmatched.empty()) return 0;
  tmpCard = unmatched.front()->card_name;
  return DeawoodPoint(unmatched) - unmatched.front()->deadwoodValue();
}

bool Gin_RobotMove::RobotChooseCard(const CardList& hand, const CardPtr& openCard) {
  MakeAllPossible(hand);
  if (!openCard) return true;
  const int withoutOpenCard = DeawoodPoint(tmpList);
  tmpList.push_back(openCard);
  MakeAllRoboPossibleSequence(tmpList);
  return DeawoodPoint(tmpList) >= withoutOpenCard;
}

CardPtr Gin_RobotMove::backCard() {
  const CardList unmatched = OrderByDescendingValue(RoboCards);
  if (!unmatched.empty()) return unmatched.front();
  if (tmpList.empty()) return nullptr;
  // Every card is in a meld: give up the last card in suit-and-value order.
  const CardPtr discard = OrderBySuitThenValue(tmpList).back();
  tmpList.erase(std::find(tmpList.begin(), tmpList.end(), discard));
  MakeAllRoboPossibleSequence(tmpList);
  return discard;
}

namespace {

bool RobotKnocks(const RobotDeclarationContext& c, int roll) {
  return roll > 3 || c.userTotalPlay < 11 || c.stockCount > 20 ||
         c.deadwood >= c.targetDeadwood / 2 || c.stockCount <= 3;
}

bool DecisionNeedsRoll(const RobotDeclarationContext& c) {
  return c.deadwood > 0 && c.deadwood <= c.targetDeadwood;
}

}  // namespace

GinDeclaration DecideRobotDeclaration(const RobotDeclarationContext& context, int roll) {
  if (context.deadwood > context.targetDeadwood) return GinDeclaration::None;
  if (context.deadwood == 0) return GinDeclaration::Gin;
  return RobotKnocks(context, roll) ? GinDeclaration::Knock : GinDeclaration::None;
}

GinDeclaration DecideRobotDeclaration(const RobotDeclarationContext& context,
                                      const std::function<int()>& rollD10) {
  const int roll = DecisionNeedsRoll(context) ? rollD10() : 0;
  return DecideRobotDeclaration(context, roll);
}

RobotPick RobotTurnPick(bool wantsDraw, bool openCardPhase) {
  if (!wantsDraw) return RobotPick::TakeOpen;
  return openCardPhase ? RobotPick::Pass : RobotPick::DrawStock;
}

}  // namespace qm
