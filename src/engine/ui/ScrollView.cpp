/*
 * Scrolls a child node inside this viewport. Drags, wheel moves and the glide after a flick all go
 * through ScrollBy, which clamps the content to the range from Limits. OnLateUpdate rebuilds the
 * content's layout first, then corrects for a changed size, reapplies a pending scroll position,
 * and last advances the glide. The content is looked up by name on each use, so it may be missing;
 * the methods that move it then do nothing.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Layout.h"

namespace qm {

Node* ScrollView::content() const {
  for (const auto& child : node().children())
    if (child->name() == contentName) return child.get();
  return nullptr;
}

void ScrollView::Configure(const Json& props) {
  vertical = props.value("vertical", vertical);
  horizontal = props.value("horizontal", horizontal);
  contentName = props.value("content", contentName);
}

// Needs a content node: it dereferences content() unchecked, so callers test for null first.
void ScrollView::Limits(Vec2& low, Vec2& high) const {
  Vec2 view = node().size();
  Vec2 size = content()->size() * content()->localScale();
  // At the start the content's top-left corner meets the viewport's; it can travel by the
  // amount it is larger than the viewport.
  Vec2 start{(size.x - view.x) / 2, (size.y - view.y) / 2};
  // With a view 100 high and content 300 high, start is 100 and travel 200, so y runs from -100
  // (bottom shown) to 100 (top shown). Smaller content has no travel and stays pinned at start.
  Vec2 travel{std::max(0.f, size.x - view.x), std::max(0.f, size.y - view.y)};
  low = start - travel;
  high = start;
}

Vec2 ScrollView::ClampPosition(Vec2 position) const {
  Vec2 low, high;
  Limits(low, high);
  Vec2 current = content()->localPosition();
  return {horizontal ? std::clamp(position.x, low.x, high.x) : current.x,
          vertical ? std::clamp(position.y, low.y, high.y) : current.y};
}

Vec2 ScrollView::LocalDelta(Vec2 canvasDelta) const {
  Affine toLocal = node().worldToLocal();
  // Subtracting the mapped origin cancels the translation, leaving only rotation and scale, as a
  // delta needs.
  return toLocal.Apply(canvasDelta) - toLocal.Apply({0, 0});
}

void ScrollView::ScrollBy(Vec2 delta) {
  Node* moved = content();
  if (!moved) return;
  moved->setLocalPosition(ClampPosition(moved->localPosition() + LocalDelta(delta)));
}

void ScrollView::OnDrag(PointerEvent& e) {
  Vec2 delta{e.deltaX, e.deltaY};
  ScrollBy(delta);
  // The floor on dt keeps a very short or zero frame from producing a huge or infinite speed.
  float dt = std::max(Time::unscaledDeltaTime(), 1.f / 120);
  velocity_ = delta * (1.f / dt);
  gliding_ = false;
}

void ScrollView::OnLateUpdate() {
  Node* moved = content();
  if (!moved) return;
  // Must precede KeepStartEdge, which compares the content's size with the last one seen.
  if (auto* layout = moved->GetComponent<LinearLayout>()) layout->Rebuild();
  KeepStartEdge(*moved);
  if (pending_) {
    Vec2 target = *pending_;
    SetNormalized(target);
    // SetNormalized sets pending_ again when the content has a LinearLayout, so the reset has to
    // come after it; otherwise the position would be reapplied every frame and block scrolling.
    pending_.reset();
  }
  if (!gliding_) return;
  float dt = Time::unscaledDeltaTime();
  ScrollBy(velocity_ * dt);
  // Exponential decay slows the glide equally at any frame rate: at 6 per second, 0.1 s leaves
  // about 55% of the speed.
  velocity_ = velocity_ * std::exp(-deceleration * dt);
  if (velocity_.length() < 5) gliding_ = false;
}

void ScrollView::KeepStartEdge(Node& moved) {
  Vec2 size = moved.size();
  if (!knownSize_) {
    knownSize_ = size;
    SetNormalized({0, 1});  // a list opens at its start
    return;
  }
  // Content that grew or shrank keeps its top-left corner where it was, as a list does.
  Vec2 grown = (size - *knownSize_) * 0.5f;
  knownSize_ = size;
  moved.setLocalPosition(ClampPosition(moved.localPosition() + grown));
}

void ScrollView::SetNormalized(Vec2 position) {
  Node* moved = content();
  pending_.reset();
  if (!moved) return;
  if (moved->GetComponent<LinearLayout>()) pending_ = position;  // again after this frame's layout
  Vec2 low, high;
  Limits(low, high);
  float x = std::clamp(position.x, 0.f, 1.f), y = std::clamp(position.y, 0.f, 1.f);
  Vec2 current = moved->localPosition();
  moved->setLocalPosition({horizontal ? high.x - (high.x - low.x) * x : current.x,
                           vertical ? low.y + (high.y - low.y) * y : current.y});
  velocity_ = {};
  gliding_ = false;
}

Vec2 ScrollView::normalized() const {
  Node* moved = content();
  if (!moved) return {0, 1};
  Vec2 low, high, at = moved->localPosition();
  Limits(low, high);
  // An axis with no travel reports its start, 0 for x and 1 for y, which also avoids dividing by
  // zero.
  float x = high.x > low.x ? std::clamp((high.x - at.x) / (high.x - low.x), 0.f, 1.f) : 0.f;
  float y = high.y > low.y ? std::clamp((at.y - low.y) / (high.y - low.y), 0.f, 1.f) : 1.f;
  return {x, y};
}

bool ScrollView::ChildClip(CanvasRect& out) const {
  out = BoundsOf(node().localToWorld(), node().size());
  return true;
}

void ScrollView::Describe(Json& out) const {
  Vec2 at = normalized();
  out["scroll"] = Json::array({at.x, at.y});
}

}  // namespace qm
