// The robot decides and discards within a frame many times over; these keep an eye on it.
#include <benchmark/benchmark.h>

#include "core/cards/Card.h"
#include "gin/rules/GinUserHand.h"
#include "gin/rules/Gin_RobotMove.h"

namespace {

using qm::Gin_RobotMove;

// Two runs, a set of nines and two loners: every part of the analysis has work to do.
const std::vector<std::string> kHand = {"L-1", "L-2", "L-3", "K-5",  "K-6",
                                        "K-7", "C-9", "F-9", "C-12", "F-13"};

void BM_RobotChooseCard(benchmark::State& state) {
  const CardList hand = CardsFromNames(kHand);
  const CardPtr open = CARD::FromName("K-9");
  Gin_RobotMove move;
  for (auto _ : state) benchmark::DoNotOptimize(move.RobotChooseCard(hand, open));
}
BENCHMARK(BM_RobotChooseCard);

// The discard step of a robot's turn: the analysis of the hand with its new card, then backCard.
void BM_backCard(benchmark::State& state, std::vector<std::string> names) {
  const CardList hand = CardsFromNames(names);
  Gin_RobotMove move;
  for (auto _ : state) {
    move.MakeAllPossible(hand);
    benchmark::DoNotOptimize(move.backCard());
  }
}
BENCHMARK_CAPTURE(BM_backCard, unmatched_left,
                  std::vector<std::string>{"L-1", "L-2", "L-3", "K-5", "K-6", "K-7", "C-9", "F-9",
                                           "C-12", "F-13", "K-11"});
BENCHMARK_CAPTURE(BM_backCard, all_melded,
                  std::vector<std::string>{"F-11", "L-1", "K-5", "L-2", "K-6", "F-12", "L-3", "K-7",
                                           "L-4", "K-8", "F-13"});

void BM_MeldAnalysis11(benchmark::State& state) {
  CardList hand = CardsFromNames(kHand);
  hand.push_back(CARD::FromName("K-9"));
  Gin_RobotMove move;
  for (auto _ : state) {
    move.MakeAllRoboPossibleSequence(hand);
    benchmark::DoNotOptimize(move.RoboCards.data());
  }
}
BENCHMARK(BM_MeldAnalysis11);

void BM_UserMeldScan11(benchmark::State& state) {
  CardList hand = CardsFromNames(kHand);
  hand.push_back(CARD::FromName("K-9"));
  for (auto _ : state) benchmark::DoNotOptimize(qm::ClearReassign(hand, true).deadwood);
}
BENCHMARK(BM_UserMeldScan11);

}  // namespace
