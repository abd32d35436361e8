#pragma once

#include <string>

namespace qm {

// The app's shipped settings (assets/settings.json): addresses and names that are not code.
class Settings {
 public:
  // The text value of key, or fallback when the file or key is missing.
  static std::string Get(const std::string& key, const std::string& fallback = "");
  // A value given for this run (the command line's), winning over the file. Set before the
  // World starts; read from any thread afterwards.
  static void Override(const std::string& key, const std::string& value);
};

}  // namespace qm
