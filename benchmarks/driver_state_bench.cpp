// What the automation driver pays to look at a running three-seat Gin table: the whole "table"
// section (what "until" built every frame it waited), one field of it (what it reads now), and
// a "state" answer for that section, written as its line.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "RunningGinTable.h"
#include "engine/driver/CountingHost.h"
#include "engine/driver/Driver.h"
#include "engine/driver/StateRegistry.h"

namespace {

using bench::RunningTable;

// A table some seconds into play: the hand dealt, a robot's cards, an open card.
RunningTable& TableInPlay() {
  static RunningTable table;
  static bool played = false;
  if (!played) {
    for (int frame = 0; frame < 20 * 60; ++frame) table.Frame();
    played = true;
  }
  return table;
}

void BM_TableSectionWhole(benchmark::State& state) {
  TableInPlay();
  for (auto _ : state) benchmark::DoNotOptimize(qm::StateRegistry::Instance().Section("table"));
}
BENCHMARK(BM_TableSectionWhole);

void BM_TableSectionOneField(benchmark::State& state) {
  TableInPlay();
  for (auto _ : state)
    benchmark::DoNotOptimize(qm::StateRegistry::Instance().Value("table.userTurn"));
}
BENCHMARK(BM_TableSectionOneField);

void BM_StateAnswerLine(benchmark::State& state) {
  TableInPlay();
  qm::testing::CountingHost host;  // nothing here steps frames
  qm::Driver driver(host);
  const std::string command = R"({"op":"state","sections":["table"]})";
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string line =
        driver.Execute(command).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    bytes = line.size();
    benchmark::DoNotOptimize(line.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StateAnswerLine);

}  // namespace
