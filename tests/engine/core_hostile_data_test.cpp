// SPDX-License-Identifier: MIT
// Scene and template files made to break the loader: each one stops the load with a message naming
// the place and the fault, and nothing crashes, hangs or grows without bound. Progress files made to
// break the store: the child's progress is read and kept, and the player is told.
#include <malloc.h>
#include <sndfile.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "engine/audio_clip.h"
#include "engine/json_text.h"
#include "engine/microphone.h"
#include "engine/mixer.h"
#include "engine/particle_system.h"
#include "engine/registry.h"
#include "engine/settings_store.h"
#include "support/small_disk.h"
#include "support/warning_log.h"

namespace {

namespace fs = std::filesystem;
using core_test::DataFolder;
using core_test::kStep;
using core_test::MakeEngine;

// Has one field for each kind of value the bad files aim at: a whole number, a float, nested
// arrays and two asset references, plus a handler that takes an int. The names given to Describe
// are the keys the scene texts use, so renaming one here means changing those texts too.
class Holder : public eng::Behaviour {
 public:
  int count = 0;
  float speed = 0;
  std::vector<std::vector<int>> grid;
  eng::ClipPtr clip;
  eng::SpritePtr picture;
  // Does nothing, since the scene that names it must be refused while its argument is read, before
  // a call could happen.
  void Take(int) {}
  static void Describe(eng::TypeBuilder<Holder>& t) {
    t.Field("count", &Holder::count);
    t.Field("speed", &Holder::speed);
    t.Field("grid", &Holder::grid);
    t.Field("clip", &Holder::clip);
    t.Field("picture", &Holder::picture);
    t.Handler("Take", &Holder::Take);
  }
};
ENG_REGISTER_COMPONENT(Holder)

// Copies its own template twice when it starts: without a ceiling the copies double every frame.
class CopyTwice : public eng::Behaviour {
 public:
  // Start dereferences this, so a scene or template that uses the component has to set it.
  eng::TemplatePtr copy;
  void Start() override {
    engine().Instantiate(*copy, eng::Vec3{});
    engine().Instantiate(*copy, eng::Vec3{});
  }
  static void Describe(eng::TypeBuilder<CopyTwice>& t) { t.Field("copy", &CopyTwice::copy); }
};
ENG_REGISTER_COMPONENT(CopyTwice)

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Pastes the fields into the JSON as raw text, so a number such as 18446744073709551615 reaches
// the parser exactly as written and is not rounded or cut by a C++ type first.
std::string WithHolder(const std::string& fields) {
  return R"([{"name": "a", "components": [{"type": "Holder", )" + fields + "}]}]";
}

// Each row gets its own folder and engine. A good scene A is loaded first, then B, built from the
// row, must fail with a message that holds each listed part, and A must still be running
// afterwards. A new row needs only a text and the parts of its message.
TEST(HostileDataTest, EachBadFileStopsTheLoadWithAMessage) {
  struct Case {
    const char* what;
    std::string objects;                // the scene's "objects" array
    std::vector<std::string> message;   // parts the message must hold
  } cases[] = {
      {"a number beyond a double", R"([{"name": "a", "position": [1e400, 0]}])", {"B.json", "number out of range"}},
      {"a number beyond a float", WithHolder(R"("speed": 1e300)"), {"field 'speed'", "number out of range"}},
      {"a whole number past 64 bits", WithHolder(R"("count": 18446744073709551615)"),
       {"field 'count'", "out of the range -2147483648 to 2147483647"}},
      {"a whole number past 32 bits", WithHolder(R"("count": 4294967299)"), {"field 'count'", "out of the range"}},
      {"a handler argument past 32 bits",
       R"([{"name": "a", "components": [{"type": "Holder"}, {"type": "CallOnStart",
          "call": {"object": "a", "handler": "Holder.Take", "arg": 4294967299}}]}])",
       {"field 'call'", "out of the range"}},
      {"150000 nested arrays in a field", WithHolder("\"grid\": " + Nested(150000)),
       {"B.json", "nested deeper than 256"}},
      {"nesting just past the limit", WithHolder("\"grid\": " + Nested(300)), {"nested deeper than 256"}},
      {"a particle rate of 1e13", R"([{"name": "a", "components": [{"type": "ParticleSystem", "emissionRate": 1e13}]}])",
       {"field 'emissionRate'", "must be from 0 to 100000"}},
      {"a particle rate of 1e30", R"([{"name": "a", "components": [{"type": "ParticleSystem", "emissionRate": 1e30}]}])",
       {"field 'emissionRate'", "must be from 0 to 100000"}},
      {"a negative particle count", R"([{"name": "a", "components": [{"type": "ParticleSystem", "maxParticles": -1}]}])",
       {"field 'maxParticles'", "must be from 0 to 10000"}},
      {"a text of 8000 lines",
       R"([{"name": "a", "components": [{"type": "Text", "text": ")" + std::string(8000 * 2, 'x').replace(1, 0, "\\n") +
           R"("}]}])",
       {"field 'text'", "text longer than 2000 bytes"}},
      {"a font of size 300000", R"([{"name": "a", "components": [{"type": "Text", "text": "hi", "fontSize": 300000}]}])",
       {"field 'fontSize'", "must be from 1 to 300"}},
      {"a clip outside the data folder", WithHolder(R"("clip": "../../../../etc/passwd")"),
       {"field 'clip'", "leaves data/assets"}},
      {"a picture by absolute path", WithHolder(R"("picture": "/etc/passwd")"), {"field 'picture'", "leaves data/assets"}},
      {"a climb hidden in a path", WithHolder(R"("clip": "audio/../../build.json")"), {"leaves data/assets"}},
      {"a template with a number beyond a double", R"([{"template": "huge"}])", {"huge.json", "number out of range"}},
      {"a template copy nested deep", R"([{"template": "deep"}])", {"deep.json", "nested deeper than 256"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder data;
    data.Scene("A", R"([{"name": "keeper"}])");
    // Both broken templates are written for every row, though only the last two rows name them.
    // Scene A therefore also has to load while they lie unused in the folder.
    data.Write("templates/huge.json", R"({"name": "h", "scale": [1e400, 1]})");
    data.Write("templates/deep.json", R"({"name": "d", "components": [{"type": "Holder", "grid": )" + Nested(5000) + "}]}");
    data.Scene("B", c.objects);
    auto engine = MakeEngine(data);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
    EXPECT_FALSE(engine->LoadSceneNow("B", &error));
    // The parts are looked for one by one, so the words between them may change without breaking
    // the test.
    for (auto& part : c.message) EXPECT_NE(error.find(part), std::string::npos) << error;
    // The scene that ran goes on.
    EXPECT_NE(engine->Find("keeper"), nullptr);
    // Checked together with the object above: a failed load may neither remove the old objects nor
    // already have taken over the new scene's name.
    EXPECT_EQ(engine->activeSceneName(), "A");
  }
}

