#include "platform/PlayerPrefs.h"

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <utility>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"

namespace qm {
namespace {

// The value column has no declared type on purpose: without a type affinity SQLite keeps each
// value's own kind, so an int stays INTEGER and the string "12" stays TEXT.
// A write-ahead log commits a save with one sync instead of a rollback journal's four, and is
// just as atomic: a save cut short is simply not in the log.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value);";

// Finalizes a prepared statement on every path out of a function.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return rc_ == SQLITE_OK; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

  int Run() {
    rc_ = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    return rc_;
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

bool IsLockError(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The file itself is not a sound store.
bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Why a write failed, as the player is told it.
std::string TroubleFor(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return "the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return "another program is using the saved data";
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return "the data folder cannot be written";
    default:
      return std::string("the disk cannot be written (") + sqlite3_errstr(rc) + ")";
  }
}

// What could not be written is tried again this often, besides with every new commit.
constexpr auto kRetryInterval = std::chrono::seconds(1);
// A lock is waited for in steps of this many milliseconds: at most half a second on the store's
// thread before the write counts as failed (it is tried again), two seconds while opening or
// closing the store.
constexpr int kLockStepMs = 10;
constexpr int kLockStepsWriting = 50;
constexpr int kLockStepsOpeningOrClosing = 200;

thread_local bool onStoreThread = false;

std::string FreeAsideName(const std::string& path) {
  std::string base = path + ".corrupt-" + std::to_string(std::time(nullptr));
  std::string name = base;
  for (int n = 1; FileExists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// Moves the unreadable store, and any journal that belongs to it, out of the way. A journal left
// behind would otherwise be rolled back into the fresh store.
bool MoveAside(const std::string& path, std::string& asideName) {
  asideName = FreeAsideName(path);
  if (std::rename(path.c_str(), asideName.c_str()) != 0) return false;
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::string companion = path + suffix;
    if (FileExists(companion)) std::rename(companion.c_str(), (asideName + suffix).c_str());
  }
  return true;
}

}  // namespace

PlayerPrefs& PlayerPrefs::Instance() {
  static PlayerPrefs instance;
  return instance;
}

PlayerPrefs::~PlayerPrefs() {
  Close();
}

bool PlayerPrefs::Open(const std::string& folder) {
  std::unique_lock lock(mutex_);
  StopWriter(lock);
  StopReopener(lock);
  Forget();
  path_ = Paths::Join(folder, kFileName);
  const std::string& path = path_;

  int rc = OpenAndLoad(path, OpenMode::ReadWrite);
  if (rc == SQLITE_OK) {
    everWritable_ = true;
    return true;
  }
  const std::string reason = sqlite3_errstr(rc);
  trouble_ = TroubleFor(rc);
  loggedTrouble_ = trouble_;  // each way below says so in the log

  // A store held by another process is healthy; it is left alone. Nothing of it could be read,
  // so nothing of this run is written over it.
  if (IsLockError(rc)) {
    Log::Error("PlayerPrefs: store " + path + " is locked (" + reason +
               "); keeping preferences in memory until it can be read");
    StartReopener();
    return false;
  }
  // Only a file that is really damaged is replaced. A full disk, a read-only folder or any other
  // trouble of the disk says nothing against the data, which is read as it stands.
  if (!IsDamage(rc) && FileExists(path)) return OpenReadOnly(path, reason);
  if (!IsDamage(rc)) {
    Log::Error("PlayerPrefs: cannot create store " + path + " (" + reason +
               "); keeping preferences in memory");
    return false;
  }
  std::string asideName;
  if (!MoveAside(path, asideName)) {
    Log::Error("PlayerPrefs: cannot read store " + path + " (" + reason +
               ") nor move it aside; keeping preferences in memory");
    return false;
  }
  Log::Warn("PlayerPrefs: cannot read store " + path + " (" + reason + "); moved it to " +
            asideName + " and started a fresh store");
  rc = OpenAndLoad(path, OpenMode::ReadWrite);
  if (rc == SQLITE_OK) {
    trouble_.clear();
    loggedTrouble_.clear();
    everWritable_ = true;
    return true;
  }
  trouble_ = loggedTrouble_ = TroubleFor(rc);
  Log::Error("PlayerPrefs: cannot create store " + path + " (" + sqlite3_errstr(rc) +
             "); keeping preferences in memory");
  return false;
}

// Everything of the last store, with the writer stopped.
void PlayerPrefs::Forget() {
  CloseDatabase();
  values_.clear();
  pending_.clear();
  unwritten_.clear();
  trouble_.clear();
  loggedTrouble_.clear();
  everWritable_ = false;
  takeOver_ = false;
}

bool PlayerPrefs::OpenReadOnly(const std::string& path, const std::string& reason) {
  // A read-only open still needs the log's shared-memory file; a folder that cannot hold one is
  // read as an unchanging file instead.
  int rc = OpenAndLoad(path, OpenMode::ReadOnly);
  if (rc != SQLITE_OK && !IsDamage(rc)) rc = OpenAndLoad(path, OpenMode::Immutable);
  if (rc == SQLITE_OK) {
    readOnly_ = true;
    // What this run changes is kept and written once the store can be written again.
    takeOver_ = true;
    Log::Error("PlayerPrefs: cannot write store " + path + " (" + reason +
               "); it is read as it stands and changes are written once it can be written");
    return true;
  }
  Log::Error("PlayerPrefs: cannot use store " + path + " (" + reason + ", then " +
             sqlite3_errstr(rc) + "); it is kept as it is and preferences stay in memory");
  return false;
}

int PlayerPrefs::OpenAndLoad(const std::string& path, OpenMode mode) {
  int rc = OpenDatabase(path, mode, db_);
  if (rc == SQLITE_OK) rc = CheckIntegrity(db_);
  if (rc == SQLITE_OK) rc = LoadAll(db_, values_);
  if (rc != SQLITE_OK) {
    CloseDatabase();
    values_.clear();
  }
  return rc;
}

void PlayerPrefs::Close() {
  std::unique_lock lock(mutex_);
  StopWriter(lock);
  StopReopener(lock);
  Forget();
}

bool PlayerPrefs::isOpen() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr;
}

bool PlayerPrefs::isReadOnly() const {
  std::lock_guard lock(mutex_);
  return db_ != nullptr && readOnly_;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) const {
  std::lock_guard lock(mutex_);
  return values_.count(key) != 0;
}

bool PlayerPrefs::HoldsInt(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<int>(it->second);
}

bool PlayerPrefs::HoldsString(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  return it != values_.end() && std::holds_alternative<std::string>(it->second);
}

std::optional<int64_t> PlayerPrefs::GetWholeNumber(const std::string& key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  if (const int* number = std::get_if<int>(&it->second)) return *number;
  if (const int64_t* number = std::get_if<int64_t>(&it->second)) return *number;
  const double* real = std::get_if<double>(&it->second);
  if (!real || !std::isfinite(*real) || std::trunc(*real) != *real) return std::nullopt;
  // 2^63 is exactly representable; anything at or beyond it does not fit.
  constexpr double kBeyond = 9223372036854775808.0;
  if (*real >= kBeyond) return std::numeric_limits<int64_t>::max();
  if (*real < -kBeyond) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(*real);
}

std::string PlayerPrefs::Describe(const std::string& key) const {
  constexpr size_t kLongestShown = 40;
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return "nothing";
  struct Describer {
    std::string operator()(int number) const { return std::to_string(number); }
    std::string operator()(int64_t number) const { return std::to_string(number); }
    std::string operator()(const std::string& text) const {
      if (text.size() <= kLongestShown) return '"' + text + '"';
      return '"' + text.substr(0, kLongestShown) + "...\" (" + std::to_string(text.size()) +
             " bytes)";
    }
    std::string operator()(double real) const {
      char shown[64];
      std::snprintf(shown, sizeof shown, "REAL %.17g", real);
      return shown;
    }
    std::string operator()(Blob blob) const {
      return "BLOB of " + std::to_string(blob.bytes) + " bytes";
    }
    std::string operator()(Null) const { return "NULL"; }
  };
  return std::visit(Describer{}, it->second);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Put(key, Value{value});
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Put(key, Value{value});
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Put(key, std::nullopt);
}

void PlayerPrefs::Put(const std::string& key, std::optional<Value> value) {
  std::lock_guard lock(mutex_);
  if (value) {
    values_[key] = *value;
  } else {
    values_.erase(key);
  }
  pending_[key] = std::move(value);
}

std::string PlayerPrefs::writeTrouble() const {
  std::lock_guard lock(mutex_);
  return trouble_;
}

bool PlayerPrefs::everWritable() const {
  std::lock_guard lock(mutex_);
  return everWritable_;
}

bool PlayerPrefs::keepsTrying() const {
  std::lock_guard lock(mutex_);
  return CanEverWrite() || reopening_ || reopenedDb_;
}

bool PlayerPrefs::CanEverWrite() const {
  return (db_ && !readOnly_) || takeOver_;
}

bool PlayerPrefs::reopenedReady() const {
  std::lock_guard lock(mutex_);
  return reopenedDb_ != nullptr;
}

bool PlayerPrefs::TakeOverReopened() {
  std::lock_guard lock(mutex_);
  if (!reopenedDb_) return false;
  CloseDatabase();
  db_ = std::exchange(reopenedDb_, nullptr);
  values_ = std::move(reopenedValues_);
  reopenedValues_.clear();
  pending_.clear();
  trouble_.clear();
  loggedTrouble_.clear();
  Log::Info("PlayerPrefs: store " + path_ + " is read again and written from now on");
  return true;
}

void PlayerPrefs::StartReopener() {
  reopening_ = true;
  reopener_ = std::thread([this] { ReopenerLoop(); });
}

void PlayerPrefs::StopReopener(std::unique_lock<std::mutex>& lock) {
  if (reopener_.joinable()) {
    stopReopening_ = true;
    reopenWake_.notify_all();
    std::thread reopener = std::move(reopener_);
    lock.unlock();
    reopener.join();
    lock.lock();
    stopReopening_ = false;
  }
  reopening_ = false;
  if (reopenedDb_) sqlite3_close(std::exchange(reopenedDb_, nullptr));
  reopenedValues_.clear();
}

// The store is opened as at start, for writing, into a handle of its own; the frame thread takes
// it over. Whether it can be written shows with the first write, which retries as any other.
void PlayerPrefs::ReopenerLoop() {
  onStoreThread = true;
  std::unique_lock lock(mutex_);
  for (;;) {
    reopenWake_.wait_for(lock, kRetryInterval, [this] { return stopReopening_; });
    if (stopReopening_) return;
    const std::string path = path_;
    lock.unlock();
    sqlite3* db = nullptr;
    std::map<std::string, Value> values;
    int rc = OpenDatabase(path, OpenMode::ReadWrite, db);
    if (rc == SQLITE_OK) rc = CheckIntegrity(db);
    if (rc == SQLITE_OK) rc = LoadAll(db, values);
    lock.lock();
    if (rc == SQLITE_OK) {
      reopenedDb_ = db;
      reopenedValues_ = std::move(values);
      reopening_ = false;
      Log::Info("PlayerPrefs: store " + path + " can be read again; it is taken over next");
      // An empty job wakes a resting window, so the lobby takes the store over without waiting
      // for a touch.
      lock.unlock();
      MainThreadQueue::Instance().Post([] {});
      return;
    }
    sqlite3_close(db);
    if (!IsLockError(rc) && loggedTrouble_ != TroubleFor(rc)) {
      loggedTrouble_ = trouble_ = TroubleFor(rc);
      Log::Error("PlayerPrefs: store " + path + " still cannot be read (" + sqlite3_errstr(rc) +
                 "); trying again");
    }
  }
}

void PlayerPrefs::Commit() {
  std::lock_guard lock(mutex_);
  if (CanEverWrite()) QueuePending();
}

bool PlayerPrefs::Save() {
  std::unique_lock lock(mutex_);
  if (!CanEverWrite()) return pending_.empty();
  const uint64_t failuresBefore = failures_;
  const uint64_t ticket = QueuePending();
  // A store that cannot write now would not bring the changes to the disk by waiting: they stay
  // queued, and the frame goes on.
  done_.wait(lock, [&] { return doneTicket_ >= ticket || !trouble_.empty(); });
  return doneTicket_ >= ticket && failures_ == failuresBefore;
}

void PlayerPrefs::WaitForWrites() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [&] { return doneTicket_ >= lastTicket_; });
}

