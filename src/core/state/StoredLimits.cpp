/*
 * Brings values back within bounds instead of rejecting them. A chip sum that leaves its range
 * stops at the nearer end, and a name is rebuilt one UTF-8 sequence at a time, with the sequence
 * check deciding how far each step moves.
 */
#include "core/state/StoredLimits.h"

#include <algorithm>

namespace limits {
namespace {

// Length of the valid UTF-8 sequence at the start of `text`, or 0 when it is not one.
size_t ValidSequenceLength(std::string_view text) {
  // Reads the first byte unchecked, so `text` must not be empty; FitName's loop condition ensures
  // that.
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length = lead < 0x80                   ? 1
                  : lead >= 0xC2 && lead < 0xE0 ? 2
                  : lead >= 0xE0 && lead < 0xF0 ? 3
                  : lead >= 0xF0 && lead < 0xF5 ? 4
                                                : 0;
  if (length == 0 || length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  const auto second = static_cast<unsigned char>(length > 1 ? text[1] : 0);
  // Over-long forms, surrogates and code points past U+10FFFF.
  if (lead == 0xE0 && second < 0xA0) return 0;
  if (lead == 0xED && second >= 0xA0) return 0;
  if (lead == 0xF0 && second < 0x90) return 0;
  if (lead == 0xF4 && second >= 0x90) return 0;
  return length;
}

}  // namespace

int64_t AddChips(int64_t balance, int64_t delta) {
  int64_t sum = 0;
  // A sum can overflow only when both terms have the same sign, so the sign of delta alone tells
  // which end was passed.
  if (__builtin_add_overflow(balance, delta, &sum)) return delta > 0 ? kMaxChips : -kMaxChips;
  return std::clamp(sum, -kMaxChips, kMaxChips);
}

std::string FitName(std::string_view stored, size_t maxLength) {
  std::string fitted;
  size_t characters = 0;
  for (size_t at = 0; at < stored.size() && characters < maxLength; ++characters) {
    size_t length = ValidSequenceLength(stored.substr(at));
    if (length == 0) {
      fitted += "\xEF\xBF\xBD";
      // Only one byte is passed over, so a good character right after a cut sequence survives: E2
      // 82 41 gives two U+FFFD and then "A", three characters towards maxLength.
      ++at;
    } else {
      fitted.append(stored.substr(at, length));
      at += length;
    }
  }
  return fitted;
}

}  // namespace limits
