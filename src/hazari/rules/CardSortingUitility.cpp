#include "hazari/rules/CardSortingUitility.h"

#include <algorithm>
#include <string>

#include "core/cards/Deck.h"
#include "hazari/rules/CardQueries.h"
#include "hazari/rules/HazariLog.h"

namespace {

using hazari_cards::HasValue;
using hazari_cards::kAceHigh;
using hazari_cards::kAceLow;

bool HasSuit(const CardList& cards, CardType suit) {
  return std::any_of(cards.begin(), cards.end(),
                     [suit](const CardPtr& card) { return card->card_type == suit; });
}

void Mark(const CardList& cards, HazariGroupType kind) {
  for (const auto& card : cards) card->hcard_group_type = kind;
}

void RemoveCards(CardList& list, const CardList& group) {
  std::erase_if(list, [&group](const CardPtr& card) {
    return std::find(group.begin(), group.end(), card) != group.end();
  });
}

// Marks `group`, takes its cards out of the unplaced `list` and files it under `into`.
void Commit(CardList& list, const CardList& group, HazariGroupType kind,
            std::vector<CardList>& into) {
  Mark(group, kind);
  RemoveCards(list, group);
  into.push_back(group);
}

CardList SortedCopy(const CardList& list, CardList& (*order)(CardList&), bool descending) {
  CardList copy = list;
  order(copy);
  if (descending) std::reverse(copy.begin(), copy.end());
  return copy;
}

// Walks `ordered`, growing a candidate while `joins(previous, card, candidate)` holds. A card
// that does not join, or the last card, closes the candidate: one of exactly `size` cards goes
// to `commit`, and the current card starts the next candidate.
template <typename Joins, typename Commit>
void WalkCandidates(const CardList& ordered, size_t size, Joins joins, Commit commit) {
  if (ordered.empty()) return;
  CardList candidate{ordered.front()};
  for (size_t i = 1; i < ordered.size(); ++i) {
    const CardPtr& card = ordered[i];
    const bool added = joins(*ordered[i - 1], *card, candidate);
    if (added) candidate.push_back(card);
    if (!added || i + 1 == ordered.size()) {
      if (candidate.size() == size) commit(candidate);
      candidate.assign(1, card);
    }
  }
}

void CommitRun(CardList& list, const CardList& run, HazariGroupType kind,
               std::vector<CardList>& found) {
  CardSortingUitility::ResetA1To14(run);
  Commit(list, run, kind, found);
}

// Same-suit runs, read off the hand ordered by suit, then value.
void PureSequencePass(CardList& list, std::vector<CardList>& found) {
  const CardList ordered = SortedCopy(list, SortCardTypeValue, false);
  WalkCandidates(
      ordered, 3,
      [](const CARD& previous, const CARD& card, const CardList& candidate) {
        return card.card_value == previous.card_value + 1 && card.card_type == previous.card_type &&
               candidate.size() < 3;
      },
      [&](const CardList& run) { CommitRun(list, run, HazariGroupType::Color_run, found); });
}

// Mixed runs from the highest starting card down; each lower value is taken from the highest
// position holding it, so the highest suit.
void ImPureSequencePass(CardList& list, std::vector<CardList>& found) {
  SortCardValueType(list);
  int start = static_cast<int>(list.size()) - 1;
  while (start >= 0) {
    CardList candidate{list[start]};
    for (int p = static_cast<int>(list.size()) - 1; p >= 0 && candidate.size() < 3; --p) {
      if (p != start && list[p]->card_value == candidate.back()->card_value - 1) {
        candidate.push_back(list[p]);
      }
    }
    if (candidate.size() == 3) {
      CommitRun(list, candidate, HazariGroupType::Run, found);
      start = static_cast<int>(list.size()) - 1;
    } else {
      --start;
    }
  }
}

// Gives each pair, highest first, the first unplaced card as its third card. When no unplaced
// card is left, the last pair is broken up and its two cards serve instead.
void ServeKickers(CardList& list, std::vector<CardList>& pairs) {
  size_t served = 0;
  while (served < pairs.size()) {
    if (list.empty()) {
      list = pairs.back();
      pairs.pop_back();
      continue;
    }
    CardPtr kicker = list.front();
    list.erase(list.begin());
    kicker->hcard_group_type = HazariGroupType::Pair;
    pairs[served++].push_back(std::move(kicker));
  }
}

GroupVerifyHazari Verify(const CardList& group, void (CardSortingUitility::*pass)(CardList&)) {
  GroupVerifyHazari result;
  result.list = group;
  if (group.size() > 2) {
    CardList copy = group;
    CardSortingUitility scratch;  // the groups a test finds are not an arrangement
    (scratch.*pass)(copy);
    result.isValid = copy.size() <= 1;
  }
  return result;
}

}  // namespace

CardList CardSortingUitility::Sort(CardList& carsListHazari) {
  _allPossibleCars.clear();
  // A freshly dealt ace still counts 1. Raising it first makes the first arrangement of a hand
  // and any later one agree, and leaves no ace low in an ace trio.
  ResetA1To14(carsListHazari);
  MakeTrio(carsListHazari);
  MakePureSequence(carsListHazari);
  MakeImPureSequence(carsListHazari);
  MakeColor(carsListHazari);
  MakePair(carsListHazari);
  MakeHighCards(carsListHazari);
  PlaceLeftovers(carsListHazari);

  CardList ordered;
  for (size_t g = 0; g < _allPossibleCars.size(); ++g) {
    for (const auto& card : _allPossibleCars[g]) {
      card->group_no = static_cast<int32_t>(g + 1);
      ordered.push_back(card);
    }
  }
  LogArrangement();
  return ordered;
}

