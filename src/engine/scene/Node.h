#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace qm {

class World;
class Sequence;
class Scheduler;
class TweenRunner;

// An object of the scene tree. Child order is draw order ("display position"): later children are
// drawn on top and hit first. Positions are in canvas pixels (y down) relative to the parent's
// pivot, which is the centre of its rectangle.
class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Identity.
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  uint64_t id() const { return id_; }
  // The node with this id while it exists (ids are never reused), else null.
  static Node* FindById(uint64_t id);
  // The node with this id exists and is not being destroyed: what a callback bound to it needs.
  static bool IsAlive(uint64_t id);

  // Hierarchy.
  Node* parent() const { return parent_; }
  Node& AddChild(std::unique_ptr<Node> child);  // appended last: drawn on top
  Node& CreateChild(const std::string& name);
  // Moves this node under newParent (appended last). With keepWorld the world position, rotation
  // and scale stay where they are on screen.
  void SetParent(Node& newParent, bool keepWorld = false);
  std::unique_ptr<Node> DetachFromParent();
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Node* child(size_t index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // "A/B/C": a path of child names below this node.
  Node* Find(std::string_view path) const;
  // First descendant (depth first, in child order) with this name; active ones preferred.
  Node* FindDeep(std::string_view name) const;
  bool IsDescendantOf(const Node& other) const;

  // Activity.
  bool activeSelf() const { return active_; }
  // This node and all its ancestors are active and none is being destroyed.
  bool activeInHierarchy() const;
  // Active in the hierarchy and part of the running World's tree: only such nodes receive frame
  // hooks and run sequences.
  bool activeInWorld() const;
  // Part of the running World's tree (under its scene or persistent root).
  bool inWorld() const;
  void SetActive(bool active);

  // Local transform.
  Vec2 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec2 p) {
    localPosition_ = p;
    TransformChanged();
  }
  float localRotation() const { return localRotation_; }  // degrees, clockwise on screen
  void setLocalRotation(float degrees) {
    localRotation_ = degrees;
    TransformChanged();
  }
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s) {
    localScale_ = s;
    TransformChanged();
  }
  void setLocalScale(float s) { setLocalScale(Vec2{s, s}); }
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; }

  // World (canvas) transform, kept until this node or one above it moves or changes parent.
  Affine localToWorld() const;
  Affine worldToLocal() const { return localToWorld().Inverse(); }
  Vec2 worldPosition() const;
  void setWorldPosition(Vec2 p);
  float worldRotation() const;
  void setWorldRotation(float degrees);
  Vec2 worldScale() const;
  // True when the canvas point lies inside this node's rectangle.
  bool ContainsWorldPoint(Vec2 p) const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() const {  // this node first, then descendants depth first
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() const {  // this node first, then its ancestors
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Sends OnCreated at once, and OnEnabled when the node is active in the World.
  void Attach(std::unique_ptr<Component> component);
  // For builders of detached trees (templates): attaches without any hook. OnCreated follows when
  // the tree joins the World or SendPendingCreated is called, so every component of the tree
  // exists by the time the first one hears of it.
  void AttachQuietly(std::unique_ptr<Component> component);
  void SendPendingCreated();

  // Lifetime: destruction happens at the end of the current frame; the node is switched off at
  // once so nothing of it runs or draws meanwhile.
  void Destroy();
  bool destroyPending() const { return destroyPending_; }
  // Survives scene loads (only for nodes at the root of the scene).
  void DontDestroyOnLoad();

  // Timed sequences (stopped when the node is destroyed or switched off). The body runs at once
  // up to its first wait. Returns an id for StopSequence, or 0 when the sequence already ended or
  // could not start (the node is not active in the World).
  uint64_t StartSequence(Sequence sequence);
  void StopSequence(uint64_t sequenceId);
  void StopAllSequences();
  size_t runningSequences() const { return sequenceCount_; }

  // Delayed calls by name, in game time. They run even while the node is switched off, and never
  // after it is destroyed. Outside a World they are ignored with a warning.
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
  // Kept (and cancelled) by name on this node, but bound to `owner` as well: dropped, not run,
  // once owner is gone. For a call that touches another node's components.
  void Invoke(const Node& owner, const std::string& name, float delaySeconds,
              std::function<void()> fn);
  // First call after delaySeconds, then every intervalSeconds until cancelled.
  void InvokeRepeating(const std::string& name, float delaySeconds, float intervalSeconds,
                       std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelAllInvokes();
  bool IsInvoking(const std::string& name) const;

  // The running World when this node is part of its tree, else null.
  World* world() const;

  // Grows whenever something changes which components are live or in what order: activation,
  // parenting, sibling order, attaching, enabling, destruction. The frame loop keeps its list of
  // live components, and each node whether it is active, while it stands still.
  static uint64_t structureEpoch() { return structureEpoch_; }
  static void StructureChanged() { ++structureEpoch_; }
  // Grows whenever a node is freed: while it stands still, a node pointer seen alive still is.
  static uint64_t freedCount() { return freedCount_; }

  // Internal: the World walks these.
  // Brings OnEnabled / OnDisabled of the whole subtree in line with where it now stands (active
  // in the World or not); with nowActive false every component of the subtree is switched off.
  void SendEnabledState(bool nowActive);
  std::vector<std::unique_ptr<Component>>& mutableComponents() { return components_; }
  // OnDisabled then OnDestroyed through the subtree; also ends its sequences, calls and tweens.
  void SendDestroyed();

 private:
  static inline uint64_t structureEpoch_ = 0;
  static inline uint64_t freedCount_ = 0;
  friend class Component;
  friend class Scheduler;
  friend class TweenRunner;
  friend class World;

  void RefreshComponent(Component& component, bool nodeActive);
  void ScheduleCall(const std::string& name, float delaySeconds, float intervalSeconds,
                    std::function<void()> fn, uint64_t boundTo);
  void ForgetSubtree();
  std::unique_ptr<Node> TakeFromParent();
  void Insert(std::unique_ptr<Node> child, bool sendHooks);
  // Activity as of the current structure epoch.
  struct Activity {
    bool inHierarchy;
    bool inWorld;
  };
  Activity activity() const;
  void TransformChanged() {
    if (!transformDirty_) MarkTransformDirty();
  }
  // A dirty node's descendants are all dirty too: a world transform is only ever computed from
  // a clean parent.
  void MarkTransformDirty();

  std::string name_;
  uint64_t id_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool active_ = true;
  bool destroyPending_ = false;
  bool worldRoot_ = false;  // a root of the World's tree
  // What the World's runners hold for this node, so forgetting an unused node costs nothing.
  uint32_t sequenceCount_ = 0;
  uint32_t invokeCount_ = 0;
  uint32_t tweenCount_ = 0;
  Vec2 localPosition_{};
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  Vec2 size_{100, 100};
  mutable Affine worldTransform_{};
  mutable bool transformDirty_ = true;
  mutable Activity activity_{false, false};
  mutable uint64_t activityEpoch_ = ~uint64_t{0};
};

}  // namespace qm
