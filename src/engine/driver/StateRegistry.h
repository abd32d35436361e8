#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qm {

// Sections of the automation driver's "state" answer. Each module publishes what it owns under
// its own key ("GS", "myProfile", "table"...); a provider returning null is left out.
class StateRegistry {
 public:
  using Provider = std::function<nlohmann::json()>;

  static StateRegistry& Instance();

  void Register(const std::string& key, Provider provider);
  void Unregister(const std::string& key);
  bool Has(const std::string& key) const { return providers_.count(key) != 0; }
  // One section only: what "until" polls every frame, without building the whole snapshot.
  nlohmann::json Section(const std::string& key) const;
  nlohmann::json Snapshot() const;

 private:
  std::map<std::string, Provider> providers_;
};

}  // namespace qm