// A file is read whole up to its limit, byte for byte, and refused from one byte past it.
TEST(HostileDataTest, ATextFileIsReadWholeUpToItsLimitAndRefusedPastIt) {
  constexpr size_t kMost = 5000;
  DataFolder data;
  const std::string file = data.path() + "/file.txt";
  // A run of changing letters shows a block that is lost, doubled or out of place. A slip of 4096
  // bytes, for instance, shifts the 26-letter cycle by 14, while a file of one repeated letter
  // would still compare equal.
  std::string alphabet;
  for (char c = 'a'; c <= 'z'; ++c) alphabet.push_back(c);
  // The sizes sit on both sides of each edge: 0 and 1, then 4999, 5000 and 5001, and 15000 for a
  // file well past the limit. The empty file must be read with success, not taken for a failure.
  for (size_t size : {size_t{0}, size_t{1}, kMost - 1, kMost, kMost + 1, 3 * kMost}) {
    SCOPED_TRACE(size);
    std::string written;
    while (written.size() < size) written.append(alphabet, 0, std::min(alphabet.size(), size - written.size()));
    data.Write("file.txt", written);
    std::string text, error;
    const bool read = eng::ReadTextFile(file, &text, &error, nullptr, kMost);
    if (size <= kMost) {
      EXPECT_TRUE(read) << error;
      EXPECT_EQ(text, written);
    } else {
      EXPECT_FALSE(read);
      EXPECT_NE(error.find("larger than 5000 bytes"), std::string::npos) << error;
    }
  }
}

// Every JSON text gives the values nlohmann's parser gives, of the same kinds (unsigned, signed or
// floating numbers), or its error: the quick reading of plain files and the texts it leaves to
// nlohmann's parser alike.
bool SameValue(const nlohmann::json& a, const nlohmann::json& b) {
  // The kinds are compared first because nlohmann's == converts between numbers, so 1 and 1.0
  // would pass as equal. The equal sizes checked here also keep the loops below from running past
  // the end of b.
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    // nlohmann's default object keeps its keys sorted, so walking both in step pairs the same keys
    // whatever their order in the text.
    for (auto i = a.begin(), k = b.begin(); i != a.end(); ++i, ++k)
      if (i.key() != k.key() || !SameValue(*i, *k)) return false;
    return true;
  }
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameValue(a[i], b[i])) return false;
    return true;
  }
  // Zero and minus zero are equal under ==, so the sign bit is compared as well. Otherwise a
  // reader that turned -0.0 into 0.0 would go unnoticed.
  if (a.is_number_float()) return std::signbit(a.get<double>()) == std::signbit(b.get<double>()) && a == b;
  return a == b;
}

