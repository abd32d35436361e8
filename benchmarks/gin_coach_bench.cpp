// The coach's answer for one turn, on seeded hands: the take-or-draw call with ten cards and the
// open card, and the discard with eleven. The coach must answer within 1 ms a turn.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "gin/rules/GinCoach.h"
#include "gin/rules/GinExpert.h"

namespace {

using namespace qm::gin_bits;

// RunTurns points view.seen at the seen beside it. A copied Turn would keep the old address, so
// the link is made once the vector holds its final elements.
struct Turn {
  GinTurnView view;
  GinSeenCards seen;
};

// Slices one shuffled deck by position, so no card is in two places: 0 to 9 (to 10 after a draw)
// are the hand, 11 the open card before a draw, 12 to 17 the gone cards. The caller must still set
// view.seen.
std::vector<Turn> SeededTurns(bool drawn, size_t count) {
  std::mt19937 random(99);
  std::vector<int> deck;
  for (int bit = 0; bit < 64; ++bit) {
    if (kDeck & Bit(bit)) deck.push_back(bit);
  }
  std::vector<Turn> turns(count);
  for (Turn& turn : turns) {
    std::shuffle(deck.begin(), deck.end(), random);
    for (int i = 0; i < (drawn ? 11 : 10); ++i) turn.view.hand |= Bit(deck[i]);
    for (int i = 12; i < 18; ++i) turn.seen.gone |= Bit(deck[i]);
    turn.seen.openCard = drawn ? kNoCard : deck[11];
    turn.view.openCard = turn.seen.openCard;
    turn.view.cardTaken = drawn;
    turn.view.stockCount = 20;
  }
  return turns;
}

// Cycles through 4096 turns dealt before the timed loop, so no single hand decides the figure. One
// iteration is one answer, which makes items per second turns per second.
template <typename Answer>
void RunTurns(benchmark::State& state, bool drawn, Answer answer) {
  std::vector<Turn> turns = SeededTurns(drawn, 4096);
  for (Turn& turn : turns) turn.view.seen = &turn.seen;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(answer(turns[i++ % turns.size()].view));
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_CoachTakeOrDraw(benchmark::State& state) {
  RunTurns(state, false, [](const GinTurnView& view) { return Advise(view).pick; });
}
void BM_CoachDiscard(benchmark::State& state) {
  RunTurns(state, true, [](const GinTurnView& view) { return Advise(view).discard; });
}
// The fixed seed gives the Expert the same hands as the coach.
void BM_ExpertPick(benchmark::State& state) {
  RunTurns(state, false, [](const GinTurnView& view) { return ExpertPick(view); });
}
void BM_ExpertDiscard(benchmark::State& state) {
  RunTurns(state, true, [](const GinTurnView& view) { return ExpertDiscard(view); });
}

BENCHMARK(BM_CoachTakeOrDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoachDiscard)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExpertPick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ExpertDiscard)->Unit(benchmark::kMicrosecond);

}  // namespace
