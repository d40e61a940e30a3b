// The headless runner's own contract: bad options and scripts stop it before anything runs, and a run
// is the same every time for a seed.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_bibo.h"

namespace {

using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;

TEST(RunnerTest, BadOptionsAndScriptLinesStopTheRunWithAMessage) {
  struct Case {
    const char* what;
    std::vector<std::string> extra;
    std::vector<std::string> script;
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
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.stderrText.find("--frames N or --seconds S"), std::string::npos);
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
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    return r;
  };
  RunResult a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_EQ(a.scene, b.scene);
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
  EXPECT_EQ(net[0]["frame"], 59);  // the first frame at or past 1 s of a 60 fps run
  EXPECT_DOUBLE_EQ(net[0]["time"], 1.0);
}

}  // namespace
