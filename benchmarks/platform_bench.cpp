// Costs of the platform calls the game makes on its main thread: the preference store's save (on
// every pause), JSON records (the roster and quests on every save), picture coding and logging.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ImageCodec.h"
#include "platform/JsonRecord.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

namespace {

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qm-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct BenchQuest {
  int id = 0;
  std::string Name;
  int questType = 0;
  int64_t Bonus = 0;
  int64_t TargetValue = 0;
  int64_t AchievedValue = 0;
  int tableType = 1;
  bool isCompleted = false;
};
QM_JSON_RECORD(BenchQuest, id, Name, questType, Bonus, TargetValue, AchievedValue, tableType,
               isCompleted)

struct BenchQuestData {
  std::vector<BenchQuest> DailyQuest;
  std::vector<BenchQuest> MilestoneQuest;
};
QM_JSON_RECORD(BenchQuestData, DailyQuest, MilestoneQuest)

BenchQuestData SampleQuests() {
  BenchQuestData data;
  for (int i = 0; i < 30; ++i) {
    BenchQuest quest{
        i, "Win " + std::to_string(i) + " games", i % 7, 5000L * i, 10, i % 10, 1, i % 3 == 0};
    (i < 10 ? data.DailyQuest : data.MilestoneQuest).push_back(quest);
  }
  return data;
}

// A save as the game state makes it: about thirty keys, two of them JSON documents.
void BM_PlayerPrefsSaveOfAFullProfile(benchmark::State& state) {
  qm::Log::SetEcho(false);
  ScratchFolder folder;
  qm::PlayerPrefs prefs;
  prefs.Open(folder.path());
  const std::string quests = qm::ToJsonText(SampleQuests());
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int k = 0; k < 28; ++k) prefs.SetInt("counter" + std::to_string(k), round + k);
    prefs.SetString("Quest", quests);
    prefs.SetString("userChip", std::to_string(50000 + round));
    benchmark::DoNotOptimize(prefs.Save());
  }
}
BENCHMARK(BM_PlayerPrefsSaveOfAFullProfile)->Unit(benchmark::kMillisecond);

// The same change handed to the store's thread without waiting, as the settings and timers do.
void BM_PlayerPrefsCommitWithoutWaiting(benchmark::State& state) {
  qm::Log::SetEcho(false);
  ScratchFolder folder;
  qm::PlayerPrefs prefs;
  prefs.Open(folder.path());
  int round = 0;
  for (auto _ : state) {
    prefs.SetString("userChip", std::to_string(50000 + ++round));
    prefs.Commit();
  }
  prefs.WaitForWrites();
}
BENCHMARK(BM_PlayerPrefsCommitWithoutWaiting)->Unit(benchmark::kMicrosecond);

// A money save while another program holds the store's lock: what the frame waits before it
// goes on (the write is kept and made once the lock goes).
void BM_PlayerPrefsSaveWhileAnotherProgramHoldsTheLock(benchmark::State& state) {
  qm::Log::SetEcho(false);
  ScratchFolder folder;
  qm::PlayerPrefs prefs;
  prefs.Open(folder.path());
  prefs.SetString("userChip", "1");
  prefs.Save();
  sqlite3* other = nullptr;
  sqlite3_open((std::filesystem::path(folder.path()) / qm::PlayerPrefs::kFileName).c_str(), &other);
  sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
  int round = 0;
  for (auto _ : state) {
    prefs.SetString("userChip", std::to_string(++round));
    benchmark::DoNotOptimize(prefs.Save());
  }
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  prefs.WaitForWrites();
}
BENCHMARK(BM_PlayerPrefsSaveWhileAnotherProgramHoldsTheLock)->Unit(benchmark::kMicrosecond);

void BM_JsonRecordWriteQuests(benchmark::State& state) {
  const BenchQuestData data = SampleQuests();
  for (auto _ : state) benchmark::DoNotOptimize(qm::ToJsonText(data));
}
BENCHMARK(BM_JsonRecordWriteQuests);

void BM_JsonRecordReadQuests(benchmark::State& state) {
  const std::string text = qm::ToJsonText(SampleQuests());
  for (auto _ : state) {
    BenchQuestData data;
    benchmark::DoNotOptimize(qm::FromJsonText(text, data));
  }
}
BENCHMARK(BM_JsonRecordReadQuests);

qm::Picture ProfilePicture(int side) {
  std::vector<uint32_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side));
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<uint32_t>(i * 2654435761u) | 0xff;
  return qm::Picture("profile", side, side, std::move(pixels));
}

void BM_EncodePng256(benchmark::State& state) {
  const qm::Picture picture = ProfilePicture(256);
  for (auto _ : state) benchmark::DoNotOptimize(qm::EncodePng(picture));
}
BENCHMARK(BM_EncodePng256)->Unit(benchmark::kMillisecond);

void BM_DecodePng256(benchmark::State& state) {
  const std::string png = qm::EncodePng(ProfilePicture(256));
  for (auto _ : state) benchmark::DoNotOptimize(qm::DecodeImage(png, "profile"));
}
BENCHMARK(BM_DecodePng256)->Unit(benchmark::kMillisecond);

void BM_LogLineToRing(benchmark::State& state) {
  qm::Log::SetEcho(false);
  for (auto _ : state) qm::Log::Info("Http: probe answered");
}
BENCHMARK(BM_LogLineToRing);

}  // namespace
