/*
 * Splits a hand into runs, sets and leftover cards, writing the result onto the shared card
 * records as a meld number and a kind. tmpList holds the whole hand and RoboCards what is left
 * unmatched after the latest pass. MakeAllPossible or RobotChooseCard has to run first, since
 * backCard and AfterCardTakeDeawoodPoint read the marks and lists they leave behind.
 */
#pragma once

// The robot's hand analysis as it was first written: on lists of shared card records, duplicates
// dropped by name, melds found by sorting and scanning. Kept as the oracle the bit-set analysis is
// compared with (tests) and measured against (benchmarks).

#include <algorithm>
#include <iterator>
#include <string>

#include "core/cards/Card.h"
#include "gin/rules/CardOrder.h"
#include "gin/rules/Gin_RobotMove.h"

namespace testsupport {

class ListMeldAnalysis {
 public:
  CardList tmpList;
  CardList RoboCards;

  void MakeAllRoboPossibleSequence(const CardList& list) {
    RoboCards = WithoutDuplicates(list);
    // The records are shared and keep marks from an earlier pass, so they are cleared before melds
    // are sought.
    for (const auto& card : RoboCards) {
      card->group_no = -1;
      card->card_group_type = GroupType::None;
    }
    int nextMeld = 0;
    std::vector<CardList> runs = finder_.PureSequeces(RoboCards);
    qm::OrderByDescendingSum(runs);
    MarkMelds(runs, GroupType::Pure, nextMeld);
    // Cards in a run leave before sets are sought, so runs win: with L-5, L-6, L-7, K-5 and C-5,
    // only two fives remain, too few for a set.
    RoboCards = WithoutKind(RoboCards, GroupType::Pure);
    std::vector<CardList> sets = finder_.Trios(RoboCards);
    qm::OrderByDescendingSum(sets);
    MarkMelds(sets, GroupType::Trio, nextMeld);
    RoboCards = WithoutKind(RoboCards, GroupType::Trio);
  }

  void MakeAllPossible(const CardList& hand) {
    tmpList = WithoutDuplicates(hand);
    MakeAllRoboPossibleSequence(tmpList);
  }

  // Returns true when there is no open card or when adding it does not lower the deadwood: 20
  // before and 20 after gives true, 19 after gives false. With an open card, the lists and marks
  // include it afterwards, whatever the answer.
  bool RobotChooseCard(const CardList& hand, const CardPtr& openCard) {
    MakeAllPossible(hand);
    if (!openCard) return true;
    const int withoutOpenCard = qm::Gin_RobotMove::DeawoodPoint(tmpList);
    tmpList.push_back(openCard);
    MakeAllRoboPossibleSequence(tmpList);
    return qm::Gin_RobotMove::DeawoodPoint(tmpList) >= withoutOpenCard;
  }

  // Picks the highest unmatched card and leaves tmpList as it is. If everything is melded, it
  // takes the last card by suit and value out of tmpList and analyses the rest again, as that may
  // break a meld. An empty hand gives null.
  CardPtr backCard() {
    const CardList unmatched = qm::OrderByDescendingValue(RoboCards);
    if (!unmatched.empty()) return unmatched.front();
    if (tmpList.empty()) return nullptr;
    const CardPtr discard = qm::OrderBySuitThenValue(tmpList).back();
    tmpList.erase(std::find(tmpList.begin(), tmpList.end(), discard));
    MakeAllRoboPossibleSequence(tmpList);
    return discard;
  }

  // Relies on marks from an earlier pass. Unmatched cards worth 9, 4 and 2 give 15 - 9 = 6, with
  // the 9 named in tmpCard; with none unmatched it returns 0 and leaves tmpCard untouched.
  static int AfterCardTakeDeawoodPoint(const CardList& cards, std::string& tmpCard) {
    CardList unmatched;
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(unmatched),
                 [](const CardPtr& card) { return card->card_group_type == GroupType::None; });
    unmatched = qm::OrderByDescendingValue(unmatched);
    if (unmatched.empty()) return 0;
    tmpCard = unmatched.front()->card_name;
    return qm::Gin_RobotMove::DeawoodPoint(unmatched) - unmatched.front()->deadwoodValue();
  }

 private:
  qm::Gin_RobotMove finder_;  // only its list-based run and set finders

  static CardList WithoutDuplicates(const CardList& cards) {
    CardList unique;
    for (const auto& card : cards) {
      if (!qm::ContainsName(unique, card->card_name)) unique.push_back(card);
    }
    return unique;
  }

  static CardList WithoutKind(const CardList& cards, GroupType kind) {
    CardList rest;
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(rest),
                 [kind](const CardPtr& card) { return card->card_group_type != kind; });
    return rest;
  }

  // The counter is passed by reference so numbering runs on from runs to sets: after runs 0 and 1
  // the first set is 2. Groups under three cards use up no number.
  static void MarkMelds(const std::vector<CardList>& groups, GroupType kind, int& nextNumber) {
    for (const auto& group : groups) {
      if (group.size() < 3) continue;
      for (const auto& card : group) {
        card->group_no = nextNumber;
        card->card_group_type = kind;
      }
      ++nextNumber;
    }
  }
};

}  // namespace testsupport
