#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm {

using Json = nlohmann::json;

// Rules callable by name from the automation driver's "call" op. Each module registers its own
// entries at start-up; a bad argument list should throw std::invalid_argument with a clear text.
class CallRegistry {
 public:
  using Fn = std::function<Json(const Json& args)>;

  static CallRegistry& Instance() {
    static CallRegistry registry;
    return registry;
  }

  void Register(const std::string& name, Fn fn) { fns_[name] = std::move(fn); }
  bool Has(const std::string& name) const { return fns_.count(name) != 0; }

  Json Call(const std::string& name, const Json& args) const {
    auto it = fns_.find(name);
    if (it == fns_.end()) throw std::invalid_argument("unknown function: " + name);
    return it->second(args);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, fn] : fns_) names.push_back(name);
    return names;
  }

 private:
  std::map<std::string, Fn> fns_;
};

}  // namespace qm
