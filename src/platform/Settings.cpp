/*
 * Answers lookups from two process-wide tables: values given for this run first, then a JSON file
 * parsed once, at the first lookup no override answers.
 */
#include "platform/Settings.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "platform/Log.h"

namespace qm {

namespace {

const nlohmann::json& Loaded() {
  static const nlohmann::json settings = [] {
    auto text = Resources::LoadText("settings.json");
    // With exceptions off, malformed text gives a discarded value instead of a throw. Missing text
    // becomes {}, a valid empty object, so it logs no warning.
    auto json = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
      Log::Warn("settings.json is not a JSON object; built-in values are used");
      return nlohmann::json::object();
    }
    return json;
  }();
  return settings;
}

std::map<std::string, std::string>& Overrides() {
  static std::map<std::string, std::string> overrides;
  return overrides;
}

}  // namespace

void Settings::Override(const std::string& key, const std::string& value) {
  Overrides()[key] = value;
}

std::string Settings::Get(const std::string& key, const std::string& fallback) {
  if (auto given = Overrides().find(key); given != Overrides().end()) return given->second;
  auto it = Loaded().find(key);
  // A value such as the number 8080 is not a string and gives the fallback.
  return it != Loaded().end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace qm
