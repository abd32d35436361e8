#pragma once

#include <string>

#include "engine/math/Geometry.h"

namespace qm {
class Node;
class Text;
}  // namespace qm

// A small dark pill with one line on it, naming a group's kind; it hears no touch.
class Hazari_KindLabel {
 public:
  Hazari_KindLabel() = default;
  Hazari_KindLabel(qm::Node& parent, const std::string& name, qm::Vec2 size);

  void Show(const std::string& text, qm::Vec2 at, bool leads = false);
  void Hide();
  // The line shown, empty while hidden.
  std::string shown() const;

 private:
  qm::Node* box_ = nullptr;
  qm::Text* text_ = nullptr;
};
