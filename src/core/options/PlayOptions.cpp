/*
 * Holds the one set of table options in memory and moves it to and from the player preferences.
 * Load fills the shared object, other code reads it through Current, and Store writes it back and
 * commits. Speeds are stored as words, with NameOf and Parse as the two directions of that
 * mapping.
 */
#include "core/options/PlayOptions.h"

#include <nlohmann/json.hpp>

#include "platform/PlayerPrefs.h"

namespace {

constexpr const char* kSpeedKey = "gameSpeed";
constexpr const char* kFourColourKey = "fourColourDeck";
constexpr const char* kLargeCardsKey = "largeCards";

}  // namespace

PlayOptions& PlayOptions::Current() {
  // Created on first use, so callers before Load get the defaults. Load changes this same object,
  // and references to it stay valid.
  static PlayOptions options;
  return options;
}

void PlayOptions::Load() {
  qm::PlayerPrefs& prefs = qm::PlayerPrefs::Instance();
  PlayOptions& options = Current();
  // A stored speed this version does not know plays at the normal pace.
  options.gameSpeed = Parse(prefs.GetString(kSpeedKey, "normal")).value_or(GameSpeed::normal);
  // Only a stored 1 switches the option on; a missing key or another number leaves it off.
  options.fourColourDeck = prefs.GetInt(kFourColourKey, 0) == 1;
  options.largeCards = prefs.GetInt(kLargeCardsKey, 0) == 1;
}

void PlayOptions::Store() {
  qm::PlayerPrefs& prefs = qm::PlayerPrefs::Instance();
  const PlayOptions& options = Current();
  prefs.SetString(kSpeedKey, NameOf(options.gameSpeed));
  prefs.SetInt(kFourColourKey, options.fourColourDeck ? 1 : 0);
  prefs.SetInt(kLargeCardsKey, options.largeCards ? 1 : 0);
  prefs.Commit();
}

// A factor on durations, so smaller is quicker: a wait of 0.8 seconds lasts 0.4 at fast and 0.2 at
// fastest.
float PlayOptions::PaceOf(GameSpeed speed) {
  switch (speed) {
    case GameSpeed::fast:
      return 0.5f;
    case GameSpeed::fastest:
      return 0.25f;
    case GameSpeed::normal:
      break;
  }
  return 1.f;
}

GameSpeed PlayOptions::Next(GameSpeed speed) {
  switch (speed) {
    case GameSpeed::normal:
      return GameSpeed::fast;
    case GameSpeed::fast:
      return GameSpeed::fastest;
    case GameSpeed::fastest:
      break;
  }
  return GameSpeed::normal;
}

// These words are also the stored form. If one is changed, preferences saved with the old word no
// longer parse and Load falls back to normal.
const char* PlayOptions::NameOf(GameSpeed speed) {
  switch (speed) {
    case GameSpeed::fast:
      return "fast";
    case GameSpeed::fastest:
      return "fastest";
    case GameSpeed::normal:
      break;
  }
  return "normal";
}

// Compares with NameOf's own words, so the two directions agree. The match is exact: "Fast" gives
// nothing. A new speed must join this list, or its stored name will not be recognised.
std::optional<GameSpeed> PlayOptions::Parse(const std::string& name) {
  for (GameSpeed speed : {GameSpeed::normal, GameSpeed::fast, GameSpeed::fastest})
    if (name == NameOf(speed)) return speed;
  return std::nullopt;
}

nlohmann::json PlayOptions::Describe() const {
  return {{"gameSpeed", NameOf(gameSpeed)},
          {"pace", pace()},
          {"fourColourDeck", fourColourDeck},
          {"largeCards", largeCards}};
}
