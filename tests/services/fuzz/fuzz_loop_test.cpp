// A seeded mutation loop over valid records: runs everywhere the suite runs (the sanitizer
// build included), in a bounded number of steps. Under clang the same targets also run through
// libFuzzer (tests/fuzz).

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "services/playgames/SaveGameCodec.h"
#include "support/Mutate.h"

namespace {

// Two starting points: a default record, and one with both quest lists filled. The name holds a
// two-byte UTF-8 character and the chip count, 2 to the 40th, needs more than 32 bits, so
// mutations also start from those encodings.
std::vector<std::vector<uint8_t>> SaveGameCorpus() {
  SAVEDATA empty;
  SAVEDATA full;
  full.myInfo.UserName = "Zo\xC3\xAB";
  full.myInfo.userChip = 1ll << 40;
  for (int i = 0; i < 6; ++i) {
    full.data.DailyQuest.push_back({i, "Quest " + std::to_string(i), QuestType::PlayGame, 100, 5, i,
                                    GameMode::hazari, i % 2 == 0});
    full.data.MilestoneQuest.push_back(full.data.DailyQuest.back());
  }
  return {SaveGameCodec::SerializeObject(empty), SaveGameCodec::SerializeObject(full)};
}

std::vector<std::vector<uint8_t>> AdsConfigCorpus() {
  std::vector<std::vector<uint8_t>> corpus;
  // The second body mixes types on purpose: a numeric counter, a native_counter that is no number,
  // and an array with an object inside.
  for (const std::string& text :
       {std::string(R"({"rewarded":"house-rewarded-0","rewarded_1":"house-rewarded-1",)"
                    R"("counter":"3","RuleURL":"https:\/\/rules.example\/gin"})"),
        std::string(R"({"success":"1","counter":7,"native_counter":"abc","Message":[1,{"a":2}]})")})
    corpus.emplace_back(text.begin(), text.end());
  return corpus;
}

// The corpus must not be empty, since its size is the divisor that picks an input. A given seed
// yields the same mt19937 sequence in each run.
void RunLoop(const std::vector<std::vector<uint8_t>>& corpus,
             void (*target)(const uint8_t*, size_t), unsigned seed) {
  std::mt19937 random(seed);
  // Unmutated records go first, so a fault with valid input shows before any mutation.
  for (const auto& input : corpus) target(input.data(), input.size());
  for (int step = 0; step < 20000; ++step) {
    const std::vector<uint8_t> input =
        testsupport::Mutate(corpus[random() % corpus.size()], random);
    target(input.data(), input.size());
  }
}

TEST(FuzzLoop, SaveGameReaderSurvivesMutatedRecords) {
  RunLoop(SaveGameCorpus(), FuzzSaveGame, 1);
}

TEST(FuzzLoop, AdsConfigParsingSurvivesMutatedBodies) {
  RunLoop(AdsConfigCorpus(), FuzzAdsConfig, 2);
}

}  // namespace
