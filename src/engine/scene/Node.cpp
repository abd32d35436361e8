/*
 * Keeps the tree of nodes, in which a parent owns its children and components and a registry maps
 * ids to existing nodes. Changes to the tree or to activity mark the structure changed before
 * hooks go out, so the hooks read fresh activity. World transforms are cached and worked out again
 * on demand. Destroying a node marks it, switches its subtree off and queues it with the World;
 * the destructor sends the last hooks, then frees children before components. Sequences and
 * delayed calls are handed to the World's scheduler.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/scene/Diagnostics.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/TweenRunner.h"

namespace qm {
namespace {

// Ids of live nodes, so frame loops and handles can tell a destroyed node from a live one.
std::unordered_map<uint64_t, Node*>& Registry() {
  static std::unordered_map<uint64_t, Node*> nodes;
  return nodes;
}

// Ids start at 1 and are not reused, so the 0 that InvokeRepeating passes on as boundTo matches no
// node.
uint64_t NextId() {
  static uint64_t next = 0;
  return ++next;
}

// "a/b/c" gives "a" and leaves "b/c" in rest; the last segment leaves rest empty, which ends the
// loop in Find.
std::string_view FirstSegment(std::string_view path, std::string_view& rest) {
  size_t slash = path.find('/');
  rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  return path.substr(0, slash);
}

// Depth first: a child and then its whole subtree are tried before the next sibling.
Node* FindDeepIn(const Node& node, std::string_view name, bool activeOnly) {
  for (const auto& child : node.children()) {
    if (child->name() == name && (!activeOnly || child->activeInHierarchy())) return child.get();
    if (Node* hit = FindDeepIn(*child, name, activeOnly)) return hit;
  }
  return nullptr;
}

// Under a parent scaled to zero no local scale can restore the world scale, so the value is kept
// rather than becoming infinite or NaN.
float SafeDivide(float value, float by) {
  return by == 0 ? value : value / by;
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)), id_(NextId()) {
  Registry()[id_] = this;
}

Node::~Node() {
  StructureChanged();
  // Sent before anything is taken apart, so the hooks still find the children and components in
  // place.
  SendDestroyed();
  // Children go first, while this node still looks like their parent.
  while (!children_.empty()) {
    // The child leaves the list before its destructor runs at the end of this scope, so code
    // reached from there meets no empty slot in children_.
    std::unique_ptr<Node> last = std::move(children_.back());
    children_.pop_back();
  }
  components_.clear();
  Registry().erase(id_);
  // LiveLists compares this count to learn whether its node pointers may be stale.
  ++freedCount_;
}

Node* Node::FindById(uint64_t id) {
  auto it = Registry().find(id);
  return it == Registry().end() ? nullptr : it->second;
}

// A node marked for destruction stays registered until it is freed: FindById still returns it
// while this answers false.
bool Node::IsAlive(uint64_t id) {
  const Node* node = FindById(id);
  return node && !node->destroyPending_;
}

// ---- hierarchy ----

Node& Node::AddChild(std::unique_ptr<Node> child) {
  if (!child) throw std::invalid_argument("AddChild: null node");
  Node& ref = *child;
  Insert(std::move(child), true);
  return ref;
}

Node& Node::CreateChild(const std::string& name) {
  return AddChild(std::make_unique<Node>(name));
}

void Node::Insert(std::unique_ptr<Node> child, bool sendHooks) {
  StructureChanged();
  child->parent_ = this;
  child->TransformChanged();
  Node& ref = *child;
  children_.push_back(std::move(child));
  // SetParent passes false and sends the enabled state itself once the world transform is
  // restored, so OnEnabled sees the final position.
  if (!sendHooks) return;
  // Created goes first because RefreshComponent withholds OnEnabled until createdSent_ is set.
  if (ref.inWorld()) ref.SendPendingCreated();
  ref.SendEnabledState(true);
}

std::unique_ptr<Node> Node::TakeFromParent() {
  StructureChanged();
  if (!parent_) return nullptr;
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<Node>& n) { return n.get() == this; });
  // Ownership moves out before the erase, which would otherwise destroy this node.
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  TransformChanged();
  return self;
}

void Node::SetParent(Node& newParent, bool keepWorld) {
  // Such a move would make a cycle of nodes owning each other, cut off from the tree.
  if (&newParent == this || newParent.IsDescendantOf(*this))
    throw std::invalid_argument("SetParent: '" + newParent.name() + "' lies inside '" + name_ +
                                "'");
  if (!parent_) throw std::logic_error("SetParent: '" + name_ + "' has no parent owning it");
  // Read before the move, while the old parents still apply.
  Vec2 position = worldPosition(), scale = worldScale();
  float rotation = worldRotation();
  newParent.Insert(TakeFromParent(), false);
  if (keepWorld) {
    setWorldPosition(position);
    setWorldRotation(rotation);
    Vec2 parentScale = newParent.worldScale();
    // World scale is a product down the chain: a world scale of 3 under a parent scaled 2 needs a
    // local 1.5.
    setLocalScale({SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y)});
  }
  SendEnabledState(true);
}

std::unique_ptr<Node> Node::DetachFromParent() {
  std::unique_ptr<Node> self = TakeFromParent();
  // The detached subtree is outside the World now, so its enabled components get OnDisabled and
  // its sequences stop.
  if (self) SendEnabledState(true);
  return self;
}

Node* Node::child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

int Node::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  int from = GetSiblingIndex();
  // With 4 siblings, -2 becomes 0 and 9 becomes 3.
  int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to) return;
  StructureChanged();
  // Rotating shifts just the siblings in between: moving A of A B C D to index 2 gives B C A D.
  if (from < to)
    std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
  else if (to < from)
    std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void Node::SetAsFirstSibling() {
  SetSiblingIndex(0);
}

Node* Node::Find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty()) {
    std::string_view rest;
    std::string_view segment = FirstSegment(path, rest);
    const Node* next = nullptr;
    // The first child of that name is taken with no going back, so a later sibling of the same
    // name is not searched even if the rest of the path fails.
    for (const auto& c : at->children_)
      if (c->name_ == segment) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = rest;
  }
  return const_cast<Node*>(at);
}

// An active match anywhere below beats an inactive one that comes earlier in the tree.
Node* Node::FindDeep(std::string_view name) const {
  if (Node* active = FindDeepIn(*this, name, true)) return active;
  return FindDeepIn(*this, name, false);
}

bool Node::IsDescendantOf(const Node& other) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == &other) return true;
  return false;
}

// ---- activity ----

Node::Activity Node::activity() const {
  // The answer holds for one structure epoch. After a change it is worked out again by climbing to
  // the topmost ancestor, whose worldRoot_ flag decides whether the whole branch is in the World.
  if (activityEpoch_ != structureEpoch_) {
    const bool self = active_ && !destroyPending_;
    if (parent_) {
      const Activity above = parent_->activity();
      activity_ = {self && above.inHierarchy, above.inWorld};
    } else {
      activity_ = {self, worldRoot_};
    }
    activityEpoch_ = structureEpoch_;
  }
  return activity_;
}

bool Node::activeInHierarchy() const {
  return activity().inHierarchy;
}

bool Node::inWorld() const {
  return activity().inWorld;
}

bool Node::activeInWorld() const {
  const Activity now = activity();
  return now.inHierarchy && now.inWorld;
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  StructureChanged();
  SendEnabledState(true);
}

// Compares the wanted state with the last one sent, so OnEnabled and OnDisabled alternate and a
// repeated call does nothing.
void Node::RefreshComponent(Component& component, bool nodeActive) {
  bool want = nodeActive && component.enabled_ && component.createdSent_;
  if (want == component.enabledSent_) return;
  // Recorded before the hook runs, so a hook that leads back here does not get the same news
  // twice.
  component.enabledSent_ = want;
  if (want)
    component.OnEnabled();
  else
    component.OnDisabled();
}

// Passing true means "go by the real state", while false forces the whole subtree off.
void Node::SendEnabledState(bool nowActive) {
  // Each decision reads the tree as it is now: a hook may switch other parts of it meanwhile.
  auto activeNow = [&] { return nowActive && activeInWorld(); };
  // Walks by index and reads the size each turn, because a hook may attach components and
  // invalidate iterators.
  for (size_t i = 0; i < components_.size(); ++i) RefreshComponent(*components_[i], activeNow());
  // Sequences end when the node goes inactive; delayed calls are not cancelled here.
  if (!activeNow()) StopAllSequences();
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->SendEnabledState(nowActive);
}

// ---- transform ----

Affine Node::localToWorld() const {
  if (transformDirty_) {
    // The cached matrix is the parent's world matrix times the local one, so refreshing a node
    // also refreshes the stale ancestors it needs.
    const Affine local = Affine::TRS(localPosition_, localRotation_, localScale_);
    worldTransform_ = parent_ ? parent_->localToWorld() * local : local;
    transformDirty_ = false;
  }
  return worldTransform_;
}

void Node::MarkTransformDirty() {
  transformDirty_ = true;
  // The children's world matrices are built on this one, so they go stale with it.
  for (const auto& child : children_) child->TransformChanged();
}

Vec2 Node::worldPosition() const {
  Affine m = localToWorld();
  return {m.tx, m.ty};
}

void Node::setWorldPosition(Vec2 p) {
  setLocalPosition(parent_ ? parent_->worldToLocal().Apply(p) : p);
}

float Node::worldRotation() const {
  // Angles add up along the chain: 30 degrees under a parent at 45 gives 75.
  return localRotation_ + (parent_ ? parent_->worldRotation() : 0.f);
}

void Node::setWorldRotation(float degrees) {
  setLocalRotation(degrees - (parent_ ? parent_->worldRotation() : 0.f));
}

Vec2 Node::worldScale() const {
  return parent_ ? parent_->worldScale() * localScale_ : localScale_;
}

bool Node::ContainsWorldPoint(Vec2 p) const {
  Vec2 local = worldToLocal().Apply(p);
  // The rectangle is centred on the node's origin and includes its edges: a width of 100 accepts
  // local x from -50 to 50.
  return std::fabs(local.x) <= size_.x * 0.5f && std::fabs(local.y) <= size_.y * 0.5f;
}

// ---- components ----

void Node::Attach(std::unique_ptr<Component> component) {
  StructureChanged();
  if (!component) throw std::invalid_argument("Attach: null component");
  Component& ref = *component;
  ref.node_ = this;
  components_.push_back(std::move(component));
  ref.createdSent_ = true;
  ref.OnCreated();
  RefreshComponent(ref, activeInWorld());
}

// Outside the World, OnCreated waits until AddChild brings the subtree in, so a tree can be
// assembled before its hooks run.
void Node::AttachQuietly(std::unique_ptr<Component> component) {
  StructureChanged();
  if (!component) throw std::invalid_argument("Attach: null component");
  if (inWorld()) return Attach(std::move(component));  // no later moment would tell it
  component->node_ = this;
  components_.push_back(std::move(component));
}

void Node::SendPendingCreated() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.createdSent_) continue;
    // Set before the call, so a hook that leads back here does not receive OnCreated again.
    c.createdSent_ = true;
    c.OnCreated();
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->SendPendingCreated();
}

// ---- lifetime ----

void Node::ForgetSubtree() {
  // The counts spare the World a call for nodes that have nothing running.
  if (World::Exists() && (sequenceCount_ || invokeCount_ || tweenCount_))
    World::Current().ForgetNode(*this);
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForgetSubtree();
}

void Node::Destroy() {
  // A second call does nothing, and the World's own roots cannot be destroyed this way.
  if (destroyPending_ || worldRoot_) return;
  destroyPending_ = true;
  StructureChanged();
  SendEnabledState(false);
  ForgetSubtree();
  // A node without a parent is marked but not queued; freeing it is left to its owner.
  if (parent_ && World::Exists()) World::Current().QueueDestroy(*this);
}

void Node::SendDestroyed() {
  // A node can be freed without Destroy having been called, so the same marking and switching off
  // happens here; hooks already sent are not repeated.
  destroyPending_ = true;
  StructureChanged();
  SendEnabledState(false);
  ForgetSubtree();
  // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
  auto notify = [](Node& node, auto& self) -> void {
    for (size_t i = 0; i < node.components_.size(); ++i) {
      Component& c = *node.components_[i];
      // A dying parent tells its whole subtree, and each child's destructor then comes through
      // here again; the flag keeps OnDestroyed to one call.
      if (!c.createdSent_ || c.destroyedSent_) continue;
      c.destroyedSent_ = true;
      c.OnDestroyed();
    }
    for (size_t i = 0; i < node.children_.size(); ++i) self(*node.children_[i], self);
  };
  notify(*this, notify);
  // A hook above may have started something on the dying subtree.
  ForgetSubtree();
}

void Node::DontDestroyOnLoad() {
  if (!World::Exists()) return;
  World& world = World::Current();
  if (parent_ == &world.persistentRoot()) return;
  if (parent_ != &world.sceneRoot()) {
    EngineWarning("DontDestroyOnLoad ignored for '" + name_ + "': not at the root of the scene");
    return;
  }
  SetParent(world.persistentRoot());
}

World* Node::world() const {
  return inWorld() && World::Exists() ? &World::Current() : nullptr;
}

// ---- sequences and delayed calls ----

uint64_t Node::StartSequence(Sequence sequence) {
  // A return of 0 tells the caller that nothing was started.
  if (!activeInWorld()) {
    EngineWarning("StartSequence ignored: '" + name_ + "' is not active in the World");
    return 0;
  }
  return World::Current().scheduler().Start(*this, std::move(sequence));
}

void Node::StopSequence(uint64_t sequenceId) {
  if (sequenceCount_ && World::Exists()) World::Current().scheduler().Stop(*this, sequenceId);
}

void Node::StopAllSequences() {
  if (sequenceCount_ && World::Exists()) World::Current().scheduler().StopAll(*this);
}

void Node::Invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
  InvokeRepeating(name, delaySeconds, -1.f, std::move(fn));
}

void Node::Invoke(const Node& owner, const std::string& name, float delaySeconds,
                  std::function<void()> fn) {
  if (!IsAlive(owner.id())) return;
  // Hands on the owner's id instead of its address, as an id can still be looked up after the
  // owner is freed.
  ScheduleCall(name, delaySeconds, -1.f, std::move(fn), owner.id());
}

void Node::InvokeRepeating(const std::string& name, float delaySeconds, float intervalSeconds,
                           std::function<void()> fn) {
  ScheduleCall(name, delaySeconds, intervalSeconds, std::move(fn), 0);
}

// Unlike StartSequence, this accepts an inactive node or one outside the World, as long as a World
// exists and the node is not being destroyed.
void Node::ScheduleCall(const std::string& name, float delaySeconds, float intervalSeconds,
                        std::function<void()> fn, uint64_t boundTo) {
  if (destroyPending_) return;
  if (!World::Exists()) {
    EngineWarning("Invoke '" + name + "' ignored: '" + name_ + "' has no World");
    return;
  }
  World::Current().scheduler().Invoke(*this, name, delaySeconds, intervalSeconds, std::move(fn),
                                      boundTo);
}

void Node::CancelInvoke(const std::string& name) {
  if (invokeCount_ && World::Exists()) World::Current().scheduler().CancelInvoke(*this, name);
}

void Node::CancelAllInvokes() {
  if (invokeCount_ && World::Exists()) World::Current().scheduler().CancelAllInvokes(*this);
}

bool Node::IsInvoking(const std::string& name) const {
  // A zero count answers false without asking the scheduler.
  return invokeCount_ && World::Exists() && World::Current().scheduler().IsInvoking(*this, name);
}

}  // namespace qm
