/*
 * Turns the JSON arguments of registered calls into integers, booleans and cards, and cards back
 * into JSON for the replies. The readers fetch their value through ArgAt, which reports a missing
 * position, and report a wrong kind through WrongKind. Card names are checked with IsDeckCardName
 * before a card is made from them.
 */
#include "core/calls/CallArgs.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "core/cards/Deck.h"

namespace qm {
namespace {

const Json& ArgAt(const Json& args, size_t index) {
  if (!args.is_array() || index >= args.size()) {
    throw std::invalid_argument("missing argument " + std::to_string(index));
  }
  return args[index];
}

[[noreturn]] void WrongKind(size_t index, const char* expected) {
  throw std::invalid_argument("argument " + std::to_string(index) + " must be " + expected);
}

CardPtr CardFromName(const Json& name, size_t index) {
  if (!name.is_string() || !IsDeckCardName(name.get<std::string>())) {
    WrongKind(index, "card names like \"K-9\"");
  }
  return CARD::FromName(name.get<std::string>());
}

// There is no default case, so a compiler that warns about unhandled enumerators can point here
// when GroupType grows. Anything but Pure and Trio ends as "None".
const char* GroupTypeName(GroupType type) {
  switch (type) {
    case GroupType::Pure:
      return "Pure";
    case GroupType::Trio:
      return "Trio";
    case GroupType::None:
      break;
  }
  return "None";
}

}  // namespace

int64_t IntArg(const Json& args, size_t index) {
  const Json& arg = ArgAt(args, index);
  if (!arg.is_number_integer()) WrongKind(index, "an integer");
  return arg.get<int64_t>();
}

bool BoolArg(const Json& args, size_t index, bool fallback) {
  // The fallback stands in only for a position past the end of an array. An explicit null is
  // present and not a boolean, so it throws, as do arguments that are not an array.
  if (args.is_array() && index >= args.size()) return fallback;
  const Json& arg = ArgAt(args, index);
  if (!arg.is_boolean()) WrongKind(index, "true or false");
  return arg.get<bool>();
}

CardList CardsArg(const Json& args, size_t index) {
  const Json& arg = ArgAt(args, index);
  if (!arg.is_array()) WrongKind(index, "an array of card names");
  CardList cards;
  cards.reserve(arg.size());
  // A bad name is reported under the position of the whole list, not its place within the list,
  // and one bad name rejects the list.
  for (const Json& name : arg) cards.push_back(CardFromName(name, index));
  return cards;
}

CardPtr CardArg(const Json& args, size_t index) {
  return CardFromName(ArgAt(args, index), index);
}

Json CardNamesJson(const CardList& cards) {
  return Json(CardNames(cards));
}

Json MarksJson(const CardList& cards) {
  // An empty card list gives [] rather than null. The entries keep the order of the cards, none of
  // which may be null.
  Json marks = Json::array();
  for (const auto& card : cards) {
    marks.push_back({{"card", card->card_name},
                     {"group_no", card->group_no},
                     {"card_group_type", GroupTypeName(card->card_group_type)}});
  }
  return marks;
}

}  // namespace qm
