// SPDX-License-Identifier: MIT
// Options, scripts, microphone files and stores made to break the runner: each stops the run with a
// message saying what is wrong (exit 2), or is written out safely.
#include <png.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "engine/backend.h"
#include "support/picture.h"
#include "engine/settings_store.h"
#include "support/run_bibo.h"
#include "support/small_disk.h"
#include "support/stage_script.h"

namespace {

using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;

// A mono 16-bit WAV of `frames` silent samples whose header claims `rate` Hz.
void WriteWav(const std::string& path, uint32_t rate, uint32_t frames) {
  // The numbers are written in the machine's own byte order, which fits the little-endian WAV
  // format on little-endian machines.
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size leaves out its own first 8 bytes. For 64 frames the samples take 128 bytes, this
  // field says 164 and the file is 172 bytes long.
  u32(36 + frames * 2);
  out << "WAVEfmt ";
  // The 16-byte format chunk: PCM, one channel, the rate, bytes per second (rate * 2), bytes per
  // frame and bits per sample. The bytes per second follow the claimed rate, so the header agrees
  // with itself and the rate is the one thing wrong.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) u16(0);
}

TEST(HostileInputTest, EachBadInputStopsTheRunWithAMessage) {
  TempDir dir;
  // One rate on each side of the accepted 8000 to 192000 Hz.
  WriteWav(dir / "fast.wav", 30000000, 64);
  WriteWav(dir / "slow.wav", 4000, 64);
  // The cases come in pairs that fail at different stages. 1e400 does not fit a double, so the
  // JSON parser refuses it, while 1e300 parses and is caught by the range check. 4294967299 is
  // 2^32 + 3, which cut to 32 bits would pass as song 3; 18446744073709551615 is the largest
  // unsigned 64-bit number, which read as signed would be -1.
  struct Case {
    const char* what;
    std::vector<std::string> extra;
    std::vector<std::string> script;
    const char* message;
  } cases[] = {
      {"a time beyond a double", {}, {R"({"at": 1e400, "do": "network", "online": true})"},
       "input.jsonl:1: not valid JSON: number out of range"},
      {"a time past any run", {}, {R"({"at": 1e300, "do": "network", "online": true})"}, "\"at\" must be 0 or more"},
      {"a position beyond a float", {}, {R"({"at": 1, "do": "touch", "phase": "began", "x": 1e300, "y": 0})"},
       "\"x\" and \"y\" must be within"},
      {"a handler argument past 32 bits", {},
       {R"({"at": 1, "do": "call", "object": "base", "handler": "SongsManager.PlaySong", "arg": 4294967299})"},
       "\"arg\" must be a whole number from -2147483648 to 2147483647"},
      {"a handler argument past 64 bits", {},
       {R"({"at": 1, "do": "call", "object": "base", "handler": "SongsManager.PlaySong", "arg": 18446744073709551615})"},
       "\"arg\" must be a whole number from"},
      {"a line nested 150000 deep", {}, {std::string(150000, '[')}, "input.jsonl:1: not valid JSON: arrays and objects nested deeper than 256"},
      {"a microphone file at 30 MHz", {"--mic", dir / "fast.wav"}, {}, "is recorded at 30000000 Hz; a microphone file needs 8000 to 192000 Hz"},
      {"a microphone file at 4 kHz", {"--mic", dir / "slow.wav"}, {}, "is recorded at 4000 Hz"},
      {"no ceiling of objects", {"--max-objects", "0"}, {}, "--max-objects takes a whole number from 1"},
      {"a ceiling past 64 bits", {"--max-objects", "18446744073709551616"}, {}, "--max-objects takes a whole number"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunOptions o;
    o.scene = "Game";
    // Keeps the run short in case a bad input is accepted after all.
    o.frames = 5;
    o.script = c.script;
    o.extra = c.extra;
    RunResult r = RunBibo(o);
    EXPECT_EQ(r.exitCode, 2);
    // Cut to 400 characters so that a failure on the deeply nested line cannot flood the report.
    EXPECT_NE(r.stderrText.find(c.message), std::string::npos) << r.stderrText.substr(0, 400);
    // The exit code alone would not show when the run stopped. An empty trace shows that the input
    // was refused before the scene started.
    EXPECT_TRUE(r.trace.empty()) << "nothing may run after a bad input";
  }
}

TEST(HostileInputTest, StoreKeysThatAreNotUtf8AreDumpedWithReplacementCharacters) {
  TempDir dir;
  {
    // Closed at the end of the block, before the runner opens the same file.
    eng::SettingsStore store;
    ASSERT_TRUE(store.Open(dir / "s.db"));
    store.SetInt("coins", 7);
    // 0xff and 0xfe can never occur in UTF-8, so each becomes a replacement character of its own.
    // 0xc3 at the end of the other key starts a two-byte character that never finishes, and gives
    // one.
    store.SetInt("bad\xff\xfekey", 3);
    store.SetFloat("half\xc3", 0.5f);
  }
  RunOptions o;
  o.scene = "Game";
  o.frames = 2;
  o.store = dir / "s.db";
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.store["coins"], 7);
  // The bytes ef bf bd are U+FFFD in UTF-8. The values must survive although their keys are
  // altered in the dump.
  EXPECT_EQ(r.store["bad\xef\xbf\xbd\xef\xbf\xbdkey"], 3);
  EXPECT_EQ(r.store["half\xef\xbf\xbd"], 0.5);
}

// A progress file as another program would leave it: the store's table, then `sql`.
void MakeStore(const std::string& path, const std::string& sql) {
  // Goes through SQLite itself, not SettingsStore, so a test can plant values and triggers that
  // the store would not write. It returns nothing because gtest's ASSERT needs a void function.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The value column has no declared type, so SQLite keeps each value as it was inserted: 500.0
  // stays a float and is not turned into an integer.
  const std::string all =
      "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;" + sql;
  EXPECT_EQ(sqlite3_exec(db, all.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The texts of the trace's notice events, in order.
std::vector<std::string> Notices(const RunResult& r) {
  std::vector<std::string> texts;
  for (auto& e : r.Events("notice")) texts.push_back(e["text"]);
  return texts;
}

// The first case adds 2147483642 + 50, which is past the largest 32-bit number, so the coins stop
// at 2147483647 and the reward is used up. The trigger is created after the 40 coins are inserted,
// so they are present when the file is opened and would vanish at the next insert.
TEST(HostileInputTest, HostileProgressFilesKeepWhatTheChildEarned) {
  struct Case {
    const char* what;
    std::string sql;
    const char* scene;
    const char* balance;          // the stage's coin text; "" where no stage runs
    // Each pair is checked twice: in the dump the run gives at its end and in the file opened
    // afresh.
    std::vector<std::pair<std::string, int64_t>> stored;  // the dump at exit
    const char* notice;           // part of the notice shown, "" for none
  } cases[] = {
      {"coins near the top with a reward pending",
       "INSERT INTO settings VALUES ('coins', 'int', 2147483642), ('coinsNumberReward', 'int', 50)", "Game",
       "2147483647", {{"coins", 2147483647}, {"coinsNumberReward", 0}}, ""},
      {"the play counter at the top", "INSERT INTO settings VALUES ('NoOfPlay', 'int', 2147483647)", "Start", "",
       {{"NoOfPlay", 2147483647}}, ""},
      {"coins stored as a float", "INSERT INTO settings VALUES ('coins', 'float', 500.0), ('coinsNumberReward', 'int', 50)",
       "Game", "550", {{"coins", 550}}, ""},
      {"a trigger that takes the coins away",
       "INSERT INTO settings VALUES ('coins', 'int', 40);"
       "CREATE TRIGGER spoil AFTER INSERT ON settings BEGIN DELETE FROM settings WHERE key = 'coins'; END",
       "Game", "40", {{"coins", 40}}, "it is kept as settings.db.corrupt-"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    MakeStore(dir / "settings.db", c.sql);
    RunOptions o;
    o.scene = c.scene;
    o.seconds = 0.5;
    o.store = dir / "settings.db";
    RunResult r = RunBibo(o);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // Tests the first character, which is zero for "". The Start case has no stage, so there is no
    // coin text to look up.
    if (*c.balance) { EXPECT_EQ(r.Object("CoinUI/Balance")["text"], c.balance); }
    for (auto& [key, value] : c.stored) EXPECT_EQ(r.store[key], value) << key;
    std::vector<std::string> notices = Notices(r);
    if (*c.notice) {
      // Exactly one notice: the child is told once, not at each save. The check must stop the test
      // because the next line reads the first element.
      ASSERT_EQ(notices.size(), 1u);
      EXPECT_NE(notices[0].find(c.notice), std::string::npos) << notices[0];
    } else {
      // The streamed text is evaluated only when the check fails, so notices[0] is not touched
      // while the list is empty.
      EXPECT_TRUE(notices.empty()) << notices[0];
    }
    // What the run saved is there for the next one.
    eng::SettingsStore after;
    // A second look that does not depend on the runner's own dump.
    ASSERT_TRUE(after.Open(dir / "settings.db"));
    for (auto& [key, value] : c.stored) EXPECT_EQ(after.GetInt(key), value) << key;
  }
}

// A copy of the app's data folder in `folder`, made of links to its files except `relative`, which the
// caller puts in place (the folders on its way are real ones).
std::string DataWithOwn(const std::string& folder, const std::filesystem::path& relative) {
  namespace fs = std::filesystem;
  // Goes down one folder per part of the path. For assets/audio/songs/song00.ogg it links
  // everything beside assets, then everything beside audio, then beside songs, and at last the
  // other songs.
  fs::path from = BIBO_DATA_DIR, to = folder;
  fs::create_directories(to);
  for (const fs::path& part : relative) {
    // The listing is not recursive, so a neighbouring folder becomes a single link to the whole of
    // it. The folder on the way has to be a real one, or a file written into it would land in the
    // app's own data.
    for (auto& entry : fs::directory_iterator(from))
      if (entry.path().filename() != part) fs::create_symlink(entry.path(), to / entry.path().filename());
    from /= part;
    to /= part;
    // The last part is the caller's file, so no folder is made for it. Both paths have already
    // moved on at this point, which is why the comparison is with the full path.
    if (from != fs::path(BIBO_DATA_DIR) / relative) fs::create_directory(to);
  }
  return folder;
}

TEST(HostileInputTest, ADamagedSongIsSkippedWithAWarningAndTheStageOpens) {
  TempDir dir;
  const std::string data = DataWithOwn(dir / "data", "assets/audio/songs/song00.ogg");
  // Keeps the first three tenths of the real file, so it begins like a proper song and breaks off.
  // Multiplying before dividing keeps the whole-number result from losing size.
  const std::string song = bibo_test::ReadFile(std::string(BIBO_DATA_DIR) + "/assets/audio/songs/song00.ogg");
  std::ofstream(data + "/assets/audio/songs/song00.ogg", std::ios::binary) << song.substr(0, song.size() * 3 / 10);
  RunOptions o;
  o.data = data;
  o.scene = "Game";
  o.seconds = 3;
  // Asks for the damaged song itself once the stage is running, so the test covers playing it as
  // well as opening the stage.
  o.script = {bibo_test::Call(2, "base", "RecordVoice.PlaySong", 0)};
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.Events("scene").size(), 1u);
  EXPECT_NE(r.stderrText.find("AUDIO: cannot load '" + data + "/assets/audio/songs/song00.ogg'"), std::string::npos)
      << r.stderrText;
}

TEST(HostileInputTest, AdvertSettingsWithAMistakeGiveWhatIsRightAndAHugeFileIsNotRead) {
  TempDir dir;
  struct Case {
    const char* what;
    // Called when an empty ads.json is already in place: the text cases overwrite it, and the last
    // one stretches it.
    std::function<void(const std::string& path)> write;
    const char* warning;
  } cases[] = {
      {"a trailing comma",
       [](const std::string& path) { std::ofstream(path) << R"({"fillRate": 1, "latencySeconds": 0.5,})"; },
       "ads.json: malformed JSON"},
      {"a promotion of this machine",
       [](const std::string& path) {
         std::ofstream(path) << R"({"ads": [{"title": "Home", "picture": "sprites/ui/icon_road.svg", "url": "https://localhost/"}]})";
       },
       "promotion \"Home\": \"url\" must be an https address (a host of this machine or the local network)"},
      {"a promotion of a loopback address",
       [](const std::string& path) {
         std::ofstream(path) << R"({"ads": [{"title": "Loop", "picture": "sprites/ui/icon_road.svg", "url": "https://127.0.0.1/"}]})";
       },
       "promotion \"Loop\": \"url\" must be an https address (an IP address"},
      {"a promotion on port 99999",
       [](const std::string& path) {
         std::ofstream(path) << R"({"ads": [{"title": "Port", "picture": "sprites/ui/icon_road.svg", "url": "https://example.org:99999/"}]})";
       },
       "promotion \"Port\": \"url\" must be an https address (a port is a number from 1 to 65535)"},
      {"200 MB", [](const std::string& path) { std::filesystem::resize_file(path, 200u << 20); },
       "ads.json: larger than 65536 bytes; it is not read"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a folder of its own, since links cannot be created over those of the case
    // before.
    const std::string data = DataWithOwn(dir / (std::string("data-") + c.what), "ads.json");
    // resize_file works on an existing file only, so the 200 MB case needs this empty one to grow
    // to 209715200 bytes.
    std::ofstream(data + "/ads.json").close();
    c.write(data + "/ads.json");
    RunOptions o;
    o.data = data;
    o.scene = "Game";
    o.frames = 3;
    RunResult r = RunBibo(o);
    // Mistakes in the advert settings give a warning and the game still runs, unlike the bad
    // options and scripts above, which end with exit code 2.
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(r.stderrText.find(c.warning), std::string::npos) << r.stderrText;
    rusage usage{};
    // The figure is the largest peak of the child processes waited for so far, in kB on Linux, so
    // earlier runs of this test process count as well. Reading the big file whole would add 204800
    // kB to a run.
    getrusage(RUSAGE_CHILDREN, &usage);
    EXPECT_LT(usage.ru_maxrss, 400'000) << "peak kB: the file is never read into memory";
  }
}

// Opening a FIFO for reading normally waits until somebody opens it for writing, and nobody does
// here. A run that opened one without checking the kind of file would not come back.
TEST(HostileInputTest, AFifoInPlaceOfAFileNeverHangsTheRun) {
  TempDir dir;
  // A data folder of the app's own files, with `fifo` made a FIFO.
  auto dataWithFifo = [&](const std::string& fifo) {
    // DataWithOwn leaves this one name out, which gives mkfifo a free place; it fails if the name
    // exists.
    std::string data = DataWithOwn(dir / ("data-" + fifo), fifo);
    EXPECT_EQ(mkfifo((data + "/" + fifo).c_str(), 0600), 0);
    return data;
  };
  ASSERT_EQ(mkfifo((dir / "settings.db").c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::string data, store;
    // The scene list and the progress file named on the command line are needed, so the run stops
    // with 2. The advert settings can be done without, so that run ends normally with a warning.
    int exitCode;
    std::string message;
  } cases[] = {
      {"the scene list", dataWithFifo("build.json"), "", 2, "build.json: not a regular file"},
      {"the advert settings", dataWithFifo("ads.json"), "", 0, "ads.json: not a regular file"},
      {"the progress file", "", dir / "settings.db", 2, "--store " + (dir / "settings.db") + ": cannot write the file (it is not a regular file)"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunOptions o;
    o.scene = "Game";
    o.frames = 3;
    o.data = c.data;
    o.store = c.store;
    RunResult r = RunBibo(o);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.stderrText;
    EXPECT_NE(r.stderrText.find(c.message), std::string::npos) << r.stderrText;
  }
}

TEST(HostileInputTest, TheGraphicsDriversShaderCacheIsOffOnANearlyFullCacheDisk) {
  // Mesa's cache writes through a mapped file: with a few kB free the window died with SIGBUS.
  bibo_test::SmallDisk disk(256);
  if (!disk.ready()) GTEST_SKIP() << disk.why();
  // PrepareGlDiskCache works on the environment of this very process, so values inherited from the
  // shell or set by an earlier test must go before its choice can be read back.
  for (const char* name : {"MESA_SHADER_CACHE_DIR", "MESA_SHADER_CACHE_DISABLE", "__GL_SHADER_DISK_CACHE"}) unsetenv(name);
  setenv("XDG_CACHE_HOME", (disk / "cache").c_str(), 1);
  eng::PrepareGlDiskCache("bibo");
  // Mesa and the __GL_ variable each have their own switch, and both must be off. No cache folder
  // may be named either.
  EXPECT_STREQ(getenv("MESA_SHADER_CACHE_DISABLE"), "true");
  EXPECT_STREQ(getenv("__GL_SHADER_DISK_CACHE"), "0");
  EXPECT_EQ(getenv("MESA_SHADER_CACHE_DIR"), nullptr);
  // With room the cache stays on, in the folder that was measured.
  TempDir roomy;
  // Clears what the first half set, or the cache would still count as switched off. The folder
  // variable needs no clearing, as it was just found unset.
  for (const char* name : {"MESA_SHADER_CACHE_DISABLE", "__GL_SHADER_DISK_CACHE"}) unsetenv(name);
  setenv("XDG_CACHE_HOME", roomy.path().c_str(), 1);
  eng::PrepareGlDiskCache("bibo");
  EXPECT_EQ(getenv("MESA_SHADER_CACHE_DISABLE"), nullptr);
  // The folder lies under XDG_CACHE_HOME, in a subfolder with the name handed to the function.
  EXPECT_EQ(std::string(getenv("MESA_SHADER_CACHE_DIR")), roomy / "bibo/gl");
}

// A palette PNG of side x side px, its top half colour 0 and its bottom half colour 1: a megabyte or so.
void WriteHugePng(const std::string& path, png_uint_32 side, png_color top, png_color bottom) {
  // Writes row by row from one buffer of `side` bytes, so the test does not itself hold the 256
  // million pixels of a 16000 px picture in memory.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  // Strongest compression. The rows are flat colour, so the file stays tiny next to the picture it
  // unpacks to.
  png_set_compression_level(png, 9);
  png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[2] = {top, bottom};
  png_set_PLTE(png, info, palette, 2);
  png_write_info(png, info);
  std::vector<png_byte> row(side);
  for (png_uint_32 y = 0; y < side; ++y) {
    // Each byte is a palette index. With side 16000, rows 0 to 7999 take colour 0 and rows 8000 to
    // 15999 colour 1.
    std::fill(row.begin(), row.end(), y < side / 2 ? 0 : 1);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

TEST(HostileInputTest, APictureOf16000PxIsDrawnFromACopyScaledDownTo4096) {
  TempDir data, out;
  std::filesystem::create_directories(data.path() / "assets");
  WriteHugePng(data / "assets/huge.png", 16000, {200, 40, 120}, {30, 90, 210});
  // Confirms the point of the test: the file is under 2 MB (2097152 bytes), so its size on disk
  // gives no hint of what it unpacks to.
  ASSERT_LT(std::filesystem::file_size(data / "assets/huge.png"), 2u << 20);
  bibo_test::WriteFile(data.path() / "build.json", R"({"scenes": ["Tile"]})");
  bibo_test::WriteFile(data.path() / "scenes/Tile.json", R"({"objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Tile", "components": [{"type": "SpriteRenderer", "sprite": "huge.png"}]}]})");
  RunOptions o;
  o.data = data.path().string();
  o.frames = 2;
  o.extra = {"--screenshot", "0:" + (out / "shot.png")};
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_NE(r.stderrText.find("BACKEND: picture '" + (data / "assets/huge.png") +
                              "' is 16000 x 16000 px; drawn from a copy scaled down to 4096 x 4096 px"),
            std::string::npos)
      << r.stderrText;
  bibo_test::Picture shot(out / "shot.png");
  ASSERT_TRUE(shot.ok());
  // The design's y axis points up with its middle at (960, 540), so 100 above the middle shows the
  // top colour and 100 below the bottom one. Two colours prove that the scaled copy is neither
  // blank nor upside down.
  EXPECT_EQ(shot.At(960, 540 + 100), (bibo_test::Rgb{200, 40, 120}));
  EXPECT_EQ(shot.At(960, 540 - 100), (bibo_test::Rgb{30, 90, 210}));
  // The whole picture would be a gigabyte of pixels.
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  // Includes the peaks of earlier runs in this process. The limit lies well under the 1024000000
  // bytes that 16000 x 16000 pixels take at 4 bytes each, while a 4096 x 4096 copy needs about 67
  // million.
  EXPECT_LT(usage.ru_maxrss, 700'000) << "peak kB of the run";
}

TEST(HostileInputTest, TalkBackListensAgainWhenTheMicrophoneComesBack) {
  TempDir dir;
  // One channel at 44100 Hz for 20 seconds, longer than the 7 second run, so the sound cannot run
  // out before the end.
  eng::AudioClip loud("loud", 1, 44100, 44100 * 20);
  for (int i = 0; i < loud.samples(); ++i) loud.data()[i] = 0.2f;
  ASSERT_TRUE(eng::SaveWav(loud, dir / "loud.wav"));
  // Talk-back on at 2 s in a quiet room; the microphone is pulled at 3 s and a loud one plugged in at 5 s.
  RunResult r = bibo_test::RunStage({bibo_test::Do(2.0, "click", "StageUI/TalkBackButton"),
                                     R"({"at": 3, "do": "mic", "device": "none"})",
                                     R"({"at": 5, "do": "mic", "device": ")" + (dir / "loud.wav") + R"("})"},
                                    7.0);
  // Counts the loudness lines in the log while no device is present. The window opens at 3.1 s, a
  // little after the microphone is pulled, so that a measurement already under way does not count.
  int measuredWhilePulled = 0;
  for (auto& e : r.Events("log"))
    if (e["time"] > 3.1 && e["time"] < 5.0 && e["text"].get<std::string>().starts_with("Clip Loudness = "))
      ++measuredWhilePulled;
  EXPECT_EQ(measuredWhilePulled, 0) << "nothing to measure without a microphone";
  bool listened = false;
  // A trigger from before the loud microphone arrives says nothing, so just those after 5 s count;
  // one is enough.
  for (auto& e : r.Events("trigger", "Listen")) listened |= e["time"] > 5.0;
  EXPECT_TRUE(listened) << "the loud microphone plugged in at 5 s is heard";
}

TEST(HostileInputTest, AFullDiskShowsTheSavedProgressAndSaysItCannotSave) {
  bibo_test::SmallDisk disk(512);
  if (!disk.ready()) GTEST_SKIP() << disk.why();
  const std::string path = disk / "settings.db";
  // The progress is saved while the disk still has room, so there is something to show once it is
  // full.
  bibo_test::SeedStore(path, {{"coins", 500}, {"Hat1", 1}});
  // Must come before Fill, which then takes up the space of this file too; otherwise the run might
  // still find some room beside the store. Removing a file that does not exist is no error.
  std::filesystem::remove(path + ".reserve");
  disk.Fill();
  RunResult r = bibo_test::RunStage({}, 1.0, path);
  EXPECT_EQ(r.Object("CoinUI/Balance")["text"], "500");
  std::vector<std::string> notices = Notices(r);
  // Stops the test if there is no notice, because the next line reads the first one. Later notices
  // are not checked.
  ASSERT_FALSE(notices.empty());
  EXPECT_NE(notices[0].find("The disk is full"), std::string::npos) << notices[0];
  // Makes room again before the store is opened, so the check reads what the full disk left behind
  // and is not itself hindered by it.
  disk.Free();
  eng::SettingsStore after;
  ASSERT_TRUE(after.Open(path));
  EXPECT_EQ(after.GetInt("coins"), 500);
  EXPECT_EQ(after.GetInt("Hat1"), 1);
}

}  // namespace