// The table holds texts only. What each should give is worked out at run time by nlohmann's own
// parser, so values and error wording follow the library in use and need no upkeep here.
TEST(HostileDataTest, AJsonTextReadsAsNlohmannsParserReadsIt) {
  // The first text is nested exactly 256 deep, the last depth allowed by the limit that the
  // "nested deeper than 256" messages name.
  const std::string texts[] = {
      // plain files
      Nested(256),
      " {\"name\": \"a\", \"objects\": [{\"position\": [0, -0, 1.5, -2.25e-3, 1E+2]}], \"empty\": {}, \"none\": []}\n",
      "[true, false, null, \"\", \"tab\\there \\\"q\\\" \\\\ \\/ \\b\\f\\n\\r\"]",
      "{\"k\": 1, \"k\": [2], \"o\": {\"a\": 1}, \"o\": {\"b\": 2}}",  // a key given twice keeps its last value
      "[999999999999999999, -999999999999999999, 0.1, 5e-324, 1.7976931348623157e308, -0.0]",
      "[3.14159, 0.30000000000000004, 1e22, 1e23, 4.35e-22, 4.35e-23, 9007199254740992.5, 0.0000000000000000001]",
      "\t\r\n 7 \t\r\n",
      // left to nlohmann's parser
      "[18446744073709551615, 18446744073709551616, -9223372036854775808, -9223372036854775809]",
      "[\"\\u00e9\\ud83d\\ude00\", \"\xc3\xa9\"]",
      "\xef\xbb\xbf{\"bom\": 1}",
      "[0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000000001]",
      // errors
      "", "  ", "{", "[1,]", "{\"a\" 1}", "{\"a\": 1,}", "[01]", "[1.]", "[.5]", "[-]", "[1e]", "tru", "nul",
      "[1] [2]", "\"\x01\"", "\"\\q\"", "\"open", "[\"\xff\"]", "{\"x\": 1e999}", "[-1e999]", "{1: 2}", "'a'",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    nlohmann::json expected;
    std::string expectedError;
    try {
      // The out_of_range handler below must stay ahead of the general one: it is a derived class,
      // and in the other order "{\"x\": 1e999}" would be expected to report malformed JSON.
      expected = nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range& e) {
      expectedError = std::string("number out of range (") + e.what() + ")";
    } catch (const nlohmann::json::exception& e) {
      expectedError = std::string("malformed JSON: ") + e.what();
    }
    nlohmann::json read;
    std::string error;
    // The return value and the error text have to agree: true goes with an empty error, false with
    // the full expected message.
    EXPECT_EQ(eng::ParseJsonText(text, &read, &error), expectedError.empty());
    EXPECT_EQ(error, expectedError);
    if (expectedError.empty()) {
      EXPECT_TRUE(SameValue(read, expected)) << read.dump() << " against " << expected.dump();
    }
  }
}

TEST(HostileDataTest, ASceneSwitchDuringPlayToABadFileKeepsTheRunningScene) {
  DataFolder data;
  data.Scene("A", R"([{"name": "keeper"}])");
  data.Scene("B", R"([{"name": "b", "rotation": -1e400}])");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  bibo_test::WarningLog warnings;
  // Index 1 is scene B. This call hands back no error, so the failure can be seen only in the log,
  // and the two steps give a switch that waits for a frame boundary time to be tried.
  engine->LoadScene(1);
  engine->Step(kStep);
  engine->Step(kStep);
  EXPECT_NE(engine->Find("keeper"), nullptr);
  EXPECT_EQ(engine->activeSceneName(), "A");
  EXPECT_TRUE(warnings.Has("ENGINE: cannot load scene 'B'")) << (warnings.lines.empty() ? "" : warnings.lines[0]);
}

TEST(HostileDataTest, ASelfCopyingTemplateStopsAtTheObjectCeilingNamingTheTemplate) {
  DataFolder data;
  // The template names itself in "copy", so each copy carries the component that makes two more.
  data.Write("templates/spawner.json", R"({"name": "s", "components": [{"type": "CopyTwice", "copy": "spawner"}]})");
  data.Scene("A", R"([{"template": "spawner"}])");
  auto engine = MakeEngine(data);
  // A low ceiling is reached after few frames and keeps the test quick.
  engine->SetObjectCeiling(300);
  bibo_test::WarningLog warnings;
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  // The generations add up to 1 + 2 + 4 + ... + 128 = 255 objects, and the next 256 would make
  // 511, so the ceiling of 300 cuts in during the ninth. The remaining frames show that the count
  // stays put and that the warning is not repeated.
  for (int frame = 0; frame < 30; ++frame) engine->Step(kStep);
  EXPECT_LE(engine->liveObjectCount(), 300u);
  // Counts the lines that hold both phrases, each match adding 1. A plain search would not notice
  // the same warning coming again every frame.
  int named = 0;
  for (auto& line : warnings.lines)
    named += line.find("template 'spawner' is not copied") != std::string::npos &&
             line.find("--max-objects") != std::string::npos;
  EXPECT_EQ(named, 1) << "one warning, naming the template and the way to raise the ceiling";
}

