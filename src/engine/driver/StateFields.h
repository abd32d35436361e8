#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/driver/StateRegistry.h"

namespace qm {

// A state section written as a table of named fields. The whole section and any one field are
// built by the same functions, so a field polled alone reads exactly what "state" shows.
template <class Owner>
class StateFields {
 public:
  using Field = nlohmann::json (*)(const Owner&);

  StateFields(std::initializer_list<std::pair<const char*, Field>> fields) {
    for (const auto& [name, field] : fields) fields_.emplace(name, field);
  }

  nlohmann::json Whole(const Owner& owner) const {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [name, field] : fields_) out[name] = field(owner);
    return out;
  }

  // A field the section does not have is null, as it is when looked up in the whole section.
  nlohmann::json One(const Owner& owner, const std::string& name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nlohmann::json() : it->second(owner);
  }

 private:
  std::map<std::string, Field, std::less<>> fields_;
};

// Registers `key` as the fields of whatever `current()` answers; no section while it answers
// null.
template <class Owner>
void RegisterFieldSection(const std::string& key, const Owner* (*current)(),
                          const StateFields<Owner>& fields) {
  StateRegistry::Instance().Register(
      key,
      [current, &fields]() -> nlohmann::json {
        const Owner* owner = current();
        return owner ? fields.Whole(*owner) : nlohmann::json();
      },
      [current, &fields](const std::string& field, nlohmann::json& out) {
        const Owner* owner = current();
        out = owner ? fields.One(*owner, field) : nlohmann::json();
        return true;
      });
}

}  // namespace qm
