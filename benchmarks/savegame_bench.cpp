// The cloud save's serialiser and reader on a profile with 16 quests (8 daily, 8 milestones), and
// the reader on a crafted stream of many classes.

#include <benchmark/benchmark.h>

#include "services/playgames/SaveGameCodec.h"
#include "support/ManyClassesStream.h"

namespace {

SAVEDATA SixteenQuests() {
  SAVEDATA record;
  record.myInfo.UserName = "Zo\xC3\xAB";
  record.myInfo.userChip = 5000000000;
  record.myInfo.profileUrl = "/home/player/.local/share/quillmoor/profilepic.png";
  record.myInfo.ginPlay = 120;
  for (int i = 0; i < 8; ++i) {
    record.data.DailyQuest.push_back({i, "Play " + std::to_string(i + 2) + " games of Gin Rummy",
                                      QuestType::PlayGame, 500, i + 2, i, GameMode::ginrummy,
                                      i % 3 == 0});
    record.data.MilestoneQuest.push_back({100 + i, "Win " + std::to_string(10 * (i + 1)) + " games",
                                          QuestType::WonGame, 5000, 10 * (i + 1), i,
                                          GameMode::hazari, false});
  }
  return record;
}

void BM_SerializeObject(benchmark::State& state) {
  const SAVEDATA record = SixteenQuests();
  for (auto _ : state) benchmark::DoNotOptimize(SaveGameCodec::SerializeObject(record));
}
BENCHMARK(BM_SerializeObject);

void BM_DeserializeObject(benchmark::State& state) {
  const std::vector<uint8_t> bytes = SaveGameCodec::SerializeObject(SixteenQuests());
  for (auto _ : state) {
    SAVEDATA read;
    std::string error;
    benchmark::DoNotOptimize(SaveGameCodec::DeserializeObject(bytes, read, error));
  }
}
BENCHMARK(BM_DeserializeObject);

// A crafted 617 KB stream: 32,000 class descriptions and 33,000 records referring to the first,
// read as the cloud save is, on the main thread.
void BM_DeserializeManyClasses(benchmark::State& state) {
  const std::vector<uint8_t> bytes = testsupport::ManyClassesStream(32000, 33000);
  for (auto _ : state) {
    SAVEDATA read;
    std::string error;
    benchmark::DoNotOptimize(SaveGameCodec::DeserializeObject(bytes, read, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DeserializeManyClasses)->Unit(benchmark::kMillisecond);

}  // namespace