TEST(HostileDataTest, AFullParticleSystemStaysFullAtTheHighestRate) {
  DataFolder data;
  data.Scene("A", R"([{"name": "fx", "components": [{"type": "ParticleSystem", "maxParticles": 50,
                    "emissionRate": 100000, "lifetime": 100, "looping": true}]}])");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  auto* fx = engine->Find("fx")->GetComponent<eng::ParticleSystem>();
  // The rate asks for far more than 50 particles, and the long lifetime keeps old ones from dying
  // and making room. The count therefore has to sit exactly at maxParticles, neither above it nor
  // emptied by the surplus.
  for (int frame = 0; frame < 90; ++frame) engine->Step(kStep);
  EXPECT_EQ(fx->particles().size(), 50u);
}

// Runs SQL on a progress file as another program would; "" or SQLite's message.
std::string RunSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string error;
  // Creates the file when there is none. SQLite usually hands out a handle even when opening
  // fails, so the close below runs on every path; it accepts null too.
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) error = "cannot open";
  char* message = nullptr;
  // The text is copied into error before sqlite3_free releases SQLite's own buffer. Freeing a null
  // message is allowed, so success needs no separate branch.
  if (error.empty() && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) error = message;
  sqlite3_free(message);
  sqlite3_close(db);
  return error;
}

