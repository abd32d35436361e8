#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace qm {

// The one error policy of the frame. Every callback the frame runs (component hooks, delayed
// calls, tween and sequence steps, button listeners, hand-offs from other threads) runs through
// GuardedCall: an exception it throws goes to the error handler, and the frame goes on with the
// next callback. The default handler writes an engine warning; the app may set its own (to save
// the player's data, say) in one place.
struct CallbackError {
  std::string what;     // the kind of callback: "OnUpdate", "tween completion", ...
  std::string owner;    // the name of the node it belongs to, or empty
  std::string message;  // the exception's what(), or "unknown exception"
  std::exception_ptr exception;
};
using CallbackErrorHandler = std::function<void(const CallbackError&)>;

// Replaces the handler and returns the one it replaces; an empty handler restores the default.
CallbackErrorHandler SetCallbackErrorHandler(CallbackErrorHandler handler);

// Hands a caught exception to the handler. Never throws: a handler that throws is reported as a
// warning.
void ReportCallbackError(const char* what, const std::string& owner,
                         std::exception_ptr exception) noexcept;

// Callback errors reported so far in this process.
uint64_t CallbackErrorCount() noexcept;

// Runs fn under the policy; false when it threw. `owner` names the node for the report.
template <class F>
bool GuardedCall(const char* what, const std::string& owner, F&& fn) noexcept {
  try {
    std::forward<F>(fn)();
    return true;
  } catch (...) {
    ReportCallbackError(what, owner, std::current_exception());
    return false;
  }
}

// Raises a counter for as long as it lives, however the scope is left.
class ScopedCount {
 public:
  explicit ScopedCount(int& counter) : counter_(counter) { ++counter_; }
  ~ScopedCount() { --counter_; }
  ScopedCount(const ScopedCount&) = delete;
  ScopedCount& operator=(const ScopedCount&) = delete;

 private:
  int& counter_;
};

}  // namespace qm
