// SPDX-License-Identifier: MIT
// The headless runner's own contract: bad options and scripts stop it before anything runs, and a run
// is the same every time for a seed.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_bibo.h"

namespace {

using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;

// Runs the bibo binary once per case and judges it from outside, by its exit code, its stderr
// text, its event trace and its scene dump. Most tests fill a RunOptions, pass it to RunBibo and
// look through the RunResult with Events or Object; the help test calls the binary through the
// shell instead. Exit code 2 stands for a refused run and 0 for one that went through. Scripted
// times turn into frame numbers by the frame rate, so several tests pin the exact frame in which
// an event must fall.
TEST(RunnerTest, BadOptionsAndScriptLinesStopTheRunWithAMessage) {
  struct Case {
    const char* what;
    std::vector<std::string> extra;
    std::vector<std::string> script;
    // A part of stderr that must appear, not the whole text. For script errors it can hold the
    // line number: the "not JSON" case has a good first line and a broken second one, so it must
    // say input.jsonl:2.
    const char* message;
  } cases[] = {
      {"unknown option", {"--colour"}, {}, "unknown option '--colour'"},
      {"bad frame count", {"--frames", "ten"}, {}, "--frames takes a whole number"},
      {"bad fps", {"--fps", "0"}, {}, "--fps takes a frame rate"},
      {"bad mic", {"--mic", "loud"}, {}, "--mic takes none, silence or a .wav file"},
      {"missing mic file", {"--mic", "/nowhere/voice.wav"}, {}, "cannot read the WAV file"},
      {"bad screenshot", {"--screenshot", "soon:a.png"}, {}, "--screenshot takes AT:FILE.png"},
      {"unknown scene", {"--scene", "Nowhere"}, {}, "Nowhere.json: no such scene file"},
      {"not JSON", {}, {"{\"at\": 1, \"do\": \"click\", \"object\": \"A\"}", "{oops"}, "input.jsonl:2: not valid JSON"},
      {"unknown action", {}, {R"({"at": 1, "do": "dance"})"}, "input.jsonl:1: unknown \"do\": 'dance'"},
      {"bad phase", {}, {R"({"at": 1, "do": "touch", "phase": "tap", "x": 0, "y": 0})"}, "\"phase\" is began"},
      {"missing position", {}, {R"({"at": 1, "do": "mouse", "button": "down"})"}, "needs \"x\""},
      {"negative time", {}, {R"({"at": -1, "do": "network", "online": true})"}, "\"at\" must be 0 or more"},
      {"bad handler", {}, {R"({"at": 1, "do": "call", "object": "base", "handler": "StartGame"})"},
       "\"Behaviour.Handler\""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunOptions o;
    // A valid scene and length, so that what stops the run is the case's own option or script
    // line.
    o.scene = "Game";
    o.frames = 10;
    o.script = c.script;
    o.extra = c.extra;
    RunResult r = RunBibo(o);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.stderrText.find(c.message), std::string::npos) << r.stderrText;
    EXPECT_TRUE(r.trace.empty()) << "nothing may run after a bad option";
  }
}

TEST(RunnerTest, HeadlessNeedsALengthAndHelpNeedsNothing) {
  RunOptions o;
  // With neither a frame count nor a duration set, the message must name both ways of giving one.
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.stderrText.find("--frames N or --seconds S"), std::string::npos);
}

