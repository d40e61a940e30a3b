// SPDX-License-Identifier: MIT
// The grown-ups' daily play-time limit, on the runner's clock: the count across launches of a day, the
// resting scene at the first quiet moment, opening there for the rest of the day, a new day, and a
// grown-up allowing more.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace {

using bibo_test::Click;
using bibo_test::Gate;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;
using bibo_test::Touch;

// A touch on the stage, clear of its buttons.
std::string StageTouch(double t, const char* phase) { return Touch(t, phase, 1, -3); }

// One launch on `day` with a limit of one minute a day, the progress kept in `store`.
RunResult Launch(const std::string& store, const std::string& day, double seconds, std::vector<std::string> script = {},
                 const std::string& scene = "MainMenu1") {
  RunOptions o;
  o.scene = scene;
  o.seconds = seconds;
  o.fps = 10;
  o.store = store;
  o.grownUps = "play-time-limit = 1\n";
  o.extra = {"--today", day};
  o.script = std::move(script);
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

// When the resting scene opened, or -1.
double RestAt(const RunResult& r) {
  for (auto& e : r.Events("scene"))
    if (e["name"] == "Rest") return e["time"];
  return -1;
}

std::vector<std::string> BiboStates(const RunResult& r) {
  std::vector<std::string> states;
  for (auto& e : r.Events("state"))
    if (e.value("object", "") == "Bibo") states.push_back(e["name"]);
  return states;
}

TEST(PlayTimeTest, TheMinuteRunsOutAtTheFirstQuietMomentAndBiboYawnsWavesAndSleeps) {
  TempDir dir;
  RunResult r = Launch(dir / "p.db", "2027-01-05", 68);
  EXPECT_NEAR(RestAt(r), 61, 0.15);  // 60 s played, then a quiet second
  // The yawn is where the scene starts; the wave follows when it ends.
  EXPECT_EQ(BiboStates(r), (std::vector<std::string>{"Bye", "Sleep"}));
  for (auto& e : r.Events("state"))
    if (e.value("object", "") == "Bibo" && e["name"] == "Bye") {
      EXPECT_NEAR(e["time"].get<double>() - RestAt(r), 2.6, 0.25);
    }
  EXPECT_EQ(r.CountLog("info", "PLAY: today's 1 minutes are played; time to rest"), 1);

  // A finger on the screen (or a held button) when the time is up: the rest waits until it lifts, and a
  // second more.
  TempDir busy;
  RunResult held = Launch(busy / "p.db", "2027-01-05", 70, {StageTouch(59, "began"), StageTouch(64.5, "ended")});
  EXPECT_NEAR(RestAt(held), 65.5, 0.15);
}

TEST(PlayTimeTest, TheDaysCountGoesOnAcrossLaunchesAndTheRestOfTheDayOpensResting) {
  TempDir dir;
  std::string store = dir / "p.db";
  EXPECT_EQ(RestAt(Launch(store, "2027-01-05", 40)), -1);
  EXPECT_NEAR(RestAt(Launch(store, "2027-01-05", 30)), 21, 0.5);  // 40 s + 20 s, then a quiet second
  RunResult later = Launch(store, "2027-01-05", 3);
  ASSERT_EQ(later.Events("scene").size(), 2u);
  EXPECT_EQ(later.Events("scene")[1]["name"], "Rest");
  EXPECT_EQ(later.Events("scene")[1]["frame"], 0);  // before anything is played
  EXPECT_EQ(BiboStates(later).front(), "Sleep");   // asleep already, no yawn
  // A new day counts from nothing.
  RunResult tomorrow = Launch(store, "2027-01-06", 30);
  EXPECT_EQ(RestAt(tomorrow), -1);
  EXPECT_EQ(tomorrow.store["playDay"], 20270106);
}

TEST(PlayTimeTest, AGrownUpAllowsMoreAndTheChildGoesBackWhereItWas) {
  struct Case {
    const char* answer;
    const char* scene;  // where the run ends
  } cases[] = {{"right", "MainMenu1"}, {"wrong", "Rest"}, {"cancel", "Rest"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.answer);
    TempDir dir;
    RunResult r = Launch(dir / "p.db", "2027-01-05", 75, {Click(66, "GrownUpsButton"), Gate(66.1, c.answer)});
    EXPECT_EQ(r.Events("scene").back()["name"], c.scene);
    if (std::string(c.scene) == "MainMenu1") {
      EXPECT_NEAR(r.store["playSeconds"].get<double>(), 0, 0.01);  // another full minute from here
      EXPECT_EQ(r.Events("scene").size(), 3u);
    }
  }
}

TEST(PlayTimeTest, WithoutALimitNothingIsCountedOrStored) {
  TempDir dir;
  RunOptions o;
  o.scene = "MainMenu1";
  o.seconds = 30;
  o.fps = 10;
  o.store = dir / "p.db";
  RunResult r = RunBibo(o);
  EXPECT_FALSE(r.store.contains("playSeconds"));
  EXPECT_EQ(r.Events("scene").size(), 1u);
}

}  // namespace
