/*
 * Maps names to functions in one shared registry, so the code that registers a function and the
 * code that calls it by name need not know each other.
 */
#include "engine/driver/CallRegistry.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace qm {

CallRegistry& CallRegistry::Instance() {
  static CallRegistry registry;
  return registry;
}

void CallRegistry::Register(const std::string& name, Fn fn) {
  // Registering a name again replaces the earlier function.
  fns_[name] = std::move(fn);
}

bool CallRegistry::Has(const std::string& name) const {
  return fns_.count(name) != 0;
}

Json CallRegistry::Call(const std::string& name, const Json& args) const {
  auto it = fns_.find(name);
  if (it == fns_.end()) throw std::invalid_argument("unknown function: " + name);
  return it->second(args);
}

std::vector<std::string> CallRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, fn] : fns_) names.push_back(name);
  return names;
}

}  // namespace qm
