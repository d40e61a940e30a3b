// SPDX-License-Identifier: MIT
#include "engine/settings_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unordered_set>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "engine/log.h"
#include "engine/std_compat.h"
#include "engine/xdg_folders.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// WAL journal with synchronous=NORMAL: a commit is complete once its frames are written to the WAL,
// and the kernel keeps written data when the process is killed; on the next open a torn last
// transaction fails its WAL checksum and is dropped. So a SIGKILL loses nothing that was flushed
// and never corrupts the file. FULL would add an fsync to the Flush at the end of every frame
// (milliseconds on SD cards) and only helps against power loss, where NORMAL may lose the last
// commits but still leaves a sound file.
// Exclusive locking: reads come from this process's memory, so no other connection may change the
// file behind its back (a second copy of the app on the same file gets "database is locked" at Open). It also
// keeps the WAL index in process memory, so no -shm file is made.
// The locking mode is set before the first read, the journal mode only once the file is known to be
// ours, so that a foreign file is moved aside unchanged.
constexpr const char* kLockingSql = "PRAGMA locking_mode = EXCLUSIVE";
// A checkpoint every 100 pages keeps the WAL below half a megabyte; after one, new commits overwrite the
// WAL's old pages, so a store that has run for a while writes into space the disk has already given it.
constexpr const char* kJournalSql =
    "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 100";
// No type on `value`: SQLite then keeps ints as INTEGER and floats as REAL, exactly as written.
constexpr const char* kCreateSql =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";
// Column names of `settings` in order, the primary key marked with '*'.
constexpr std::string_view kExpectedLayout = "key*,kind,value";
constexpr std::string_view kIntKind = "int";
constexpr std::string_view kFloatKind = "float";

enum class Outcome { Ok, Unreadable, Foreign, Unavailable, ReadOnly, Busy, Full };

// Space kept beside the file and given back when the disk fills, so that the WAL can still reach its
// full size and progress made on a disk that fills during play is saved.
constexpr off_t kReserveBytes = 1 << 20;
// A failing write is tried again after this many Flush calls with changes (about a second of frames).
constexpr int kRetryEvery = 30;

constexpr const char* kFullNotice =
    "The disk is full: progress is kept while the game is open and saved once there is room. Free some disk space.";
constexpr const char* kAlmostFullNotice =
    "The disk is almost full: progress is still saved, in space kept for this. Free some disk space.";

// How long a second copy waits for the first to let go of the file, in ms.
constexpr int kBusyWaitMs = 2000;

struct Attempt {
  Outcome outcome;
  std::string reason;
};

// An open connection with the statements Flush needs.
struct Database {
  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* commit = nullptr;

  void Close() {
    for (sqlite3_stmt* statement : {begin, upsert, commit}) sqlite3_finalize(statement);
    sqlite3_close(db);
    *this = {};
  }
};

// Only a file SQLite calls damaged or foreign is moved aside; a locked, missing, read-only one or one
// on a full disk is left alone, since it may hold good progress.
Outcome OutcomeOf(int resultCode, int systemErrno) {
  int primary = resultCode & 0xff;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return Outcome::Busy;
  if (primary == SQLITE_FULL || systemErrno == ENOSPC || systemErrno == EDQUOT) return Outcome::Full;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Outcome::Unreadable
                                                                : Outcome::Unavailable;
}

bool IsDiskFull(sqlite3* db, int resultCode) { return OutcomeOf(resultCode, sqlite3_system_errno(db)) == Outcome::Full; }

// Runs `sql`, calling `onRow` for each result row. Returns SQLITE_OK when every row was read.
template <typename OnRow>
int ForEachRow(sqlite3* db, const char* sql, OnRow onRow) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
    onRow(statement);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string_view(text, sqlite3_column_bytes(statement, column)) : std::string_view();
}

// A whole number that fits 32 bits, from a stored double; false for anything a cast would change.
bool WholeInt32(double value, int32_t* out) {
  if (!(value >= -2147483648.0 && value < 2147483648.0) || value != std::trunc(value)) return false;
  *out = static_cast<int32_t>(value);
  return true;
}

