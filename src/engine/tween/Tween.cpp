/*
 * Supplies the motions that tweens apply to nodes, the fluent handle, and the Tween:: calls that
 * join the two. A maker call gives a motion to the current World's TweenRunner, which owns the
 * record, and gets back just an id. The handle looks the record up afresh at each use, so a
 * setting made after the tween ended has no effect. Node motions take their start values in Begin,
 * not when they are made, so a node moved during the delay sets off from where it then stands.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace qm {
namespace {

TweenRunner* Runner() {
  return World::Exists() ? &World::Current().tweens() : nullptr;
}

// Motions that set only their node's own transform.
class NodeMotion : public TweenMotion {
 public:
  bool MovesOnlyItsNode() const override { return true; }
};

// Canvas pixels per local unit of the node's own coordinates (its parent's scale).
float ParentScale(const Node& node) {
  if (!node.parent()) return 1;
  const Vec2 scale = node.parent()->worldScale();
  // The larger axis is taken so that a stretched parent does not make the travel look shorter than
  // it is; a mirrored scale of (2, -3) counts as 3.
  return std::max(std::fabs(scale.x), std::fabs(scale.y));
}

class MoveMotion : public NodeMotion {
 public:
  MoveMotion(Space space, Vec2 to) : space_(space), to_(to) {}
  void Begin(Node& node) override {
    from_ = space_ == Space::Local ? node.localPosition() : node.worldPosition();
  }
  void Apply(Node& node, float eased) override {
    Vec2 at = Lerp(from_, to_, eased);
    if (space_ == Space::Local)
      node.setLocalPosition(at);
    else
      node.setWorldPosition(at);
  }
  float Reach(const Node& node) const override {
    // World distances are taken as canvas pixels already; local ones are converted. Moving 10
    // local units under a parent scaled by 2 gives 20.
    return (to_ - from_).length() * (space_ == Space::Local ? ParentScale(node) : 1.f);
  }

 private:
  Space space_;
  Vec2 to_, from_;
};

// Reach keeps its default of -1 here, so an endless path is not cut into ornament steps and moves
// every frame.
class PathMotion : public NodeMotion {
 public:
  PathMotion(Space space, std::vector<Vec2> points) : space_(space), points_(std::move(points)) {}
  void Begin(Node& node) override {
    // The node's own place becomes the first point, so callers pass only the points to go to.
    // Begin must run just once per tween, or the start would be inserted again.
    points_.insert(points_.begin(),
                   space_ == Space::Local ? node.localPosition() : node.worldPosition());
    // Running totals: points (0,0), (3,0), (3,4) give 0, 3, 7.
    lengths_.assign(1, 0.f);
    for (size_t i = 1; i < points_.size(); ++i)
      lengths_.push_back(lengths_.back() + (points_[i] - points_[i - 1]).length());
  }
  void Apply(Node& node, float eased) override {
    Vec2 at = PointAt(eased * lengths_.back());
    if (space_ == Space::Local)
      node.setLocalPosition(at);
    else
      node.setWorldPosition(at);
  }

 private:
  // Past either end (overshooting eases) it carries on along the end segment.
  Vec2 PointAt(float distance) const {
    // Only the start is there when the caller gave no points; the node then stays where it is.
    if (points_.size() == 1) return points_[0];
    auto it = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
    // With totals 0, 3, 7 a distance of 3.5 lands in segment 2 at t = 0.125. The clamp sends a
    // distance below 0 to the first segment, and one at or past the end to the last.
    size_t segment = std::clamp<size_t>(it - lengths_.begin(), 1, points_.size() - 1);
    float start = lengths_[segment - 1], span = lengths_[segment] - start;
    // A last point repeating the one before makes a segment of no length; t = 1 avoids dividing by
    // zero.
    float t = span > 0 ? (distance - start) / span : 1.f;
    return Lerp(points_[segment - 1], points_[segment], t);
  }

  Space space_;
  std::vector<Vec2> points_;
  std::vector<float> lengths_;  // path length up to each point
};

class ScaleMotion : public NodeMotion {
 public:
  explicit ScaleMotion(Vec2 to) : to_(to) {}
  void Begin(Node& node) override { from_ = node.localScale(); }
  void Apply(Node& node, float eased) override { node.setLocalScale(Lerp(from_, to_, eased)); }
  // The edges of the node's rectangle, which grow and shrink about its centre.
  float Reach(const Node& node) const override {
    const Vec2 change{std::fabs(to_.x - from_.x) * node.size().x,
                      std::fabs(to_.y - from_.y) * node.size().y};
    // A node 100 wide going from scale 1 to 1.2 grows by 20, so each edge travels 10 before the
    // parent's scale is counted.
    return std::max(change.x, change.y) / 2 * ParentScale(node);
  }

 private:
  Vec2 to_, from_;
};

class RotateMotion : public NodeMotion {
 public:
  RotateMotion(Space space, float to) : space_(space), to_(to) {}
  void Begin(Node& node) override {
    from_ = space_ == Space::Local ? node.localRotation() : node.worldRotation();
  }
  void Apply(Node& node, float eased) override {
    // Plain numbers with no shortest way round: from 350 to 10 it turns back through 340 degrees.
    float degrees = from_ + (to_ - from_) * eased;
    if (space_ == Space::Local)
      node.setLocalRotation(degrees);
    else
      node.setWorldRotation(degrees);
  }

 private:
  Space space_;
  float to_, from_ = 0;
};

// The curve itself carries the motion, so the tween's progress is used as it is.
class PunchScaleMotion : public NodeMotion {
 public:
  PunchScaleMotion(Vec2 punch, int vibrato, float elasticity)
      : punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}
  void Begin(Node& node) override { base_ = node.localScale(); }
  void Apply(Node& node, float eased) override {
    // Computed from the stored base each time, so rounding does not build up and the wave's 0 at
    // the end restores the base scale. A punch begun while another is under way takes that
    // moment's scale as its base.
    node.setLocalScale(base_ + punch_ * PunchWave(eased, vibrato_, elasticity_));
  }

 private:
  Vec2 punch_, base_;
  int vibrato_;
  float elasticity_;
};

// Not a NodeMotion, because the setter may change anything. That keeps such a tween out of the
// ornament steps and makes StepOnlyMoves answer false while it lives.
class ValueMotion : public TweenMotion {
 public:
  ValueMotion(float from, float to, std::function<void(float)> setter)
      : from_(from), to_(to), setter_(std::move(setter)) {}
  void Apply(Node&, float eased) override {
    // Calling an empty std::function would throw, so a missing setter is skipped.
    if (setter_) setter_(from_ + (to_ - from_) * eased);
  }

 private:
  float from_, to_;
  std::function<void(float)> setter_;
};

// Unlike the handle's calls, which go through Runner, this needs a World to exist.
TweenHandle Make(Node& node, float duration, std::unique_ptr<TweenMotion> motion) {
  return TweenHandle(World::Current().tweens().Add(node, duration, std::move(motion)));
}

}  // namespace

// ---- handle ----

TweenRecord* TweenHandle::Record() const {
  // Id 0 belongs to a default-made handle. The pointer holds only until the record is compacted
  // away, so callers use it at once and do not keep it.
  TweenRunner* runner = Runner();
  return runner && id_ ? runner->Find(id_) : nullptr;
}

TweenHandle& TweenHandle::Ease(qm::Ease ease) {
  if (auto* r = Record()) r->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::Delay(float seconds) {
  if (auto* r = Record()) r->delay = std::max(0.f, seconds);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> step) {
  if (auto* r = Record()) {
    r->onUpdate = std::move(step);
    // Resets the owner along with the step; one left from an earlier bound call could otherwise
    // cause this step to be dropped.
    r->updateOwner = 0;
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> step) {
  if (auto* r = Record()) {
    r->onComplete = std::move(step);
    r->completeOwner = 0;
  }
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(const Node& owner, std::function<void()> step) {
  if (auto* r = Record()) {
    r->onUpdate = std::move(step);
    // Kept as an id, not a pointer, so it can still be checked after the owner is destroyed.
    r->updateOwner = owner.id();
  }
  return *this;
}

TweenHandle& TweenHandle::OnComplete(const Node& owner, std::function<void()> step) {
  if (auto* r = Record()) {
    r->onComplete = std::move(step);
    r->completeOwner = owner.id();
  }
  return *this;
}

TweenHandle& TweenHandle::UseRealTime(bool real) {
  if (auto* r = Record()) r->realTime = real;
  return *this;
}

TweenHandle& TweenHandle::Loops(int plays, LoopMode mode) {
  if (auto* r = Record()) {
    // 3 gives three plays; 0 behaves like 1, as the count is only compared once a play has ended.
    r->loops = plays;
    r->loopMode = mode;
  }
  return *this;
}

bool TweenHandle::IsActive() const {
  return Record() != nullptr;
}

void TweenHandle::Kill(bool complete) {
  if (TweenRunner* runner = Runner(); runner && id_) runner->Kill(id_, complete);
}

// ---- makers ----

namespace Tween {

TweenHandle MoveLocal(Node& node, Vec2 to, float duration) {
  return Make(node, duration, std::make_unique<MoveMotion>(Space::Local, to));
}

TweenHandle MoveWorld(Node& node, Vec2 to, float duration) {
  return Make(node, duration, std::make_unique<MoveMotion>(Space::World, to));
}

TweenHandle MovePath(Node& node, std::vector<Vec2> points, float duration, Space space) {
  return Make(node, duration, std::make_unique<PathMotion>(space, std::move(points)));
}

TweenHandle Scale(Node& node, Vec2 to, float duration) {
  return Make(node, duration, std::make_unique<ScaleMotion>(to));
}

TweenHandle Scale(Node& node, float to, float duration) {
  return Scale(node, {to, to}, duration);
}

TweenHandle RotateLocal(Node& node, float degrees, float duration) {
  return Make(node, duration, std::make_unique<RotateMotion>(Space::Local, degrees));
}

TweenHandle RotateWorld(Node& node, float degrees, float duration) {
  return Make(node, duration, std::make_unique<RotateMotion>(Space::World, degrees));
}

TweenHandle PunchScale(Node& node, Vec2 punch, float duration, int vibrato, float elasticity) {
  TweenHandle tween =
      Make(node, duration, std::make_unique<PunchScaleMotion>(punch, vibrato, elasticity));
  // Replaces the record's default OutQuad, which would bunch the swings towards the start.
  return tween.Ease(qm::Ease::Linear);
}

TweenHandle PunchScale(Node& node, float punch, float duration, int vibrato, float elasticity) {
  return PunchScale(node, Vec2{punch, punch}, duration, vibrato, elasticity);
}

TweenHandle Float(Node& owner, float from, float to, float duration,
                  std::function<void(float)> setter) {
  return Make(owner, duration, std::make_unique<ValueMotion>(from, to, std::move(setter)));
}

TweenHandle Value(Node& owner, float from, float to, float duration,
                  std::function<void(float)> onValue) {
  return Float(owner, from, to, duration, std::move(onValue));
}

void Kill(TweenHandle tween, bool complete) {
  tween.Kill(complete);
}

int KillAll(Node& node, bool complete) {
  TweenRunner* runner = Runner();
  // Without a World there are no tweens, hence 0.
  return runner ? runner->KillAll(node, complete) : 0;
}

bool IsTweening(const Node& node) {
  TweenRunner* runner = Runner();
  return runner && runner->IsTweening(node);
}

}  // namespace Tween
}  // namespace qm
