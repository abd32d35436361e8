#include "platform/playgames/PlayGamesPlatform.h"

#include <ctime>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace qm {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLeaderboardFile = "leaderboard.json";
constexpr const char* kProbeFile = ".signin-probe";
constexpr uintmax_t kLargestSave = 4 << 20;

std::string NowIso() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

template <typename... Args>
void Answer(std::function<void(Args...)> done, std::decay_t<Args>... values) {
  if (!done) return;
  MainThreadQueue::Instance().Post(
      [done = std::move(done), values...]() mutable { done(values...); });
}

std::string MetaPathFor(const fs::path& save) {
  fs::path meta = save;
  meta.replace_extension(".meta.json");
  return meta.string();
}

// What the metadata file beside a version says; a missing or damaged one reads as nothing
// played.
SavedGameMetadata ReadMetadata(const std::string& name, const fs::path& save) {
  SavedGameMetadata meta;
  meta.name = name;
  meta.file = save.string();
  if (auto text = ReadFile(MetaPathFor(save))) {
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_object()) {
      if (auto played = json.find("playedTimeMillis");
          played != json.end() && played->is_number_integer() && played->get<int64_t>() >= 0)
        meta.totalTimePlayedMs = played->get<int64_t>();
      if (auto text = json.find("description"); text != json.end() && text->is_string())
        meta.description = text->get<std::string>();
      if (auto when = json.find("lastCommit"); when != json.end() && when->is_string())
        meta.lastModified = when->get<std::string>();
    }
  }
  return meta;
}

// The saved game's file and its conflict copies: Name*.sav in the folder.
std::vector<fs::path> Versions(const std::string& folder, const std::string& name) {
  std::vector<fs::path> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string file = entry.path().filename().string();
    if (entry.is_regular_file(error) && file.rfind(name, 0) == 0 && file.size() > 4 &&
        file.compare(file.size() - 4, 4, ".sav") == 0)
      found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// A write cut short by a kill leaves its temporary file ("<file>.tmp-<pid>-<n>") behind; the
// service clears its own at sign-in, and never anything else in the folder.
void RemoveInterruptedWrites(const std::string& folder) {
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string file = entry.path().filename().string();
    const size_t mark = file.find(".tmp-");
    if (mark == std::string::npos || !entry.is_regular_file(error)) continue;
    const std::string target = file.substr(0, mark);
    const auto endsWith = [&target](const std::string& tail) {
      return target.size() >= tail.size() &&
             target.compare(target.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (target == kProbeFile || target == kLeaderboardFile || endsWith(".sav") ||
        endsWith(".meta.json"))
      fs::remove(entry.path(), error);
  }
}

bool ValidName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name != "." &&
         name != "..";
}

}  // namespace

PlayGamesPlatform& PlayGamesPlatform::Instance() {
  static PlayGamesPlatform platform;
  return platform;
}

PlayGamesPlatform::PlayGamesPlatform() : worker_("Play Games") {}

PlayGamesPlatform::~PlayGamesPlatform() = default;

std::string PlayGamesPlatform::DefaultFolder() {
  const std::string configured = Settings::Get("CloudDir");
  return configured.empty() ? Paths::Join(Paths::DataDir(), "cloud") : configured;
}

void PlayGamesPlatform::SetFolder(const std::string& folder) {
  std::lock_guard lock(mutex_);
  folder_ = folder;
  authenticated_ = false;
}

bool PlayGamesPlatform::installed() const {
  std::lock_guard lock(mutex_);
  return !folder_.empty();
}

std::string PlayGamesPlatform::folder() const {
  std::lock_guard lock(mutex_);
  return folder_.empty() ? DefaultFolder() : folder_;
}

void PlayGamesPlatform::Authenticate(std::function<void(bool, const std::string&)> done) {
  Run([this, done = std::move(done)] {
    const std::string where = folder();
    std::error_code error;
    fs::create_directories(where, error);
    if (!error) RemoveInterruptedWrites(where);
    const std::string probe = Paths::Join(where, kProbeFile);
    std::string message;
    bool ok = !error && WriteFileAtomic(probe, "ok") && RemoveFile(probe);
    if (!ok) message = "the saved-game folder " + where + " cannot be written";
    {
      std::lock_guard lock(mutex_);
      authenticated_ = ok;
    }
    Answer<bool, const std::string&>(done, ok, message);
  });
}

bool PlayGamesPlatform::IsAuthenticated() const {
  std::lock_guard lock(mutex_);
  return authenticated_;
}

void PlayGamesPlatform::SignOut() {
  std::lock_guard lock(mutex_);
  authenticated_ = false;
}

void PlayGamesPlatform::ReportScore(int64_t score, const std::string& leaderboardId,
                                    std::function<void(bool)> done) {
  Run([this, score, leaderboardId, done = std::move(done)] {
    if (!IsAuthenticated()) return Answer<bool>(done, false);
    const std::string path = Paths::Join(folder(), kLeaderboardFile);
    auto board = nlohmann::json::parse(ReadFile(path).value_or("{}"), nullptr, false);
    if (!board.is_object()) board = nlohmann::json::object();
    nlohmann::json& entry = board[leaderboardId];
    if (!entry.is_object()) entry = nlohmann::json::object();
    const int64_t best = entry.value("best", score);
    entry["best"] = std::max(best, score);
    entry["last"] = score;
    entry["lastPosted"] = NowIso();
    Answer<bool>(done, WriteFileAtomic(path, board.dump(2)));
  });
}