// Reads one row of `settings`; false for a row this code never writes (hand-edited files). A whole
// number stored as a real under "int" reads as that number.
bool ReadEntry(sqlite3_stmt* row, SettingsStore::Entry& entry) {
  if (sqlite3_column_type(row, 0) == SQLITE_NULL) return false;
  std::string_view kind = ColumnText(row, 1);
  int type = sqlite3_column_type(row, 2);
  entry = {std::string(ColumnText(row, 0)), SettingsStore::Kind::Int, 0, 0.0f};
  if (kind == kIntKind && type == SQLITE_INTEGER) {
    sqlite3_int64 value = sqlite3_column_int64(row, 2);
    entry.intValue = static_cast<int32_t>(value);
    return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
  }
  if (kind == kIntKind && type == SQLITE_FLOAT) return WholeInt32(sqlite3_column_double(row, 2), &entry.intValue);
  if (kind == kFloatKind && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    entry.kind = SettingsStore::Kind::Float;
    entry.floatValue = static_cast<float>(sqlite3_column_double(row, 2));
    return true;
  }
  return false;
}

// Opens `path`, checks that it is a sound settings database (creating the table in an empty one)
// and reads its rows into `entries`.
// With `readOnly` the rows are read and the connection closed again.
// Rows that cannot be read as they are go to `kept`, by key: they are never written over.
Attempt Connect(const std::string& path, Database& out, std::vector<SettingsStore::Entry>& entries,
                std::vector<std::string>& kept, bool readOnly = false) {
  Database database;
  auto fail = [&database](Outcome outcome, std::string reason) {
    database.Close();
    return Attempt{outcome, std::move(reason)};
  };
  auto failWithSqlite = [&](int rc) {
    return fail(OutcomeOf(rc, sqlite3_system_errno(database.db)), sqlite3_errmsg(database.db));
  };

  // A read-only WAL file cannot be read the usual way (that needs its -wal and -shm files writable):
  // read it as it lies.
  std::string name = path;
  if (readOnly) {
    name = "file:";
    for (char c : path) name += c == '%' ? "%25" : c == '?' ? "%3f" : c == '#' ? "%23" : std::string(1, c);
    name += "?immutable=1";
  }
  int rc = sqlite3_open_v2(name.c_str(), &database.db,
                           readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  if (rc != SQLITE_OK) return failWithSqlite(rc);
  sqlite3_busy_timeout(database.db, kBusyWaitMs);
  // Until the file is known to be ours, closing must leave its -wal as it is: the usual checkpoint
  // on close would copy it into the file and delete it before it could be moved aside.
  sqlite3_db_config(database.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // SQLite silently falls back to read-only; changes would then never reach the file.
  if (!readOnly && sqlite3_db_readonly(database.db, "main") == 1) {
    return fail(Outcome::ReadOnly, "the file is read-only");
  }
  if ((rc = sqlite3_exec(database.db, kLockingSql, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return failWithSqlite(rc);
  }


  // The first read of the header: a file that is no database fails here.
  std::string layout;
  rc = ForEachRow(database.db, "SELECT name, pk FROM pragma_table_info('settings') ORDER BY cid",
                  [&layout](sqlite3_stmt* row) {
                    if (!layout.empty()) layout += ',';
                    layout += ColumnText(row, 0);
                    if (sqlite3_column_int(row, 1) != 0) layout += '*';
                  });
  if (rc != SQLITE_OK) return failWithSqlite(rc);
  bool isNew = layout.empty();
  // Anything beside the one table is not ours: a trigger could change the child's progress whenever it
  // is written, a view or another table could be another program's data.
  std::string others;
  rc = ForEachRow(database.db, "SELECT type, name FROM sqlite_master WHERE NOT (type = 'table' AND name = 'settings')",
                  [&others](sqlite3_stmt* row) {
                    if (!others.empty()) others += ", ";
                    others += std::string(ColumnText(row, 0)) + " " + std::string(ColumnText(row, 1));
                  });
  if (rc != SQLITE_OK) return failWithSqlite(rc);
  if (isNew && !others.empty()) return fail(Outcome::Unreadable, "a database without a settings table");
  if (!isNew && layout != kExpectedLayout) {
    return fail(Outcome::Unreadable, "table settings has columns " + layout + ", expected " +
                                         std::string(kExpectedLayout));
  }

  // The file is small, so checking every page on open is cheap; a damaged page would otherwise only
  // show up in a later Flush.
  std::string check;
  rc = ForEachRow(database.db, "PRAGMA quick_check", [&check](sqlite3_stmt* row) {
    if (check.empty()) check = ColumnText(row, 0);
  });
  if (rc != SQLITE_OK) return failWithSqlite(rc);
  if (check != "ok") return fail(Outcome::Unreadable, check);

  entries.clear();
  kept.clear();
  if (!isNew) {
    rc = ForEachRow(database.db, "SELECT key, kind, value FROM settings", [&](sqlite3_stmt* row) {
      SettingsStore::Entry entry;
      if (ReadEntry(row, entry)) {
        entries.push_back(std::move(entry));
      } else if (sqlite3_column_type(row, 0) != SQLITE_NULL) {
        kept.emplace_back(ColumnText(row, 0));
      }
    });
    if (rc != SQLITE_OK) return failWithSqlite(rc);
  }
  if (!others.empty()) {
    database.Close();
    return {Outcome::Foreign, "it also holds " + others};
  }
  if (readOnly) {
    database.Close();
    return {Outcome::Ok, {}};
  }

  sqlite3_db_config(database.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if ((rc = sqlite3_exec(database.db, kJournalSql, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return failWithSqlite(rc);
  }
  if (isNew && (rc = sqlite3_exec(database.db, kCreateSql, nullptr, nullptr, nullptr)) != SQLITE_OK) {
    return failWithSqlite(rc);
  }

  const std::pair<const char*, sqlite3_stmt**> statements[] = {
      {"BEGIN IMMEDIATE", &database.begin},
      {"INSERT OR REPLACE INTO settings (key, kind, value) VALUES (?1, ?2, ?3)", &database.upsert},
      {"COMMIT", &database.commit},
  };
  for (auto [sql, statement] : statements) {
    rc = sqlite3_prepare_v3(database.db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    if (rc != SQLITE_OK) return failWithSqlite(rc);
  }
  out = database;
  return {Outcome::Ok, {}};
}

// Takes the file for this process: two copies started together would otherwise both read it under
// SQLite's shared lock and then both fail to write. The lock (flock, apart from SQLite's own locks)
// goes with the descriptor. -1 when another process keeps it for kBusyWaitMs; -2 when there is no
// file to lock (SQLite then reports why).
// O_NONBLOCK: a FIFO in the file's place would block the open until a writer came.
int LockFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
  if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -2;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return -2;
  }
  for (int waited = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0; waited += 20) {
    if (errno != EWOULDBLOCK || waited >= kBusyWaitMs) {
      ::close(fd);
      return errno == EWOULDBLOCK ? -1 : -2;
    }
    ::usleep(20 * 1000);
  }
  return fd;
}

// Renames `path` and its -wal/-shm files to `<path>.corrupt-<YYYYMMDD-HHMMSS>`. Returns the new name,
// or an empty string with `error` set.
std::string MoveAside(const std::string& path, std::string& error) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string target = path + ".corrupt-" + stamp;
  std::error_code ec;
  // A second failure within the same second must not replace the first copy.
  for (int copy = 2; fs::exists(fs::symlink_status(target, ec)); ++copy) {
    target = path + ".corrupt-" + stamp + "-" + std::to_string(copy);
  }
  // A -wal left beside a new, empty file would be replayed into it, so it moves too or nothing opens.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::string from = path + suffix;
    if (*suffix != '\0' && !fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, target + suffix, ec);
    if (ec) {
      error = "cannot rename " + from + ": " + ec.message();
      return {};
    }
  }
  return target;
}

// Steps a statement that returns no rows and resets it for the next use.
int Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// What a file in the way is, for a message: "a folder", "a FIFO"...; "" for a regular file or none.
std::string NotAFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return "";
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  return "a device";
}

std::string Named(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() { Close(); }

bool SettingsStore::Open(const std::string& path) {
  Close();
  slots_.clear();
  kept_.clear();
  warnedKinds_.clear();
  flushFailing_ = false;
  retryIn_ = 0;
  wanted_.clear();
  openNotice_.clear();
  flushNotice_.clear();
  notice_.clear();

  Database database;
  std::vector<Entry> entries;
  std::vector<std::string> kept;
  const std::string inTheWay = NotAFile(path);
  lockFd_ = inTheWay.empty() ? LockFile(path) : -2;
  Attempt attempt = !inTheWay.empty() ? Attempt{Outcome::Unavailable, "it is " + inTheWay + ", not a file"}
                    : lockFd_ == -1   ? Attempt{Outcome::Busy, "its file is locked"}
                                      : Connect(path, database, entries, kept);
  // The progress read from a foreign file is carried into the new one; a damaged file's is not trusted.
  std::vector<Entry> carried;
  if (attempt.outcome == Outcome::Unreadable || attempt.outcome == Outcome::Foreign) {
    if (attempt.outcome == Outcome::Foreign) carried = std::move(entries);
    std::string error;
    std::string movedTo = MoveAside(path, error);
    if (movedTo.empty()) {
      LogWarning("STORE: " + path + " cannot be used (" + attempt.reason +
                 ") nor moved aside (" + error +
                 "); progress is kept in memory only. Move the file away or pass --store FILE");
      SetOpenNotice("The progress file cannot be used nor moved aside: progress made now is kept only while the game is open.");
      Unlock();
      return false;
    }
    std::string after = carried.empty() ? "; starting with an empty store"
                                        : "; its " + std::to_string(carried.size()) + " keys are kept in a new file";
    LogWarning("STORE: " + path + (attempt.outcome == Outcome::Foreign ? " is not only progress (" : " cannot be read (") +
               attempt.reason + "); moved aside to " + movedTo + after);
    SetOpenNotice(std::string(attempt.outcome == Outcome::Foreign ? "The progress file held more than progress"
                                                                   : "The progress file was damaged") +
                  ": it is kept as " + Named(movedTo) +
                  (carried.empty() ? " and a new one is started." : " and its progress was carried into a new one."));
    Unlock();
    lockFd_ = LockFile(path);  // the lock went with the old file
    attempt = Connect(path, database, entries, kept);
  }
  if (attempt.outcome != Outcome::Ok && attempt.outcome != Outcome::Full) Unlock();
  if (attempt.outcome == Outcome::Busy) {
    SetOpenNotice("Another copy of the game is open and holds the progress. This copy will not save: close this window and play in the other one.");
    LogWarning("STORE: another copy of the app holds " + path + " (" + attempt.reason +
               "); this copy keeps its progress in memory only and will not save it. Close this copy and "
               "use the other one, or pass --store FILE");
    return false;
  }
  if (attempt.outcome == Outcome::ReadOnly || attempt.outcome == Outcome::Full) {
    // Progress that cannot be saved now is still the child's: it is shown, and changes last this run.
    const bool full = attempt.outcome == Outcome::Full;
    const std::string reason = attempt.reason;
    attempt = Connect(path, database, entries, kept, /*readOnly=*/true);
    if (attempt.outcome != Outcome::Ok) entries.clear();
    if (full || attempt.outcome == Outcome::Ok) {
      for (Entry& entry : entries)
        slots_.emplace(std::move(entry.key), Slot{entry.kind, entry.intValue, entry.floatValue, false, true});
      kept_.insert(kept.begin(), kept.end());
    }
    if (full) {
      // The file is opened for writing as soon as there is room; until then changes wait in memory.
      wanted_ = path;
      retryIn_ = kRetryEvery;
      flushNotice_ = kFullNotice;
      UpdateNotice();
      LogWarning("STORE: the disk of " + path + " is full (" + reason + "): its " + std::to_string(slots_.size()) +
                 " keys are read and changes are kept in memory, saved once there is room. Free some disk space");
      return true;
    }
    if (attempt.outcome == Outcome::Ok) {
      SetOpenNotice("The progress file is read-only: changes made now will not be saved.");
      LogWarning("STORE: " + path + " is read-only: its " + std::to_string(slots_.size()) +
                 " keys are read, but changes will not be saved. Make the file writable to keep them");
      return false;
    }
  }
  if (attempt.outcome != Outcome::Ok) {
    SetOpenNotice(inTheWay.empty() ? "The progress file cannot be opened: progress made now is kept only while the game is open."
                                   : "The progress file is " + inTheWay + ", not a file: progress made now is kept only while the game is open.");
    LogWarning("STORE: cannot open " + path + " (" + attempt.reason +
               "); progress is kept in memory only and lost at exit. Check that the folder is "
               "writable and no other copy of the app uses the file, or pass --store FILE");
    return false;
  }

  Adopt(database.db, database.begin, database.upsert, database.commit, path);
  for (Entry& entry : entries) {
    slots_.emplace(std::move(entry.key), Slot{entry.kind, entry.intValue, entry.floatValue, false, true});
  }
  for (Entry& entry : carried) {
    if (slots_.count(entry.key)) continue;
    auto node = slots_.emplace(std::move(entry.key), Slot{entry.kind, entry.intValue, entry.floatValue, true, true});
    pending_.push_back(&*node.first);
  }
  kept_.insert(kept.begin(), kept.end());
  UpdateNotice();
  if (!kept.empty()) {
    LogWarning("STORE: ignored " + std::to_string(kept.size()) + " rows of " + path +
               " with an unknown kind or a value out of range; they stay in the file as they are");
  }
  if (!carried.empty()) Flush();
  LogInfo("STORE: opened " + path + " (" + std::to_string(slots_.size()) + " keys)");
  return true;
}

void SettingsStore::Adopt(sqlite3* db, sqlite3_stmt* begin, sqlite3_stmt* upsert, sqlite3_stmt* commit,
                          const std::string& path) {
  db_ = db;
  begin_ = begin;
  upsert_ = upsert;
  commit_ = commit;
  path_ = path;
  wanted_.clear();
  // Room for the WAL to grow when the disk fills later; made while there is room for it.
  const std::string reserve = path + ".reserve";
  struct stat info {};
  if (::stat(reserve.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= kReserveBytes) return;
  int fd = ::open(reserve.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  bool made = ::posix_fallocate(fd, 0, kReserveBytes) == 0;
  ::close(fd);
  if (!made) ::unlink(reserve.c_str());
}

void SettingsStore::SetOpenNotice(std::string text) {
  openNotice_ = std::move(text);
  UpdateNotice();
}

void SettingsStore::UpdateNotice() {
  std::string text = flushNotice_.empty() ? openNotice_ : flushNotice_;
  if (!kept_.empty() && text.empty())
    text = "Some saved progress has an unexpected form: it is kept as it was, and changes to it are not saved.";
  notice_ = std::move(text);
}

void SettingsStore::Close() {
  if (db_ == nullptr && wanted_.empty()) return;
  retryIn_ = 0;
  Flush();
  if (HasPendingWrites()) {
    LogWarning("STORE: " + std::to_string(pending_.size()) + " changes could not be saved to " +
               (path_.empty() ? wanted_ : path_) + " before closing");
  }
  CloseDatabase();
}

void SettingsStore::Unlock() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
}

void SettingsStore::CloseDatabase() {
  Database{db_, begin_, upsert_, commit_}.Close();
  Unlock();
  db_ = nullptr;
  begin_ = upsert_ = commit_ = nullptr;
  path_.clear();
  wanted_.clear();
  // In memory only nothing is pending.
  for (SlotMap::value_type* node : pending_) node->second.pending = false;
  pending_.clear();
}

int32_t SettingsStore::GetInt(std::string_view key) const {
  auto it = slots_.find(key);
  if (it == slots_.end()) return 0;
  const Slot& slot = it->second;
  if (slot.kind == Kind::Int) return slot.intValue;
  int32_t whole = 0;
  if (WholeInt32(slot.floatValue, &whole)) return whole;
  if (slot.asRead) KeepAsRead(it->first, "the float " + std::to_string(slot.floatValue) + " where a whole number is read");
  return 0;
}

float SettingsStore::GetFloat(std::string_view key) const {
  auto it = slots_.find(key);
  if (it == slots_.end()) return 0.0f;
  const Slot& slot = it->second;
  if (slot.kind == Kind::Float) return slot.floatValue;
  const auto asFloat = static_cast<float>(slot.intValue);
  if (static_cast<double>(asFloat) == static_cast<double>(slot.intValue)) return asFloat;
  if (slot.asRead) KeepAsRead(it->first, "the whole number " + std::to_string(slot.intValue) + ", which no float holds exactly");
  return 0.0f;
}

void SettingsStore::KeepAsRead(const std::string& key, const std::string& what) const {
  if (!warnedKinds_.insert(key).second) return;
  kept_.insert(key);
  const_cast<SettingsStore*>(this)->UpdateNotice();
  LogWarning("STORE: '" + key + "' holds " + what + "; it reads as 0 and its stored value is kept: changes to it "
             "last until the app closes");
}

void SettingsStore::SetInt(std::string_view key, int32_t value) { Write(key, Kind::Int, value, 0.0f); }

void SettingsStore::SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL, which the table refuses; that would fail every later Flush.
  if (std::isnan(value)) {
    LogWarning("STORE: ignored NaN written to '" + std::string(key) + "'");
    return;
  }
  Write(key, Kind::Float, 0, value);
}

void SettingsStore::Write(std::string_view key, Kind kind, int32_t intValue, float floatValue) {
  auto it = slots_.find(key);
  if (it == slots_.end()) {
    it = slots_.emplace(std::string(key), Slot{kind, intValue, floatValue, false, false}).first;
  } else {
    Slot& slot = it->second;
    // Behaviours often write the same value every frame; that is nothing to flush. Floats compare
    // by bits so that -0.0 replacing 0.0 still reaches the file.
    if (slot.kind == kind && slot.intValue == intValue &&
        BitCast<uint32_t>(slot.floatValue) == BitCast<uint32_t>(floatValue)) {
      return;
    }
    slot.kind = kind;
    slot.intValue = intValue;
    slot.floatValue = floatValue;
    slot.asRead = false;
  }
  // A row that did not read as it was stored is never written over.
  if (!kept_.empty() && kept_.count(it->first)) return;
  if ((db_ != nullptr || !wanted_.empty()) && !it->second.pending) {
    it->second.pending = true;
    pending_.push_back(&*it);
  }
}

bool SettingsStore::Flush() {
  if (db_ == nullptr && wanted_.empty()) return false;
  if (pending_.empty()) return true;
  // After a failure the disk is not asked again every frame.
  if (retryIn_ > 0 && --retryIn_ > 0) return false;
  if (db_ == nullptr && !Reconnect()) {
    retryIn_ = kRetryEvery;
    return false;
  }

  int rc = WritePending();
  if (rc != SQLITE_OK && IsDiskFull(db_, rc) && ::unlink((path_ + ".reserve").c_str()) == 0) {
    // The reserve's room goes to the WAL, now: the disk has just filled, and the next write may be the last.
    LogWarning("STORE: the disk of " + path_ + " is full; writing into the space kept for this");
    flushNotice_ = kAlmostFullNotice;
    UpdateNotice();
    rc = WritePending();
  }
  if (rc != SQLITE_OK) {
    std::string reason = sqlite3_errmsg(db_);
    const bool full = IsDiskFull(db_, rc);
    // Flush runs every frame; one warning per failing stretch is enough.
    if (!flushFailing_) {
      LogWarning("STORE: cannot write to " + path_ + " (" + reason +
                 "); changes stay in memory and are retried" + (full ? " once there is room: free some disk space" : ""));
    }
    flushFailing_ = true;
    flushNotice_ = full ? kFullNotice : "Progress cannot be saved right now (" + reason + "): it is kept while the game is open and saved when writing works again.";
    UpdateNotice();
    retryIn_ = kRetryEvery;
    return false;
  }
  for (SlotMap::value_type* node : pending_) node->second.pending = false;
  pending_.clear();
  if (flushFailing_) {
    LogInfo("STORE: writing to " + path_ + " works again");
    flushFailing_ = false;
  }
  if (flushNotice_ == kFullNotice || (!flushNotice_.empty() && flushNotice_ != kAlmostFullNotice)) {
    flushNotice_.clear();
    UpdateNotice();
  }
  return true;
}

int SettingsStore::WritePending() {
  int rc = Run(begin_);
  for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
    const auto& [key, slot] = **it;
    // The key lives in slots_ until after the step, so SQLite need not copy it.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    std::string_view kind = slot.kind == Kind::Int ? kIntKind : kFloatKind;
    sqlite3_bind_text(upsert_, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
    if (slot.kind == Kind::Int) {
      sqlite3_bind_int(upsert_, 3, slot.intValue);
    } else {
      sqlite3_bind_double(upsert_, 3, slot.floatValue);
    }
    rc = Run(upsert_);
  }
  if (rc == SQLITE_OK) rc = Run(commit_);
  // Some errors end the transaction by themselves.
  if (rc != SQLITE_OK && sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return rc;
}

bool SettingsStore::Reconnect() {
  if (lockFd_ < 0) lockFd_ = LockFile(wanted_);
  if (lockFd_ == -1) return false;
  Database database;
  std::vector<Entry> entries;
  std::vector<std::string> kept;
  // What the file holds was read at Open and this process has held the file since: memory is newer.
  if (Connect(wanted_, database, entries, kept).outcome != Outcome::Ok) return false;
  kept_.insert(kept.begin(), kept.end());
  LogInfo("STORE: " + wanted_ + " can be written again");
  Adopt(database.db, database.begin, database.upsert, database.commit, wanted_);
  return true;
}

bool SettingsStore::HasPendingWrites() const { return !pending_.empty(); }

std::vector<SettingsStore::Entry> SettingsStore::Entries() const {
  std::vector<Entry> entries;
  entries.reserve(slots_.size());
  for (const auto& [key, slot] : slots_) {
    entries.push_back({key, slot.kind, slot.intValue, slot.floatValue});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return entries;
}

const std::string& SettingsStore::path() const { return path_; }

std::string SettingsStore::DefaultPath(std::string_view app) {
  // The state folder, not the data folder: an install with --prefix ~/.local puts the app's own files in
  // ~/.local/share/<app>, and the child's progress must never share a folder with them.
  std::string base = XdgFolderPath(XdgFolder::State);
  if (base.empty()) {
    LogWarning("STORE: no home folder; using the current folder (pass --store FILE to choose)");
    base = "./.local/state";  // as if the current folder were the home folder
  }
  std::string folder = base + "/" + std::string(app);
  std::string error;
  if (!MakePrivateFolders(folder, &error)) {
    LogWarning("STORE: cannot create the folder " + folder + " (" + error +
               "); pass --store FILE to keep progress elsewhere");
  }
  return folder + "/progress.db";
}

std::string SettingsStore::FormerDefaultPath(std::string_view app) {
  std::string base = XdgFolderPath(XdgFolder::Data);
  return base.empty() ? "" : base + "/" + std::string(app) + "/settings.db";
}

bool SettingsStore::CarryOver(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (from.empty() || !fs::is_regular_file(from, ec) || fs::exists(fs::symlink_status(to, ec))) return false;
  auto fail = [&](const std::string& why) {
    LogWarning("STORE: cannot move the progress from " + from + " to " + to + " (" + why +
               "); it is used where it is this time");
    return false;
  };
  // A copy of an older version still playing on the file keeps it; the move waits for the next start.
  int lock = LockFile(from);
  if (lock < 0) return fail(lock == -1 ? "another copy of the app has it open" : "it cannot be opened");
  const std::string partial = to + ".partial";
  fs::remove(partial, ec);
  // VACUUM INTO writes every committed row, those still in the -wal too, into one new file; the
  // exclusive locking mode reads a -wal without a -shm, as the store leaves it.
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(from.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kLockingSql, nullptr, nullptr, nullptr);
  sqlite3_stmt* vacuum = nullptr;
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &vacuum, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_bind_text(vacuum, 1, partial.c_str(), -1, SQLITE_TRANSIENT);
  if (rc == SQLITE_OK) rc = Run(vacuum);
  const std::string why = rc == SQLITE_OK ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(vacuum);
  sqlite3_close(db);
  if (rc != SQLITE_OK) {
    fs::remove(partial, ec);
    ::close(lock);
    return fail(why);
  }
  // The copy is on disk before it takes the new name, and the name before the old file goes.
  int fd = ::open(partial.c_str(), O_RDONLY | O_CLOEXEC);
  bool synced = fd >= 0 && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  fs::rename(partial, to, ec);
  if (!synced || ec) {
    fs::remove(partial, ec);
    ::close(lock);
    return fail(synced ? "cannot rename " + partial : "cannot write " + partial);
  }
  if ((fd = ::open(fs::path(to).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
  for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(from + suffix, ec);
  ::close(lock);
  LogInfo("STORE: moved the progress from " + from + " to " + to);
  return true;
}

}  // namespace eng
