// The robot decides and discards within a frame many times over; these keep an eye on it. Each
// analysis is measured beside the list-based one it replaced (the "List" variants).
#include <benchmark/benchmark.h>

#include "core/cards/Card.h"
#include "gin/rules/GinUserHand.h"
#include "gin/rules/Gin_RobotMove.h"
#include "support/ListMeldAnalysis.h"

namespace {

using qm::Gin_RobotMove;
using testsupport::ListMeldAnalysis;

// Two runs, a set of nines and two loners: every part of the analysis has work to do.
const std::vector<std::string> kHand = {"L-1", "L-2", "L-3", "K-5",  "K-6",
                                        "K-7", "C-9", "F-9", "C-12", "F-13"};

CardList HandWith(std::vector<std::string> extra) {
  CardList hand = CardsFromNames(kHand);
  for (const auto& name : extra) hand.push_back(CARD::FromName(name));
  return hand;
}

template <typename Analysis>
void BM_RobotChooseCard(benchmark::State& state) {
  const CardList hand = HandWith({});
  const CardPtr open = CARD::FromName("K-9");
  Analysis move;
  for (auto _ : state) benchmark::DoNotOptimize(move.RobotChooseCard(hand, open));
}
BENCHMARK(BM_RobotChooseCard<Gin_RobotMove>);
BENCHMARK(BM_RobotChooseCard<ListMeldAnalysis>);

// The discard step of a robot's turn: the analysis of the hand with its new card, then backCard.
template <typename Analysis>
void BM_backCard(benchmark::State& state, std::vector<std::string> names) {
  const CardList hand = CardsFromNames(names);
  Analysis move;
  for (auto _ : state) {
    move.MakeAllPossible(hand);
    benchmark::DoNotOptimize(move.backCard());
  }
}
const std::vector<std::string> kUnmatchedLeft = {"L-1", "L-2", "L-3",  "K-5",  "K-6", "K-7",
                                                 "C-9", "F-9", "C-12", "F-13", "K-11"};
const std::vector<std::string> kAllMelded = {"F-11", "L-1", "K-5", "L-2", "K-6", "F-12",
                                             "L-3",  "K-7", "L-4", "K-8", "F-13"};

// One analysis of a robot's hand, as the turn makes it: ten cards waiting, eleven after a draw.
template <typename Analysis>
void BM_MeldAnalysis(benchmark::State& state, std::vector<std::string> extra) {
  const CardList hand = HandWith(extra);
  Analysis move;
  for (auto _ : state) {
    move.MakeAllPossible(hand);
    benchmark::DoNotOptimize(move.RoboCards.data());
  }
}

// Each case for both analyses, named as the templates would be.
const bool kRegistered = [] {
  using Names = std::vector<std::string>;
  const std::pair<const char*, Names> discards[] = {{"unmatched_left", kUnmatchedLeft},
                                                    {"all_melded", kAllMelded}};
  for (const auto& [label, names] : discards) {
    benchmark::RegisterBenchmark((std::string("BM_backCard<Gin_RobotMove>/") + label).c_str(),
                                 BM_backCard<Gin_RobotMove>, names);
    benchmark::RegisterBenchmark((std::string("BM_backCard<ListMeldAnalysis>/") + label).c_str(),
                                 BM_backCard<ListMeldAnalysis>, names);
  }
  const std::pair<const char*, Names> hands[] = {{"10", {}}, {"11", {"K-9"}}};
  for (const auto& [label, extra] : hands) {
    benchmark::RegisterBenchmark((std::string("BM_MeldAnalysis<Gin_RobotMove>/") + label).c_str(),
                                 BM_MeldAnalysis<Gin_RobotMove>, extra);
    benchmark::RegisterBenchmark(
        (std::string("BM_MeldAnalysis<ListMeldAnalysis>/") + label).c_str(),
        BM_MeldAnalysis<ListMeldAnalysis>, extra);
  }
  return true;
}();

void BM_UserMeldScan11(benchmark::State& state) {
  const CardList hand = HandWith({"K-9"});
  for (auto _ : state) benchmark::DoNotOptimize(qm::ClearReassign(hand, true).deadwood);
}
BENCHMARK(BM_UserMeldScan11);

}  // namespace
