/*
 * Subscribes one handler to every button of a subtree and checks for template files on disk.
 */
#include "shared/NodeRefs.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/resources/Assets.h"
#include "engine/ui/Button.h"

namespace qm::refs {

void WireButtons(Node& root, const std::function<void(const std::string&)>& handler) {
  for (const auto& component : root.components()) {
    // The cast also matches classes derived from Button.
    if (auto* button = dynamic_cast<Button*>(component.get())) button->AddListener(handler);
  }
  for (const auto& child : root.children()) WireButtons(*child, handler);
}

bool TemplateExists(const std::string& name) {
  std::error_code error;
  // With the error_code overload a failed lookup gives false instead of throwing.
  return std::filesystem::is_regular_file(Assets::Path("templates/" + name + ".json"), error);
}

}  // namespace qm::refs
