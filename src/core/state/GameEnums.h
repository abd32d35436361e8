#pragma once

#include <cstdint>
#include <string>

enum class GameMode : int32_t { straight = 0, ginrummy = 1, oklahoma = 2, hazari = 3 };
enum class GameSession : int32_t { None = 0, Guest = 1, FB = 2 };

inline const char* GameModeName(GameMode mode) {
  switch (mode) {
    case GameMode::straight:
      return "straight";
    case GameMode::ginrummy:
      return "ginrummy";
    case GameMode::oklahoma:
      return "oklahoma";
    case GameMode::hazari:
      return "hazari";
  }
  return "straight";
}

// "straight", "ginrummy", "oklahoma", "hazari" (or their numbers) to a mode; false when unknown.
inline bool ParseGameMode(const std::string& text, GameMode& out) {
  for (int i = 0; i <= 3; ++i) {
    auto mode = static_cast<GameMode>(i);
    if (text == GameModeName(mode) || text == std::to_string(i)) {
      out = mode;
      return true;
    }
  }
  return false;
}

// Which robot plays the Gin seats: the table's own ("Classic", the default) or the one that plays
// from everything it has seen ("Expert"). Chosen at the table selection, kept for the run.
enum class GinRobot : int32_t { Classic = 0, Expert = 1 };

// "classic" or "expert", the commands of the two choices.
inline const char* GinRobotName(GinRobot robot) {
  return robot == GinRobot::Expert ? "expert" : "classic";
}
