#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

struct sqlite3;

namespace qm {

// The player-preference store: named int and string values kept in memory and written to the
// SQLite file "prefs.db" by Save(). Changes are visible to reads at once; Save() commits every
// pending change in one transaction, so a crash at any moment leaves the previous save or the new
// one. Values changed since the last Save() are lost when the process ends or the store closes.
//
// A store file that cannot be opened or read as a database is moved aside as
// "prefs.db.corrupt-<unix time>" and a fresh store is started.
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.db";

  // The process-wide store every screen uses; Open() it once at start-up.
  static PlayerPrefs& Instance();

  PlayerPrefs() = default;
  ~PlayerPrefs();
  PlayerPrefs(const PlayerPrefs&) = delete;
  PlayerPrefs& operator=(const PlayerPrefs&) = delete;

  // Loads the store of `folder`, replacing whatever this object held. Returns false when no
  // store file could be used at all; the object then still works, in memory only.
  bool Open(const std::string& folder);
  // Drops unsaved changes and releases the file.
  void Close();
  bool isOpen() const;

  // A key that holds the other kind of value reads as missing.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;

  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

  // Writes all changes since the last Save() in one transaction. On failure nothing is written
  // and the changes stay pending for the next attempt.
  bool Save();

 private:
  using Value = std::variant<int, std::string>;

  // Both return an SQLite result code.
  int OpenDatabase(const std::string& path);
  int LoadAll();
  void CloseDatabase();
  bool WritePending();
  void Put(const std::string& key, std::optional<Value> value);

  mutable std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value> values_;
  // Key -> new value, or nullopt for a deletion, since the last successful Save().
  std::map<std::string, std::optional<Value>> pending_;
};

}  // namespace qm
