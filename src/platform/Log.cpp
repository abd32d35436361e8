/*
 * Turns each log call into one prefixed line and files it in a ring of recent lines, echoing it to
 * standard error first while echo is on. The public calls go through one shared sink, whose mutex
 * covers the echo and the ring together, so both see lines in the same order.
 */
#include "platform/Log.h"

#include <array>
#include <cstdio>
#include <mutex>

namespace qm {
namespace {

class LogSink {
 public:
  void Write(char level, std::string_view text) {
    std::string line{level, ':', ' '};
    line.append(text);
    std::lock_guard lock(mutex_);
    if (echo_) {
      // One fwrite per line keeps lines from different threads whole.
      line.push_back('\n');
      std::fwrite(line.data(), 1, line.size(), stderr);
      line.pop_back();
    }
    ring_[next_] = std::move(line);
    next_ = (next_ + 1) % ring_.size();
    if (count_ < ring_.size()) ++count_;
  }

  std::vector<std::string> Recent() {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    lines.reserve(count_);
    // The oldest kept line sits count_ slots behind next_; adding the ring size first keeps the
    // unsigned subtraction from wrapping. With 3 lines written, (3 + 200 - 3) % 200 = 0; once full
    // with next_ at 5, it is 5.
    size_t first = (next_ + ring_.size() - count_) % ring_.size();
    for (size_t i = 0; i < count_; ++i) lines.push_back(ring_[(first + i) % ring_.size()]);
    return lines;
  }

  void SetEcho(bool echo) {
    std::lock_guard lock(mutex_);
    echo_ = echo;
  }

 private:
  std::mutex mutex_;
  std::array<std::string, Log::kRecentCapacity> ring_;
  size_t next_ = 0;
  size_t count_ = 0;
  bool echo_ = true;
};

LogSink& Sink() {
  static LogSink sink;
  return sink;
}

}  // namespace

void Log::Info(std::string_view text) {
  Sink().Write('I', text);
}
void Log::Warn(std::string_view text) {
  Sink().Write('W', text);
}
void Log::Error(std::string_view text) {
  Sink().Write('E', text);
}
std::vector<std::string> Log::Recent() {
  return Sink().Recent();
}
void Log::SetEcho(bool echo) {
  Sink().SetEcho(echo);
}

}  // namespace qm
