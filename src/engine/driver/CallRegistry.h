#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace qm {

using Json = nlohmann::json;

// Rules callable by name from the automation driver's "call" op. Each module registers its own
// entries at start-up; a bad argument list should throw std::invalid_argument with a clear text.
class CallRegistry {
 public:
  using Fn = std::function<Json(const Json& args)>;

  static CallRegistry& Instance();

  void Register(const std::string& name, Fn fn);
  bool Has(const std::string& name) const;
  // Throws std::invalid_argument for an unknown name.
  Json Call(const std::string& name, const Json& args) const;
  std::vector<std::string> Names() const;

 private:
  std::map<std::string, Fn> fns_;
};

}  // namespace qm
