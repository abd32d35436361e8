#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sequence/Sequence.h"

namespace qm {

class Node;

namespace detail {

// One top-level sequence started on a node, with what it waits for.
struct SequenceTask {
  uint64_t id = 0;
  Node* owner = nullptr;
  Sequence root;
  std::coroutine_handle<> resumePoint;  // the innermost suspended frame
  SequenceWait wait;
  uint64_t armedFrame = 0;  // frame in which the wait began
  double due = 0;           // for timed waits, on the wait's own clock
  bool running = false;     // inside resume(): its frame must not be destroyed now
  bool finished = false;    // ended or stopped; dropped at the next compaction
};

// Called by SequenceAwaiter when a sequence suspends.
void ArmWait(SequenceTask& task, std::coroutine_handle<> waiting, SequenceWait wait);

}  // namespace detail

// Runs the World's timed sequences and delayed calls. Times come from the World's clock (Time).
class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Sequences (see Node::StartSequence).
  uint64_t Start(Node& owner, Sequence sequence);
  void Stop(Node& owner, uint64_t sequenceId);
  void StopAll(Node& owner);
  size_t runningSequences() const;

  // Delayed calls; intervalSeconds < 0 for a single call. A call bound to another node (its id,
  // 0 for none) is dropped instead of run once that node is gone.
  void Invoke(Node& owner, const std::string& name, float delaySeconds, float intervalSeconds,
              std::function<void()> fn, uint64_t boundTo = 0);
  void CancelInvoke(Node& owner, const std::string& name);
  void CancelAllInvokes(Node& owner);
  bool IsInvoking(const Node& owner, const std::string& name) const;

  // Holds the sequences and delayed calls of owner and of the nodes below it, but for those at
  // and below `except`: nothing of them runs, and their waits stop counting, until as many
  // releases as holds; then each wait has the time it had left. Held waits do not wake a
  // resting loop.
  void Hold(const Node& owner, const Node* except = nullptr);
  void Release(const Node& owner, const Node* except = nullptr);
  bool IsHeld(const Node& owner) const;

  // Frame steps, called by the World in this order within a frame.
  void ResumeAfterPhysicsStep();
  void ResumeFrameWaits();
  void RunDueInvokes();
  void ResumeEndOfFrame();

  // Ends everything (the World is going away).
  void Clear();

  // When the first timed wait or delayed call falls due on each clock (infinity where nothing
  // waits), unless a sequence waits frame by frame (the next frame, its end, a physics step or a
  // condition).
  struct Due {
    bool everyFrame;
    double gameTime;
    double realTime;
  };
  Due NextDue() const;

 private:
  struct DelayedCall {
    uint64_t order = 0;
    Node* owner = nullptr;
    uint64_t boundTo = 0;
    std::string name;
    double due = 0;
    uint64_t armedFrame = 0;
    float interval = -1;
    std::function<void()> fn;
    bool cancelled = false;
  };

  struct HeldOwner {
    uint64_t id = 0;
    std::vector<uint64_t> exceptIds;  // the questions, left running
    int count = 0;
    double gameSince = 0, realSince = 0;
  };
  bool Held(const Node* owner) const;
  static bool Covers(const HeldOwner& held, const Node* owner);

  bool ReadyInFrameStep(const detail::SequenceTask& task) const;
  void ResumeWaiting(SequenceWait::Kind kind);
  void Resume(detail::SequenceTask& task);
  void Finish(detail::SequenceTask& task);
  void Cancel(DelayedCall& call);
  void Compact();

  std::vector<std::unique_ptr<detail::SequenceTask>> tasks_;
  std::vector<DelayedCall> calls_;
  std::vector<HeldOwner> held_;
  uint64_t nextOrder_ = 0;
  int busy_ = 0;  // > 0 while a step iterates; compaction waits until it is 0
};

}  // namespace qm
