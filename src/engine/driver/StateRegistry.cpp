/*
 * Keeps a map from section key to the functions that build that section, and answers state queries
 * by running them at the moment of asking, so no built value is stored here. A query for one
 * dotted path first tries the section's field provider and falls back to building the whole
 * section and walking it with StateAt. Absent keys and paths come back as JSON null, not as an
 * error.
 */
#include "engine/driver/StateRegistry.h"

#include <nlohmann/json.hpp>

namespace qm {

StateRegistry& StateRegistry::Instance() {
  static StateRegistry registry;
  return registry;
}

void StateRegistry::Register(const std::string& key, Provider provider, FieldProvider fields) {
  // A second registration under the same key replaces the first. Without a field provider the
  // stored function is empty, which Value tests before calling it.
  sections_[key] = {std::move(provider), std::move(fields)};
}

void StateRegistry::Unregister(const std::string& key) {
  sections_.erase(key);
}

nlohmann::json StateRegistry::Build(const Entry& entry) const {
  // Only whole builds pass through here; a field provider's answer leaves the counter alone.
  ++sectionsBuilt_;
  return entry.whole();
}

nlohmann::json StateRegistry::Section(const std::string& key) const {
  auto it = sections_.find(key);
  return it == sections_.end() ? nlohmann::json() : Build(it->second);
}

nlohmann::json StateRegistry::Snapshot() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, entry] : sections_) {
    nlohmann::json value = Build(entry);
    if (!value.is_null()) out[key] = std::move(value);
  }
  return out;
}

nlohmann::json StateRegistry::Value(const std::string& dottedPath) const {
  const size_t firstDot = dottedPath.find('.');
  const std::string key = dottedPath.substr(0, firstDot);
  auto it = sections_.find(key);
  if (it == sections_.end()) return nullptr;
  const Entry& entry = it->second;
  if (firstDot == std::string::npos) return Build(entry);
  const size_t secondDot = dottedPath.find('.', firstDot + 1);
  // For "table.robots.0.chip" the dots are at 5 and 12, so the field is the 6 characters from 6,
  // "robots", and "0.chip" is left for StateAt.
  const std::string field = dottedPath.substr(
      firstDot + 1, secondDot == std::string::npos ? std::string::npos : secondDot - firstDot - 1);
  nlohmann::json value;
  if (entry.field && entry.field(field, value)) {
    if (secondDot == std::string::npos || value.is_null()) return value;
    return StateAt(value, dottedPath.substr(secondDot + 1));
  }
  // Wrapping the section under its own key lets StateAt take the full path, key included.
  nlohmann::json wrapped = nlohmann::json::object();
  wrapped[key] = Build(entry);
  return StateAt(wrapped, dottedPath);
}

nlohmann::json StateAt(const nlohmann::json& state, const std::string& dottedPath) {
  const nlohmann::json* at = &state;
  size_t start = 0;
  // The test is <= so that a path ending in a dot still looks up its last, empty part instead of
  // ignoring it.
  while (start <= dottedPath.size()) {
    size_t dot = dottedPath.find('.', start);
    std::string part =
        dottedPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (at->is_object() && at->contains(part)) {
      at = &(*at)[part];
    } else if (at->is_array() && !part.empty() &&
               part.find_first_not_of("0123456789") == std::string::npos &&
               std::stoul(part) < at->size()) {
      at = &(*at)[std::stoul(part)];
    } else {
      return nullptr;
    }
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return *at;
}

}  // namespace qm
