// SPDX-License-Identifier: MIT
#include "engine/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "support/environment.h"

namespace {

namespace fs = std::filesystem;
using eng::SettingsStore;
using Kind = SettingsStore::Kind;

// Gives an empty string for a file that cannot be opened, so callers that need the file to exist
// must check that separately.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// function returns. Existing content is replaced.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The fixed seed gives the same bytes on every run, so a failure with this content can be
// repeated.
std::string RandomBytes(size_t count) {
  std::mt19937 random(7);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Runs SQL on `path` through a plain SQLite connection, as another program would.
void RunSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // Reached even when the SQL failed, since that check does not return. The connection must be
  // gone before a test opens a store on the same file.
  sqlite3_close(db);
}

// "ok" for a sound database; a missing file counts as a sound empty one.
std::string IntegrityCheck(const std::string& path) {
  sqlite3* db = nullptr;
  // This text also remains when the file opens but the check yields no row, so anything other than
  // "ok" means a problem.
  std::string result = "cannot open";
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(
        db, "PRAGMA integrity_check",
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) = values[0];
          // Zero lets SQLite go on to the next row; each row overwrites the result, so the last
          // reported problem is the one returned.
          return 0;
        },
        &result, nullptr);
  }
  // SQLite usually hands out a handle even when opening fails, so it is closed on both paths.
  sqlite3_close(db);
  return result;
}

// Read and write system calls this process has made so far (Linux task I/O accounting).
uint64_t IoCalls() {
  // Reading the counters costs system calls of its own, which then show up in the next reading.
  // Callers therefore have to measure that cost first and compare against it.
  int fd = open("/proc/self/io", O_RDONLY);
  // Zero-filled, with one byte kept back from read(), so that the text is terminated for strstr.
  char text[1024] = {};
  ssize_t size = read(fd, text, sizeof text - 1);
  close(fd);
  if (size <= 0) return 0;
  uint64_t reads = 0, writes = 0;
  // Skips the six characters of the label; strtoull then passes over the blank, so "syscr: 42"
  // gives 42.
  if (const char* at = std::strstr(text, "syscr:")) reads = std::strtoull(at + 6, nullptr, 10);
  if (const char* at = std::strstr(text, "syscw:")) writes = std::strtoull(at + 6, nullptr, 10);
  return reads + writes;
}

// `settings.db.corrupt-YYYYMMDD-HHMMSS`
bool IsMovedAsideName(std::string_view name) {
  constexpr std::string_view prefix = "settings.db.corrupt-";
  // The stamp has 15 characters: 8 digits, a dash and 6 digits. The exact length also keeps out
  // companions such as a name ending in -wal.
  if (!name.starts_with(prefix) || name.size() != prefix.size() + 15) return false;
  std::string_view stamp = name.substr(prefix.size());
  for (size_t i = 0; i < stamp.size(); ++i) {
    // Position 8 must hold the dash and all others a digit. The cast is needed because isdigit is
    // undefined for negative char values.
    if (i == 8 ? stamp[i] != '-' : !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
  }
  return true;
}

// Databases moved aside in `folder` (their -wal/-shm companions not counted).
std::vector<std::string> MovedAsideFiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& file : fs::directory_iterator(folder)) {
    std::string name = file.path().filename().string();
    if (IsMovedAsideName(name)) names.push_back(name);
  }
  return names;
}

void ExpectSameEntry(const SettingsStore::Entry& actual, const SettingsStore::Entry& expected) {
  EXPECT_EQ(actual.key, expected.key);
  EXPECT_EQ(actual.kind, expected.kind) << expected.key;
  EXPECT_EQ(actual.intValue, expected.intValue) << expected.key;
  // Bits, so that -0.0 and infinities count as kept.
  EXPECT_EQ(std::bit_cast<uint32_t>(actual.floatValue), std::bit_cast<uint32_t>(expected.floatValue))
      << expected.key;
}

