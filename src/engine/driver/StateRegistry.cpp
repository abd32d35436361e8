#include "engine/driver/StateRegistry.h"

#include <nlohmann/json.hpp>

namespace qm {

StateRegistry& StateRegistry::Instance() {
  static StateRegistry registry;
  return registry;
}

void StateRegistry::Register(const std::string& key, Provider provider) {
  providers_[key] = std::move(provider);
}

void StateRegistry::Unregister(const std::string& key) {
  providers_.erase(key);
}

nlohmann::json StateRegistry::Section(const std::string& key) const {
  auto it = providers_.find(key);
  return it == providers_.end() ? nlohmann::json() : it->second();
}

nlohmann::json StateRegistry::Snapshot() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, provider] : providers_) {
    nlohmann::json value = provider();
    if (!value.is_null()) out[key] = std::move(value);
  }
  return out;
}

}  // namespace qm
