#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"

namespace qm {

class Node;

enum class LoopMode { Restart, Yoyo };

// What a tween changes: Begin reads the start values when the tween starts (after its delay),
// Apply sets the node for an eased progress (0..1, beyond for overshooting curves).
class TweenMotion {
 public:
  virtual ~TweenMotion() = default;
  virtual void Begin(Node&) {}
  virtual void Apply(Node& node, float eased) = 0;
  // Touches nothing but the node's own place, turn or size (no setter of other state).
  virtual bool MovesOnlyItsNode() const { return false; }
  // Canvas pixels the node's farthest-moving point travels over one play, once begun; negative
  // when not known.
  virtual float Reach(const Node&) const { return -1; }
};

struct TweenRecord {
  uint64_t id = 0;
  Node* node = nullptr;
  std::unique_ptr<TweenMotion> motion;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::OutQuad;
  bool realTime = false;
  int loops = 1;  // plays in all; < 0 plays until killed
  LoopMode loopMode = LoopMode::Restart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  // Ids of the nodes the steps are bound to (0: the tweened node itself); a step whose node is
  // gone is dropped, not run.
  uint64_t updateOwner = 0;
  uint64_t completeOwner = 0;

  // Progress.
  double waited = 0;   // of the delay
  double elapsed = 0;  // within the current play
  int playsDone = 0;
  bool begun = false;
  // An endless loop that only moves its node shows this many even steps of its motion a play
  // (0: a new place every frame); see TweenRunner::kOrnamentPixels.
  int steps = 0;
  bool dead = false;  // completed or killed; dropped at the next compaction
};

// Runs the World's tweens once per frame, in the order they were made.
class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // The record lives until it completes or is killed; configure it through Find(id).
  uint64_t Add(Node& node, float duration, std::unique_ptr<TweenMotion> motion);
  TweenRecord* Find(uint64_t id);
  // With complete, the tween jumps to its end and its completion step runs.
  void Kill(uint64_t id, bool complete = false);
  int KillAll(Node& node, bool complete = false);
  // The node is going away: its tweens end silently.
  void DropNode(Node& node);
  bool IsTweening(const Node& node) const;
  size_t activeCount() const;
  // Advancing every live tween by these deltas would only move nodes: no update step, no
  // completion step falling due, no motion that sets more than its node's transform.
  bool StepOnlyMoves(float gameDelta, float realDelta) const;
  // Records held, ended ones included until the next compaction.
  size_t heldCount() const { return tweens_.size(); }

  // An endless loop that only moves its node (a hint bobbing, a glow breathing) is an ornament:
  // it moves in steps of about this many canvas pixels instead of a little every frame, so that
  // a window waiting on it alone can rest between its steps.
  static constexpr float kOrnamentPixels = 2;
  // When the next live tween changes what it sets: 0 for both while any tween moves every
  // frame; else the game and real seconds until the first ornament's next step (infinity for
  // none).
  struct NextChange {
    double gameSeconds, realSeconds;
  };
  NextChange NextChangeIn() const;

  void Update(float gameDelta, float realDelta);
  void Clear();

 private:
  // Where a step of delta takes a tween: through its delay, its plays, to its end.
  struct Progress {
    double waited, elapsed;
    int playsDone;
    bool moves;     // past its delay
    bool finished;  // its last play ended
  };
  static Progress Next(const TweenRecord& tween, double delta);
  // Seconds of the tween's own time until it shows another step.
  static double SecondsToNextStep(const TweenRecord& tween);
  void Advance(TweenRecord& tween, double delta);
  void Finish(TweenRecord& tween);
  void End(TweenRecord& tween);
  void Compact();

  std::vector<std::unique_ptr<TweenRecord>> tweens_;  // ids ascending
  int busy_ = 0;
};

}  // namespace qm
