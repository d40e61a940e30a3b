// Options, scripts, microphone files and stores made to break the runner: each stops the run with a
// message saying what is wrong (exit 2), or is written out safely.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings_store.h"
#include "support/run_bibo.h"

namespace {

using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;

// A mono 16-bit WAV of `frames` silent samples whose header claims `rate` Hz.
void WriteWav(const std::string& path, uint32_t rate, uint32_t frames) {
  std::ofstream out(path, std::ios::binary);
  // Both helpers copy the number's bytes as they lie in memory, which matches the WAV layout on a
  // little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The size counts what follows this field: 36 header bytes plus two bytes a sample, so 64 frames
  // give 164. The data chunk further down holds the remaining 128.
  u32(36 + frames * 2);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  // Bytes per second, kept in step with the claimed rate so that the rate is the only odd thing in
  // the header.
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(frames * 2);
  for (uint32_t i = 0; i < frames; ++i) u16(0);
}

TEST(HostileInputTest, EachBadInputStopsTheRunWithAMessage) {
  TempDir dir;
  WriteWav(dir / "fast.wav", 30000000, 64);
  WriteWav(dir / "slow.wav", 4000, 64);
  // Several numbers sit just past a limit, where a careless conversion would yield a plausible
  // value: 4294967299 cut to 32 bits is 3, and 18446744073709551615 read as signed is -1. The
  // message is a part of the expected text, not the whole of it.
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
    o.frames = 5;
    o.script = c.script;
    o.extra = c.extra;
    RunResult r = RunBibo(o);
    // The exit code tells a refusal from a crash, and the empty trace below shows that the input
    // was checked before the first frame.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.stderrText.find(c.message), std::string::npos) << r.stderrText.substr(0, 400);
    EXPECT_TRUE(r.trace.empty()) << "nothing may run after a bad input";
  }
}

TEST(HostileInputTest, StoreKeysThatAreNotUtf8AreDumpedWithReplacementCharacters) {
  TempDir dir;
  {
    // The enclosing block ends this store's life before the runner opens the same file.
    eng::SettingsStore store;
    ASSERT_TRUE(store.Open(dir / "s.db"));
    store.SetInt("coins", 7);
    store.SetInt("bad\xff\xfekey", 3);
    // 0xC3 opens a two-byte UTF-8 character whose second byte never comes, so a key cut short at
    // its end is covered too.
    store.SetFloat("half\xc3", 0.5f);
  }
  RunOptions o;
  o.scene = "Game";
  o.frames = 2;
  o.store = dir / "s.db";
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.store["coins"], 7);
  // Each of the two bad bytes becomes its own replacement character, EF BF BD in UTF-8, and the
  // letters around them stay.
  EXPECT_EQ(r.store["bad\xef\xbf\xbd\xef\xbf\xbdkey"], 3);
  // 0.5 is exact in binary, so the stored float equals the double without a tolerance.
  EXPECT_EQ(r.store["half\xef\xbf\xbd"], 0.5);
}

}  // namespace
