/*
 * Reads typed values from the preferences and remembers in heldBack_ which keys fell back to a
 * default. The setters consult that map before they write, so reads must come before saves for a
 * damaged value to be kept. Both sides compare stored forms as text, whatever the type of the
 * value.
 */
#include "core/state/StoredValues.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "core/state/StoredLimits.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace {

// Exactly the form the game writes: no spaces, no plus, no exponent.
std::optional<int64_t> ParseDecimal(const std::string& text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must use up the whole text: "12 " stops at the space and is refused, as are empty text
  // and numbers too large for int64_t.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int64_t StoredValues::Number(const std::string& key, int64_t fallback, int64_t low, int64_t high) {
  if (!prefs_.HasKey(key)) return fallback;
  std::optional<int64_t> value = prefs_.GetWholeNumber(key);
  // Text is tried only when the store gives no whole number, so a number kept as a string still
  // reads.
  if (!value && prefs_.HoldsString(key)) value = ParseDecimal(prefs_.GetString(key));
  if (value && *value >= low && *value <= high) return *value;
  Warn(key, std::to_string(fallback), std::to_string(fallback));
  return fallback;
}

int64_t StoredValues::Chips(const std::string& key, int64_t fallback) {
  constexpr int64_t kWidest = std::numeric_limits<int64_t>::max();
  // The full int64_t range is allowed here so that an amount beyond the cap is not refused by
  // Number. 2'000'000'000'000'000 therefore reads as 1'000'000'000'000'000 rather than as the
  // fallback, and the key is not held back for it.
  const int64_t value = Number(key, fallback, -kWidest - 1, kWidest);
  const int64_t chips = std::clamp(value, -limits::kMaxChips, limits::kMaxChips);
  if (chips != value)
    qm::Log::Warn("Stored " + key + " " + std::to_string(value) +
                  " is beyond the chip cap; read as " + std::to_string(chips));
  return chips;
}

std::string StoredValues::Text(const std::string& key, const std::string& fallback) {
  if (!prefs_.HasKey(key)) return fallback;
  if (prefs_.HoldsString(key)) return prefs_.GetString(key);
  Warn(key, fallback, '"' + fallback + '"');
  return fallback;
}

void StoredValues::CannotRead(const std::string& key, const std::string& usedForm,
                              const std::string& usedName) {
  Warn(key, usedForm, usedName);
}

void StoredValues::Warn(const std::string& key, const std::string& usedForm,
                        const std::string& usedName) {
  qm::Log::Warn("Stored " + key + " cannot be read (" + prefs_.Describe(key) + "); " + usedName +
                " is used and the stored value is kept until it changes");
  heldBack_[key] = usedForm;
}

// The first differing value ends the hold for good. With a fallback of 500, saving 500 is skipped,
// saving 600 is written, and a later 500 is written too.
bool StoredValues::PassOver(const std::string& key, const std::string& form) {
  auto held = heldBack_.find(key);
  if (held == heldBack_.end()) return false;
  if (held->second == form) return true;
  heldBack_.erase(held);
  return false;
}

void StoredValues::SetString(const std::string& key, const std::string& value) {
  if (!PassOver(key, value)) prefs_.SetString(key, value);
}

void StoredValues::SetInt(const std::string& key, int value) {
  // The decimal text matches the form Number records for its fallback, so the two compare equal.
  if (!PassOver(key, std::to_string(value))) prefs_.SetInt(key, value);
}
