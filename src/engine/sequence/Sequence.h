#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace qm {

// Timed sequences: C++20 coroutines returning Sequence, started on a node with
// Node::StartSequence and resumed by the World's frame loop.
//
//   Sequence Gin_PlayUI::DealCards() {
//     co_await WaitForSeconds(0.2f);   // game time, never elapses while timeScale is 0
//     co_await NextFrame();
//     co_await FlyCard();              // a nested Sequence runs inside this one
//   }
//   node().StartSequence(DealCards());
//
// Pitfall: a lambda coroutine keeps its captures in the lambda object, not in the coroutine
// frame, so `StartSequence([this] -> Sequence { co_await ...; use(this); }())` reads a
// destroyed lambda after its first wait. Prefer member functions returning Sequence, or pass
// what the body needs as parameters (parameters are copied into the frame).
//
// A sequence belongs to its node: when the node is destroyed or switched off it is stopped (its
// frame destroyed, never resumed again). A body may destroy its own node; it then runs on to its
// next wait and ends there.

class Scheduler;

namespace detail {
struct SequenceTask;
}

// What a suspended sequence waits for.
struct SequenceWait {
  enum class Kind { NextFrame, EndOfFrame, PhysicsStep, GameSeconds, RealSeconds, Condition };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> condition;
};

class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    detail::SequenceTask* task = nullptr;  // the top-level run this frame belongs to
    std::coroutine_handle<> continuation;  // the awaiting sequence, for nested ones
    std::exception_ptr error;

    Sequence get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
      struct Final {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle self) noexcept {
          auto next = self.promise().continuation;
          return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
      };
      return Final{};
    }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  void Reset() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  // Awaiting a nested sequence runs it inside the awaiting one; its waits count as the
  // caller's, and an exception it ends with comes out of the co_await.
  auto operator co_await() && noexcept {
    struct Nested {
      Sequence child;
      bool await_ready() const noexcept { return child.done(); }
      std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        auto& promise = child.handle_.promise();
        promise.task = parent.promise().task;
        promise.continuation = parent;
        return child.handle_;
      }
      void await_resume() {
        if (child.handle_ && child.handle_.promise().error)
          std::rethrow_exception(child.handle_.promise().error);
      }
    };
    return Nested{std::move(*this)};
  }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// The awaitable behind every wait below.
struct SequenceAwaiter {
  SequenceWait wait;
  bool await_ready() const;
  void await_suspend(Sequence::Handle waiting);
  void await_resume() const noexcept {}
};

// Waits this many seconds of game time (scaled by Time::timeScale; a zero scale stops it).
// Like every wait it lasts at least until the next frame.
SequenceAwaiter WaitForSeconds(float seconds);
// Waits this many seconds of real time, whatever the time scale.
SequenceAwaiter WaitForSecondsRealtime(float seconds);
// Resumes in the next frame's sequence step (after the updates).
SequenceAwaiter NextFrame();
// Resumes at the end of this frame, after late updates (or of the next frame when already
// there).
SequenceAwaiter EndOfFrame();
// Resumes right after the next physics step (steps run only while game time advances).
SequenceAwaiter NextPhysicsStep();
// Resumes in the first frame's sequence step where the condition holds; does not wait at all
// when it already holds.
SequenceAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace qm