void PlayGamesPlatform::LoadScore(const std::string& leaderboardId,
                                  std::function<void(bool, const LeaderboardScore&)> done) {
  Run([this, leaderboardId, done = std::move(done)] {
    LeaderboardScore score;
    score.leaderboardId = leaderboardId;
    const auto text = ReadFile(Paths::Join(folder(), kLeaderboardFile));
    auto board = nlohmann::json::parse(text.value_or("{}"), nullptr, false);
    bool found = false;
    if (board.is_object() && board.contains(leaderboardId) && board[leaderboardId].is_object()) {
      const auto& entry = board[leaderboardId];
      if (entry.contains("best") && entry["best"].is_number_integer()) {
        score.best = entry["best"].get<int64_t>();
        score.last = entry.value("last", score.best);
        score.lastPosted = entry.value("lastPosted", "");
        found = true;
      }
    }
    Answer<bool, const LeaderboardScore&>(done, found, score);
  });
}

void PlayGamesPlatform::OpenWithAutomaticConflictResolution(
    const std::string& name, std::function<void(SavedGameStatus, const SavedGameMetadata&)> done) {
  Run([this, name, done = std::move(done)] {
    SavedGameMetadata chosen;
    chosen.name = name;
    if (!IsAuthenticated())
      return Answer<SavedGameStatus, const SavedGameMetadata&>(
          done, SavedGameStatus::AuthenticationError, chosen);
    if (!ValidName(name))
      return Answer<SavedGameStatus, const SavedGameMetadata&>(done, SavedGameStatus::BadInputError,
                                                               chosen);
    const std::string where = folder();
    chosen.file = Paths::Join(where, name + ".sav");
    bool any = false;
    for (const fs::path& version : Versions(where, name)) {
      SavedGameMetadata meta = ReadMetadata(name, version);
      if (!any || meta.totalTimePlayedMs > chosen.totalTimePlayedMs) chosen = meta;
      any = true;
    }
    chosen.isOpen = true;
    Answer<SavedGameStatus, const SavedGameMetadata&>(done, SavedGameStatus::Success, chosen);
  });
}

void PlayGamesPlatform::ReadBinaryData(
    const SavedGameMetadata& game,
    std::function<void(SavedGameStatus, const std::vector<uint8_t>&)> done) {
  Run([this, game, done = std::move(done)] {
    std::vector<uint8_t> bytes;
    auto status = SavedGameStatus::Success;
    std::error_code error;
    if (!IsAuthenticated()) {
      status = SavedGameStatus::AuthenticationError;
    } else if (!game.isOpen) {
      status = SavedGameStatus::BadInputError;
    } else if (fs::exists(game.file, error)) {
      // A new game has no file yet and reads as empty.
      if (fs::file_size(game.file, error) > kLargestSave || error) {
        status = SavedGameStatus::InternalError;
      } else if (auto text = ReadFile(game.file)) {
        bytes.assign(text->begin(), text->end());
      } else {
        status = SavedGameStatus::InternalError;
      }
    }
    Answer<SavedGameStatus, const std::vector<uint8_t>&>(done, status, bytes);
  });
}

void PlayGamesPlatform::CommitUpdate(
    const SavedGameMetadata& game, int64_t totalTimePlayedMs, const std::string& description,
    const std::vector<uint8_t>& bytes,
    std::function<void(SavedGameStatus, const SavedGameMetadata&)> done) {
  Run([this, game, totalTimePlayedMs, description, bytes, done = std::move(done)] {
    SavedGameMetadata committed = game;
    if (!IsAuthenticated() || !game.isOpen || !ValidName(game.name))
      return Answer<SavedGameStatus, const SavedGameMetadata&>(done, SavedGameStatus::BadInputError,
                                                               committed);
    // The commit always lands on the game's own file, whichever version was opened.
    const std::string save = Paths::Join(folder(), game.name + ".sav");
    committed.file = save;
    committed.totalTimePlayedMs = totalTimePlayedMs;
    committed.description = description;
    committed.lastModified = NowIso();
    const nlohmann::json meta = {{"name", game.name},
                                 {"playedTimeMillis", totalTimePlayedMs},
                                 {"description", description},
                                 {"lastCommit", committed.lastModified},
                                 {"bytes", bytes.size()}};
    const bool ok =
        WriteFileAtomic(
            save, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) &&
        WriteFileAtomic(MetaPathFor(save), meta.dump(2));
    Answer<SavedGameStatus, const SavedGameMetadata&>(
        done, ok ? SavedGameStatus::Success : SavedGameStatus::InternalError, committed);
  });
}

void PlayGamesPlatform::Flush() {
  worker_.Flush();
}

void PlayGamesPlatform::Run(std::function<void()> work) {
  worker_.Post(std::move(work));
}

}  // namespace qm
