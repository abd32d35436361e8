#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace qm {

// The player-preference store: named int and string values kept in memory and written to the
// SQLite file "prefs.db" by Commit() or Save(). Changes are visible to reads at once; each commit
// writes every change made before it in one transaction, so a crash at any moment leaves the
// previous commit or the new one. Values changed since the last commit are lost when the process
// ends or the store closes.
//
// Commit() returns at once: the changes are taken as they stand and written, in the order of the
// commits, on the store's own thread. Save() commits and waits until the write is done, so that
// what the caller shows next (new chips) is on disk first; but while the store cannot write (a
// full disk, a lock another program holds, a folder that cannot be written) it does not wait,
// since waiting would not bring the changes to the disk, and a lock met by its own write lets it
// go on at once. What could not be written is kept beneath newer changes and written again with
// the next commit and every second, until the store can write: it then takes over by itself.
// writeTrouble() says why it cannot write meanwhile.
//
// A store file that is not a database, or fails its integrity check, is moved aside as
// "prefs.db.corrupt-<unix time>" and a fresh store is started. A sound store that cannot be
// written at start (a full disk, a read-only folder) is read as it stands, and written once it
// can be. A store another program holds locked at start cannot be read: the run keeps its
// preferences in memory only, and never writes them over the store it could not read. The store
// tries every second, on a thread of its own, to open it again; once it can be read and written,
// TakeOverReopened() puts what it holds in the place of the run's values.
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
  // Writes the commits already made, drops uncommitted changes and releases the file.
  void Close();
  bool isOpen() const;
  // Open, but nothing can be written to it.
  bool isReadOnly() const;

  // A key that holds another kind of value reads as missing.
  int GetInt(const std::string& key, int defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;
  bool HoldsInt(const std::string& key) const;
  bool HoldsString(const std::string& key) const;
  // The number a key holds as an int, a 64-bit integer or a REAL without a fraction (one beyond
  // the 64-bit range reads as the nearest end of it); nothing for text, other kinds or no key.
  std::optional<int64_t> GetWholeNumber(const std::string& key) const;
  // What a key holds, for a log line: text in quotes (cut when long), a number, "REAL 1.5",
  // "BLOB of 3 bytes", "NULL", or "nothing".
  std::string Describe(const std::string& key) const;

  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  void DeleteKey(const std::string& key);

  // Hands every change since the last commit to the store thread and returns without waiting.
  // A write that fails keeps its changes pending (under any newer ones) for the next commit.
  void Commit();
  // Commits and waits until that write and every earlier one are done; false when one failed
  // (nothing of the failed write is stored and its changes stay pending).
  bool Save();
  // Waits until every commit made so far is written or has failed.
  void WaitForWrites();
  // Why changes cannot be written now, as the player is told it ("the disk is full"); empty
  // while they can.
  std::string writeTrouble() const;
  // Whether this run has been able to write the store: at the Open, or by a write since.
  bool everWritable() const;
  // Whether the run's progress can still reach the store: false only for a run in memory alone
  // (a store that cannot be created). A store locked at start keeps trying to be read.
  bool keepsTrying() const;
  // Whether a store locked at start has since been read and opened for writing, waiting for
  // TakeOverReopened().
  bool reopenedReady() const;
  // The values read from the reopened store replace this run's (its uncommitted changes are
  // dropped) and the store is written as normal from then on. False while nothing is ready.
  bool TakeOverReopened();

 private:
  // Values written by another program (or an older one) are kept as they were read: a 64-bit
  // integer, a REAL, a BLOB (by its size; its bytes are never needed) or NULL. The store writes
  // only what is set, so such a value stays in the file until its key is set or deleted.
  struct Blob {
    size_t bytes;
  };
  struct Null {};
  using Value = std::variant<int, std::string, int64_t, double, Blob, Null>;
  // Key -> new value, or nullopt for a deletion.
  using Changes = std::map<std::string, std::optional<Value>>;

  enum class OpenMode { ReadWrite, ReadOnly, Immutable };
  // These return an SQLite result code.
  int OpenAndLoad(const std::string& path, OpenMode mode);
  static int CheckIntegrity(sqlite3* db);
  static int LoadAll(sqlite3* db, std::map<std::string, Value>& values);
  static Value ColumnValue(sqlite3_stmt* row, int column);
  static void BindValue(sqlite3_stmt* statement, int index, const Value& value);
  int OpenDatabase(const std::string& path, OpenMode mode, sqlite3*& db);
  bool OpenReadOnly(const std::string& path, const std::string& reason);
  void CloseDatabase();
  void Forget();
  // Both return an SQLite result code; only the writer thread calls them.
  int WriteBatch(const Changes& changes);
  int Write(const Changes& changes);
  static int OnBusy(void* self, int count);
  void Put(const std::string& key, std::optional<Value> value);
  // These with mutex_ held.
  bool CanEverWrite() const;
  uint64_t QueuePending();
  void StopWriter(std::unique_lock<std::mutex>& lock);
  void WriterLoop();
  void StartReopener();
  void StopReopener(std::unique_lock<std::mutex>& lock);
  void ReopenerLoop();

  mutable std::mutex mutex_;
  std::string path_;
  // Only the writer thread uses the database while it runs, and replaces it (a read-only one by
  // a writable one) under mutex_; Open() and Close() stop it first.
  sqlite3* db_ = nullptr;
  bool readOnly_ = false;
  // Opened read-only, but written once it can be.
  bool takeOver_ = false;
  bool everWritable_ = false;
  std::string trouble_;
  std::string loggedTrouble_;  // the trouble the log last told of
  // Committed changes whose write failed, written again at retryAt_ or with the next commit.
  Changes unwritten_;
  std::chrono::steady_clock::time_point retryAt_;
  std::map<std::string, Value> values_;
  // Changes since the last commit.
  Changes pending_;
  // Commits not yet written, oldest first, with their tickets.
  std::deque<std::pair<uint64_t, Changes>> queue_;
  uint64_t lastTicket_ = 0;
  uint64_t doneTicket_ = 0;
  uint64_t failures_ = 0;
  bool stopping_ = false;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::thread writer_;
  // A store locked at start: tried again until it is read, then held here until taken over.
  std::thread reopener_;
  bool reopening_ = false;
  bool stopReopening_ = false;
  std::condition_variable reopenWake_;
  sqlite3* reopenedDb_ = nullptr;
  std::map<std::string, Value> reopenedValues_;
};

}  // namespace qm