uint64_t PlayerPrefs::QueuePending() {
  if (pending_.empty()) return lastTicket_;
  queue_.emplace_back(++lastTicket_, std::move(pending_));
  pending_.clear();
  if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
  wake_.notify_one();
  return lastTicket_;
}

// Writes what is queued (a last try for what could not be written), then ends the thread; the
// lock is let go while it finishes.
void PlayerPrefs::StopWriter(std::unique_lock<std::mutex>& lock) {
  if (!writer_.joinable()) return;
  stopping_ = true;
  wake_.notify_one();
  std::thread writer = std::move(writer_);
  lock.unlock();
  writer.join();
  lock.lock();
  stopping_ = false;
}

void PlayerPrefs::WriterLoop() {
  onStoreThread = true;
  std::unique_lock lock(mutex_);
  bool lastTry = false;
  for (;;) {
    auto woken = [&] { return stopping_ || !queue_.empty(); };
    if (unwritten_.empty()) {
      wake_.wait(lock, woken);
    } else {
      wake_.wait_until(lock, retryAt_, woken);
    }
    if (stopping_ && queue_.empty() && (unwritten_.empty() || lastTry)) break;
    lastTry = stopping_;
    // What could not be written before goes beneath every commit made since, in one transaction.
    Changes batch = std::move(unwritten_);
    unwritten_.clear();
    uint64_t ticket = doneTicket_;
    for (; !queue_.empty(); queue_.pop_front()) {
      for (auto& [key, value] : queue_.front().second) batch[key] = std::move(value);
      ticket = queue_.front().first;
    }
    lock.unlock();
    const int rc = WriteBatch(batch);
    lock.lock();
    if (rc == SQLITE_OK) {
      if (!loggedTrouble_.empty()) Log::Info("PlayerPrefs: store " + path_ + " is written again");
      loggedTrouble_.clear();
      trouble_.clear();
      everWritable_ = true;
    } else {
      ++failures_;
      unwritten_ = std::move(batch);
      const std::string why = TroubleFor(rc);
      if (loggedTrouble_ != why)
        Log::Error("PlayerPrefs: cannot write store " + path_ + " (" + why +
                   "); the changes are kept and written as soon as it can be written");
      loggedTrouble_ = why;
      trouble_ = why;
      retryAt_ = std::chrono::steady_clock::now() + kRetryInterval;
    }
    doneTicket_ = ticket;
    done_.notify_all();
  }
  if (!unwritten_.empty())
    Log::Error("PlayerPrefs: " + std::to_string(unwritten_.size()) +
               " changed values could not be written before the store closed");
}