// Gives each test an empty folder of its own and collects the warnings logged while it runs. Tests
// that provoke several warnings in turn clear `warnings_` themselves before each step.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string, which
    // afterwards holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "bibo-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    sink_ = eng::AddLogSink([this](eng::LogLevel level, std::string_view text) {
      if (level == eng::LogLevel::Warning) warnings_.emplace_back(text);
    });
  }
  void TearDown() override {
    // The sink points at this fixture, so it has to be removed before the fixture is destroyed.
    eng::RemoveLogSink(sink_);
    fs::remove_all(folder_);
  }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
  std::vector<std::string> warnings_;
  int sink_ = 0;
};

TEST_F(SettingsStoreTest, MissingKeysReadZeroForBothKinds) {
  SettingsStore inMemory;
  SettingsStore onDisk;
  ASSERT_TRUE(onDisk.Open(PathOf("settings.db")));
  // A store that was never opened must answer just like one on a new file. Reading a missing key
  // must neither create an entry nor leave anything to write.
  for (SettingsStore* store : {&inMemory, &onDisk}) {
    EXPECT_EQ(store->GetInt("coins"), 0);
    EXPECT_EQ(store->GetFloat("coins"), 0.0f);
    EXPECT_EQ(store->GetInt(""), 0);
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_FALSE(store->HasPendingWrites());
  }
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, KeysAreCaseSensitive) {
  const std::string path = PathOf("settings.db");
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("HatIndex", 3);
    store.SetInt("hatIndex", 7);
    // A third spelling finds neither of the two keys, so lookups do not fold case either.
    EXPECT_EQ(store.GetInt("HATINDEX"), 0);
  }
  SettingsStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("HatIndex"), 3);
  EXPECT_EQ(store.GetInt("hatIndex"), 7);
  EXPECT_EQ(store.Entries().size(), 2u);
}

