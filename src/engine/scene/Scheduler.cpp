/*
 * Runs the timed sequences (coroutines) and named delayed calls of nodes, keeping both in flat
 * lists that the frame, physics and end-of-frame steps walk. A sequence runs at once up to its
 * first wait; the awaiter stores the coroutine handle and due time in its task, and a later step
 * resumes it from there. Stopping or cancelling only marks an entry, and Compact erases marked
 * ones once no step is walking the lists. A hold freezes the entries of a node's subtree, and
 * releasing it moves their due times on by the time held.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/scene/Guarded.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace qm {
namespace {

// Counts from 1, which leaves 0 free for Start to report that nothing is left running.
uint64_t NextSequenceId() {
  static uint64_t next = 0;
  return ++next;
}

// Kinds without a time also get game time here, but their due value is never read.
double ClockFor(SequenceWait::Kind kind) {
  return kind == SequenceWait::Kind::RealSeconds ? Time::realtimeSinceStartup() : Time::time();
}

// Keeps compaction away while a step walks the lists.
using BusyScope = ScopedCount;

}  // namespace

namespace detail {

// The handle is that of the coroutine that reached the wait, so Resume continues there and not at
// the root. The frame number keeps the frame step from resuming the task in the frame that armed
// it.
void ArmWait(SequenceTask& task, std::coroutine_handle<> waiting, SequenceWait wait) {
  task.resumePoint = waiting;
  task.armedFrame = Time::frameCount();
  task.due = ClockFor(wait.kind) + wait.seconds;
  task.wait = std::move(wait);
}

}  // namespace detail

// A missing condition, or one that already holds, lets the sequence run on without suspending.
// Every other kind suspends, even for zero seconds.
bool SequenceAwaiter::await_ready() const {
  return wait.kind == SequenceWait::Kind::Condition && (!wait.condition || wait.condition());
}

// The promise's task is what links a coroutine to the scheduler. Without one the throw surfaces
// inside the coroutine, at its co_await.
void SequenceAwaiter::await_suspend(Sequence::Handle waiting) {
  detail::SequenceTask* task = waiting.promise().task;
  if (!task) throw std::logic_error("a Sequence waits without having been started on a node");
  detail::ArmWait(*task, waiting, std::move(wait));
}

SequenceAwaiter WaitForSeconds(float seconds) {
  return {{SequenceWait::Kind::GameSeconds, seconds, {}}};
}
SequenceAwaiter WaitForSecondsRealtime(float seconds) {
  return {{SequenceWait::Kind::RealSeconds, seconds, {}}};
}
SequenceAwaiter NextFrame() {
  return {{SequenceWait::Kind::NextFrame, 0, {}}};
}
SequenceAwaiter EndOfFrame() {
  return {{SequenceWait::Kind::EndOfFrame, 0, {}}};
}
SequenceAwaiter NextPhysicsStep() {
  return {{SequenceWait::Kind::PhysicsStep, 0, {}}};
}
SequenceAwaiter WaitUntil(std::function<bool()> condition) {
  return {{SequenceWait::Kind::Condition, 0, std::move(condition)}};
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() {
  Clear();
}

// ---- sequences ----

uint64_t Scheduler::Start(Node& owner, Sequence sequence) {
  if (!sequence.valid() || sequence.done()) return 0;
  auto task = std::make_unique<detail::SequenceTask>();
  task->id = NextSequenceId();
  task->owner = &owner;
  task->root = std::move(sequence);
  // The promise keeps a raw pointer, which holds because the task lives on the heap and does not
  // move when tasks_ grows.
  task->root.handle().promise().task = task.get();
  task->resumePoint = task->root.handle();
  detail::SequenceTask& ref = *task;
  tasks_.push_back(std::move(task));
  ++owner.sequenceCount_;
  // The body may start or stop sequences, itself included. Resume keeps Compact away while it runs
  // and does not compact afterwards, so ref can still be read below.
  Resume(ref);
  return ref.finished ? 0 : ref.id;
}

void Scheduler::Resume(detail::SequenceTask& task) {
  BusyScope busy(busy_);
  // Cleared before running, so afterwards it is set only if the body reached a new wait. The steps
  // skip tasks without a resume point.
  std::coroutine_handle<> point = std::exchange(task.resumePoint, {});
  task.running = true;
  point.resume();
  task.running = false;
  if (task.finished) {  // stopped while it ran
    task.root.Reset();
    return;
  }
  if (!task.root.done()) return;
  // Must come before Finish, which destroys the coroutine and the stored error with it.
  if (auto error = task.root.handle().promise().error)
    ReportCallbackError("sequence", task.owner->name(), error);
  Finish(task);
}

// The early return makes repeated stops harmless: the owner's count drops once per task. A
// coroutine that stops itself cannot be destroyed while it executes, so Resume does that once
// control is back.
void Scheduler::Finish(detail::SequenceTask& task) {
  if (task.finished) return;
  task.finished = true;
  --task.owner->sequenceCount_;
  if (!task.running) task.root.Reset();
}

void Scheduler::Stop(Node& owner, uint64_t sequenceId) {
  for (size_t i = 0; i < tasks_.size(); ++i) {
    detail::SequenceTask& task = *tasks_[i];
    if (task.id == sequenceId && task.owner == &owner) Finish(task);
  }
  Compact();
}

void Scheduler::StopAll(Node& owner) {
  // Ends as soon as the owner's count reaches zero, so a node without sequences costs no search.
  for (size_t i = 0; i < tasks_.size() && owner.sequenceCount_ > 0; ++i) {
    detail::SequenceTask& task = *tasks_[i];
    if (task.owner == &owner) Finish(task);
  }
  Compact();
}

size_t Scheduler::runningSequences() const {
  return std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished; });
}

bool Scheduler::ReadyInFrameStep(const detail::SequenceTask& task) const {
  // A wait armed in frame 10 is refused for all of frame 10 and can be ready from frame 11, even
  // with a delay of zero.
  if (Time::frameCount() <= task.armedFrame) return false;
  switch (task.wait.kind) {
    case SequenceWait::Kind::NextFrame:
      return true;
    case SequenceWait::Kind::GameSeconds:
      return Time::Reached(Time::time(), task.due);
    case SequenceWait::Kind::RealSeconds:
      return Time::Reached(Time::realtimeSinceStartup(), task.due);
    case SequenceWait::Kind::Condition:
      return !task.wait.condition || task.wait.condition();  // guarded by the caller
    // Physics and end-of-frame waits belong to ResumeWaiting.
    default:
      return false;
  }
}

void Scheduler::ResumeFrameWaits() {
  {
    BusyScope busy(busy_);
    // Sequences started during this step wait for the next frame.
    size_t count = tasks_.size();
    // Goes by index because a resumed sequence may append to tasks_ and invalidate iterators.
    for (size_t i = 0; i < count; ++i) {
      detail::SequenceTask& task = *tasks_[i];
      if (task.finished || task.running || !task.resumePoint || Held(task.owner)) continue;
      bool ready = false;
      // A condition that throws would throw every frame: its sequence ends.
      if (!GuardedCall("sequence condition", task.owner->name(),
                       [&] { ready = ReadyInFrameStep(task); }))
        Finish(task);
      else if (ready)
        Resume(task);
    }
  }
  Compact();
}

void Scheduler::ResumeWaiting(SequenceWait::Kind kind) {
  {
    // The inner block ends this scope before Compact, which does nothing while a step is busy.
    // Until then the collected pointers stay valid.
    BusyScope busy(busy_);
    // Only those already waiting when the step began: one that waits again goes to the next.
    std::vector<detail::SequenceTask*> waiting;
    for (auto& task : tasks_)
      if (!task->finished && !task->running && task->resumePoint && task->wait.kind == kind &&
          !Held(task->owner))
        waiting.push_back(task.get());
    // Checked again because a sequence resumed earlier in this loop may have stopped this one.
    for (detail::SequenceTask* task : waiting)
      if (!task->finished && task->resumePoint) Resume(*task);
  }
  Compact();
}

void Scheduler::ResumeAfterPhysicsStep() {
  ResumeWaiting(SequenceWait::Kind::PhysicsStep);
}

void Scheduler::ResumeEndOfFrame() {
  ResumeWaiting(SequenceWait::Kind::EndOfFrame);
}

// ---- delayed calls ----

void Scheduler::Invoke(Node& owner, const std::string& name, float delaySeconds,
                       float intervalSeconds, std::function<void()> fn, uint64_t boundTo) {
  if (!fn) return;
  DelayedCall call;
  // Unique per call: RunDueInvokes uses it to find the call again and to order calls due at the
  // same time.
  call.order = ++nextOrder_;
  call.owner = &owner;
  call.boundTo = boundTo;
  call.name = name;
  // A negative delay counts as zero; the call still waits for a later frame because of armedFrame.
  call.due = Time::time() + std::max(0.f, delaySeconds);
  call.armedFrame = Time::frameCount();
  // A negative interval marks a call that runs once.
  call.interval = intervalSeconds;
  call.fn = std::move(fn);
  calls_.push_back(std::move(call));
  ++owner.invokeCount_;
}

// Only marks the call, so loops over calls_ stay valid, and lowers the owner's count once however
// often it is cancelled.
void Scheduler::Cancel(DelayedCall& call) {
  if (call.cancelled) return;
  call.cancelled = true;
  --call.owner->invokeCount_;
}

void Scheduler::CancelInvoke(Node& owner, const std::string& name) {
  for (auto& call : calls_)
    if (call.owner == &owner && call.name == name) Cancel(call);
  Compact();
}

void Scheduler::CancelAllInvokes(Node& owner) {
  for (auto& call : calls_)
    if (call.owner == &owner) Cancel(call);
  Compact();
}

bool Scheduler::IsInvoking(const Node& owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
    return !call.cancelled && call.owner == &owner && call.name == name;
  });
}

// Gives the earliest due time on each clock, infinity where nothing waits. With a wait due at game
// time 12.5 and a call due at 11, gameTime is 11. A wait that no clock can predict, such as a
// condition or the next frame, sets the first field and ends the search.
Scheduler::Due Scheduler::NextDue() const {
  constexpr double kNever = std::numeric_limits<double>::infinity();
  Due due{false, kNever, kNever};
  for (const auto& task : tasks_) {
    if (task->finished || !task->resumePoint || Held(task->owner)) continue;
    switch (task->wait.kind) {
      case SequenceWait::Kind::GameSeconds:
        due.gameTime = std::min(due.gameTime, task->due);
        break;
      case SequenceWait::Kind::RealSeconds:
        due.realTime = std::min(due.realTime, task->due);
        break;
      default:
        return {true, 0, 0};
    }
  }
  for (const auto& call : calls_)
    if (!call.cancelled && !Held(call.owner)) due.gameTime = std::min(due.gameTime, call.due);
  return due;
}

void Scheduler::RunDueInvokes() {
  {
    BusyScope busy(busy_);
    uint64_t frame = Time::frameCount();
    double now = Time::time();
    // Holds order numbers instead of pointers, since a callback may add calls and make calls_
    // reallocate.
    std::vector<std::pair<double, uint64_t>> due;  // (due time, order) of those to run now
    for (const auto& call : calls_)
      if (!call.cancelled && call.armedFrame < frame && Time::Reached(now, call.due) &&
          !Held(call.owner))
        due.emplace_back(call.due, call.order);
    std::sort(due.begin(), due.end());
    for (const auto& [time, order] : due) {
      auto it = std::find_if(calls_.begin(), calls_.end(),
                             [wanted = order](const DelayedCall& c) { return c.order == wanted; });
      if (it == calls_.end() || it->cancelled) continue;
      if (it->boundTo && !Node::IsAlive(it->boundTo)) {
        Cancel(*it);  // what it would touch is gone
        continue;
      }
      const Node* owner = it->owner;
      std::function<void()> fn;
      if (it->interval < 0) {
        // Taken out and cancelled before it runs, so the callback can schedule the same name anew
        // without that being mistaken for this call.
        fn = std::move(it->fn);
        Cancel(*it);
      } else {
        fn = it->fn;
        // Counted from the previous due time, not from now, so lateness does not add up: due 2.0
        // with interval 0.5, run at 2.1, is next due at 2.5. After a long frame, missed repeats
        // catch up one per frame.
        it->due += std::max(it->interval, 0.f);
        it->armedFrame = frame;
      }
      // May add or cancel calls, so `it` is not used past here.
      GuardedCall("delayed call", owner->name(), fn);
    }
  }
  Compact();
}

// ---- holding ----

void Scheduler::Hold(const Node& owner, const Node* except) {
  // Holds on the same node share one entry, whose start times stay those of the first hold.
  auto it = std::find_if(held_.begin(), held_.end(),
                         [&](const HeldOwner& held) { return held.id == owner.id(); });
  if (it == held_.end()) {
    held_.push_back({owner.id(), {}, 0, Time::time(), Time::realtimeSinceStartup()});
    it = held_.end() - 1;
  }
  ++it->count;
  if (except) it->exceptIds.push_back(except->id());
}

// The held part's waits are shifted once, by the whole time it was held, when the last of
// the holds on it ends.
void Scheduler::Release(const Node& owner, const Node* except) {
  auto it = std::find_if(held_.begin(), held_.end(),
                         [&](const HeldOwner& held) { return held.id == owner.id(); });
  if (it == held_.end()) return;
  if (except) {
    auto mine = std::find(it->exceptIds.begin(), it->exceptIds.end(), except->id());
    if (mine != it->exceptIds.end()) it->exceptIds.erase(mine);
  }
  if (--it->count > 0) return;
  // Copied because Covers still needs the entry after it is erased.
  const HeldOwner ended = *it;
  const double game = Time::time() - it->gameSince;
  const double real = Time::realtimeSinceStartup() - it->realSince;
  held_.erase(it);
  for (auto& task : tasks_) {
    if (task->finished || !Covers(ended, task->owner)) continue;
    // A wait due at 10 and held from 8 to 11 moves to 13, so its remaining 2 seconds are kept.
    if (task->wait.kind == SequenceWait::Kind::GameSeconds) task->due += game;
    if (task->wait.kind == SequenceWait::Kind::RealSeconds) task->due += real;
  }
  for (auto& call : calls_)
    if (!call.cancelled && Covers(ended, call.owner)) call.due += game;
}

bool Scheduler::IsHeld(const Node& owner) const {
  return Held(&owner);
}

bool Scheduler::Held(const Node* owner) const {
  if (held_.empty() || !owner) return false;
  return std::any_of(held_.begin(), held_.end(),
                     [owner](const HeldOwner& held) { return Covers(held, owner); });
}

// The held node and everything below it, but for the part left running (the question itself).
bool Scheduler::Covers(const HeldOwner& held, const Node* owner) {
  // Going upwards, the nearest match decides. With A held except for C in A/B/C, a node below C
  // meets C first and keeps running, while B reaches A and is held.
  for (const Node* at = owner; at; at = at->parent()) {
    if (std::find(held.exceptIds.begin(), held.exceptIds.end(), at->id()) != held.exceptIds.end())
      return false;
    if (at->id() == held.id) return true;
  }
  return false;
}

// ---- housekeeping ----

void Scheduler::Compact() {
  // A step up the call stack may hold references into the lists; it compacts when it ends.
  if (busy_ > 0) return;
  std::erase_if(tasks_, [](const auto& task) { return task->finished && !task->running; });
  std::erase_if(calls_, [](const DelayedCall& call) { return call.cancelled; });
}

void Scheduler::Clear() {
  held_.clear();
  // Finish and Cancel write to the owners' counts, so nodes with unfinished entries must still
  // exist here, also when the destructor calls this.
  for (auto& task : tasks_) Finish(*task);
  for (auto& call : calls_) Cancel(call);
  Compact();
}

}  // namespace qm
