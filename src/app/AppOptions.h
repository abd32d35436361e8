#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What the command line asks of a run.
struct AppOptions {
  bool headless = false;
  bool drive = false;
  std::optional<std::string> dataDir;
  std::optional<std::string> picturesDir;  // the folder the profile's gallery shows
  std::optional<uint64_t> seed;
  std::string firstScene = "Splash";
  int frames = 0;  // headless without the driver: frames to run before quitting
  // Settings given for this run, by setting name ("AdsApI", "CloudDir", "BaseURL").
  std::vector<std::pair<std::string, std::string>> settings;
  bool online = false;  // headless runs report the network reachable (for local test servers)
};

// Parses argv; on a bad argument returns nothing and fills error.
std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string& error);
extern const char* const kUsage;
