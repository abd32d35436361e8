#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Component.h"

namespace qm {

// Component types that templates can name: {"type": "Image", ...fields}. Each type registers a
// factory that reads its own fields from the entry.
//
// Register from a start-up function the app (or a test) calls, not from a static initialiser in
// a source file: the linker leaves such files out of a static library when nothing else in them
// is used.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>(const Json& fields)>;

  static ComponentRegistry& Instance();

  void Register(const std::string& type, Factory factory);
  // For types with nothing to read.
  template <class T>
  void Register(const std::string& type) {
    Register(type, [](const Json&) { return std::make_unique<T>(); });
  }
  // For types that read their fields in Configure(const Json&).
  template <class T>
  void RegisterConfigured(const std::string& type) {
    Register(type, [](const Json& fields) {
      auto component = std::make_unique<T>();
      component->Configure(fields);
      return component;
    });
  }
  bool Has(const std::string& type) const;
  std::vector<std::string> Types() const;
  // Throws std::invalid_argument for an unknown type.
  std::unique_ptr<Component> Create(const std::string& type, const Json& fields) const;

 private:
  std::map<std::string, Factory> factories_;
};

}  // namespace qm
