#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace qm {

class Node;

// Components that decide how the pointer treats their node's whole subtree (opacity groups).
class SubtreePointerFilter {
 public:
  enum class PointerPass {
    Deliver,  // as usual
    Swallow,  // hits in the subtree stop the pointer but reach no handler
    Through,  // the subtree is invisible to the pointer
  };
  virtual ~SubtreePointerFilter() = default;
  virtual PointerPass SubtreePointer() const = 0;
};

// The scene's pointer router and input switch: it lives on a node of each scene, and switching
// that node (or this component) off blocks every touch. Raw pointer input in canvas coordinates
// goes in through the static Pointer* calls; the topmost node under the pointer that blocks it
// receives down, up, click, begin drag, drag and end drag, each delivered to the nearest node (the
// hit node or an ancestor) with a PointerHandler that wants it.
class EventSystem : public Component {
 public:
  ~EventSystem() override;

  // The active event system of the running app (the last one switched on), or null.
  static EventSystem* Current();
  // Locks or unlocks input by switching the newest event system's node.
  static void SetInputEnabled(bool enabled);
  static bool InputEnabled() { return Current() != nullptr; }

  // Each returns the node whose handler took the event, or null when nothing did (no active
  // event system, nothing hit, or no handler for it).
  static Node* PointerDown(Vec2 at);
  static Node* PointerMove(Vec2 at);
  static Node* PointerUp(Vec2 at);

  // The topmost active node under the point whose components block the pointer, honouring
  // clipping and pointer filters; null when none. `swallowed` tells that the hit lies in a
  // subtree whose handlers may not have it.
  static Node* HitTest(Vec2 at, bool* swallowed = nullptr);

  // Movement in canvas pixels after which a press becomes a drag.
  float dragThreshold = 8.f;
  // Two clicks on one node within this many seconds count as a double click.
  float doubleClickSeconds = 0.4f;

  void OnCreated() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  Node* Down(Vec2 at);
  Node* Move(Vec2 at);
  Node* Up(Vec2 at, bool mayClick = true);
  PointerEvent MakeEvent(Vec2 at);
  static Node* PressTarget(Vec2 at, Node** dragTarget = nullptr);
  void Forget();

  // The gesture in progress, by node id so destroyed nodes are never touched.
  bool pressed_ = false;
  bool dragging_ = false;
  uint64_t pressNode_ = 0;  // receives down, up and click
  uint64_t dragNode_ = 0;   // receives the drag events
  Vec2 pressAt_{}, lastAt_{};
  uint64_t lastClickNode_ = 0;
  double lastClickTime_ = -1;
  int clickCount_ = 1;
};

}  // namespace qm
