/*
 * Reads the command line once from left to right, starting after the program name. The first bad
 * argument ends the pass with nothing returned and the reason in error. A repeated flag overwrites
 * its earlier value, except for settings, which pile up in the order given.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <string_view>

const char* const kUsage =
    "usage: quillmoor [--headless [--drive | --frames N]] [--data-dir DIR] [--pictures-dir DIR] "
    "[--seed N] [--scene NAME] [--ads-url URL] [--cloud-dir DIR] [--probe-url URL] [--online]";

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
  // from_chars stops at the first character it cannot use, so "12x" is turned down only by the end
  // check below.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(int argc, char** argv, std::string& error) {
  AppOptions options;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    bool hasValue = i + 1 < argc;
    // Moves i onto the value so that the loop skips it, whatever it looks like: "--scene --online"
    // names a scene "--online".
    auto value = [&]() { return std::string_view(argv[++i]); };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--drive") {
      options.drive = true;
    } else if (arg == "--data-dir" && hasValue) {
      options.dataDir = std::string(value());
    } else if (arg == "--pictures-dir" && hasValue) {
      options.picturesDir = std::string(value());
    } else if (arg == "--ads-url" && hasValue) {
      options.settings.emplace_back("AdsApI", value());
    } else if (arg == "--cloud-dir" && hasValue) {
      options.settings.emplace_back("CloudDir", value());
    } else if (arg == "--probe-url" && hasValue) {
      options.settings.emplace_back("BaseURL", value());
    } else if (arg == "--online") {
      options.online = true;
    } else if (arg == "--scene" && hasValue) {
      options.firstScene = std::string(value());
    } else if (arg == "--seed" && hasValue) {
      uint64_t seed = 0;
      if (!ParseNumber(value(), seed)) {
        error = "--seed takes a whole number";
        return std::nullopt;
      }
      options.seed = seed;
    } else if (arg == "--frames" && hasValue) {
      // The parser accepts a minus sign for an int, hence the separate range check.
      if (!ParseNumber(value(), options.frames) || options.frames < 0) {
        error = "--frames takes a whole number";
        return std::nullopt;
      }
    } else {
      error = "unknown or incomplete argument: " + std::string(arg);
      return std::nullopt;
    }
  }
  // Checked after the loop, so --drive may come before --headless.
  if (options.drive && !options.headless) {
    error = "--drive needs --headless";
    return std::nullopt;
  }
  return options;
}
