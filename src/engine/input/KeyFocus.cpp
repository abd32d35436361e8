/*
 * Moves a keyboard focus among the buttons on screen and turns Enter or Space into a pointer press
 * at the focused button's centre. Navigate sorts a key into press, tab step or direction, gathers
 * the candidates anew from both roots and stores the chosen node's id. That id is the one state
 * kept between calls. Focused looks it up and tests it again for Navigate and Draw, so a button
 * that got covered or disabled loses its ring without having to report it.
 */
#include "engine/input/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/backend/PointerFeed.h"
#include "engine/input/EventSystem.h"
#include "engine/input/KeyInput.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace qm::keyfocus {

namespace {

constexpr float kRowTolerance = 12;  // centres this close in height read as one row
const Color kRing = Color::Hex(0xFFE27AFF);
constexpr float kRingWidth = 3, kRingGap = 4;

// Keeps an id, not a pointer, so a node destroyed in the meantime is looked up and never
// dereferenced; 0 means nothing has been focused yet.
uint64_t& FocusedId() {
  static uint64_t id = 0;
  return id;
}

// A button a press at its centre reaches: active, interactable and not covered.
bool Pressable(Node& node) {
  auto* button = node.GetComponent<Button>();
  if (!button || !button->enabled() || !button->interactable() || !node.activeInHierarchy() ||
      node.destroyPending())
    return false;
  const CanvasRect box = BoundsOf(node.localToWorld(), node.size());
  if (box.empty() || !CanvasRect::Full().Contains(node.worldPosition())) return false;
  // The hit may be a child lying on the button, so descendants count; a hit on another node means
  // the button is covered.
  Node* hit = EventSystem::HitTest(node.worldPosition());
  return hit && (hit == &node || hit->IsDescendantOf(node));
}

void Collect(Node& node, std::vector<Node*>& out) {
  if (!node.activeSelf() || node.destroyPending()) return;
  if (Pressable(node)) out.push_back(&node);
  for (const auto& child : node.children()) Collect(*child, out);
}

// Reading order: rows from the top, left to right within a row.
std::vector<Node*> Candidates() {
  std::vector<Node*> found;
  if (!World::Exists() || !EventSystem::InputEnabled()) return found;
  Collect(World::Current().sceneRoot(), found);
  Collect(World::Current().persistentRoot(), found);
  std::stable_sort(found.begin(), found.end(), [](Node* a, Node* b) {
    const Vec2 p = a->worldPosition(), q = b->worldPosition();
    if (std::abs(p.y - q.y) > kRowTolerance) return p.y < q.y;
    return p.x < q.x;
  });
  return found;
}

// The nearest candidate whose centre lies that way, the cross distance counting double.
Node* Nearest(const std::vector<Node*>& candidates, Node& from, Vec2 way) {
  const Vec2 origin = from.worldPosition();
  Node* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (Node* node : candidates) {
    const Vec2 d = node->worldPosition() - origin;
    const float along = d.x * way.x + d.y * way.y;
    // Skips buttons behind or level with the origin. Going right, an offset of (100, 30) scores
    // 100 + 2 * 30 = 160 and loses to (150, 0) with 150.
    if (node == &from || along <= 1) continue;
    const float across = std::abs(d.x * way.y - d.y * way.x);
    const float score = along + 2 * across;
    if (score < bestScore) bestScore = score, best = node;
  }
  return best;
}

void Press(Node& node) {
  const Vec2 at = node.worldPosition();
  FeedPointerDown(at);
  FeedPointerUp(at);
}

}  // namespace

// The id stays stored when the check fails, so the focus comes back if the button becomes
// pressable again.
Node* Focused() {
  Node* node = FocusedId() ? Node::FindById(FocusedId()) : nullptr;
  return node && Pressable(*node) ? node : nullptr;
}

bool Navigate(const std::string& key) {
  const bool press = key == keys::kEnter || key == keys::kSpace;
  const bool tab = key == keys::kTab || key == keys::kShiftTab;
  Vec2 way{};
  if (key == keys::kLeft) way = {-1, 0};
  if (key == keys::kRight) way = {1, 0};
  if (key == keys::kUp) way = {0, -1};
  if (key == keys::kDown) way = {0, 1};
  if (!press && !tab && way == Vec2{}) return false;
  Node* current = Focused();
  if (press) {
    if (!current) return false;
    Press(*current);
    return true;
  }
  const std::vector<Node*> candidates = Candidates();
  if (candidates.empty()) return false;
  Node* next = nullptr;
  if (!current) {
    next = key == keys::kShiftTab ? candidates.back() : candidates.front();
  } else if (tab) {
    const auto at = std::find(candidates.begin(), candidates.end(), current) - candidates.begin();
    const auto count = static_cast<long>(candidates.size());
    // Stepping back adds count - 1, which keeps the remainder from going negative: with 3
    // candidates, Shift+Tab from 0 gives 2 and Tab from 2 gives 0.
    next = candidates[static_cast<size_t>((at + (key == keys::kTab ? 1 : count - 1)) % count)];
  } else {
    next = Nearest(candidates, *current, way);
    // Still true, so the arrow counts as taken.
    if (!next) return true;  // at the edge: the focus stays
  }
  FocusedId() = next->id();
  return true;
}

void Draw(RenderContext& context) {
  Node* node = Focused();
  if (!node) return;
  const CanvasRect box = BoundsOf(node->localToWorld(), node->size());
  // The gap runs to the ring's outer edge: 4 pixels out with strips 3 wide leaves 1 pixel clear
  // around the button.
  const float left = box.x - kRingGap, top = box.y - kRingGap;
  const float width = box.w + 2 * kRingGap, height = box.h + 2 * kRingGap;
  auto edge = [&](float x, float y, float w, float h) {
    context.FillRect(Affine::TRS({x + w / 2, y + h / 2}, 0, {1, 1}), {w, h}, kRing);
  };
  edge(left, top, width, kRingWidth);
  edge(left, top + height - kRingWidth, width, kRingWidth);
  edge(left, top, kRingWidth, height);
  edge(left + width - kRingWidth, top, kRingWidth, height);
}

}  // namespace qm::keyfocus
