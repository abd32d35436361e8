/*
 * Scans the user's hand for melds in display order, counts its deadwood and produces the sort
 * button's order. The scan writes marks on the shared cards and the count only reads them, so
 * ArrangeUserCard has to run before SetUserDeadwood, as ClearReassign does. SortCards searches for
 * melds by itself and returns a new order without marking them.
 */
#include "gin/rules/GinUserHand.h"

#include <algorithm>
#include <map>

#include "gin/rules/CardOrder.h"
#include "gin/rules/Gin_RobotMove.h"

namespace qm {
namespace {

enum class Step { Run, Set, Neither };

Step StepBetween(const CARD& left, const CARD& right) {
  // Runs count only upwards from left to right: 5, 6 is a step, 6, 5 is not.
  if (left.card_type == right.card_type && right.card_value == left.card_value + 1) {
    return Step::Run;
  }
  if (left.card_value == right.card_value) return Step::Set;
  return Step::Neither;
}

// Walks the adjacent pairs of the hand, growing one group at a time.
class MeldScan {
 public:
  explicit MeldScan(const CardList& hand) : hand_(hand) {}

  int Run() {
    // This also keeps size() - 1 from wrapping around on an empty hand.
    if (hand_.size() < 2) return 0;
    const size_t last = hand_.size() - 1;
    for (size_t i = 0; i < last; ++i) Examine(i);
    // A group that reaches the end of the hand has no following pair to close it.
    Close();
    return meldCount_;
  }

 private:
  void Examine(size_t i) {
    const Step step = StepBetween(*hand_[i], *hand_[i + 1]);
    if (step == Step::Neither) {
      Close();
      return;
    }
    const GroupType stepKind = step == Step::Run ? GroupType::Pure : GroupType::Trio;
    if (kind_ != GroupType::None && kind_ != stepKind) {
      // A finished meld of the other kind keeps its last card; that card starts nothing new.
      if (group_.size() > 2) {
        Close();
        return;
      }
      // Two cards are no meld yet, so the shared card may change sides: 6C 7C 7F 7L drops the 6C
      // and becomes a set of three sevens.
      group_.clear();
    }
    Add(hand_[i]);
    Add(hand_[i + 1]);
    kind_ = stepKind;
  }

  void Add(const CardPtr& card) {
    // Neighbouring pairs share a card, which must enter the group once.
    if (std::find(group_.begin(), group_.end(), card) == group_.end()) group_.push_back(card);
  }

  void Close() {
    // Shorter groups are dropped unmarked and use up no meld number.
    if (group_.size() > 2) {
      for (const auto& card : group_) {
        card->group_no = meldCount_;
        card->card_group_type = kind_;
      }
      ++meldCount_;
    }
    group_.clear();
    kind_ = GroupType::None;
  }

  const CardList& hand_;
  CardList group_;
  GroupType kind_ = GroupType::None;
  int meldCount_ = 0;
};

// Every card is melded: give up the highest card of a meld that stays a meld without it.
std::string DiscardFromMelds(const CardList& hand) {
  std::map<int, int> meldSizes;
  for (const auto& card : hand) ++meldSizes[card->group_no];
  CardPtr best;
  for (const auto& card : hand) {
    // Taking the highest value removes a run's end card, so no gap opens. With 4-5-6-7 and three
    // 9s the 7 goes, as the 9s have none to spare.
    const bool spare = card->group_no >= 0 && meldSizes[card->group_no] >= 4;
    if (spare && (!best || card->card_value > best->card_value)) best = card;
  }
  if (best) return best->card_name;
  return hand.empty() ? std::string() : hand.back()->card_name;
}

// Moves the melds of more than two cards out of rest into ordered, highest value sum first.
void MoveMeldsOut(std::vector<CardList> melds, CardList& rest, CardList& ordered) {
  OrderByDescendingSum(melds);
  for (const auto& meld : melds) {
    // Trios also returns pairs, which stay among the leftover cards.
    if (meld.size() <= 2) continue;
    for (const auto& card : meld) {
      ordered.push_back(card);
      // The find must succeed; it does because the melds were built from rest and those of one
      // search share no card.
      rest.erase(std::find(rest.begin(), rest.end(), card));
    }
  }
}

}  // namespace

int ArrangeUserCard(const CardList& handInOrder) {
  for (const auto& card : handInOrder) {
    // The scan writes only to melded cards, so old marks would otherwise still count as melds.
    card->group_no = -1;
    card->card_group_type = GroupType::None;
  }
  return MeldScan(handInOrder).Run();
}

UserHandCount SetUserDeadwood(const CardList& hand, bool cardTaken) {
  if (!cardTaken) return {Gin_RobotMove::DeawoodPoint(hand), std::string()};
  UserHandCount count;
  count.deadwood = Gin_RobotMove::AfterCardTakeDeawoodPoint(hand, count.declareDiscard);
  // The name is still empty only when no unmatched card was found, and the deadwood is then 0.
  if (count.declareDiscard.empty()) count.declareDiscard = DiscardFromMelds(hand);
  return count;
}

UserHandCount ClearReassign(const CardList& handInOrder, bool cardTaken) {
  ArrangeUserCard(handInOrder);
  return SetUserDeadwood(handInOrder, cardTaken);
}

CardList SortCards(const CardList& hand, SortType sortType) {
  const bool setsFirst = sortType == SortType::SortA23;
  CardList rest = setsFirst ? OrderBySuitThenValue(hand) : OrderByValueThenSuit(hand);
  CardList ordered;
  ordered.reserve(hand.size());
  Gin_RobotMove finder;
  // The second search sees only what the first left. For 5C 6C 7C 7F 7L, runs first leaves two
  // sevens over, while sets first leaves 5C 6C.
  for (const bool sets : {setsFirst, !setsFirst}) {
    MoveMeldsOut(sets ? finder.Trios(rest) : finder.PureSequeces(rest), rest, ordered);
  }
  ordered.insert(ordered.end(), rest.begin(), rest.end());
  return ordered;
}

SortType NextSortType(SortType sortType) {
  return sortType == SortType::SortAAA ? SortType::SortA23 : SortType::SortAAA;
}

}  // namespace qm