// Each case writes one key twice with different kinds, flushes, and checks the result in a second
// store, so what counts is the row in the file and not the value in memory.
TEST_F(SettingsStoreTest, AKeyTakesTheKindOfItsLastWrite) {
  struct Case {
    const char* name;
    std::function<void(SettingsStore&)> write;
    Kind kind;
    int32_t intValue;
    float floatValue;
  };
  const Case cases[] = {
      {"int then float", [](SettingsStore& s) { s.SetInt("k", 5); s.SetFloat("k", 2.5f); },
       Kind::Float, 0, 2.5f},
      {"float then int", [](SettingsStore& s) { s.SetFloat("k", 2.5f); s.SetInt("k", 5); },
       Kind::Int, 5, 0.0f},
      // The same number under the other kind is still a change of kind.
      {"int zero then float zero", [](SettingsStore& s) { s.SetInt("k", 0); s.SetFloat("k", 0.0f); },
       Kind::Float, 0, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = PathOf(std::string(c.name) + ".db");
    {
      SettingsStore store;
      ASSERT_TRUE(store.Open(path));
      c.write(store);
      ASSERT_TRUE(store.Flush());
    }
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    // A float key reads as int 0 and is not rounded: after SetInt 5 and SetFloat 2.5, GetInt gives
    // 0 and GetFloat 2.5. In the opposite order GetInt gives 5 and GetFloat 5.0.
    EXPECT_EQ(store.GetInt("k"), c.intValue);
    // An int key reads as the float of the same value.
    EXPECT_EQ(store.GetFloat("k"), c.kind == Kind::Float ? c.floatValue : static_cast<float>(c.intValue));
    ASSERT_EQ(store.Entries().size(), 1u);
    // The entry holds only the value of its own kind and the other field stays zero, even though
    // GetFloat converts an int key.
    ExpectSameEntry(store.Entries()[0], {"k", c.kind, c.intValue, c.floatValue});
  }
}

TEST_F(SettingsStoreTest, AwkwardKeysAndValuesSurviveAReopenExactly) {
  // Keys are arbitrary bytes and must come back as plain data, whether they hold quotes, SQL,
  // UTF-8 or nothing at all. The explicit length 10 keeps the text after the embedded zero;
  // without it that key would become the same as "nul".
  const std::vector<SettingsStore::Entry> written = {
      {"", Kind::Int, 1, 0.0f},
      {"it's", Kind::Int, std::numeric_limits<int32_t>::min(), 0.0f},
      {"say \"hi\"", Kind::Int, std::numeric_limits<int32_t>::max(), 0.0f},
      {"'); DROP TABLE settings; --", Kind::Int, 42, 0.0f},
      {"Bär 🐻 ключ", Kind::Float, 0, 3.14159f},
      {std::string("nul\0inside", 10), Kind::Int, 7, 0.0f},
      {"nul", Kind::Int, 8, 0.0f},
      {"negative zero", Kind::Float, 0, -0.0f},
      {"tiny", Kind::Float, 0, std::numeric_limits<float>::denorm_min()},
      {"infinite", Kind::Float, 0, -std::numeric_limits<float>::infinity()},
      {std::string(2000, 'k'), Kind::Int, -1, 0.0f},
  };
  const std::string path = PathOf("settings.db");
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    for (const auto& entry : written) {
      if (entry.kind == Kind::Int) {
        store.SetInt(entry.key, entry.intValue);
      } else {
        store.SetFloat(entry.key, entry.floatValue);
      }
    }
    ASSERT_TRUE(store.Flush());
  }
  SettingsStore store;
  ASSERT_TRUE(store.Open(path));
  std::vector<SettingsStore::Entry> expected = written;
  // Entries() is expected in byte order of the keys, which is also how std::string compares, so
  // sorting lets both lists be checked index by index.
  std::sort(expected.begin(), expected.end(),
            [](const auto& a, const auto& b) { return a.key < b.key; });
  std::vector<SettingsStore::Entry> read = store.Entries();
  ASSERT_EQ(read.size(), expected.size());
  for (size_t i = 0; i < read.size(); ++i) ExpectSameEntry(read[i], expected[i]);
  EXPECT_EQ(store.GetInt(std::string_view("nul\0inside", 10)), 7);
  EXPECT_EQ(store.GetFloat("Bär 🐻 ключ"), 3.14159f);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, CloseAndTheDestructorFlush) {
  const std::string path = PathOf("settings.db");
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    // No Flush here: only the destructor at the end of the scope can bring this value into the
    // file.
    store.SetInt("coins", 4);
  }
  SettingsStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("coins"), 4);
  store.SetInt("hat", 2);
  store.Close();

  // Closed: values stay readable and writable, but only in memory.
  EXPECT_EQ(store.path(), "");
  EXPECT_EQ(store.GetInt("hat"), 2);
  store.SetInt("late", 1);
  EXPECT_EQ(store.GetInt("late"), 1);
  EXPECT_FALSE(store.HasPendingWrites());
  // Without a file Flush reports failure, although nothing is pending.
  EXPECT_FALSE(store.Flush());

  // Open replaces what memory held with the file.
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.path(), path);
  EXPECT_EQ(store.GetInt("hat"), 2);
  // This value was set while the store was closed, so it never reached the file and reopening
  // drops it.
  EXPECT_EQ(store.GetInt("late"), 0);
}

// Walks through the writes that count as a change. The comparison is by kind and bits, not by
// numeric equality, and a refused value leaves both the old value and the pending state alone.
TEST_F(SettingsStoreTest, OnlyChangesArePending) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(PathOf("settings.db")));
  store.SetInt("coins", 5);
  EXPECT_TRUE(store.HasPendingWrites());
  ASSERT_TRUE(store.Flush());
  EXPECT_FALSE(store.HasPendingWrites());

  store.SetInt("coins", 5);
  EXPECT_FALSE(store.HasPendingWrites()) << "the same value again";
  store.SetFloat("speed", 0.0f);
  EXPECT_TRUE(store.HasPendingWrites()) << "a new key, even with value 0";
  ASSERT_TRUE(store.Flush());
  store.SetFloat("speed", -0.0f);
  EXPECT_TRUE(store.HasPendingWrites()) << "-0.0 differs from 0.0";
  ASSERT_TRUE(store.Flush());

  store.SetFloat("speed", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(store.HasPendingWrites()) << "NaN is refused";
  // Compares bits because 0.0 == -0.0 holds for floats; the value from before the refused NaN must
  // still be there.
  EXPECT_EQ(std::bit_cast<uint32_t>(store.GetFloat("speed")), std::bit_cast<uint32_t>(-0.0f));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_TRUE(warnings_[0].starts_with("STORE: ")) << warnings_[0];
}

