/*
 * Lets the Hazari rules be called by name with JSON arguments. Each wrapper turns its arguments
 * into cards or numbers, runs one rule and turns the result back into JSON; malformed input caught
 * by the checks here raises std::invalid_argument. Most wrappers raise aces to 14 first through
 * TableCards. No state is kept between calls, so a sequence of plays has to arrive in a single
 * call.
 */
#include "hazari/calls/HazariCalls.h"

#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/cards/Deck.h"
#include "engine/driver/CallRegistry.h"
#include "hazari/rules/CardSortingUitility.h"
#include "hazari/rules/HazariCoach.h"
#include "hazari/rules/HazariRound.h"
#include "hazari/rules/HazariRules.h"
#include "hazari/rules/HazariScoreSheet.h"

namespace {

using qm::Json;

constexpr size_t kHandSize = 13;

// Cards as they lie at the table once a hand is arranged: aces count 14.
CardList TableCards(const Json& args) {
  CardList cards = CardsFromCallArgs(args);
  HazariRules::ResetA1To14(cards);
  return cards;
}

Json GetSequenceTypeCall(const Json& args) {
  return HazariRules::HazariGroupTypeName(HazariRules::GetSequenceType(TableCards(args)));
}

Json GetDeadWoodCall(const Json& args) {
  return HazariRules::getDeadWood(TableCards(args));
}

Json SortCall(const Json& args) {
  // The cards are passed without raising the aces, since Sort does that itself as its first step.
  CardList hand = CardsFromCallArgs(args);
  const std::vector<std::string> names = CardNames(hand);
  // The size test alone would let a repeated card through: 13 names with one used twice leave only
  // 12 in the set.
  if (hand.size() != kHandSize ||
      std::set<std::string>(names.begin(), names.end()).size() != kHandSize) {
    throw std::invalid_argument("CardSortingUitility.Sort expects 13 different cards");
  }
  CardSortingUitility sorting;
  Json result = Json::array();
  // Sort empties hand as it places the cards and returns them group by group, with group_no
  // counting from 1.
  for (const auto& card : sorting.Sort(hand)) {
    result.push_back(
        {{"name", card->card_name},
         {"group_no", card->group_no},
         {"hcard_group_type", HazariRules::HazariGroupTypeName(card->hcard_group_type)}});
  }
  return result;
}

Json ReArrangeGroupCall(const Json& args) {
  Json result = Json::array();
  for (const auto& group : HazariRules::ReArrangeGroup(TableCards(args))) {
    // The first card speaks for its group's number and kind, so a group must hold at least one
    // card.
    result.push_back(
        {{"group_no", group.front()->group_no},
         {"hcard_group_type", HazariRules::HazariGroupTypeName(group.front()->hcard_group_type)},
         {"cards", CardNames(group)}});
  }
  return result;
}

CardList PlayedGroup(const Json& play) {
  if (!play.is_object() || !play.contains("cards") || !play.contains("seat") ||
      !play["seat"].is_number_integer()) {
    throw std::invalid_argument("each play is {\"cards\": [names], \"seat\": int}");
  }
  CardList cards = TableCards(play["cards"]);
  // The seat travels on the cards themselves, in _deckindex; that is how the leader's seat can be
  // read back after the groups have been compared.
  for (const auto& card : cards) card->_deckindex = play["seat"].get<int32_t>();
  return cards;
}

// Plays the groups of one hand in order and reports the leader after each play.
Json UpdateHighCardListCall(const Json& args) {
  if (!args.is_array()) throw std::invalid_argument("expected the plays of a hand");
  // Accepts the plays directly or wrapped in one more array, so [p1, p2] and [[p1, p2]] mean the
  // same. A play is an object, so a lone play is not mistaken for the wrapper.
  const Json& plays = (args.size() == 1 && args[0].is_array()) ? args[0] : args;
  std::vector<CardList> table;
  Json result = Json::array();
  for (const auto& play : plays) {
    // The table grows from play to play, so each result entry reflects all the plays up to that
    // point, and three plays give three entries.
    HazariRules::updateHighCardList(table, PlayedGroup(play));
    const CardList leader = HazariRules::LeadingGroup(table);
    // A seat of -1 reports that no group leads.
    result.push_back(
        {{"seat", leader.empty() ? -1 : leader.front()->_deckindex}, {"cards", CardNames(leader)}});
  }
  return result;
}

// Unlike the calls that go through TableCards, this one leaves the ace values as CardsFromCallArgs
// delivers them.
Json HandPointsCall(const Json& args) {
  return HazariRules::HandPoints(CardsFromCallArgs(args));
}

// [[t0, t1, t2, t3], boot] -> each seat's winnings
Json ShareCall(const Json& args) {
  if (!args.is_array() || args.size() != 2 || !args[0].is_array() ||
      args[0].size() != HazariRules::kSeats || !args[1].is_number_integer()) {
    throw std::invalid_argument("expected [[four totals], boot]");
  }
  HazariRules::SeatScores totals{};
  // Only the number of totals was checked above; an entry that is not a number makes get throw
  // here. The position in the array is the seat.
  for (size_t seat = 0; seat < totals.size(); ++seat) totals[seat] = args[0][seat].get<int>();
  const auto share = HazariRules::Share(totals, args[1].get<int64_t>());
  return std::vector<int64_t>(share.begin(), share.end());
}

// [cards] -> {"groups": [[names]], "kinds": [labels]}: the coach's best split of a 13-card hand.
Json BestArrangementCall(const Json& args) {
  const HazariRules::HazariHint hint = HazariRules::BestArrangement(TableCards(args));
  Json groups = Json::array();
  Json kinds = Json::array();
  // Groups and kinds are parallel lists: entry g of one describes entry g of the other.
  for (size_t g = 0; g < hint.groups.size(); ++g) {
    groups.push_back(CardNames(hint.groups[g]));
    kinds.push_back(HazariRules::HazariGroupLabel(hint.kinds[g]));
  }
  return {{"groups", groups}, {"kinds", kinds}};
}

}  // namespace

// The strings are the names callers look the rules up by, so changing one breaks its callers even
// though the code still builds.
void RegisterHazariCalls() {
  auto& registry = qm::CallRegistry::Instance();
  registry.Register("Hazari_PlayUI.GetSequenceType", GetSequenceTypeCall);
  registry.Register("Hazari_PlayUI.getDeadWood", GetDeadWoodCall);
  registry.Register("Hazari_PlayUI.updateHighCardList", UpdateHighCardListCall);
  registry.Register("Hazari_PlayUI.ReArrangeGroup", ReArrangeGroupCall);
  registry.Register("CardSortingUitility.Sort", SortCall);
  registry.Register("Hazari_PlayUI.HandPoints", HandPointsCall);
  registry.Register("HazariCoach.BestArrangement", BestArrangementCall);
  registry.Register("Hazari_WinUI.Share", ShareCall);
}
