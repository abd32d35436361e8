#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace qm {

class Node;
class RenderContext;
using Json = nlohmann::json;

// Behaviour attached to a Node. The World calls the hooks; a component never calls its own.
class Component {
 public:
  virtual ~Component() = default;

  Node& node() const { return *node_; }
  bool enabled() const { return enabled_; }
  // Switching an enabled component on a live node sends OnEnabled / OnDisabled.
  void setEnabled(bool on);
  // Enabled, and its node is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Lifecycle, in the order a component meets them. The per-frame hooks (every frame while
  // active and enabled: OnUpdate; OnLateUpdate after sequences and tweens ran; OnFixedUpdate
  // every physics step) are declared below.
  virtual void OnCreated() {}        // right after it is attached (its siblings may not exist yet)
  virtual void OnEnabled() {}        // on attach when live, and whenever it or its node comes back
  virtual void OnStart() {}          // once, before its first frame while active
  virtual void OnDisabled() {}       // it or its node stops being active
  virtual void OnAppPaused(bool) {}  // the platform paused (true) or resumed (false) the app
  virtual void OnAppQuitting() {}    // the app is about to end
  virtual void OnDestroyed() {}      // its node is being destroyed

  // Visual components draw themselves here, in tree order (children on top of parents).
  virtual void OnDraw(RenderContext&) {}
  // True when a pointer over the node's rectangle should hit this node (images, buttons).
  virtual bool BlocksPointer() const { return false; }
  // Opacity factor applied to this node and its whole subtree (opacity groups).
  virtual float SubtreeOpacity() const { return 1.f; }
  // What the automation driver shows of this component (text, tint, interactable...).
  virtual void Describe(Json&) const {}
  // Whether the driver address key=value names this component ("command", "card").
  virtual bool MatchesAddress(const std::string& /*key*/, const std::string& /*value*/) const {
    return false;
  }
  // The driver's "type" (text input) and "set" (slider value) ops; true when this component took
  // it.
  virtual bool ApplyDriverInput(const std::string& /*op*/, const Json& /*value*/) { return false; }

 private:
  // The per-frame hooks and Animating (true while it changes what is drawn on its own, frame
  // after frame: a clip playing, a glide, a blinking caret, a request under way; a window
  // resting while nothing moves keeps drawing). Override them anywhere; the World alone calls
  // them. A base body below marks the component as leaving that hook alone, so the World
  // stops calling it after the first time. They are private so that no override can call a
  // base body and be taken for one that does nothing.
  virtual void OnUpdate() { leftAlone_ |= kLeavesUpdate; }
  virtual void OnLateUpdate() { leftAlone_ |= kLeavesLateUpdate; }
  virtual void OnFixedUpdate() { leftAlone_ |= kLeavesFixedUpdate; }
  virtual bool Animating() const {
    leftAlone_ |= kLeavesAnimating;
    return false;
  }

 public:
  // Which of the hooks above this component leaves to the base (known once each was called).
  enum Hook : uint8_t {
    kLeavesUpdate = 1,
    kLeavesLateUpdate = 2,
    kLeavesFixedUpdate = 4,
    kLeavesAnimating = 8,
    kLeavesEveryHook = 15,
  };
  // Every hook of `hooks` (one, or several or-ed together) is left to the base.
  bool LeavesAlone(Hook hooks) const { return (leftAlone_ & hooks) == hooks; }

 private:
  friend class Node;
  friend class World;
  mutable uint8_t leftAlone_ = 0;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool enabledSent_ = false;  // OnEnabled sent and not yet matched by OnDisabled
  bool createdSent_ = false;  // OnCreated sent
  bool destroyedSent_ = false;

 public:
  // Used by the World's frame loop.
  bool started() const { return started_; }
  void markStarted() { started_ = true; }
};

// Pointer events routed by the EventSystem to the components of the hit node (and up its parents
// until one handles them).
struct PointerEvent {
  float x = 0, y = 0;            // canvas position (1280 x 720 space)
  float deltaX = 0, deltaY = 0;  // movement since the previous event of this gesture
  float pressX = 0, pressY = 0;  // where the gesture began
  int clickCount = 1;
  bool dragging = false;
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(PointerEvent&) {}
  virtual void OnPointerUp(PointerEvent&) {}
  virtual void OnPointerClick(PointerEvent&) {}
  virtual void OnBeginDrag(PointerEvent&) {}
  virtual void OnDrag(PointerEvent&) {}
  virtual void OnEndDrag(PointerEvent&) {}
  // Handlers that do not want a kind of event return false here so it bubbles further.
  virtual bool HandlesClick() const { return true; }
  virtual bool HandlesDrag() const { return false; }
};

}  // namespace qm