TEST_F(SettingsStoreTest, FlushWithNothingPendingDoesNoIo) {
  SettingsStore store;
  ASSERT_TRUE(store.Open(PathOf("settings.db")));
  store.SetInt("coins", 5);
  ASSERT_TRUE(store.Flush());
  store.SetInt("coins", 5);

  uint64_t measureOnly = IoCalls();
  // Two readings in a row leave just the cost of measuring itself, which the later differences are
  // compared with.
  measureOnly = IoCalls() - measureOnly;
  uint64_t before = IoCalls();
  bool allFlushed = true;
  // Flush stands left of the &&, so it runs in all 100 frames even if an earlier one failed.
  for (int frame = 0; frame < 100; ++frame) allFlushed = store.Flush() && allFlushed;
  EXPECT_EQ(IoCalls() - before, measureOnly);
  EXPECT_TRUE(allFlushed);

  // The measure does see the store's I/O.
  before = IoCalls();
  store.SetInt("coins", 6);
  ASSERT_TRUE(store.Flush());
  EXPECT_GT(IoCalls() - before, measureOnly);
}

// Child side of the killed-writer test: every frame writes values derived from the frame number,
// flushes, then reports the frame. Runs until killed.
[[noreturn]] void RunWriter(const std::string& path, int reportFd) {
  // Has the kernel kill this process when its parent dies; otherwise the endless loop would
  // outlive an aborted test run.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  SettingsStore store;
  if (!store.Open(path)) _exit(2);
  // Carries on after the newest stored frame, so all rounds form one rising sequence. A new file
  // reads 0 and starts at frame 1.
  for (int32_t frame = store.GetInt("frame") + 1;; ++frame) {
    store.SetInt("frame", frame);
    store.SetInt("coins", frame * 3);
    store.SetFloat("distance", static_cast<float>(frame) * 0.5f);
    store.SetInt("it's \"quoted\"", -frame);
    // Keeps adding keys for a while, so pages split and the WAL is checkpointed under the kill.
    store.SetInt("sticker " + std::to_string(frame % 300), frame);
    // Flushing comes before reporting, so every frame the parent reads is already in the file. The
    // exit codes tell the failures apart, and _exit keeps the child from running the test
    // program's own cleanup.
    if (!store.Flush()) _exit(3);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(4);
  }
}

// Every value of `frame`, the newest frame in the file, must be there together.
void ExpectValuesOfFrame(const SettingsStore& store, int32_t frame) {
  EXPECT_EQ(store.GetInt("coins"), frame * 3);
  EXPECT_EQ(store.GetFloat("distance"), static_cast<float>(frame) * 0.5f);
  EXPECT_EQ(store.GetInt("it's \"quoted\""), -frame);
  // The 300 sticker keys are reused in turn, each holding the newest frame with its remainder. For
  // frame 450 the loop checks frames 151 to 450, which is each key once; for frame 10 it checks 1
  // to 10, and for frame 0 nothing.
  for (int32_t past = std::max(1, frame - 299); past <= frame; ++past) {
    ASSERT_EQ(store.GetInt("sticker " + std::to_string(past % 300)), past);
  }
}