TEST(RunnerTest, HelpAndVersionAnswerWithoutRunning) {
  bibo_test::TempDir dir;
  for (const char* ask : {"--help", "--version", "-h"}) {
    // The shell's ">" empties out.txt for each option, so each pass reads its own answer only. The
    // version pattern must match the whole output, newline included, while the help text is
    // checked by its first line alone.
    SCOPED_TRACE(ask);
    // Even beside options that would otherwise stop the run: a headless run without a length.
    std::string cmd = bibo_test::Quote(BIBO_BINARY) + " --headless " + ask + " >" + bibo_test::Quote(dir / "out.txt");
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::string out = bibo_test::ReadFile(dir.path() / "out.txt");
    if (std::string(ask) == "--version")
      EXPECT_TRUE(std::regex_match(out, std::regex("bibo [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << out;
    else
      EXPECT_TRUE(out.starts_with("usage: bibo [options]\n")) << out;
  }
}

TEST(RunnerTest, ARunIsTheSameForASeedAndDiffersForAnother) {
  // Twenty balloons from a lantern touch: their places come from the random draws.
  std::vector<std::string> script = {R"({"at": 2.0, "do": "touch", "phase": "began", "x": 7.4, "y": 2.5})",
                                     R"({"at": 2.1, "do": "touch", "phase": "ended", "x": 7.4, "y": 2.5})"};
  auto run = [&](unsigned seed) {
    RunOptions o;
    o.scene = "Game";
    o.seconds = 3;
    o.seed = seed;
    o.script = script;
    RunResult r = RunBibo(o);
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, which a lambda that
    // returns a result cannot do.
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    return r;
  };
  RunResult a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_EQ(a.scene, b.scene);
  // Only the scene dump has to differ for another seed; the traces of the two seeds are not
  // compared.
  EXPECT_NE(a.scene, c.scene);
}

TEST(RunnerTest, SecondsCountFramesAtTheFrameRate) {
  RunOptions o;
  o.scene = "Game";
  o.seconds = 2;
  o.fps = 60;
  o.script = {R"({"at": 1.0, "do": "network", "online": false})"};
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto net = r.Events("network");
  ASSERT_EQ(net.size(), 1u);
  // Frames count from 0 and carry the time at their end: frame 59 is the 60th, at 60 / 60 = 1.0 s.
  EXPECT_EQ(net[0]["frame"], 59);  // the first frame at or past 1 s of a 60 fps run
  EXPECT_DOUBLE_EQ(net[0]["time"], 1.0);
}

// A run that cannot do what it was told stops with a message and exit code 2 instead of leaving out
// a result; the outputs it could not write are named.
TEST(RunnerTest, WhatCannotBeDoneFailsTheRun) {
  bibo_test::TempDir dir;
  // The parent of this path is never created, so opening a file there has to fail; the cases add
  // an ending where the option takes a certain kind of file.
  const std::string missing = (dir.path() / "no-such-folder" / "out").string();
  const std::string folder = dir.path().string();
  struct Case {
    const char* what;
    std::vector<std::string> extra;
    // Also a part of stderr. 1e300 is a finite number, so it gets past the check that stops "inf"
    // and must be caught by the frame count instead.
    const char* message;
  } cases[] = {
      {"screenshot past the end", {"--screenshot", "5:" + (dir / "late.png")}, "past the end of the run"},
      {"dump-scene into a missing folder", {"--dump-scene", missing}, "--dump-scene"},
      {"dump-scene onto a folder", {"--dump-scene", folder}, "it is a folder"},
      {"dump-store into a missing folder", {"--dump-store", missing}, "--dump-store"},
      {"audio-out into a missing folder", {"--audio-out", missing + ".wav"}, "--audio-out"},
      {"screenshot into a missing folder", {"--screenshot", "0.1:" + missing + ".png"}, "--screenshot"},
      {"trace into a missing folder", {"--trace", missing}, "--trace"},
      {"input is a folder", {"--input", folder}, "is a folder"},
      {"seconds inf", {"--seconds", "inf"}, "--seconds takes a finite number"},
      {"seconds past any frame count", {"--seconds", "1e300"}, "more frames than a run can count"},
      {"store in a missing folder", {"--store", missing + ".db"}, "--store"},
      {"store onto a folder", {"--store", folder}, "--store"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunOptions o;
    o.scene = "Game";
    // Three frames last 0.1 s at the default 30 a second. The screenshot at 5 s is therefore past
    // the end, while the one at 0.1 s is within the run and fails for its folder alone.
    o.frames = 3;
    o.extra = c.extra;
    RunResult r = RunBibo(o);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.stderrText.find(c.message), std::string::npos) << r.stderrText;
    EXPECT_TRUE(r.Events("scene").empty()) << "nothing may run";
  }
  // Checked after all the cases: the runner must not make the folder itself to get its output
  // written.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "no-such-folder"));
}

// The trace shows what appears and goes, every log line with its frame, the microphone's recordings,
// and a stop when a playing song is replaced; the mouse is the first touch, as on the desktop.
TEST(RunnerTest, TheTraceShowsObjectsLogLinesAndTheMicrophone) {
  RunOptions o;
  o.scene = "Game";
  // Long enough for the balloon called up at 0.5 s to rise out of view, which the destroy event
  // below depends on.
  o.seconds = 8;
  o.script = {
      R"({"at": 0.5, "do": "call", "object": "Ballon Spawner", "handler": "BallonSpwaner.SpawnBallon"})",
      R"({"at": 1.0, "do": "mouse", "button": "down", "x": 7.4, "y": 2.5})",
      R"({"at": 1.1, "do": "mouse", "button": "up", "x": 7.4, "y": 2.5})",
      R"({"at": 1.5, "do": "call", "object": "base", "handler": "RecordVoice.PlaySong", "arg": 3})",
      R"({"at": 2.0, "do": "press", "object": "RecordButton"})",
      R"({"at": 2.5, "do": "mic", "device": "none"})",
  };
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;

  std::vector<nlohmann::json> balloons;
  for (auto& e : r.Events("spawn"))
    if (e["path"] == "Ballon") balloons.push_back(e);
  ASSERT_EQ(balloons.size(), 1u);
  // No frame rate is set, so 30 a second holds: 0.5 s is the 15th frame, number 14.
  EXPECT_EQ(balloons[0]["frame"], 14);
  EXPECT_EQ(balloons[0]["template"].get<std::string>().rfind("balloon_", 0), 0u);
  // Not filtered by path, so anything else destroyed within the 8 seconds fails the count too.
  auto gone = r.Events("destroy");
  ASSERT_EQ(gone.size(), 1u) << "the balloon floats off the top";
  EXPECT_EQ(gone[0]["path"], "Ballon");

  bool fanos = false;
  // The press at 1.0 s falls in frame 29 (30 / 30 s); the frame after it is accepted as well. If
  // the line is logged more than once, the last one decides.
  for (auto& e : r.Events("log"))
    if (e["level"] == "info" && e["text"] == "touch fanos12") fanos = e["frame"] == 29 || e["frame"] == 30;
  EXPECT_TRUE(fanos) << "the mouse press on the lantern is a touch, logged in its frame";

  auto plays = r.Events("play", "base");
  ASSERT_GE(plays.size(), 2u);
  // Order matters here: the first play is the song being replaced, the second the one asked for
  // with "arg": 3. Later plays are allowed.
  EXPECT_EQ(plays[1]["clip"], "song03.ogg");
  bool stoppedForTheNext = false;
  // The stop must share its frame with the new song's play; a stop at another time does not count.
  for (auto& e : r.Events("stop", "base")) stoppedForTheNext |= e["frame"] == plays[1]["frame"];
  EXPECT_TRUE(stoppedForTheNext) << "the replaced song stops";

  auto mic = r.Events("mic");
  ASSERT_EQ(mic.size(), 2u);
  EXPECT_EQ(mic[0]["action"], "start");
  EXPECT_EQ(mic[0]["device"], "Headless Silent Microphone");
  EXPECT_EQ(mic[0]["loop"], true);
  EXPECT_GT(mic[0]["length"].get<int>(), 0);
  EXPECT_GT(mic[0]["rate"].get<int>(), 0);
  EXPECT_EQ(mic[1]["action"], "end") << "unplugging the microphone ends its recording";
  // The device goes at 2.5 s, the 75th frame at 30 a second, so number 74.
  EXPECT_EQ(mic[1]["frame"], 74);

  bool activeHasPath = false;
  for (auto& e : r.Events("active")) activeHasPath |= e["path"] == "HintUI/HintPanel";
  EXPECT_TRUE(activeHasPath);
}

TEST(RunnerTest, TheEscapeKeyLineIsTheEscapeKey) {
  auto leaves = [](const std::string& line) {
    RunOptions o;
    o.scene = "Game";
    o.seconds = 2;
    o.script = {line};
    RunResult r = RunBibo(o);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    return r.Events("leave");
  };
  auto byKey = leaves(R"({"at": 1.0, "do": "key", "key": "Escape"})");
  // Without this, two runs that both failed to leave would compare as equal below.
  EXPECT_FALSE(byKey.empty());
  // Whole events are compared, so both spellings must act in the same frame with the same fields.
  EXPECT_EQ(byKey, leaves(R"({"at": 1.0, "do": "escape"})"));
  RunOptions o;
  o.scene = "Game";
  o.frames = 3;
  // The line is due at 1.0 s but the run lasts only 3 frames, so the key has to be refused when
  // the script is read, not when its time comes.
  o.script = {R"({"at": 1.0, "do": "key", "key": "A"})"};
  EXPECT_EQ(RunBibo(o).exitCode, 2);
}

// The scene dump names each component and the state a child sees or hears.
TEST(RunnerTest, TheSceneDumpShowsComponentsAndTheirState) {
  RunOptions o;
  o.scene = "Game";
  o.frames = 3;
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto components = [&](const std::string& path) {
    nlohmann::json object = r.Object(path);
    EXPECT_FALSE(object.is_null()) << path;
    // An empty array for a missing object lets the loops below run over nothing, after the failure
    // has been noted.
    return object.is_null() ? nlohmann::json::array() : object["components"];
  };
  auto base = components("base");
  ASSERT_GE(base.size(), 3u);
  // Compares the whole entry: the AudioSource must come first and have exactly these five fields,
  // so adding a field to the dump means changing this line.
  EXPECT_EQ(base[0], (nlohmann::json{{"type", "AudioSource"}, {"clip", nullptr}, {"playing", false}, {"pitch", 1.0}, {"volume", 1.0}}));
  bool recorder = false;
  for (auto& c : base) recorder |= c["type"] == "RecordVoice";
  EXPECT_TRUE(recorder) << "behaviours by their class names";
  bool probeCollider = false;
  for (auto& c : components("TouchProbe")) probeCollider |= c["type"] == "CircleCollider2D" && c["enabled"] == true;
  EXPECT_TRUE(probeCollider);
  nlohmann::json button = r.Object("StageUI/RecordButton");
  ASSERT_FALSE(button.is_null());
  EXPECT_EQ(button["pressed"], false);
  EXPECT_EQ(button["interactable"], true);
  EXPECT_TRUE(button["image"].is_string());
  EXPECT_TRUE(button.contains("rotation"));
}

}  // namespace