// A store opened read-only is opened for writing again first: the disk may have room again.
int PlayerPrefs::WriteBatch(const Changes& changes) {
  if (!db_ || readOnly_) {
    sqlite3* writable = nullptr;
    const int rc = OpenDatabase(path_, OpenMode::ReadWrite, writable);
    if (rc != SQLITE_OK) {
      sqlite3_close(writable);
      return rc;
    }
    sqlite3* readable = nullptr;
    {
      std::lock_guard lock(mutex_);
      readable = std::exchange(db_, writable);
      readOnly_ = false;
    }
    sqlite3_close(readable);
  }
  return Write(changes);
}

// While another connection holds the lock: the first wait on the store's thread already counts
// as trouble, so that Save() does not wait on; then the lock is tried again every few
// milliseconds for a while.
int PlayerPrefs::OnBusy(void* self, int count) {
  auto& prefs = *static_cast<PlayerPrefs*>(self);
  int most = kLockStepsOpeningOrClosing;
  if (onStoreThread) {
    std::lock_guard lock(prefs.mutex_);
    if (count == 0 && prefs.trouble_.empty()) {
      prefs.trouble_ = TroubleFor(SQLITE_BUSY);
      prefs.done_.notify_all();
    }
    if (!prefs.stopping_) most = kLockStepsWriting;
  }
  if (count >= most) return 0;
  sqlite3_sleep(kLockStepMs);
  return 1;
}

