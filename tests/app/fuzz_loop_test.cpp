// Seeded mutation loops over the repository's corpus of valid inputs (tests/fuzz/corpus): they
// run wherever the suite runs, the sanitizer build included, for a bounded number of steps.
// Under clang the same targets also run through libFuzzer (tests/fuzz).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz/AppFuzzTargets.h"
#include "support/Mutate.h"

namespace {

using Corpus = std::vector<std::vector<uint8_t>>;

Corpus ReadCorpus(const std::string& name) {
  const auto folder =
      std::filesystem::path(QM_ASSET_DIR) / ".." / "tests" / "fuzz" / "corpus" / name;
  Corpus corpus;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return corpus;
}

void RunLoop(const std::string& corpusName, void (*target)(const uint8_t*, size_t), int steps,
             unsigned seed) {
  const Corpus corpus = ReadCorpus(corpusName);
  ASSERT_FALSE(corpus.empty()) << corpusName;
  std::mt19937 random(seed);
  for (const auto& input : corpus) target(input.data(), input.size());
  for (int step = 0; step < steps; ++step) {
    const auto input = testsupport::Mutate(corpus[random() % corpus.size()], random);
    target(input.data(), input.size());
  }
}

// Each loop leaves the process as it found it: no World alive (the driver's app run stops), no
// scratch folder left behind.
class AppFuzzLoop : public ::testing::Test {
 protected:
  void TearDown() override { EndFuzzing(); }
};

TEST_F(AppFuzzLoop, StoredRecordsSurviveMutation) {
  RunLoop("stored_records", FuzzStoredRecords, 20000, 11);
}

TEST_F(AppFuzzLoop, StoreValuesSurviveMutation) {
  RunLoop("store_values", FuzzStoreValues, 300, 12);
}

TEST_F(AppFuzzLoop, TemplatesSurviveMutation) {
  RunLoop("templates", FuzzTemplate, 1500, 13);
}

TEST_F(AppFuzzLoop, PicturesSurviveMutation) {
  RunLoop("pictures", FuzzPicture, 5000, 14);
}

TEST_F(AppFuzzLoop, DriverLinesSurviveMutation) {
  RunLoop("driver_lines", FuzzDriverLines, 300, 15);
}

}  // namespace
