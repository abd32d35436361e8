#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenRunner.h"

namespace qm {

class Node;

enum class Space { Local, World };

// A tween made by one of the Tween:: calls; configure it fluently right after making it:
//   Tween::MoveLocal(card, slot, 0.5f).Ease(Ease::OutExpo).Delay(0.2f).OnComplete([&] { ... });
// Tweens start on the World's next tween step (after updates, sequences and delayed calls),
// read their start values when their delay has passed, and run whether or not their node is
// switched off. A destroyed node's tweens end silently. The handle is a plain id: using it after
// the tween ended does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}

  TweenHandle& Ease(qm::Ease ease);
  TweenHandle& Delay(float seconds);
  // Runs after every step that moved the tween, the last one included.
  TweenHandle& OnUpdate(std::function<void()> step);
  // Runs exactly once, after the last update; never for a killed tween unless asked.
  TweenHandle& OnComplete(std::function<void()> step);
  // The same, bound to the node whose components the step touches: dropped, not run, once that
  // node is gone. The forms above are for steps that touch only the tweened node itself.
  TweenHandle& OnUpdate(const Node& owner, std::function<void()> step);
  TweenHandle& OnComplete(const Node& owner, std::function<void()> step);
  // Real time instead of game time (runs while the time scale is 0).
  TweenHandle& UseRealTime(bool real = true);
  // Plays in all; -1 loops until killed (a looping tween completes only when killed with
  // complete). Yoyo plays every other loop backwards.
  TweenHandle& Loops(int plays, LoopMode mode = LoopMode::Restart);

  bool IsActive() const;
  void Kill(bool complete = false);
  uint64_t id() const { return id_; }

 private:
  TweenRecord* Record() const;
  uint64_t id_ = 0;
};

namespace Tween {

// Where a screen gives no duration or easing.
inline constexpr float kDefaultDuration = 1.f;
inline constexpr qm::Ease kDefaultEase = qm::Ease::OutQuad;

TweenHandle MoveLocal(Node& node, Vec2 to, float duration = kDefaultDuration);
TweenHandle MoveWorld(Node& node, Vec2 to, float duration = kDefaultDuration);
// From where the node stands through every point in turn, at an even speed along the path.
TweenHandle MovePath(Node& node, std::vector<Vec2> points, float duration = kDefaultDuration,
                     Space space = Space::Local);
TweenHandle Scale(Node& node, Vec2 to, float duration = kDefaultDuration);
TweenHandle Scale(Node& node, float to, float duration = kDefaultDuration);
// Z rotation in degrees, turning through every degree in between (720 makes two turns).
TweenHandle RotateLocal(Node& node, float degrees, float duration = kDefaultDuration);
TweenHandle RotateWorld(Node& node, float degrees, float duration = kDefaultDuration);
// The scale swings out by punch and back to where it was (see PunchWave).
TweenHandle PunchScale(Node& node, Vec2 punch, float duration = kDefaultDuration, int vibrato = 10,
                       float elasticity = 1.f);
TweenHandle PunchScale(Node& node, float punch, float duration = kDefaultDuration, int vibrato = 10,
                       float elasticity = 1.f);
// A number from -> to, handed to the setter at every step (opacity, counters...). The owner
// node ties the tween's life to it.
TweenHandle Float(Node& owner, float from, float to, float duration,
                  std::function<void(float)> setter);
TweenHandle Value(Node& owner, float from, float to, float duration,
                  std::function<void(float)> onValue);

// Kill returns nothing; KillAll answers how many tweens of the node it ended.
void Kill(TweenHandle tween, bool complete = false);
int KillAll(Node& node, bool complete = false);
bool IsTweening(const Node& node);

}  // namespace Tween
}  // namespace qm
