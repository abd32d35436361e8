#pragma once

// Frame times collected across a benchmark's iterations, reported as the median, the 90th
// percentile and the slowest frame: a mean alone hides the frames that stutter.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

class FrameTimes {
 public:
  void Start() { start_ = std::chrono::steady_clock::now(); }
  void Stop() {
    millis_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count());
  }

  void Report(benchmark::State& state) {
    if (millis_.empty()) return;
    std::sort(millis_.begin(), millis_.end());
    auto at = [&](double share) { return millis_[size_t(share * double(millis_.size() - 1))]; };
    state.counters["p50_ms"] = at(0.5);
    state.counters["p90_ms"] = at(0.9);
    state.counters["max_ms"] = millis_.back();
  }

 private:
  std::chrono::steady_clock::time_point start_;
  std::vector<double> millis_;
};

}  // namespace bench
