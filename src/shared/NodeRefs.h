#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/template/Template.h"

namespace qm::refs {

// Screens bind their fields to the nodes of their template by node name. A missing node is a
// fault of the template, reported with the screen and the name.
inline Node& RequireNode(const Node& root, std::string_view name) {
  Node* found = root.FindDeep(name);
  if (!found) {
    throw TemplateError(root.name() + ": no node named '" + std::string(name) + "'");
  }
  return *found;
}

template <class T>
T& Require(const Node& root, std::string_view name) {
  T* component = RequireNode(root, name).GetComponent<T>();
  if (!component) {
    throw TemplateError(root.name() + ": node '" + std::string(name) +
                        "' lacks the component the screen needs");
  }
  return *component;
}

// Every button of the subtree sends its command to the handler.
void WireButtons(Node& root, const std::function<void(const std::string&)>& handler);

// Whether assets/templates/<name>.json exists, for screens that come with later features.
bool TemplateExists(const std::string& name);

}  // namespace qm::refs
