#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace qm {

// Sections of the automation driver's "state" answer. Each module publishes what it owns under
// its own key ("GS", "myProfile", "table"...); a provider returning null is left out.
class StateRegistry {
 public:
  using Provider = std::function<nlohmann::json()>;

  static StateRegistry& Instance() {
    static StateRegistry registry;
    return registry;
  }

  void Register(const std::string& key, Provider provider) {
    providers_[key] = std::move(provider);
  }
  void Unregister(const std::string& key) { providers_.erase(key); }

  // One section only: what "until" polls every frame, without building the whole snapshot.
  nlohmann::json Section(const std::string& key) const {
    auto it = providers_.find(key);
    return it == providers_.end() ? nlohmann::json() : it->second();
  }

  nlohmann::json Snapshot() const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, provider] : providers_) {
      nlohmann::json value = provider();
      if (!value.is_null()) out[key] = std::move(value);
    }
    return out;
  }

 private:
  std::map<std::string, Provider> providers_;
};

}  // namespace qm
