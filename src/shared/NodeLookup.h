#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace qm {

// For screens whose nodes may be absent (a template of a later feature): the component T on the
// first node of that name below root, or null.
template <class T>
T* ComponentAt(Node& root, std::string_view name) {
  Node* node = root.FindDeep(name);
  return node ? node->GetComponent<T>() : nullptr;
}

inline void SetText(Text* text, const std::string& value) {
  if (text) text->setText(value);
}

}  // namespace qm
