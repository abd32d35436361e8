#pragma once

#include <cstdint>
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
  // One top-level field of a section ("COUNT" of "table"), without building the rest. Sets `out`
  // (null when the section is absent or has no such field) and returns true, or returns false for
  // a field it does not answer; the whole section is built for that one.
  using FieldProvider = std::function<bool(const std::string& field, nlohmann::json& out)>;

  static StateRegistry& Instance();

  void Register(const std::string& key, Provider provider, FieldProvider fields = nullptr);
  void Unregister(const std::string& key);
  bool Has(const std::string& key) const { return sections_.count(key) != 0; }
  nlohmann::json Section(const std::string& key) const;
  nlohmann::json Snapshot() const;
  // A value by dotted path ("table.COUNT", "table.robots.0.chip"); null when absent. What
  // "until" polls every frame: a section with a field provider answers the path's first field
  // alone, any other section is built (alone) and the path looked up in it.
  nlohmann::json Value(const std::string& dottedPath) const;

  // How many whole sections have been built since the start: lets tests see that polling a
  // field builds none.
  uint64_t sectionsBuilt() const { return sectionsBuilt_; }

 private:
  struct Entry {
    Provider whole;
    FieldProvider field;
  };
  nlohmann::json Build(const Entry& entry) const;

  std::map<std::string, Entry> sections_;
  mutable uint64_t sectionsBuilt_ = 0;
};

// A value inside a state snapshot by dotted path ("GS.session", "table.robots.0"); null when
// absent.
nlohmann::json StateAt(const nlohmann::json& state, const std::string& dottedPath);

}  // namespace qm