// Each round forks a writer on the same file, kills it after a random number of reported frames
// and then checks the file. The damage of ten kills could therefore add up, and later rounds start
// from a database that has already been recovered.
TEST_F(SettingsStoreTest, KilledWriterLosesNoFlushedFrame) {
  const std::string path = PathOf("settings.db");
  const unsigned seed = std::random_device{}();
  // Puts the seed into the failure message, so that the same kill points can be drawn again.
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // Kills after a number of the writer's own reported frames, so a slow machine kills at the same places.
  std::uniform_int_distribution<int> killAfterFrames(0, 60);

  int32_t knownFrame = 0;  // the newest frame known to be flushed
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(report[0]);
      RunWriter(path, report[1]);
    }
    // The parent must give up its copy of the write end. Otherwise reading after the child's death
    // would never reach the end of the pipe and the test would hang.
    close(report[1]);
    int32_t frame = 0;
    // Zero reports are possible too, which may kill the writer before it has even created the
    // file.
    for (int reports = killAfterFrames(random); reports > 0; --reports) {
      // A short read means that the writer ended by itself; the check of its exit status below
      // then reports the code.
      if (read(report[0], &frame, sizeof frame) != sizeof frame) break;
      knownFrame = frame;
    }
    kill(child, SIGKILL);
    while (read(report[0], &frame, sizeof frame) == sizeof frame) knownFrame = frame;
    // By now the pipe has been drained of frames reported between the last read and the kill, so
    // `knownFrame` is the newest one reported.
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Only death by signal is right here, since the writer's loop has no normal end.
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);

    ASSERT_EQ(IntegrityCheck(path), "ok");
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    // The writer may have flushed one frame more than it managed to report.
    int32_t stored = store.GetInt("frame");
    // With 41 as the last reported frame, the file may hold 41 or 42. Less would mean a lost
    // flush; more is impossible, because the writer reports each frame before starting the next.
    ASSERT_GE(stored, knownFrame);
    ASSERT_LE(stored, knownFrame + 1);
    ExpectValuesOfFrame(store, stored);
    // The next writer continues from the stored frame, so an unreported one must count as known
    // from here on.
    knownFrame = stored;
  }
  EXPECT_TRUE(MovedAsideFiles(folder_).empty());
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(SettingsStoreTest, UnreadableFileIsMovedAsideAndReplacedByAnEmptyStore) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
  };
  // Covers content that is no database at all, a damaged database, and sound databases whose
  // tables are not those of a store. All of them must be treated alike.
  const Case cases[] = {
      {"random bytes", [](const std::string& path) { WriteBytes(path, RandomBytes(8192)); }},
      {"random bytes with a -wal file",
       [](const std::string& path) {
         WriteBytes(path, RandomBytes(8192));
         WriteBytes(path + "-wal", RandomBytes(100));
       }},
      {"text file", [](const std::string& path) { WriteBytes(path, "coins = 12\nhat = 3\n"); }},
      {"truncated database",
       [](const std::string& path) {
         {
           SettingsStore store;
           ASSERT_TRUE(store.Open(path));
           // Enough keys to fill several pages. The scope then closes the store, so the rows are
           // written before the file is cut.
           for (int i = 0; i < 500; ++i) store.SetInt("sticker number " + std::to_string(i), i);
         }
         // The extra 100 bytes make the cut fall inside a page instead of on a page boundary.
         fs::resize_file(path, fs::file_size(path) / 2 + 100);
       }},
      {"table of the same name with other columns",
       [](const std::string& path) {
         RunSql(path, "CREATE TABLE settings (name TEXT, amount REAL); "
                      "INSERT INTO settings VALUES ('coins', 12)");
       }},
      {"database without a settings table",
       [](const std::string& path) { RunSql(path, "CREATE TABLE scores (player TEXT, points INT)"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path caseFolder = folder_ / c.name;
    fs::create_directory(caseFolder);
    const std::string path = (caseFolder / "settings.db").string();
    c.make(path);
    // Taken before the store touches the file, as the reference for the copy moved aside.
    const std::string original = ReadBytes(path);
    const std::optional<std::string> originalWal =
        fs::exists(path + "-wal") ? std::optional(ReadBytes(path + "-wal")) : std::nullopt;
    warnings_.clear();

    {
      SettingsStore store;
      // Open succeeds despite the damage, because the store can go on with a new file under the
      // same path.
      ASSERT_TRUE(store.Open(path));
      EXPECT_EQ(store.path(), path);
      EXPECT_TRUE(store.Entries().empty());
      ASSERT_EQ(warnings_.size(), 1u);
      EXPECT_TRUE(warnings_[0].starts_with("STORE: ")) << warnings_[0];
      EXPECT_NE(warnings_[0].find("moved aside to " + path + ".corrupt-"), std::string::npos)
          << warnings_[0];
      EXPECT_TRUE(warnings_[0].ends_with("; starting with an empty store")) << warnings_[0];
      store.SetInt("coins", 9);
    }

    const std::vector<std::string> aside = MovedAsideFiles(caseFolder);
    ASSERT_EQ(aside.size(), 1u);
    const std::string asidePath = (caseFolder / aside[0]).string();
    EXPECT_EQ(ReadBytes(asidePath), original) << "moved aside unchanged";
    // SQLite finds a -wal by the name of its database, so it has to move along under the matching
    // new name. Left behind, it would lie beside the new, unrelated file.
    if (originalWal) {
      ASSERT_TRUE(fs::exists(asidePath + "-wal"));
      EXPECT_EQ(ReadBytes(asidePath + "-wal"), *originalWal);
    }

    SettingsStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("coins"), 9);
    // Still the one warning from the first open; reopening the replacement adds none.
    EXPECT_EQ(warnings_.size(), 1u) << "the new file is sound";
  }
}

TEST_F(SettingsStoreTest, HandEditedRowsThatDoNotFitAreIgnored) {
  const std::string path = PathOf("settings.db");
  {
    SettingsStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("coins", 5);
  }
  // Only the first row fits: 2 is stored as an integer but is valid for a float. 10000000000
  // exceeds the int32 limit of 2147483647, 'abc' is no number and 'happy' is no kind, which makes
  // the 3 ignored rows.
  RunSql(path, "INSERT INTO settings VALUES ('speed', 'float', 2), ('huge', 'int', 10000000000), "
               "('word', 'int', 'abc'), ('mood', 'happy', 1)");
  SettingsStore store;
  ASSERT_TRUE(store.Open(path));
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_EQ(store.GetFloat("speed"), 2.0f);
  EXPECT_EQ(store.Entries().size(), 2u);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("ignored 3 rows"), std::string::npos) << warnings_[0];
  // Single bad rows are no reason to give up the file with its good ones.
  EXPECT_TRUE(MovedAsideFiles(folder_).empty());
}

