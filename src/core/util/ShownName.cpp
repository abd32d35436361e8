#include "core/util/ShownName.h"

#include <vector>

namespace {

// The length of the UTF-8 character starting with this byte (1 for a stray byte).
size_t CharacterLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string ShownName(const std::string& name, size_t most) {
  constexpr size_t kDots = 2;  // "..." takes about the room of two letters
  std::vector<size_t> starts;
  for (size_t at = 0; at < name.size(); at += CharacterLength(name[at])) starts.push_back(at);
  if (starts.size() <= most || most <= kDots) return name;
  return name.substr(0, starts[most - kDots]) + "...";
}
