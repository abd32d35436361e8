/*
 * Exposes the card rules as named calls that take and return JSON. A handler checks its arguments,
 * builds cards from names, runs the rule and answers with plain values or names. Unusable
 * arguments end in std::invalid_argument.
 */
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "core/calls/CallArgs.h"
#include "core/cards/DealNumber.h"
#include "core/cards/Deck.h"
#include "core/state/RecentDeals.h"
#include "engine/driver/CallRegistry.h"

namespace {

using qm::Json;

// Takes any string, not just deck names, so it also shows how setCardDetail reads an odd one.
Json SetCardDetailCall(const Json& args) {
  if (!args.is_array() || args.size() != 1 || !args[0].is_string()) {
    throw std::invalid_argument("CARD.setCardDetail expects [name]");
  }
  CARD card;
  card.card_sprite = qm::Picture::Named(args[0].get<std::string>());
  card.setCardDetail();
  return Json{{"card_name", card.card_name},
              {"card_type", static_cast<int>(card.card_type)},
              {"card_value", card.card_value}};
}

// The sort is a template argument, so each registration gets a plain function of its own. It sorts
// a local list, which leaves args untouched.
template <CardList& (*SortFn)(CardList&)>
Json SortCall(const Json& args) {
  CardList cards = CardsFromCallArgs(args);
  return CardNames(SortFn(cards));
}

// [deal] -> the 52 names in dealing order.
Json DealOrderCall(const Json& args) {
  const int64_t deal = qm::IntArg(args, 0);
  // Checked while still 64 bits wide: narrowed first, 4294967297 would become 1 and pass as a
  // deal.
  if (!deals::IsDealNumber(deal))
    throw std::invalid_argument("a deal number runs from 1 to 999999999");
  return deals::DealingOrder(static_cast<uint32_t>(deal));
}

}  // namespace

void RegisterCardCalls() {
  auto& registry = qm::CallRegistry::Instance();
  registry.Register("CARD.setCardDetail", SetCardDetailCall);
  registry.Register("GS.SortByValueColor", SortCall<SortByValueColor>);
  registry.Register("GS.SortbyValue", SortCall<SortbyValue>);
  registry.Register("GS.SortCardTypeValue", SortCall<SortCardTypeValue>);
  registry.Register("GS.SortCardValueType", SortCall<SortCardValueType>);
  registry.Register("Deal.Order", DealOrderCall);
  registry.Register("RecentDeals.List",
                    [](const Json&) { return recentdeals::Describe(recentdeals::Load()); });
}
