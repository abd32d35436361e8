/*
 * Times the Hazari rules without a scene, from sorting one hand and classifying one group up to
 * playing whole games. Cards come from decks shuffled after a fixed seed, and the dealing for the
 * smaller benchmarks is done before their timed loops. The log sink is shared state: the
 * benchmarks that silence it set it before the loop and must reset it afterwards, or later ones
 * would inherit the silent sink.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/cards/Deck.h"
#include "hazari/rules/CardSortingUitility.h"
#include "hazari/rules/HazariLog.h"
#include "hazari/rules/HazariRound.h"
#include "hazari/rules/HazariRules.h"
#include "hazari/rules/HazariScoreSheet.h"

namespace {

// Hands dealt from a seeded deck, so every run measures the same mix.
std::vector<CardList> DealtHands(size_t count) {
  std::vector<qm::PicturePtr> pictures;
  for (const char* suit : {"L", "K", "C", "F"}) {
    for (int value = 1; value <= 13; ++value) {
      pictures.push_back(qm::Picture::Named(std::string(suit) + "-" + std::to_string(value)));
    }
  }
  qm::Random::Seed(42);
  std::vector<CardList> hands;
  while (hands.size() < count) {
    const CardList deck = BuildShuffledDeck(pictures);
    // A deck of 52 gives four hands, starting at 0, 13, 26 and 39, so 64 hands take 16 shuffles.
    for (size_t start = 0; start + 13 <= deck.size() && hands.size() < count; start += 13) {
      hands.emplace_back(deck.begin() + start, deck.begin() + start + 13);
    }
  }
  return hands;
}

void BM_SortThirteenCards(benchmark::State& state) {
  SetHazariLogSink([](const std::string&) {});  // measure the arrangement, not the log
  const std::vector<CardList> hands = DealtHands(64);
  CardSortingUitility sorting;
  size_t i = 0;
  for (auto _ : state) {
    // Sorting works on a copy, so the dealt hands stay unsorted when the index wraps round; the
    // copy's cost is part of the figure.
    CardList hand = hands[i++ % hands.size()];
    benchmark::DoNotOptimize(sorting.Sort(hand));
  }
  SetHazariLogSink(nullptr);
}
BENCHMARK(BM_SortThirteenCards);

void BM_GetSequenceType(benchmark::State& state) {
  std::vector<CardList> groups;
  for (const auto& hand : DealtHands(64)) {
    // The count of groups so far picks the size: 3 cards for the first, 4 for the second, and so
    // on in turn.
    groups.emplace_back(hand.begin(), hand.begin() + 3 + groups.size() % 2);
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(HazariRules::GetSequenceType(groups[i++ % groups.size()]));
  }
}
BENCHMARK(BM_GetSequenceType);

}  // namespace

namespace {

// The leader test over one hand: four groups played in turn onto an empty table.
void BM_LeaderTestOneHand(benchmark::State& state) {
  SetHazariLogSink([](const std::string&) {});
  const std::vector<CardList> hands = DealtHands(64);
  size_t i = 0;
  for (auto _ : state) {
    std::vector<CardList> table;
    const CardList& hand = hands[i++ % hands.size()];
    for (size_t play = 0; play < 4; ++play) {
      // Groups start at cards 0, 3, 6 and 9; the last takes four cards, 9 to 12, which uses up all
      // thirteen.
      const auto from = hand.begin() + static_cast<std::ptrdiff_t>(play * 3);
      HazariRules::updateHighCardList(table, CardList(from, from + (play == 3 ? 4 : 3)));
    }
    benchmark::DoNotOptimize(table);
  }
  SetHazariLogSink(nullptr);
}
BENCHMARK(BM_LeaderTestOneHand);

// A whole game on the rules alone, no scene: rounds dealt, arranged and played out until a
// total passes 999.
void BM_RulesWholeGame(benchmark::State& state) {
  SetHazariLogSink([](const std::string&) {});
  std::vector<qm::PicturePtr> pictures;
  for (const char* suit : {"L", "K", "C", "F"})
    for (int value = 1; value <= 13; ++value)
      pictures.push_back(qm::Picture::Named(std::string(suit) + "-" + std::to_string(value)));
  // Seeded once, outside the loop, so successive games differ while the series of games repeats
  // from run to run.
  qm::Random::Seed(7);
  CardSortingUitility sorting;
  int64_t rounds = 0;
  for (auto _ : state) {
    HazariRules::HazariScoreSheet sheet;
    while (!sheet.isWinner()) {
      HazariRules::HazariRound round(BuildShuffledDeck(pictures), qm::Random::Range(0, 4));
      // Every seat is arranged before the round is played out.
      for (int seat = 0; seat < HazariRules::kSeats; ++seat) round.AutoArrange(seat, sorting);
      HazariRules::PlayOut(round);
      sheet.AddRound(round.playerScore());
      ++rounds;
    }
  }
  // An average over all games: 30 rounds in 3 iterations would show as 10.
  state.counters["rounds_per_game"] =
      benchmark::Counter(static_cast<double>(rounds) / static_cast<double>(state.iterations()));
  SetHazariLogSink(nullptr);
}
BENCHMARK(BM_RulesWholeGame)->Unit(benchmark::kMicrosecond);

}  // namespace
