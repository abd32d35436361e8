#pragma once

#include <cstddef>
#include <string>

// A player's name cut to at most `most` characters for a narrow label: a longer name keeps its
// first most - 2 characters and ends in "...". Counted in UTF-8 characters, never bytes, so no
// character is split. A space the cut leaves at the end stays ("Chloe ..."): the kept
// characters are always the first ones.
std::string ShownName(const std::string& name, size_t most);

// The name as a table's seat panel shows it: long enough for any robot's name,
// short enough to stay legible in the panel's box.
inline constexpr size_t kSeatNameCharacters = 14;
