#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/cards/Deck.h"
#include "hazari/rules/CardSortingUitility.h"
#include "hazari/rules/HazariLog.h"
#include "hazari/rules/HazariRules.h"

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
    CardList hand = hands[i++ % hands.size()];
    benchmark::DoNotOptimize(sorting.Sort(hand));
  }
  SetHazariLogSink(nullptr);
}
BENCHMARK(BM_SortThirteenCards);

void BM_GetSequenceType(benchmark::State& state) {
  std::vector<CardList> groups;
  for (const auto& hand : DealtHands(64)) {
    groups.emplace_back(hand.begin(), hand.begin() + 3 + groups.size() % 2);
  }
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(HazariRules::GetSequenceType(groups[i++ % groups.size()]));
  }
}
BENCHMARK(BM_GetSequenceType);

}  // namespace