void CardSortingUitility::MakeTrio(CardList& list) {
  const CardList ordered = SortedCopy(list, SortCardValueType, false);
  WalkCandidates(
      ordered, 3,
      [](const CARD& previous, const CARD& card, const CardList& candidate) {
        return card.card_value == previous.card_value && !HasSuit(candidate, card.card_type) &&
               candidate.size() <= 2;
      },
      [&](const CardList& trio) { Commit(list, trio, HazariGroupType::Troy, _allPossibleCars); });
}

void CardSortingUitility::MakePureSequence(CardList& list) {
  RunAceLowThenAceHigh(list, PureSequencePass);
}

void CardSortingUitility::MakeImPureSequence(CardList& list) {
  RunAceLowThenAceHigh(list, ImPureSequencePass);
}

void CardSortingUitility::RunAceLowThenAceHigh(CardList& list, RunPass pass) {
  if (list.empty()) return;
  std::vector<CardList> found;
  if (HasValue(list, kAceHigh)) ResetA14To1(list);
  pass(list, found);
  if (HasValue(list, kAceLow)) {
    ResetA1To14(list);
    pass(list, found);
  }
  _allPossibleCars.insert(_allPossibleCars.end(), found.rbegin(), found.rend());
}

void CardSortingUitility::MakeColor(CardList& list) {
  const CardList ordered = SortedCopy(list, SortCardTypeValue, true);
  WalkCandidates(
      ordered, 3,
      [](const CARD& previous, const CARD& card, const CardList& candidate) {
        return card.card_type == previous.card_type && candidate.size() < 3;
      },
      [&](const CardList& color) {
        Commit(list, color, HazariGroupType::Color, _allPossibleCars);
      });
}

void CardSortingUitility::MakePair(CardList& list) {
  const CardList ordered = SortedCopy(list, SortCardValueType, true);
  std::vector<CardList> pairs;
  WalkCandidates(
      ordered, 2,
      [](const CARD& previous, const CARD& card, const CardList& candidate) {
        return card.card_value == previous.card_value && candidate.size() < 2;
      },
      [&](const CardList& pair) { Commit(list, pair, HazariGroupType::Pair, pairs); });
  ServeKickers(list, pairs);
  _allPossibleCars.insert(_allPossibleCars.end(), pairs.begin(), pairs.end());
}

void CardSortingUitility::MakeHighCards(CardList& list) {
  const CardList ordered = SortedCopy(list, SortCardValueType, true);
  for (size_t i = 0; i + 3 <= ordered.size(); i += 3) {
    const CardList chunk(ordered.begin() + i, ordered.begin() + i + 3);
    Commit(list, chunk, HazariGroupType::Indi, _allPossibleCars);
  }
}

// Short groups take the first unplaced cards, then whatever is left joins the last group. A
// 13-card hand always has exactly one card left here; no hand ever loses a card.
void CardSortingUitility::PlaceLeftovers(CardList& hand) {
  for (auto& group : _allPossibleCars) {
    if (hand.empty()) return;
    if (group.size() > 2) continue;
    hand.front()->hcard_group_type = group.front()->hcard_group_type;
    group.push_back(hand.front());
    hand.erase(hand.begin());
  }
  if (hand.empty()) return;
  if (_allPossibleCars.empty()) _allPossibleCars.push_back({});
  CardList& last = _allPossibleCars.back();
  const HazariGroupType kind =
      last.empty() ? HazariGroupType::Indi : last.front()->hcard_group_type;
  Mark(hand, kind);
  last.insert(last.end(), hand.begin(), hand.end());
  hand.clear();
}

void CardSortingUitility::LogArrangement() const {
  std::string line = " >>> arrayLog >>> ";
  for (const auto& group : _allPossibleCars) {
    line += "{";
    for (const auto& card : group) line += card->card_name + ", ";
    line += "} \n";
  }
  HazariLog(line);
}

GroupVerifyHazari CardSortingUitility::isValidTrio(CardList& group) {
  SortCardValueType(group);
  return Verify(group, &CardSortingUitility::MakeTrio);
}

GroupVerifyHazari CardSortingUitility::isValidPureSequence(const CardList& group) {
  return Verify(group, &CardSortingUitility::MakePureSequence);
}

GroupVerifyHazari CardSortingUitility::isValidImpureSequence(const CardList& group) {
  return Verify(group, &CardSortingUitility::MakeImPureSequence);
}

GroupVerifyHazari CardSortingUitility::isValidColor(const CardList& group) {
  return Verify(group, &CardSortingUitility::MakeColor);
}

GroupVerifyHazari CardSortingUitility::isValidPair(CardList& group) {
  SortCardValueType(group);
  return Verify(group, &CardSortingUitility::MakePair);
}

void CardSortingUitility::ResetA14To1(const CardList& cards) {
  for (const auto& card : cards) {
    if (card->card_value == kAceHigh) card->card_value = kAceLow;
  }
}

void CardSortingUitility::ResetA1To14(const CardList& cards) {
  for (const auto& card : cards) {
    if (card->card_value == kAceLow) card->card_value = kAceHigh;
  }
}
