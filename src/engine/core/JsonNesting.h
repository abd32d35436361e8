#pragma once

#include <string_view>

namespace qm {

// Whether JSON text opens more than `most` arrays and objects inside one another, found by one
// pass over the characters (strings skipped). Text from outside is checked with it before it is
// parsed, so nothing later walks a pathological tree recursively.
bool NestsDeeperThan(std::string_view text, int most);

}  // namespace qm
