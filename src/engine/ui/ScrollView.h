#pragma once

#include <optional>
#include <string>

#include "engine/render/Canvas.h"
#include "engine/scene/Component.h"

namespace qm {

// A viewport onto a larger content node (its child, by default the one named "Content"). The
// content is clipped to the viewport and dragged to scroll, keeping its edges inside the view;
// a flick glides on and slows down.
class ScrollView : public Component, public PointerHandler, public SubtreeClip {
 public:
  bool vertical = true;
  bool horizontal = false;
  std::string contentName = "Content";
  float deceleration = 6.f;  // per second, of the glide speed

  Node* content() const;
  // x: 0 shows the left end, 1 the right end; y: 1 shows the top, 0 the bottom.
  void SetNormalized(Vec2 position);
  Vec2 normalized() const;
  void ScrollToTop() { SetNormalized({normalized().x, 1}); }
  void ScrollToBottom() { SetNormalized({normalized().x, 0}); }
  // Moves the content by a canvas delta, kept within bounds (the mouse wheel uses this).
  void ScrollBy(Vec2 delta);

  // Properties: vertical, horizontal, content.
  void Configure(const Json& props);

  void OnLateUpdate() override;
  bool Animating() const override { return gliding_ || pending_.has_value(); }
  bool BlocksPointer() const override { return true; }
  bool HandlesClick() const override { return false; }
  bool HandlesDrag() const override { return true; }
  void OnBeginDrag(PointerEvent&) override { velocity_ = {}; }
  void OnDrag(PointerEvent& e) override;
  void OnEndDrag(PointerEvent&) override { gliding_ = true; }
  bool ChildClip(CanvasRect& out) const override;
  void Describe(Json& out) const override;

 private:
  // The content's local position range along each axis.
  void Limits(Vec2& low, Vec2& high) const;
  Vec2 ClampPosition(Vec2 position) const;
  Vec2 LocalDelta(Vec2 canvasDelta) const;
  void KeepStartEdge(Node& moved);

  Vec2 velocity_{};
  bool gliding_ = false;
  std::optional<Vec2> pending_;
  std::optional<Vec2> knownSize_;
};

}  // namespace qm
