/*
 * Keeps one process-wide map from type name to factory, and builds components from their JSON
 * fields through it.
 */
#include "engine/template/ComponentRegistry.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace qm {

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Register(const std::string& type, Factory factory) {
  // Registering a name again replaces its earlier factory.
  factories_[type] = std::move(factory);
}

bool ComponentRegistry::Has(const std::string& type) const {
  return factories_.count(type) != 0;
}

std::vector<std::string> ComponentRegistry::Types() const {
  std::vector<std::string> types;
  // The map is ordered by key, so the names come out sorted.
  for (const auto& [type, factory] : factories_) types.push_back(type);
  return types;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& type,
                                                     const Json& fields) const {
  auto it = factories_.find(type);
  if (it == factories_.end()) throw std::invalid_argument("unknown component type '" + type + "'");
  std::unique_ptr<Component> component = it->second(fields);
  // A factory may return null; throwing here means a caller that gets a result has a component.
  if (!component) throw std::invalid_argument("component type '" + type + "' made nothing");
  return component;
}

}  // namespace qm