TEST_F(SettingsStoreTest, UnusableLocationKeepsTheStoreInMemory) {
  WriteBytes(PathOf("plain file"), "not a folder");
  // In the first path a plain file stands where a folder is needed; in the second the folder does
  // not exist, and the store must not create it.
  for (const std::string& path : {PathOf("plain file/settings.db"), PathOf("missing/settings.db")}) {
    SCOPED_TRACE(path);
    warnings_.clear();
    SettingsStore store;
    EXPECT_FALSE(store.Open(path));
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_TRUE(warnings_[0].starts_with("STORE: cannot open " + path)) << warnings_[0];
    EXPECT_NE(warnings_[0].find("--store FILE"), std::string::npos) << warnings_[0];
    EXPECT_EQ(store.path(), "");

    store.SetInt("coins", 3);
    EXPECT_EQ(store.GetInt("coins"), 3);
    // With no file behind the store, a set value never counts as pending, so callers do not keep
    // trying to write it.
    EXPECT_FALSE(store.HasPendingWrites());
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(fs::exists(path));
  }
}

TEST_F(SettingsStoreTest, ASecondStoreOnAnOpenFileIsRefusedAndTheFileKept) {
  const std::string path = PathOf("settings.db");
  SettingsStore first;
  ASSERT_TRUE(first.Open(path));
  first.SetInt("coins", 1);
  ASSERT_TRUE(first.Flush());

  SettingsStore second;
  // A file held by another store is healthy, so the refusal must not take the path for damaged
  // files and move it aside.
  EXPECT_FALSE(second.Open(path));
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("--store FILE"), std::string::npos) << warnings_[0];
  EXPECT_TRUE(MovedAsideFiles(folder_).empty());

  // The refused attempt must leave the first store fully usable. Closing that one then releases
  // the file, and the second store sees its last value.
  first.SetInt("coins", 2);
  EXPECT_TRUE(first.Flush());
  first.Close();
  ASSERT_TRUE(second.Open(path));
  EXPECT_EQ(second.GetInt("coins"), 2);
}

