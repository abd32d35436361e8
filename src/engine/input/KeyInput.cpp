#include "engine/input/KeyInput.h"

#include <atomic>

#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/Guarded.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace qm {

namespace {

void CollectHandlers(Node& node, std::vector<std::pair<uint64_t, KeyHandler*>>& out) {
  if (!node.activeSelf() || node.destroyPending()) return;
  for (const auto& component : node.components()) {
    if (!component->enabled()) continue;
    if (auto* handler = dynamic_cast<KeyHandler*>(component.get()))
      out.emplace_back(node.id(), handler);
  }
  for (const auto& child : node.children()) CollectHandlers(*child, out);
}

bool Owns(const Node& node, const KeyHandler* handler) {
  for (const auto& component : node.components())
    if (dynamic_cast<const KeyHandler*>(component.get()) == handler) return true;
  return false;
}

// Offers the event topmost first; a handler may close screens (or load a scene), so each is
// looked up again by its node's id before it is asked.
Node* Offer(const std::function<bool(KeyHandler&)>& ask) {
  if (!World::Exists()) return nullptr;
  World& world = World::Current();
  std::vector<std::pair<uint64_t, KeyHandler*>> handlers;
  CollectHandlers(world.sceneRoot(), handlers);
  CollectHandlers(world.persistentRoot(), handlers);  // drawn after the scene: on top
  for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
    Node* node = Node::FindById(it->first);
    if (!node || node->destroyPending() || !node->activeInHierarchy() || !Owns(*node, it->second))
      continue;
    bool taken = false;
    // A handler that throws is reported, and the key goes no further.
    if (!GuardedCall("key handler", node->name(), [&] { taken = ask(*it->second); })) return node;
    if (taken) return node;
  }
  return nullptr;
}

}  // namespace

bool IsKnownKey(const std::string& key) {
  static const char* const kNamed[] = {
      keys::kEscape,   keys::kEnter,     keys::kSpace,     keys::kLeft,      keys::kRight,
      keys::kUp,       keys::kDown,      keys::kDelete,    keys::kF1,        keys::kTab,
      keys::kShiftTab, keys::kBackspace, keys::kShiftLeft, keys::kShiftRight};
  for (const char* name : kNamed)
    if (key == name) return true;
  const std::string letter = key.rfind(keys::kCtrlPrefix, 0) == 0
                                 ? key.substr(std::string(keys::kCtrlPrefix).size())
                                 : key;
  return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z';
}

Node* FeedKey(const std::string& key) {
  return Offer([&key](KeyHandler& handler) { return handler.OnKey(key); });
}

Node* FeedFileDrop(const std::string& path) {
  return Offer([&path](KeyHandler& handler) { return handler.OnFileDropped(path); });
}

Node* FeedCloseRequest() {
  return Offer([](KeyHandler& handler) { return handler.OnCloseRequest(); });
}

namespace {
// Set from the thread that takes stop signals too.
std::atomic<bool> quitRequested{false};
}  // namespace

void RequestAppQuit() {
  quitRequested = true;
}

bool TakeAppQuitRequest() {
  return quitRequested.exchange(false);
}

}  // namespace qm
