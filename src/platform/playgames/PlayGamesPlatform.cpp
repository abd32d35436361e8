#include "platform/playgames/PlayGamesPlatform.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace qm {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLeaderboardFile = "leaderboard.json";
constexpr const char* kProbeFile = ".signin-probe";
constexpr uintmax_t kLargestSave = 4 << 20;
constexpr std::chrono::minutes kInterruptedWriteAge{1};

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

// The process named in a temporary file's name ("<file>.tmp-<pid>-<n>") is alive on this
// machine. An unreadable name counts as alive: its file is then left to the age rule.
bool WriterAlive(const std::string& file, size_t mark) {
  const char* digits = file.c_str() + mark + 5;
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  if (end == digits || *end != '-' || pid <= 0) return true;
  if (pid == ::getpid()) return false;  // sign-in runs while none of our writes is under way
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// A write cut short by a kill leaves its temporary file behind; the service clears its own at
// sign-in, and never anything else in the folder. Another copy of the app may share the folder
// and be in the middle of a write: a leftover goes when the process that wrote it is gone, or
// when nobody has touched it for a minute (a copy on another machine, through a synced folder;
// a whole write takes milliseconds).
void RemoveInterruptedWrites(const std::string& folder) {
  std::error_code error;
  const auto stale = fs::file_time_type::clock::now() - kInterruptedWriteAge;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string file = entry.path().filename().string();
    const size_t mark = file.find(".tmp-");
    if (mark == std::string::npos || !entry.is_regular_file(error)) continue;
    const auto written = entry.last_write_time(error);
    if (WriterAlive(file, mark) && (error || written > stale)) continue;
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

// The versions of the saved game that the check accepts, or all of them when it accepts none
// (the caller then meets the damage itself). A refused version is logged and left as it is: it
// may be a copy a sync tool has not finished writing.
std::vector<SavedGameMetadata> ReadableVersions(const std::string& folder, const std::string& name,
                                                const PlayGamesPlatform::SaveCheck& readable) {
  std::vector<SavedGameMetadata> all, accepted;
  for (const fs::path& version : Versions(folder, name)) {
    all.push_back(ReadMetadata(name, version));
    if (!readable) continue;
    std::error_code error;
    std::string why = "larger than a saved game can be";
    std::optional<std::string> bytes;
    if (fs::file_size(version, error) <= kLargestSave && !error) {
      bytes = ReadFile(version.string());
      why = "it cannot be opened";
    }
    if (bytes && readable(std::vector<uint8_t>(bytes->begin(), bytes->end()), why)) {
      accepted.push_back(all.back());
    } else {
      Log::Warn("Play Games: " + version.filename().string() + " cannot be read (" + why +
                "); it is left as it is");
    }
  }
  return accepted.empty() ? all : accepted;
}

// A field of a stored leaderboard entry, or the fallback when it is missing or of another kind:
// one damaged field must not make the entry unreadable, nor stop the posts after it.
std::optional<int64_t> WholeField(const nlohmann::json& entry, const char* key) {
  const auto field = entry.find(key);
  if (field == entry.end() || !field->is_number_integer()) return std::nullopt;
  if (field->is_number_unsigned() &&
      field->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
    return std::nullopt;
  return field->get<int64_t>();
}

std::string TextField(const nlohmann::json& entry, const char* key) {
  const auto field = entry.find(key);
  return field != entry.end() && field->is_string() ? field->get<std::string>() : std::string();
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
    const int64_t best = WholeField(entry, "best").value_or(score);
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
      if (const auto best = WholeField(entry, "best")) {
        score.best = *best;
        score.last = WholeField(entry, "last").value_or(score.best);
        score.lastPosted = TextField(entry, "lastPosted");
        found = true;
      }
    }
    Answer<bool, const LeaderboardScore&>(done, found, score);
  });
}

void PlayGamesPlatform::OpenWithAutomaticConflictResolution(
    const std::string& name, std::function<void(SavedGameStatus, const SavedGameMetadata&)> done,
    SaveCheck readable) {
  Run([this, name, done = std::move(done), readable = std::move(readable)] {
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
    const std::vector<SavedGameMetadata> versions = ReadableVersions(where, name, readable);
    for (size_t i = 0; i < versions.size(); ++i)
      if (i == 0 || versions[i].totalTimePlayedMs > chosen.totalTimePlayedMs) chosen = versions[i];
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
