#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

// The player's table options, stored with the other settings: how fast the table plays, whether
// the suits get four colours, and whether the user's hand is drawn large. The defaults keep the
// table exactly as it always plays and looks.
enum class GameSpeed { normal, fast, fastest };

struct PlayOptions {
  GameSpeed gameSpeed = GameSpeed::normal;
  bool fourColourDeck = false;
  bool largeCards = false;

  // The options in force; Load reads them from the player preferences (called at start-up).
  static PlayOptions& Current();
  static void Load();
  // Stores the current options at once, so a run that ends without a clean quit keeps them.
  static void Store();

  // What every table wait and animation is multiplied by: 1, 0.5 or 0.25.
  static float PaceOf(GameSpeed speed);
  float pace() const { return PaceOf(gameSpeed); }
  // The next speed of the settings' cycling button (normal, fast, fastest, normal ...).
  static GameSpeed Next(GameSpeed speed);
  static const char* NameOf(GameSpeed speed);  // "normal", "fast", "fastest"
  static std::optional<GameSpeed> Parse(const std::string& name);

  nlohmann::json Describe() const;
};
