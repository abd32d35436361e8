#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asks of a run.
struct AppOptions {
  bool headless = false;
  bool drive = false;
  std::optional<std::string> dataDir;
  std::optional<std::string> picturesDir;  // the folder the profile's gallery shows
  std::optional<uint64_t> seed;
  std::string firstScene = "Splash";
  int frames = 0;  // headless without the driver: frames to run before quitting
};

// Parses argv; on a bad argument returns nothing and fills error.
std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string& error);
extern const char* const kUsage;