// The rows of `settings` as "kind value" by key, with what its WAL holds.
std::map<std::string, std::string> StoredRows(const std::string& path) {
  // The query uses quote() so the stored type stays visible: text comes back as 'many' with its
  // quotes and a real as 500.5. The map stays empty if the file cannot be opened or read, which
  // then fails the caller's comparison.
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  // Opened read-only so that looking at the result cannot create a missing file or change the rows
  // being checked.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    sqlite3_exec(
        db, "SELECT key, kind, quote(value) FROM settings",
        [](void* out, int, char** v, char**) {
          (*static_cast<std::map<std::string, std::string>*>(out))[v[0]] = std::string(v[1]) + " " + v[2];
          // Any other value would make sqlite3_exec stop after the first row.
          return 0;
        },
        &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

// The value column has no declared type, so SQLite keeps what is inserted as it came: 500.0 stays
// a real and 'many' stays text. With an INTEGER column 500.0 would be stored as 500, and the case
// of a real under "int" would test nothing.
constexpr const char* kTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;";

// Each row goes through one whole life of the store: a file is made by other hands, opened, read,
// given 10 more coins and closed, and then its rows are read back over a separate connection.
// Reading, notice, log, file names and final contents are all checked, because a value can look
// right in memory and still be lost on disk.
TEST(HostileDataTest, EachHostileProgressFileKeepsTheChildsProgressAndSaysSo) {
  struct Case {
    const char* what;
    std::string sql;                             // makes the file (after the store's own table)
    std::map<std::string, int> reads;            // GetInt after Open
    std::map<std::string, float> readsFloat;     // GetFloat after Open
    // An empty notice also means that the log must stay empty.
    const char* notice;                          // part of notice(), "" for none
    // True when the odd file must be renamed and its readable progress carried into a new file at
    // the old path; the rows in "after" are those of the new file.
    bool movedAside;
    std::map<std::string, std::string> after;    // rows after 10 coins are earned and the store closes
  } cases[] = {
      {"coins stored as the float 500.0", "INSERT INTO settings VALUES ('coins', 'float', 500.0)", {{"coins", 500}}, {},
       "", false, {{"coins", "int 510"}}},
      {"coins stored as a real under int", "INSERT INTO settings VALUES ('coins', 'int', 500.0)", {{"coins", 500}}, {},
       "", false, {{"coins", "int 510"}}},
      {"coins stored as the float 500.5", "INSERT INTO settings VALUES ('coins', 'float', 500.5)", {{"coins", 0}}, {},
       "unexpected form", false, {{"coins", "float 500.5"}}},
      {"coins past 32 bits", "INSERT INTO settings VALUES ('coins', 'int', 10000000000)", {{"coins", 0}}, {},
       "unexpected form", false, {{"coins", "int 10000000000"}}},
      {"coins as text", "INSERT INTO settings VALUES ('coins', 'int', 'many')", {{"coins", 0}}, {}, "unexpected form",
       false, {{"coins", "int 'many'"}}},
      {"a recording length stored as an int", "INSERT INTO settings VALUES ('tapTime', 'int', 3)", {}, {{"tapTime", 3.0f}},
       "", false, {{"tapTime", "int 3"}, {"coins", "int 10"}}},
      {"a float key holding an int no float holds", "INSERT INTO settings VALUES ('tapTime', 'int', 16777217)", {},
       {{"tapTime", 0.0f}}, "unexpected form", false, {{"tapTime", "int 16777217"}, {"coins", "int 10"}}},
      {"a trigger that deletes a bought hat",
       "INSERT INTO settings VALUES ('coins', 'int', 40), ('Hat1', 'int', 1);"
       "CREATE TRIGGER spoil AFTER INSERT ON settings BEGIN DELETE FROM settings WHERE key = 'Hat1'; END",
       {{"coins", 40}, {"Hat1", 1}}, {}, "held more than progress: it is kept as settings.db.corrupt-", true,
       {{"coins", "int 50"}, {"Hat1", "int 1"}}},
      {"a view", "INSERT INTO settings VALUES ('coins', 'int', 40); CREATE VIEW rich AS SELECT * FROM settings",
       {{"coins", 40}}, {}, "held more than progress", true, {{"coins", "int 50"}}},
      {"another program's table", "INSERT INTO settings VALUES ('coins', 'int', 40); CREATE TABLE scores (points INT)",
       {{"coins", 40}}, {}, "held more than progress", true, {{"coins", "int 50"}}},
      {"a damaged file", "", {{"coins", 0}}, {}, "was damaged: it is kept as settings.db.corrupt-", true,
       {{"coins", "int 10"}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    core_test::DataFolder folder;
    const std::string path = folder.path() + "/settings.db";
    // An empty sql marks the row whose file is no database at all, only text that begins like one.
    // The other rows start from the store's own table and then spoil it.
    if (c.sql.empty())
      folder.Write("settings.db", "SQLite format 3 and then nothing a database holds");
    else
      ASSERT_EQ(RunSql(path, std::string(kTable) + c.sql), "");
    bibo_test::WarningLog warnings;
    {
      // Lives in an inner block so that it is gone before the folder is listed and the rows are
      // read. Nothing here calls Flush, so the coins earned below reach the file only if closing
      // the store saves them.
      eng::SettingsStore store;
      ASSERT_TRUE(store.Open(path));
      for (auto& [key, value] : c.reads) EXPECT_EQ(store.GetInt(key), value) << key;
      for (auto& [key, value] : c.readsFloat) EXPECT_EQ(store.GetFloat(key), value) << key;
      if (*c.notice)
        EXPECT_NE(store.notice().find(c.notice), std::string::npos) << store.notice();
      else
        EXPECT_EQ(store.notice(), "");
      // Says that the player is told exactly when the log is: both are silent or both speak.
      EXPECT_EQ(warnings.lines.empty(), !*c.notice) << (warnings.lines.empty() ? "" : warnings.lines[0]);
      if (c.movedAside) {
        EXPECT_TRUE(warnings.Has("STORE: " + path)) << "the log names the file moved aside";
      }
      // Where the stored form could not be used, GetInt gives 0 and this sets 10, yet the row
      // expected afterwards is the old one, such as "float 500.5". The store must not write over a
      // value it could not read. Where 500.0 was understood, the row becomes "int 510".
      store.SetInt("coins", store.GetInt("coins") + 10);
    }
    bool aside = false;
    // Only the start of the name is compared, since the notice too is checked only up to the dash.
    for (auto& f : fs::directory_iterator(folder.path())) aside |= f.path().filename().string().starts_with("settings.db.corrupt-");
    EXPECT_EQ(aside, c.movedAside);
    EXPECT_EQ(StoredRows(path), c.after);
  }
}

TEST(HostileDataTest, AProgressPathThatIsNoFileIsRefusedAtOnceWithANotice) {
  core_test::DataFolder folder;
  fs::create_directory(folder.path() + "/folder.db");
  // Mode 0600 lets the owner read and write, so a refusal comes from the kind of file and not from
  // missing permission.
  ASSERT_EQ(mkfifo((folder.path() + "/fifo.db").c_str(), 0600), 0);
  for (const char* name : {"folder.db", "fifo.db"}) {
    SCOPED_TRACE(name);
    bibo_test::WarningLog warnings;
    eng::SettingsStore store;
    EXPECT_FALSE(store.Open(folder.path() + "/" + name));  // a FIFO would block here without a writer
    EXPECT_NE(store.notice().find("not a file"), std::string::npos) << store.notice();
    EXPECT_TRUE(warnings.Has("STORE: cannot open " + folder.path() + "/" + name));
  }
}

// Flushes as the engine does at the end of each frame until one succeeds; the number of frames it took.
int FramesUntilSaved(eng::SettingsStore& store, int most) {
  // Counts from 1, so a save at the first try gives 1, and -1 can only mean that none of the tries
  // worked. Callers may therefore test for a result above 0.
  for (int frame = 1; frame <= most; ++frame)
    if (store.Flush()) return frame;
  return -1;
}

TEST(HostileDataTest, AFullDiskReadsTheProgressKeepsItAndSavesItOnceThereIsRoom) {
  // A file this store wrote is in WAL mode and opens without a write; another program's file must be
  // switched to WAL, which needs room.
  for (bool ours : {true, false}) {
    SCOPED_TRACE(ours ? "a file the store wrote" : "a file another program wrote");
    bibo_test::SmallDisk disk(512);
    // Where the small disk cannot be set up, the test is skipped with the reason and does not
    // fail.
    if (!disk.ready()) GTEST_SKIP() << disk.why();
    const std::string path = disk / "settings.db";
    // This store ends with the block, which closes the file before the disk is filled.
    if (ours) {
      eng::SettingsStore store;
      ASSERT_TRUE(store.Open(path));
      store.SetInt("coins", 500);
      store.SetInt("Hat1", 1);
    } else {
      ASSERT_EQ(RunSql(path, std::string(kTable) + "INSERT INTO settings VALUES ('coins', 'int', 500), ('Hat1', 'int', 1)"), "");
    }
    // The disk fills while the app is closed; the room kept beside the file goes too.
    fs::remove(path + ".reserve");
    // Has to come after the reserve is removed, or the space that frees would be left for the
    // store to save into.
    disk.Fill();
    bibo_test::WarningLog warnings;
    eng::SettingsStore store;
    ASSERT_TRUE(store.Open(path)) << "it plays on and saves once it can";
    EXPECT_EQ(store.GetInt("coins"), 500);
    EXPECT_EQ(store.GetInt("Hat1"), 1);
    store.SetInt("coins", 510);
    // All ninety tries must fail. As 31 are enough further down, ninety cover several of the
    // store's repeated attempts and not just the first.
    EXPECT_EQ(FramesUntilSaved(store, 90), -1);
    EXPECT_NE(store.notice().find("The disk is full"), std::string::npos) << store.notice();
    // The two files run out of room at different moments: the store's own opens without a write
    // and fails when it saves, while the other already needs room for the switch to WAL. Hence the
    // two wordings.
    EXPECT_TRUE(warnings.Has(ours ? "STORE: cannot write to " + path : "STORE: the disk of " + path + " is full"));
    EXPECT_EQ(store.GetInt("coins"), 510) << "kept in memory";
    disk.Free();
    // The loop does not wait between calls, so 31 tries are enough only if the store measures its
    // pause in calls and not by the clock.
    EXPECT_GT(FramesUntilSaved(store, 31), 0) << "tried again about a second later";
    // The notice must go away by itself once a save has worked.
    EXPECT_EQ(store.notice(), "");
    store.Close();
    EXPECT_EQ(StoredRows(path), (std::map<std::string, std::string>{{"coins", "int 510"}, {"Hat1", "int 1"}}));
  }
}

TEST(HostileDataTest, ADiskThatFillsDuringPlayStillSavesEveryFrame) {
  bibo_test::SmallDisk disk(2048);
  if (!disk.ready()) GTEST_SKIP() << disk.why();
  const std::string path = disk / "settings.db";
  eng::SettingsStore store;
  ASSERT_TRUE(store.Open(path));
  store.SetInt("coins", 1);
  // The first save happens while there is still room, so the database and the files beside it
  // exist before the disk is filled.
  ASSERT_TRUE(store.Flush());
  disk.Fill();
  bibo_test::WarningLog warnings;
  int unsaved = 0;
  for (int frame = 2; frame <= 600; ++frame) {
    store.SetInt("coins", frame);
    // The keys repeat every 20 frames, so "sticker 2" is written at frames 2, 22, 42 and so on.
    // The table stops at 21 rows with the coins, and what goes on growing is the log of writes,
    // not the data.
    store.SetInt("sticker " + std::to_string(frame % 20), frame);
    unsaved += !store.Flush();
  }
  EXPECT_EQ(unsaved, 0) << "the WAL grows into the room kept for it, then reuses its own pages";
  // The player is warned although no save failed, since the disk itself has no room left.
  EXPECT_NE(store.notice().find("almost full"), std::string::npos) << store.notice();
  EXPECT_TRUE(warnings.Has("STORE: the disk of " + path + " is full"));
  store.Close();
  disk.Free();  // room for the reader's own files
  EXPECT_EQ(StoredRows(path)["coins"], "int 600");
}

// Samples of a broken recording or a damaged file: quiet, then a NaN, infinities and more NaN.
std::vector<float> BadSamples(size_t count) {
  std::vector<float> samples(count, 0.25f);
  // Puts a NaN at 0, 97, 194 and so on, so any block that is not empty begins with one.
  for (size_t i = 0; i < count; i += 97) samples[i] = std::numeric_limits<float>::quiet_NaN();
  // The step is odd, so the index changes between odd and even and the sign with it: plus infinity
  // at 13, minus at 224, plus at 435. Where the two patterns meet, the infinity replaces the NaN.
  for (size_t i = 13; i < count; i += 211) samples[i] = (i % 2 ? 1 : -1) * std::numeric_limits<float>::infinity();
  return samples;
}

// isfinite is false for NaN and for both infinities, so one test catches every kind that
// BadSamples makes.
size_t NonFinite(const float* samples, size_t count) {
  size_t n = 0;
  for (size_t i = 0; i < count; ++i) n += !std::isfinite(samples[i]);
  return n;
}

// A microphone whose driver hands over samples that are not numbers.
class BrokenMicrophone final : public eng::CaptureBackend {
 public:
  std::vector<std::string> Devices() const override { return {"broken"}; }
  void Caps(const std::string&, int* lo, int* hi) const override { *lo = *hi = 0; }
  bool Open(const std::string&, int) override { return true; }
  void Close(const std::string&) override {}
  int Read(const std::string&, float* out, int most) override {
    // Gives no more than was asked for and no more than has come due. The cast drops the fraction
    // but due_ keeps it: a step of 1/30 s brings 533.33 samples, 533 are handed over and 0.33
    // waits for the next read.
    int n = std::min<int>(most, static_cast<int>(due_));
    std::vector<float> bad = BadSamples(static_cast<size_t>(n));
    std::copy(bad.begin(), bad.end(), out);
    due_ -= n;
    return n;
  }
  // The rate matches the 16000 that the test passes to Start, so one second of steps fills one
  // second of recording.
  void Advance(double seconds) override { due_ += seconds * 16000; }

 private:
  // Samples that have come due and that no Read has taken yet. It is a double so that parts of a
  // sample are not lost between steps.
  double due_ = 0;
};

TEST(HostileDataTest, SamplesThatAreNotNumbersBecomeSilenceWhereTheyComeIn) {
  core_test::DataFolder folder;
  // A float WAV, as a short effect (decoded at load) and as a song (streamed while it plays).
  auto writeFloatWav = [&](const std::string& name, int frames) {
    std::string path = folder.path() + "/" + name;
    SF_INFO info{};
    info.samplerate = 48000;
    info.channels = 1;
    // The float format is needed because whole-number PCM samples cannot hold a NaN or an
    // infinity.
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    std::vector<float> bad = BadSamples(static_cast<size_t>(frames));
    sf_writef_float(f, bad.data(), frames);
    // Closing completes the file, so it must come before the path is handed to a loader.
    sf_close(f);
    return path;
  };
  {
    SCOPED_TRACE("a clip loaded whole");
    bibo_test::WarningLog warnings;
    const std::string path = writeFloatWav("nan.wav", 4800);
    eng::ClipPtr clip = eng::LoadAudioClip(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(NonFinite(clip->data(), 4800), 0u);
    EXPECT_EQ(clip->data()[0], 0.0f) << "silence in its place";
    EXPECT_EQ(clip->data()[1], 0.25f) << "the rest as it was";
    // In 4800 samples there are 50 NaNs (0 to 4753 in steps of 97) and 23 infinities (13 to 4655
    // in steps of 211). The two first meet at 13095, so none is counted twice and the sum is 73.
    // Changing the length or BadSamples changes this number.
    EXPECT_TRUE(warnings.Has("AUDIO: '" + path + "' holds 73 samples that are not numbers"))
        << (warnings.lines.empty() ? "" : warnings.lines[0]);
  }
  {
    SCOPED_TRACE("a song streamed while it plays");
    auto engine = core_test::MakeEngine(folder);
    eng::ClipPtr song = eng::OpenStreamedAudioClip(writeFloatWav("nan-song.wav", 48000 * 11));
    ASSERT_NE(song, nullptr);
    eng::Mixer& mixer = engine->mixer();
    eng::VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, song);
    mixer.Play(voice);
    // Render counts frames, while the buffer holds one float per channel for each frame.
    std::vector<float> out(static_cast<size_t>(4096) * mixer.outputChannels());
    size_t bad = 0;
    // Twenty blocks are 81,920 frames, well short of the song's 528,000, so the voice must still
    // be playing afterwards. A stream that gave up at the first bad sample would also give clean
    // output, and IsPlaying tells the two apart.
    for (int block = 0; block < 20; ++block) {
      mixer.Render(out.data(), 4096);
      bad += NonFinite(out.data(), out.size());
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_EQ(bad, 0u);
  }
  {
    SCOPED_TRACE("a microphone");
    bibo_test::WarningLog warnings;
    eng::Microphone mic(std::make_unique<BrokenMicrophone>());
    // The empty device name has to lead to the only device, since the warning below names
    // 'broken'. One second at 16000 gives the 16,000 samples checked further down.
    eng::ClipPtr recording = mic.Start("", false, 1, 16000);
    ASSERT_NE(recording, nullptr);
    // Forty steps of 1/30 s are 1.33 seconds, more than the one second recorded, so the recording
    // is filled to its end before it is checked.
    for (int frame = 0; frame < 40; ++frame) mic.Update(1.0 / 30);
    EXPECT_EQ(NonFinite(recording->data(), 16000), 0u);
    int named = 0;
    for (auto& line : warnings.lines) named += line == "AUDIO: microphone 'broken' sends samples that are not numbers; they are recorded as silence";
    EXPECT_EQ(named, 1) << "once per recording, not every frame";
  }
}

// Each refused address must leave exactly one warning that gives the reason, and the last two rows
// show that the rules do not catch ordinary addresses or the highest port. The row 2130706433 is
// 127 * 16777216 + 1, this machine's own address written as a single number, which must count as
// an IP address and not as a host name.
TEST(HostileDataTest, AddressesOfThisMachineTheLocalNetworkOrABadPortAreNeverOpened) {
  struct Case {
    const char* url;
    const char* why;  // part of the warning; "" for an address that opens
  } cases[] = {
      {"https://localhost/", "a host of this machine or the local network"},
      {"https://LOCALHOST./", "no plain host name"},
      {"https://printer.local/setup", "a host of this machine or the local network"},
      {"https://router/", "a host of this machine or the local network"},
      {"https://db.internal/", "a host of this machine or the local network"},
      {"https://127.0.0.1/", "an IP address"},
      {"https://192.168.1.1/admin", "an IP address"},
      {"https://2130706433/", "an IP address"},
      {"https://example.org:99999/", "a port is a number from 1 to 65535"},
      {"https://example.org:0/", "a port is a number from 1 to 65535"},
      {"https://example.org:0443/", "a port is a number from 1 to 65535"},
      {"mailto:parent@localhost", "a host of this machine or the local network"},
      {"https://example.org:65535/", ""},
      {"https://play.google.com/store/apps/details?id=com.bibo.roadcross", ""},
  };
  DataFolder data;
  data.Scene("A", "[]");
  auto engine = MakeEngine(data);
  // The last address carries a query with the key "id", so that key is allowed here before the
  // addresses are tried.
  engine->SetOutboundQueryKeys({"id"});
  for (auto& c : cases) {
    SCOPED_TRACE(c.url);
    // A new log for each address keeps the count of exactly one warning from including earlier
    // rows.
    bibo_test::WarningLog warnings;
    EXPECT_EQ(engine->OpenURL(c.url), !*c.why);
    if (*c.why) {
      ASSERT_EQ(warnings.lines.size(), 1u);
      EXPECT_NE(warnings.lines[0].find(c.why), std::string::npos) << warnings.lines[0];
    }
  }
}

TEST(HostileDataTest, DamagedOggFilesAreRefusedWithoutKeepingMemory) {
  std::ifstream in(std::string(BIBO_TEST_DATA) + "/audio/tone_mono_44100.ogg", std::ios::binary);
  // The extra parentheses around the first argument keep the line from being read as the
  // declaration of a function.
  const std::string song((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The size is pinned because the cuts and the overwritten range below are offsets into this very
  // file. Another recording would need new ones.
  ASSERT_EQ(song.size(), 4321u) << "its headers fill the first 3,650 bytes";
  core_test::DataFolder folder;
  std::string damagedSetup = song;
  // Overwrites 1000 bytes inside the headers with a fixed pattern, the low byte of i * 7, so each
  // run sees the same damage. The length stays 4321, which sets this case apart from the cut
  // files.
  for (size_t i = 2000; i < 3000; ++i) damagedSetup[i] = static_cast<char>(i * 7);
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"only its first page", song.substr(0, 60)},
      {"cut inside its headers", song.substr(0, 400)},
      {"cut at the end of its headers", song.substr(0, 3600)},
      {"its set-up header overwritten", damagedSetup},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folder.path() + "/damaged.ogg";
    // The temporary stream closes at the end of the statement, so the bytes are written before the
    // loader opens the file. Truncating matters because all rows share one path.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    bibo_test::WarningLog warnings;
    EXPECT_EQ(eng::LoadAudioClip(path), nullptr);
    EXPECT_TRUE(warnings.Has("AUDIO: cannot load '" + path + "'"));
    // Each refusal kept 5.8 kB inside libsndfile: 11 MB over these opens (LeakSanitizer also sees it).
    const size_t before = mallinfo2().uordblks;
    // The load above has already made any one-time allocations, so only what each further refusal
    // keeps is measured. The margin of 1 MiB over 2000 opens allows about 524 bytes each, enough
    // for short log lines but far below 5.8 kB.
    for (int i = 0; i < 2000; ++i) eng::LoadAudioClip(path);
    EXPECT_LT(mallinfo2().uordblks, before + (1u << 20));
  }
}

}  // namespace
