/*
 * Counts the exceptions caught from callbacks and passes each, with its text and owner, to one
 * replaceable process-wide handler.
 */
#include "engine/scene/Guarded.h"

#include "engine/scene/Diagnostics.h"

namespace qm {
namespace {

void WarnOf(const CallbackError& error) {
  std::string line = "a " + error.what;
  if (!error.owner.empty()) line += " on '" + error.owner + "'";
  EngineWarning(line + " failed: " + error.message);
}

CallbackErrorHandler& Handler() {
  static CallbackErrorHandler handler = WarnOf;
  return handler;
}

std::string MessageOf(const std::exception_ptr& exception) {
  try {
    // Rethrowing is how the exception's type is reached; a null pointer or a type outside
    // std::exception gets the fixed text.
    if (exception) std::rethrow_exception(exception);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
  return "unknown exception";
}

uint64_t& ErrorsReported() {
  static uint64_t count = 0;
  return count;
}

}  // namespace

uint64_t CallbackErrorCount() noexcept {
  return ErrorsReported();
}

CallbackErrorHandler SetCallbackErrorHandler(CallbackErrorHandler handler) {
  CallbackErrorHandler previous = std::move(Handler());
  // An empty argument becomes WarnOf, so a report finds a handler to call.
  Handler() = handler ? std::move(handler) : CallbackErrorHandler(WarnOf);
  return previous;
}

void ReportCallbackError(const char* what, const std::string& owner,
                         std::exception_ptr exception) noexcept {
  // Counted before any step that can throw, so a report that fails still counts.
  ++ErrorsReported();
  try {
    CallbackError error{what, owner, MessageOf(exception), exception};
    // A copy: the handler may replace itself.
    CallbackErrorHandler handler = Handler();
    try {
      handler(error);
    } catch (...) {
      EngineWarning("the callback error handler failed on: " + error.message);
      // The original error is still written when the handler itself throws.
      WarnOf(error);
    }
  } catch (...) {
    // Out of memory while reporting: nothing sensible is left to do.
  }
}

}  // namespace qm
