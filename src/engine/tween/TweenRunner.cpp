/*
 * Steps the World's tweens and works out how long their picture will stay unchanged. Next computes
 * where a time step takes a tween without touching its record; Advance stores that result, begins
 * the motion once the delay is over, then runs Apply, the update step and the completion step in
 * that order. Those steps may make or kill tweens, so an ended record is only marked dead while
 * busy_ is raised, and Compact erases it afterwards. A node's tweenCount_ goes up in Add and down
 * in End, which lets IsTweening answer without a search.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Guarded.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace qm {
namespace {

// Counts from 1, leaving 0 to mean no tween. The counter is shared by all runners, so an old
// handle cannot match a tween of a later World, and its rising ids keep tweens_ sorted for Find.
uint64_t NextTweenId() {
  static uint64_t next = 0;
  return ++next;
}

// Where an ornament looks for its next step, and how far ahead.
constexpr double kStepSearch = 1.0 / 240;
constexpr double kStepSearchPlays = 2;

float PlayProgress(const TweenRecord& tween, double elapsed, int playsDone) {
  float p = tween.duration > 0 ? static_cast<float>(elapsed / tween.duration) : 1.f;
  bool backwards = tween.loopMode == LoopMode::Yoyo && playsDone % 2 == 1;
  const float eased = EaseValue(tween.ease, backwards ? 1 - p : p);
  // The eased value is rounded, not the time, so steps are even in distance: with 5 steps, 0.33
  // shows as 0.4.
  return tween.steps > 0 ? std::round(eased * tween.steps) / tween.steps : eased;
}

float PlayProgress(const TweenRecord& tween) {
  return PlayProgress(tween, tween.elapsed, tween.playsDone);
}

int OrnamentSteps(const TweenRecord& tween) {
  if (tween.loops >= 0 || tween.duration <= 0 || tween.onUpdate ||
      !tween.motion->MovesOnlyItsNode())
    return 0;
  const float reach = tween.motion->Reach(*tween.node);
  // Turns away unknown (negative) and zero reach, and NaN too, which would pass a test for reach
  // <= 0.
  if (!(reach > 0)) return 0;
  // 15 pixels at 2 a step come to 7.5, so 8 steps.
  return std::max(1, static_cast<int>(std::ceil(reach / TweenRunner::kOrnamentPixels)));
}

// A step bound to another node runs only while that node lives.
bool StepOwnerLives(uint64_t owner) {
  return owner == 0 || Node::IsAlive(owner);
}

}  // namespace

TweenRunner::TweenRunner() = default;
TweenRunner::~TweenRunner() {
  Clear();
}

uint64_t TweenRunner::Add(Node& node, float duration, std::unique_ptr<TweenMotion> motion) {
  auto tween = std::make_unique<TweenRecord>();
  tween->id = NextTweenId();
  tween->node = &node;
  tween->duration = std::max(0.f, duration);
  tween->motion = std::move(motion);
  uint64_t id = tween->id;
  if (node.destroyPending()) return id;  // never runs: Find(id) answers null
  ++node.tweenCount_;
  tweens_.push_back(std::move(tween));
  return id;
}

TweenRecord* TweenRunner::Find(uint64_t id) {
  auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                             [](const auto& tween, uint64_t key) { return tween->id < key; });
  return it != tweens_.end() && (*it)->id == id && !(*it)->dead ? it->get() : nullptr;
}

void TweenRunner::End(TweenRecord& tween) {
  // A tween can be ended again from its own steps; the count must drop only once.
  if (tween.dead) return;
  tween.dead = true;
  --tween.node->tweenCount_;
}

void TweenRunner::Finish(TweenRecord& tween) {
  End(tween);
  // Moved out first because the step may kill another tween and, outside Update, have this record
  // erased while it runs. Nothing may touch the record after the call.
  auto done = std::move(tween.onComplete);
  if (done && StepOwnerLives(tween.completeOwner)) done();
}

void TweenRunner::Kill(uint64_t id, bool complete) {
  TweenRecord* tween = Find(id);
  if (!tween) return;
  if (complete) {
    // A tween killed during its delay has no start values yet, and a path has no lengths to
    // measure by.
    if (!tween->begun) tween->motion->Begin(*tween->node);
    tween->motion->Apply(*tween->node, EaseValue(tween->ease, 1.f));
    Finish(*tween);
  } else {
    End(*tween);
  }
  Compact();
}

int TweenRunner::KillAll(Node& node, bool complete) {
  // Ids are gathered first because completion steps may change tweens_ while it is being walked.
  std::vector<uint64_t> ids;
  for (const auto& tween : tweens_)
    if (!tween->dead && tween->node == &node) ids.push_back(tween->id);
  for (uint64_t id : ids) Kill(id, complete);
  return static_cast<int>(ids.size());
}

void TweenRunner::DropNode(Node& node) {
  for (auto& tween : tweens_)
    if (tween->node == &node) End(*tween);
  Compact();
}

bool TweenRunner::IsTweening(const Node& node) const {
  return node.tweenCount_ > 0;
}

size_t TweenRunner::activeCount() const {
  return std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead; });
}

bool TweenRunner::StepOnlyMoves(float gameDelta, float realDelta) const {
  return std::all_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
    if (t->dead) return true;
    if (t->onUpdate || !t->motion->MovesOnlyItsNode()) return false;
    // A completion step matters only if this very step of time would end the tween.
    return !t->onComplete || !Next(*t, t->realTime ? realDelta : gameDelta).finished;
  });
}

TweenRunner::NextChange TweenRunner::NextChangeIn() const {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  NextChange next{kNever, kNever};
  for (const auto& tween : tweens_) {
    if (tween->dead) continue;
    // A tween still in its delay also counts as changing every frame.
    if (tween->steps == 0 || !tween->begun) return {0, 0};
    double& due = tween->realTime ? next.realSeconds : next.gameSeconds;
    due = std::min(due, SecondsToNextStep(*tween));
  }
  return next;
}

double TweenRunner::SecondsToNextStep(const TweenRecord& tween) {
  const float shown = PlayProgress(tween);
  const double horizon = tween.duration * kStepSearchPlays;
  double ahead = kStepSearch;
  for (; ahead < horizon; ahead += kStepSearch) {
    const Progress later = Next(tween, ahead);
    if (PlayProgress(tween, later.elapsed, later.playsDone) != shown) break;
  }
  // The answer can be up to one search step late. If nothing changes within two plays, the end of
  // the search is returned.
  return ahead;
}

TweenRunner::Progress TweenRunner::Next(const TweenRecord& tween, double delta) {
  Progress next{tween.waited, tween.elapsed, tween.playsDone, true, false};
  if (next.waited + Time::kDueTolerance < tween.delay) {
    next.waited += delta;
    if (next.waited + Time::kDueTolerance < tween.delay) {
      next.moves = false;
      return next;
    }
    // Time left over from the delay goes into the play: delay 0.2, waited 0.15 and a step of 0.1
    // leave 0.05.
    delta = next.waited - tween.delay;
  }
  next.elapsed += delta;
  // A long frame may span several plays: duration 1, three loops and a step of 2.5 end at
  // playsDone 2, elapsed 0.5.
  while (!next.finished && next.elapsed + Time::kDueTolerance >= tween.duration) {
    const bool anotherPlay =
        tween.duration > 0 && (tween.loops < 0 || next.playsDone + 1 < tween.loops);
    if (anotherPlay) {
      ++next.playsDone;
      // The tolerance can end a play slightly early, which would make the remainder negative.
      next.elapsed = std::max(0.0, next.elapsed - tween.duration);
    } else {
      next.elapsed = tween.duration;
      next.finished = true;
    }
  }
  return next;
}

void TweenRunner::Update(float gameDelta, float realDelta) {
  {
    ScopedCount busy(busy_);
    size_t count = tweens_.size();  // tweens made during this step start next frame
    for (size_t i = 0; i < count; ++i) {
      // The record sits behind its own pointer, so this reference survives tweens_ growing when a
      // step makes new tweens.
      TweenRecord& tween = *tweens_[i];
      if (tween.dead) continue;
      const double delta = tween.realTime ? realDelta : gameDelta;
      // A tween whose step throws would throw every frame: it ends.
      if (!GuardedCall("tween step", tween.node->name(), [&] { Advance(tween, delta); }))
        End(tween);
    }
  }
  Compact();
}

void TweenRunner::Advance(TweenRecord& tween, double delta) {
  const Progress next = Next(tween, delta);
  tween.waited = next.waited;
  if (!next.moves) return;
  if (!tween.begun) {
    tween.begun = true;
    tween.motion->Begin(*tween.node);
    // Needs Begin to have run, as Reach measures from the start values.
    tween.steps = OrnamentSteps(tween);
  }
  tween.elapsed = next.elapsed;
  tween.playsDone = next.playsDone;
  tween.motion->Apply(*tween.node, PlayProgress(tween));
  if (tween.onUpdate && StepOwnerLives(tween.updateOwner)) tween.onUpdate();
  // The update step may have killed the tween, and then its completion step must not run.
  if (next.finished && !tween.dead) Finish(tween);
}

void TweenRunner::Compact() {
  if (busy_ > 0) return;
  std::erase_if(tweens_, [](const auto& tween) { return tween->dead; });
}

void TweenRunner::Clear() {
  // Ends tweens without their completion steps. End writes to the node, so the nodes of live
  // tweens must still exist here.
  for (auto& tween : tweens_) End(*tween);
  Compact();
}

}  // namespace qm
