#pragma once

#include <cstddef>
#include <cstdint>

#include "core/cards/Card.h"
#include "engine/driver/CallRegistry.h"

namespace qm {

// Readers for the positional argument arrays of registered calls. Each throws
// std::invalid_argument naming the position when the argument is missing or of the wrong kind.
int64_t IntArg(const Json& args, size_t index);
bool BoolArg(const Json& args, size_t index, bool fallback);
// An array of card names such as "K-9": a suit letter L, K, C or F, a hyphen, a value 1 to 13.
CardList CardsArg(const Json& args, size_t index);
CardPtr CardArg(const Json& args, size_t index);

Json CardNamesJson(const CardList& cards);
// Per card: {"card": name, "group_no": n, "card_group_type": "Pure" | "Trio" | "None"}.
Json MarksJson(const CardList& cards);

}  // namespace qm
