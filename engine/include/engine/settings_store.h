// SPDX-License-Identifier: MIT
#pragma once
// Settings store: the app's progress (coins, purchases, counters) as int and float values under
// case-sensitive text keys. Reads are served from memory; changes reach the SQLite file on Flush().
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class SettingsStore {
 public:
  enum class Kind { Int, Float };
  /// One stored value; the field of the other kind is 0.
  struct Entry {
    std::string key;
    Kind kind;
    int32_t intValue;
    float floatValue;
  };

  SettingsStore();
  /// Flushes and closes.
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  /// Opens (creating if needed) the SQLite database at `path` and loads every value into memory,
  /// replacing the values held before (an open file is flushed and closed first). An unreadable file
  /// is moved aside and the store starts empty; a file holding more than the store's one table is moved
  /// aside and its values carried into a new one; a read-only one is read into memory. A file another
  /// copy holds is waited for briefly. On a full disk the file is read, changes wait in memory and
  /// Flush keeps trying to save them (true is returned). Returns false when no file can be written at
  /// `path` (or it is no regular file); the store then works in memory only. notice() says what went wrong.
  bool Open(const std::string& path);
  /// Flushes, then closes; the store keeps its values and works in memory only.
  void Close();

  /// 0 for a missing key; a float key holding a whole number reads as that number, any other float as
  /// 0 (a float read from the file is then kept there as it is: see notice()).
  int32_t GetInt(std::string_view key) const;
  /// 0.0 for a missing key; an int key reads as the float of the same value when one holds it exactly,
  /// else as 0.0 (and a value read from the file is kept there as it is).
  float GetFloat(std::string_view key) const;
  /// A key has one kind: writing an int makes it an int key.
  void SetInt(std::string_view key, int32_t value);
  /// Writing a float makes the key a float key; NaN is refused with a warning (the key keeps its value).
  void SetFloat(std::string_view key, float value);

  /// Writes every pending change to disk in one transaction; does no disk I/O when nothing is pending.
  /// Returns false when the write failed (the changes stay pending and are tried again after 30 more
  /// calls; a disk that has just filled first gets back the 1 MB kept beside the file) or the store
  /// works in memory only.
  bool Flush();
  /// True when a change is waiting for Flush(); always false in memory only.
  bool HasPendingWrites() const;
  /// All keys, sorted by key (for dumps).
  std::vector<Entry> Entries() const;
  /// The database file in use; empty when the store works in memory only.
  const std::string& path() const;
  /// What the player should be told, in plain words ("" when all is well): another copy of the app holds
  /// the file, the file is read-only, no file, moved aside (named) or holds values of an unexpected
  /// kind, or the disk is full. Changes while the app runs: a full disk shows until a write succeeds.
  const std::string& notice() const { return notice_; }

  /// progress.db in the folder `app` of the user's state folder (engine/xdg_folders.h:
  /// $XDG_STATE_HOME/app, else ~/.local/state/app), apart from any folder the app is installed into;
  /// creates the folder (mode 0700).
  static std::string DefaultPath(std::string_view app);
  /// Where the progress was kept before: settings.db in the folder `app` of the user's data folder
  /// ("" without a home folder).
  static std::string FormerDefaultPath(std::string_view app);
  /// Moves a store file from `from` to `to` when there is one at `from` and none at `to`: every
  /// committed change (its -wal's too) is copied into `to`, which is on disk before `from` is removed.
  /// False when there was nothing to move or the move failed (with a warning; `from` is then untouched
  /// and the caller keeps using it).
  static bool CarryOver(const std::string& from, const std::string& to);

 private:
  struct Slot {
    Kind kind;
    int32_t intValue;
    float floatValue;
    bool pending;  // listed in pending_
    bool asRead;   // the value read from the file, not written since
  };
  // Transparent hash so that reads look keys up by string_view without allocating.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using SlotMap = std::unordered_map<std::string, Slot, KeyHash, std::equal_to<>>;

  using KeySet = std::unordered_set<std::string, KeyHash, std::equal_to<>>;

  void Write(std::string_view key, Kind kind, int32_t intValue, float floatValue);
  void Adopt(sqlite3* db, sqlite3_stmt* begin, sqlite3_stmt* upsert, sqlite3_stmt* commit, const std::string& path);
  bool Reconnect();
  int WritePending();
  void KeepAsRead(const std::string& key, const std::string& what) const;
  void SetOpenNotice(std::string text);
  void UpdateNotice();
  void CloseDatabase();
  void Unlock();

  SlotMap slots_;
  // Nodes of slots_ changed since the last Flush; node addresses are stable and keys are never erased.
  std::vector<SlotMap::value_type*> pending_;
  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  bool flushFailing_ = false;  // a failed Flush was reported; stay quiet until one succeeds
  int retryIn_ = 0;            // Flush calls with changes until the next try after a failure
  std::string wanted_;         // the file to open once there is room on its disk
  // Keys whose rows in the file did not read as stored: never written over.
  mutable KeySet kept_;
  mutable KeySet warnedKinds_;
  std::string openNotice_, flushNotice_, notice_;
  int lockFd_ = -1;  // holds this process's lock on the file while it is open
};

}  // namespace eng
