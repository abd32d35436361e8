#pragma once

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace qm {

enum class LayoutAlign { Start, Center, End };

// Lines up the active children of its node along one axis, in child order, every frame.
class LinearLayout : public Component {
 public:
  float spacing = 0;
  float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
  LayoutAlign mainAlign = LayoutAlign::Center;   // along the line
  LayoutAlign crossAlign = LayoutAlign::Center;  // across it
  // Grows or shrinks the node along the line to hold its children (a scroll view's content).
  bool fitContent = false;

  // Places the children now (it also happens after every frame's updates).
  void Rebuild();

  // Properties: spacing, padding ([left, right, top, bottom] or one number), align, crossAlign
  // ("start" | "center" | "end"), fit.
  void Configure(const Json& props);

  void OnLateUpdate() override { Rebuild(); }

 protected:
  explicit LinearLayout(bool horizontal) : horizontal_(horizontal) {}

 private:
  bool horizontal_;
};

class HorizontalLayout : public LinearLayout {
 public:
  HorizontalLayout() : LinearLayout(true) {}
};

class VerticalLayout : public LinearLayout {
 public:
  VerticalLayout() : LinearLayout(false) {}
};

}  // namespace qm
