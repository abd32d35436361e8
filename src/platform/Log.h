#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Developer diagnostics: one plain line per message on standard error ("I: ", "W: ", "E: " in
// front), and the most recent lines kept in memory so the automation driver can report them.
// Safe to call from any thread.
class Log {
 public:
  static constexpr size_t kRecentCapacity = 200;

  static void Info(std::string_view text);
  static void Warn(std::string_view text);
  static void Error(std::string_view text);

  // Oldest first, at most kRecentCapacity lines, each as written to standard error.
  static std::vector<std::string> Recent();

  // Stops echoing to standard error (the lines are still kept); for noisy tests and benchmarks.
  static void SetEcho(bool echo);
};

}  // namespace qm
