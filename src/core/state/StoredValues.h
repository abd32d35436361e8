#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace qm {
class PlayerPrefs;
}

// The game state's stored keys, read one by one so that one bad value costs only itself. A value
// that cannot be read falls back to its default with a warning naming the key and what it held,
// and stays in the store as it is: saves pass that key over while the game's value is still the
// default it fell back to, and write it once the player changes it.
class StoredValues {
 public:
  explicit StoredValues(qm::PlayerPrefs& prefs) : prefs_(prefs) {}

  // A whole number stored as an int, a 64-bit integer, a REAL without a fraction or decimal text
  // (digits with an optional minus, nothing else). One outside [low, high] cannot be read.
  int64_t Number(const std::string& key, int64_t fallback, int64_t low, int64_t high);
  // A chip amount, as Number; one beyond the chip cap reads as the cap.
  int64_t Chips(const std::string& key, int64_t fallback);
  // Text; a value of another kind cannot be read.
  std::string Text(const std::string& key, const std::string& fallback);
  // A key whose owner could not make sense of it (a damaged record): `usedForm` is the stored
  // form of what the game uses instead, `usedName` says what that is for the warning.
  void CannotRead(const std::string& key, const std::string& usedForm, const std::string& usedName);

  // Staging a save: a key held back keeps its stored value while `value` is what it fell back to.
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  bool heldBack(const std::string& key) const { return heldBack_.count(key) != 0; }

 private:
  void Warn(const std::string& key, const std::string& usedForm, const std::string& usedName);
  bool PassOver(const std::string& key, const std::string& form);

  qm::PlayerPrefs& prefs_;
  // Key -> the stored form of the default the game fell back to.
  std::map<std::string, std::string> heldBack_;
};
