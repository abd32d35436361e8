/*
 * Turns raw pointer down, move and up into press, drag and click events on the scene's nodes. The
 * static entry points pass each call to the newest active EventSystem, which hit-tests on the
 * press, remembers the press and drag nodes by id, and looks them up again before later
 * deliveries. A gesture runs from Down through Move to Up, or ends early in OnDisabled.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>

#include "engine/render/Canvas.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace qm {

namespace {

// In order of creation; searches run from the back, so the newest usable instance wins.
std::vector<EventSystem*>& Instances() {
  static std::vector<EventSystem*> instances;
  return instances;
}

using Wants = bool (*)(const PointerHandler&);
bool WantsClick(const PointerHandler& h) {
  return h.HandlesClick();
}
bool WantsDrag(const PointerHandler& h) {
  return h.HandlesDrag();
}
bool WantsAny(const PointerHandler& h) {
  return h.HandlesClick() || h.HandlesDrag();
}

std::vector<PointerHandler*> HandlersOn(const Node& node, Wants wants) {
  std::vector<PointerHandler*> handlers;
  for (const auto& c : node.components()) {
    auto* handler = dynamic_cast<PointerHandler*>(c.get());
    if (handler && c->isActiveAndEnabled() && wants(*handler)) handlers.push_back(handler);
  }
  return handlers;
}

// Starts at the node itself and climbs, so a hit on a label inside a button reaches the button.
Node* NearestHandler(Node* node, Wants wants) {
  for (; node; node = node->parent())
    if (!HandlersOn(*node, wants).empty()) return node;
  return nullptr;
}

// Down and up go to the nearest node that takes clicks, else to the one that takes drags.
Node* PressHandler(Node* hit) {
  Node* node = NearestHandler(hit, WantsClick);
  return node ? node : NearestHandler(hit, WantsDrag);
}

void Deliver(Node* node, Wants wants, void (PointerHandler::*event)(PointerEvent&),
             PointerEvent& e) {
  if (!node) return;
  const std::string owner = node->name();  // a handler may free its node
  for (PointerHandler* handler : HandlersOn(*node, wants))
    GuardedCall("pointer handler", owner, [&] { (handler->*event)(e); });
}

bool Blocks(const Node& node) {
  return std::any_of(node.components().begin(), node.components().end(),
                     [](const auto& c) { return c->enabled() && c->BlocksPointer(); });
}

// Depth first, children before their parent and later siblings before earlier ones, so what is
// drawn on top is hit first. A Through filter hides the whole subtree from the pointer, while a
// clip that misses the point rules out only the children: the node itself can still be hit.
Node* HitIn(Node& node, Vec2 at, bool& swallowed) {
  if (!node.activeSelf() || node.destroyPending()) return nullptr;
  bool childrenReachable = true, swallows = false;
  for (const auto& c : node.components()) {
    if (!c->enabled()) continue;
    if (auto* filter = dynamic_cast<const SubtreePointerFilter*>(c.get())) {
      auto pass = filter->SubtreePointer();
      if (pass == SubtreePointerFilter::PointerPass::Through) return nullptr;
      swallows |= pass == SubtreePointerFilter::PointerPass::Swallow;
    }
    auto* clip = dynamic_cast<const SubtreeClip*>(c.get());
    CanvasRect rect;
    if (clip && clip->ChildClip(rect) && !rect.Contains(at)) childrenReachable = false;
  }
  Node* hit = nullptr;
  if (childrenReachable) {
    const auto& kids = node.children();
    for (auto it = kids.rbegin(); it != kids.rend() && !hit; ++it) hit = HitIn(**it, at, swallowed);
  }
  if (!hit && Blocks(node) && node.ContainsWorldPoint(at)) hit = &node;
  // Set only when something in the subtree was hit, so a swallowing subtree the point misses does
  // not block what lies beneath it.
  if (hit && swallows) swallowed = true;
  return hit;
}

// Gestures span frames in which nodes may be destroyed, so ids are kept instead of pointers; id 0
// stands for no node.
Node* LiveNode(uint64_t id) {
  Node* node = id ? Node::FindById(id) : nullptr;
  return node && !node->destroyPending() ? node : nullptr;
}

uint64_t IdOf(const Node* node) {
  return node ? node->id() : 0;
}

}  // namespace

EventSystem::~EventSystem() {
  std::erase(Instances(), this);
}

void EventSystem::OnCreated() {
  Instances().push_back(this);
}

// Switched off mid-gesture: the pressed node hears its release (never a click) so pressed looks
// come back, but no drop happens while input is off.
void EventSystem::OnDisabled() {
  // The node and the event are taken before Forget clears the ids and the dragging flag they are
  // built from.
  Node* press = pressed_ ? LiveNode(pressNode_) : nullptr;
  PointerEvent e = MakeEvent(lastAt_);
  Forget();
  Deliver(press, WantsAny, &PointerHandler::OnPointerUp, e);
}

void EventSystem::OnDestroyed() {
  std::erase(Instances(), this);
}

EventSystem* EventSystem::Current() {
  const auto& all = Instances();
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if ((*it)->isActiveAndEnabled() && !(*it)->node().destroyPending()) return *it;
  return nullptr;
}

void EventSystem::SetInputEnabled(bool enabled) {
  // Unlike Current, this does not skip inactive instances; otherwise input that was switched off
  // could not be found to switch it on again.
  const auto& all = Instances();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if ((*it)->node().destroyPending()) continue;
    (*it)->node().SetActive(enabled);
    return;
  }
}

Node* EventSystem::PointerDown(Vec2 at) {
  EventSystem* system = Current();
  return system ? system->Down(at) : nullptr;
}

Node* EventSystem::PointerMove(Vec2 at) {
  EventSystem* system = Current();
  return system ? system->Move(at) : nullptr;
}

Node* EventSystem::PointerUp(Vec2 at) {
  EventSystem* system = Current();
  return system ? system->Up(at) : nullptr;
}

Node* EventSystem::HitTest(Vec2 at, bool* swallowed) {
  if (!World::Exists()) return nullptr;
  World& world = World::Current();
  bool swallow = false;
  Node* hit = HitIn(world.persistentRoot(), at, swallow);
  // The scene is searched only when no kept object was hit.
  if (!hit) hit = HitIn(world.sceneRoot(), at, swallow);
  if (swallowed) *swallowed = swallow;
  return hit;
}

// The node that takes down, up and click at this point, or null.
Node* EventSystem::PressTarget(Vec2 at, Node** dragTarget) {
  bool swallowed = false;
  Node* hit = HitTest(at, &swallowed);
  if (swallowed) hit = nullptr;
  // Both targets come from one hit but may differ: for a button inside a draggable list, the
  // button takes the press and the list the drag.
  if (dragTarget) *dragTarget = NearestHandler(hit, WantsDrag);
  return PressHandler(hit);
}

PointerEvent EventSystem::MakeEvent(Vec2 at) {
  PointerEvent e;
  e.x = at.x, e.y = at.y;
  // Deltas are measured from lastAt_, so callers update it after building the event: from (10, 10)
  // to (13, 14) gives (3, 4).
  e.deltaX = at.x - lastAt_.x, e.deltaY = at.y - lastAt_.y;
  e.pressX = pressAt_.x, e.pressY = pressAt_.y;
  e.clickCount = clickCount_;
  e.dragging = dragging_;
  return e;
}

void EventSystem::Forget() {
  // The last click's node and time are kept, since the next Down needs them to count repeated
  // clicks.
  pressed_ = dragging_ = false;
  pressNode_ = dragNode_ = 0;
}

Node* EventSystem::Down(Vec2 at) {
  if (pressed_) Up(lastAt_, /*mayClick=*/false);  // a lost release: end the old gesture first
  Node* drag = nullptr;
  Node* press = PressTarget(at, &drag);
  pressed_ = true;
  dragging_ = false;
  pressAt_ = lastAt_ = at;
  pressNode_ = IdOf(press);
  dragNode_ = IdOf(drag);
  double now = Time::realtimeSinceStartup();
  bool repeat = press && pressNode_ == lastClickNode_ && now - lastClickTime_ <= doubleClickSeconds;
  // Counted at the press and carried through to the click: a third quick press on the same node
  // gives 3, while another node or a late press starts again at 1.
  clickCount_ = repeat ? clickCount_ + 1 : 1;
  PointerEvent e = MakeEvent(at);
  Deliver(press, WantsAny, &PointerHandler::OnPointerDown, e);
  return press;
}

