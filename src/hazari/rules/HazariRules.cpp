/*
 * Classifies groups, decides which group on the table leads and cuts a hand into groups. Kind
 * decides first and the card sum second, with special cases for A-K-Q and A-2-3 between runs. The
 * leader is not stored apart: updateHighCardList keeps it as the `isHigh` flag on the cards, and
 * LeadingGroup reads it back. Cards are shared, so classifying a group also raises its low aces to
 * 14 for every other holder.
 */
#include "hazari/rules/HazariRules.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "hazari/rules/CardQueries.h"
#include "hazari/rules/HazariLog.h"

namespace HazariRules {
namespace {

using hazari_cards::HasValue;
using hazari_cards::kAceHigh;
using hazari_cards::kAceLow;

bool HasAce(const CardList& cards) {
  return HasValue(cards, kAceLow) || HasValue(cards, kAceHigh);
}

bool HasAll(const CardList& cards, std::initializer_list<int> values) {
  return std::all_of(values.begin(), values.end(),
                     [&cards](int value) { return HasValue(cards, value); });
}

bool HoldsCardNamed(const CardList& group, const std::string& name) {
  return std::any_of(group.begin(), group.end(),
                     [&name](const CardPtr& card) { return card->card_name == name; });
}

const char* FlagText(bool flag) {
  return flag ? "true" : "false";
}

// The run test once more with the aces standing low (A-2-3).
bool ValidWithAcesLow(const CardList& group, GroupVerifyHazari (*test)(const CardList&)) {
  // The aces are rewritten in the shared cards themselves, so they must be raised again before
  // returning, or other holders would see them as 1.
  ResetA14To1(group);
  const bool valid = test(group).isValid;
  ResetA1To14(group);
  return valid;
}

// Between runs an A-K-Q always takes the lead, and an A-2-3 takes it from any run but A-K-Q.
bool RunTakesLead(const CardList& current, const CardList& leader) {
  const bool isCurrAKQ = isAQK(current);
  const bool isPrevAKQ = isAQK(leader);
  const bool isCurrA23 = isA23(current);
  HazariLog(std::string("updateHighCardList >>>>> isCurrAKQ ") + FlagText(isCurrAKQ) +
            "  >> isPrevAKQ >> " + FlagText(isPrevAKQ));
  HazariLog(std::string("updateHighCardList >>>>> isCurrA23 ") + FlagText(isCurrA23));
  // For example, A-2-3 sums to 19 and still takes the lead from 9-10-J with 30, but not from
  // A-K-Q.
  return isCurrAKQ || getDeadWood(current) >= getDeadWood(leader) || (isCurrA23 && !isPrevAKQ);
}

// A stronger kind leads; within a kind the later group wins ties.
bool TakesLead(const CardList& current, const CardList& leader) {
  // Lower enum values are stronger kinds. Within pairs, 9-9-5 and 8-8-7 both sum to 23, so
  // whichever is played later leads.
  const HazariGroupType leaderKind = GetSequenceType(leader);
  const HazariGroupType currentKind = GetSequenceType(current);
  if (currentKind != leaderKind) return currentKind < leaderKind;
  if (IsRunKind(currentKind)) return RunTakesLead(current, leader);
  return getDeadWood(current) >= getDeadWood(leader);
}

}  // namespace

bool IsRunKind(HazariGroupType kind) {
  return kind == HazariGroupType::Color_run || kind == HazariGroupType::Run;
}

const char* HazariGroupTypeName(HazariGroupType kind) {
  switch (kind) {
    case HazariGroupType::Troy:
      return "Troy";
    case HazariGroupType::Color_run:
      return "Color_run";
    case HazariGroupType::Run:
      return "Run";
    case HazariGroupType::Color:
      return "Color";
    case HazariGroupType::Pair:
      return "Pair";
    case HazariGroupType::Indi:
      return "Indi";
    case HazariGroupType::None:
      break;
  }
  return "None";
}

HazariGroupType GetSequenceType(const CardList& list) {
  // The trio and pair tests reorder their argument; the copy keeps the caller's order intact,
  // though it still points to the same cards.
  CardList group = list;
  // An ace still dealt low counts high at this table; raised here it stays high after every
  // outcome, the early trio answer included.
  ResetA1To14(group);
  if (group.size() < 2) return HazariGroupType::Indi;
  // Tests run from strongest to weakest and the first match wins, so a group that fits several
  // kinds gets the best one.
  if (CardSortingUitility::isValidTrio(group).isValid) return HazariGroupType::Troy;
  if (CardSortingUitility::isValidPureSequence(group).isValid) return HazariGroupType::Color_run;
  // The first test sees aces as 14 and can find A-K-Q; A-2-3 needs this second try with aces at 1,
  // which is pointless without an ace.
  if (HasValue(group, kAceHigh) &&
      ValidWithAcesLow(group, CardSortingUitility::isValidPureSequence)) {
    return HazariGroupType::Color_run;
  }
  if (CardSortingUitility::isValidImpureSequence(group).isValid) return HazariGroupType::Run;
  if (HasValue(group, kAceHigh) &&
      ValidWithAcesLow(group, CardSortingUitility::isValidImpureSequence)) {
    return HazariGroupType::Run;
  }
  if (CardSortingUitility::isValidColor(group).isValid) return HazariGroupType::Color;
  if (CardSortingUitility::isValidPair(group).isValid) return HazariGroupType::Pair;
  return HazariGroupType::Indi;
}

// An ace adds 14 in either form, so A-K-Q is 39 and A-2-3 is 19 even before the aces are raised.
int getDeadWood(const CardList& list) {
  int sum = 0;
  for (const auto& card : list) sum += card->card_value == kAceLow ? kAceHigh : card->card_value;
  return sum;
}

// Only asks whether the values are present, so a group of four such as A-K-Q-5 passes too. No
// group of four can pass both this and isA23, which would take five values.
bool isAQK(const CardList& list) {
  return HasAce(list) && HasAll(list, {12, 13});
}

bool isA23(const CardList& list) {
  return HasAce(list) && HasAll(list, {2, 3});
}

void updateHighCardList(std::vector<CardList>& TableDeckCardList, const CardList& currentCard) {
  // Decided before any flag changes, because LeadingGroup finds the old leader by those flags.
  const bool leads =
      TableDeckCardList.empty() || TakesLead(currentCard, LeadingGroup(TableDeckCardList));
  for (const auto& card : currentCard) card->isHigh = leads;
  if (leads) {
    // Old flags must go, since LeadingGroup returns the first group with a high card and would
    // otherwise keep finding the former leader. The new group is added after this loop, so its own
    // flags survive.
    for (const auto& group : TableDeckCardList) {
      for (const auto& card : group) card->isHigh = false;
    }
  }
  TableDeckCardList.push_back(currentCard);
}

CardList LeadingGroup(const std::vector<CardList>& TableDeckCardList) {
  for (const auto& group : TableDeckCardList) {
    if (std::any_of(group.begin(), group.end(), [](const CardPtr& card) { return card->isHigh; })) {
      return group;
    }
  }
  return {};
}

// Gives one mark per name, in the order of the names; no value at all means that nobody leads yet,
// which differs from a list of false marks.
std::optional<std::vector<bool>> HighCardShadowMarks(
    const std::vector<CardList>& TableDeckCardList,
    const std::vector<std::string>& tableCardNames) {
  const CardList leader = LeadingGroup(TableDeckCardList);
  if (leader.empty()) return std::nullopt;
  std::vector<bool> marks;
  marks.reserve(tableCardNames.size());
  for (const auto& name : tableCardNames) marks.push_back(HoldsCardNamed(leader, name));
  return marks;
}

std::vector<CardList> ReArrangeGroup(const CardList& hand) {
  std::vector<CardList> groups;
  CardList current;
  for (size_t position = 0; position < hand.size(); ++position) {
    current.push_back(hand[position]);
    // A group of 3 stays open when only one card would follow it, so the hand ends on a 4.
    const bool closesAtThree = current.size() == 3 && position + 2 != hand.size();
    if (closesAtThree || current.size() == 4) groups.push_back(std::exchange(current, {}));
  }
  // Reached with cards left over for sizes such as 5, which splits into 3 and 2.
  if (!current.empty()) groups.push_back(current);

  for (size_t g = 0; g < groups.size(); ++g) {
    // Numbers and kinds are written to the shared cards, replacing those of an earlier
    // arrangement, so call this again after the order changes.
    const HazariGroupType kind = GetSequenceType(groups[g]);
    for (const auto& card : groups[g]) {
      card->group_no = static_cast<int32_t>(g + 1);
      card->hcard_group_type = kind;
    }
  }
  return groups;
}

}  // namespace HazariRules
