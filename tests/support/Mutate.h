#pragma once

// One step of a seeded mutation loop: a few edits of a valid input (bit flips, bytes set,
// four-byte fields pushed to extremes, cuts, insertions, repeated stretches), as a fuzzer makes.

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace testsupport {

inline std::vector<uint8_t> Mutate(std::vector<uint8_t> input, std::mt19937& random) {
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int e = 0; e < edits; ++e) {
    const size_t at = input.empty() ? 0 : random() % input.size();
    switch (random() % 6) {
      case 0:
        if (!input.empty()) input[at] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
      case 1:
        if (!input.empty()) input[at] = static_cast<uint8_t>(random());
        break;
      case 2:  // lengths and counts are four bytes: push one to an extreme
        if (input.size() >= at + 4)
          for (int i = 0; i < 4; ++i) input[at + i] = random() % 2 ? 0xFF : 0x7F;
        break;
      case 3:
        input.resize(at);
        break;
      case 4:
        input.insert(input.begin() + static_cast<long>(at), static_cast<uint8_t>(random()));
        break;
      default: {  // repeat a stretch, as nested or repeated records do
        const size_t length = std::min<size_t>(input.size() - at, 1 + random() % 64);
        std::vector<uint8_t> stretch(input.begin() + static_cast<long>(at),
                                     input.begin() + static_cast<long>(at + length));
        input.insert(input.begin() + static_cast<long>(at), stretch.begin(), stretch.end());
      }
    }
  }
  return input;
}

}  // namespace testsupport