Node* EventSystem::Move(Vec2 at) {
  if (!pressed_) return nullptr;
  Node* drag = LiveNode(dragNode_);
  if (!drag) {
    lastAt_ = at;
    return nullptr;
  }
  // Measured from the press point, not the last move, so slow movement adds up. Once crossed, the
  // drag lasts until release, even if the pointer returns. The crossing move sends both
  // OnBeginDrag and OnDrag.
  if (!dragging_ && (at - pressAt_).length() >= dragThreshold) {
    dragging_ = true;
    PointerEvent begin = MakeEvent(at);
    Deliver(drag, WantsDrag, &PointerHandler::OnBeginDrag, begin);
  }
  if (dragging_) {
    PointerEvent e = MakeEvent(at);
    // Looked up again because OnBeginDrag may have destroyed the node.
    Deliver(LiveNode(dragNode_), WantsDrag, &PointerHandler::OnDrag, e);
  }
  lastAt_ = at;
  return dragging_ ? drag : nullptr;
}

Node* EventSystem::Up(Vec2 at, bool mayClick) {
  if (!pressed_) return nullptr;
  Node* took = nullptr;
  if (dragging_) {
    PointerEvent e = MakeEvent(at);
    took = LiveNode(dragNode_);
    Deliver(took, WantsDrag, &PointerHandler::OnEndDrag, e);
  }
  // Looked up only after OnEndDrag has run, since that handler may destroy the pressed node.
  Node* press = LiveNode(pressNode_);
  PointerEvent e = MakeEvent(at);
  Deliver(press, WantsAny, &PointerHandler::OnPointerUp, e);
  // The point is hit-tested again after OnPointerUp: a release that lands on another node, or on
  // one that now covers the pressed node, is no click.
  bool click = mayClick && press && !dragging_ && PressTarget(at) == press;
  if (click) {
    Deliver(press, WantsClick, &PointerHandler::OnPointerClick, e);
    lastClickNode_ = press->id();
    lastClickTime_ = Time::realtimeSinceStartup();
  }
  Forget();
  return took ? took : press;
}

}  // namespace qm