TEST_F(SettingsStoreTest, DefaultPathFollowsXdgRules) {
  bibo_test::Environment env;
  const std::string home = PathOf("home");
  // The state folder: an install under ~/.local owns ~/.local/share/bibo, the progress never lives there.
  const std::string fromHome = home + "/.local/state/bibo/progress.db";
  env.Set("HOME", home);
  env.Set("XDG_DATA_HOME", PathOf("data"));

  struct Case {
    // Tells an unset variable (nullopt) from one set to an empty string; both must lead to the
    // folder under HOME. A relative path is ignored as well, as the XDG rules demand.
    std::optional<std::string> stateHome;
    std::string expected;
  };
  const Case cases[] = {
      {PathOf("state"), PathOf("state") + "/bibo/progress.db"},
      {std::nullopt, fromHome},
      {"", fromHome},
      {"relative/state", fromHome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stateHome.value_or("(unset)"));
    env.Set("XDG_STATE_HOME", c.stateHome ? c.stateHome->c_str() : nullptr);
    const std::string path = SettingsStore::DefaultPath("bibo");
    EXPECT_EQ(path, c.expected);
    struct stat info {};
    // Asking for the path also creates its folder, since nothing in this test does so.
    ASSERT_EQ(stat(fs::path(path).parent_path().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits and leaves the permissions: full access for the owner,
    // none for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  // The former place follows XDG_DATA_HOME, so the state folder of the last case has no influence
  // on it.
  EXPECT_EQ(SettingsStore::FormerDefaultPath("bibo"), PathOf("data") + "/bibo/settings.db");
  EXPECT_TRUE(warnings_.empty());
}

// Writes coins and a float the way the app does, then dies without closing: the last frames are still
// in the -wal beside the file.
void WriteAndDie(const std::string& path) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SettingsStore store;
    if (!store.Open(path)) _exit(1);
    // Ends with coins 300 and tapTime 15.0. It starts over at frame 1 on every call, so a second
    // run on the same file writes again and arrives at the same values.
    for (int32_t frame = 1; frame <= 30; ++frame) {
      store.SetInt("coins", frame * 10);
      store.SetFloat("tapTime", frame * 0.5f);
      if (!store.Flush()) _exit(1);
    }
    // _exit runs no destructors, so the store is not closed and its -wal is not folded into the
    // database.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Tries the refusals first, an occupied target and then a source in use, and checks that the
// source still holds its values. Only after that comes the move that must succeed.
TEST_F(SettingsStoreTest, CarryOverMovesTheProgressWholeAndNeverOverAnother) {
  const std::string from = PathOf("old/settings.db"), to = PathOf("new/progress.db");
  fs::create_directories(PathOf("old"));
  fs::create_directories(PathOf("new"));
  WriteAndDie(from);
  ASSERT_TRUE(fs::exists(from + "-wal")) << "the writer's last frames should still be in the -wal";

  // Nothing is moved over a file already at the new place, nor while another copy holds the old one.
  {
    SettingsStore other;
    ASSERT_TRUE(other.Open(to));
    other.SetInt("coins", 7);
  }
  EXPECT_FALSE(SettingsStore::CarryOver(from, to));
  {
    SettingsStore held;
    ASSERT_TRUE(held.Open(from));
    // Clears the target, so that the open source is the only reason left for refusing.
    fs::remove(to);
    fs::remove(to + "-wal");
    warnings_.clear();
    EXPECT_FALSE(SettingsStore::CarryOver(from, to));
    EXPECT_EQ(warnings_.size(), 1u);
    EXPECT_FALSE(fs::exists(to));
  }
  {
    SettingsStore still;
    ASSERT_TRUE(still.Open(from));
    // Two refused moves must not have cost the old file anything, including the frames that were
    // only in its -wal.
    EXPECT_EQ(still.GetInt("coins"), 300);
  }
  WriteAndDie(from);  // a -wal again, as a killed older version leaves it

  warnings_.clear();
  ASSERT_TRUE(SettingsStore::CarryOver(from, to));
  // The old place must be empty afterwards, companions included, or a later start could find
  // progress there again.
  for (const char* suffix : {"", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(from + suffix)) << suffix;
  // No temporary file may stay behind beside the target after a successful move.
  EXPECT_FALSE(fs::exists(to + ".partial"));
  EXPECT_EQ(IntegrityCheck(to), "ok");
  SettingsStore moved;
  ASSERT_TRUE(moved.Open(to));
  // The values of the last frame, 30 * 10 and 30 * 0.5, show that the content of the -wal came
  // along and not just the main file.
  EXPECT_EQ(moved.GetInt("coins"), 300);
  EXPECT_EQ(moved.GetFloat("tapTime"), 15.0f);
  EXPECT_TRUE(warnings_.empty());
  // Once moved, there is nothing left to move.
  EXPECT_FALSE(SettingsStore::CarryOver(from, to));
}

}  // namespace