int PlayerPrefs::OpenDatabase(const std::string& path, OpenMode mode, sqlite3*& db) {
  if (mode == OpenMode::ReadWrite) {
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_busy_handler(db, &PlayerPrefs::OnBusy, this);
    return sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
  }
  char* uri = sqlite3_mprintf("file:%s?%s", path.c_str(),
                              mode == OpenMode::Immutable ? "immutable=1" : "mode=ro");
  int rc = sqlite3_open_v2(uri, &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  sqlite3_free(uri);
  if (rc != SQLITE_OK) return rc;
  sqlite3_busy_handler(db, &PlayerPrefs::OnBusy, this);
  return SQLITE_OK;
}

// A damaged page may not show while reading the few rows there are; the quick check reads them
// all.
int PlayerPrefs::CheckIntegrity(sqlite3* db) {
  Statement check(db, "PRAGMA quick_check");
  if (!check.ok()) return check.rc();
  int rc = sqlite3_step(check.get());
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  return verdict && std::string(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
}

int PlayerPrefs::LoadAll(sqlite3* db, std::map<std::string, Value>& values) {
  Statement select(db, "SELECT key, value FROM prefs");
  if (!select.ok()) return select.rc();
  int rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* row = select.get();
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    if (!keyText) continue;
    std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    values[key] = ColumnValue(row, 1);
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

PlayerPrefs::Value PlayerPrefs::ColumnValue(sqlite3_stmt* row, int column) {
  switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: {
      const sqlite3_int64 number = sqlite3_column_int64(row, column);
      if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
        return static_cast<int>(number);
      return static_cast<int64_t>(number);
    }
    case SQLITE_TEXT: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
      return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
    }
    case SQLITE_FLOAT:
      return sqlite3_column_double(row, column);
    case SQLITE_BLOB:
      return Blob{static_cast<size_t>(sqlite3_column_bytes(row, column))};
    default:
      return Null{};
  }
}

void PlayerPrefs::CloseDatabase() {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  readOnly_ = false;
}

void PlayerPrefs::BindValue(sqlite3_stmt* statement, int index, const Value& value) {
  struct Binder {
    sqlite3_stmt* statement;
    int index;
    void operator()(int number) const { sqlite3_bind_int(statement, index, number); }
    void operator()(int64_t number) const { sqlite3_bind_int64(statement, index, number); }
    void operator()(double real) const { sqlite3_bind_double(statement, index, real); }
    void operator()(const std::string& text) const {
      sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                        SQLITE_STATIC);
    }
    // Never set by a caller: these kinds only come from the file and are not written back.
    void operator()(Blob) const { sqlite3_bind_null(statement, index); }
    void operator()(Null) const { sqlite3_bind_null(statement, index); }
  };
  std::visit(Binder{statement, index}, value);
}

int PlayerPrefs::Write(const Changes& changes) {
  // The caller tells the player, once for each kind of trouble; a retry that fails again is quiet.
  auto fail = [this]() {
    const int rc = sqlite3_extended_errcode(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? SQLITE_ERROR : rc;
  };
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  Statement upsert(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)");
  Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
  if (!upsert.ok() || !remove.ok()) return fail();
  for (const auto& [key, value] : changes) {
    Statement& statement = value ? upsert : remove;
    sqlite3_bind_text(statement.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) BindValue(statement.get(), 2, *value);
    if (statement.Run() != SQLITE_DONE) return fail();
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail();
  return SQLITE_OK;
}

}  // namespace qm
