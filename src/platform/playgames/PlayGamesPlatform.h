#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/TaskThread.h"

namespace qm {

// The desktop's Play Games: the local user is whoever runs the app, and the "cloud" is a folder
// (by default cloud/ in the data folder; the "CloudDir" setting puts it elsewhere, for example
// in a folder the player syncs between machines). The saved game "Name" is the file Name.sav,
// holding exactly its bytes, with its metadata beside it in Name.meta.json; posted scores are
// kept in leaderboard.json. Every call works on the service's own thread and answers on the
// main thread; calls are carried out one at a time, in the order made.
enum class SavedGameStatus { Success, BadInputError, InternalError, AuthenticationError };

struct SavedGameMetadata {
  std::string name;
  std::string file;  // the version that was opened, a path in the folder
  int64_t totalTimePlayedMs = 0;
  std::string description;
  std::string lastModified;  // ISO 8601, UTC
  bool isOpen = false;
};

struct LeaderboardScore {
  std::string leaderboardId;
  int64_t best = 0;
  int64_t last = 0;
  std::string lastPosted;  // ISO 8601, UTC
};

class PlayGamesPlatform {
 public:
  static constexpr const char* kPackageName = "com.google.android.play.games";

  static PlayGamesPlatform& Instance();
  PlayGamesPlatform();
  ~PlayGamesPlatform();

  // The folder from the "CloudDir" setting, or cloud/ in the data folder.
  static std::string DefaultFolder();
  void SetFolder(const std::string& folder);
  // Whether the app has set the service up (it is then the desktop's "installed" Play Games).
  bool installed() const;
  std::string folder() const;

  // Signs the local user in: the folder must exist (it is created) and take a file.
  void Authenticate(std::function<void(bool success, const std::string& message)> done);
  bool IsAuthenticated() const;
  void SignOut();

  void ReportScore(int64_t score, const std::string& leaderboardId,
                   std::function<void(bool success)> done);
  void LoadScore(const std::string& leaderboardId,
                 std::function<void(bool success, const LeaderboardScore& score)> done);

  // Whether a version's bytes hold a saved game the app can read; the reason when they do not.
  using SaveCheck = std::function<bool(const std::vector<uint8_t>& bytes, std::string& why)>;
  // Opens the saved game by name; when the folder holds several versions of it (Name*.sav, as
  // a sync tool's conflict copies), the one with the longest played time among those `readable`
  // accepts is opened (among all of them when it is unset, or when it accepts none). A version
  // it refuses is logged and left as it is. `readable` runs on the service's thread.
  void OpenWithAutomaticConflictResolution(
      const std::string& name, std::function<void(SavedGameStatus, const SavedGameMetadata&)> done,
      SaveCheck readable = {});
  void ReadBinaryData(const SavedGameMetadata& game,
                      std::function<void(SavedGameStatus, const std::vector<uint8_t>&)> done);
  // Replaces the game's bytes and metadata; each file is replaced whole (written, flushed and
  // renamed), so a kill at any moment leaves the old or the new save.
  void CommitUpdate(const SavedGameMetadata& game, int64_t totalTimePlayedMs,
                    const std::string& description, const std::vector<uint8_t>& bytes,
                    std::function<void(SavedGameStatus, const SavedGameMetadata&)> done);

  // Waits until every call made so far has been carried out (tests and shutdown).
  void Flush();
  // At the app's end: the call under way is finished, those waiting are dropped, and no answer
  // is posted after this returns. Start takes calls again.
  void Stop() { worker_.Stop(); }
  void Start() { worker_.Start(); }

 private:
  void Run(std::function<void()> work);

  mutable std::mutex mutex_;  // the folder and the signed-in state
  std::string folder_;
  bool authenticated_ = false;
  TaskThread worker_;  // last: its tasks use everything above
};

}  // namespace qm
