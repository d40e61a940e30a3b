// SPDX-License-Identifier: MIT
// The rating prompt over the start screen: the play counter across launches, the paused game and its
// resumption, the star slider's good and poor ratings, and the links behind the parental gate.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace {

using bibo_test::At;
using bibo_test::Click;
using bibo_test::Gate;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;

const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.bibo.talkingtoy";
const std::string kMail = "mailto:hello@bibo-toys.example";

// A tap on the screen at world (x, y): began, then ended a frame later.
std::vector<std::string> Tap(double t, double x, double y) {
  auto touch = [&](double at, const char* phase) {
    return At(at, "\"do\": \"touch\", \"phase\": \"" + std::string(phase) + "\", \"x\": " + std::to_string(x) +
                      ", \"y\": " + std::to_string(y));
  };
  return {touch(t, "began"), touch(t + 0.04, "ended")};
}

// One launch of the app on the start screen with the given store file.
RunResult Launch(const std::string& store, std::vector<std::string> script = {}, double seconds = 0.2) {
  RunOptions o;
  o.scene = "Start";
  o.seconds = seconds;
  o.store = store;
  o.script = std::move(script);
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

bool DialogShown(const RunResult& r) {
  auto dialog = r.Object("RateMenu");
  return dialog.is_object() && dialog["active"] == true;
}

std::vector<double> TimeScales(const RunResult& r) {
  std::vector<double> out;
  for (auto& e : r.Events("timescale")) out.push_back(e["value"]);
  return out;
}

std::vector<std::string> Links(const RunResult& r) {
  std::vector<std::string> out;
  for (auto& e : r.Events("link")) out.push_back(e["url"]);
  return out;
}

// Five launches, so that the next one shows the prompt.
void LaunchFiveTimes(const std::string& store) {
  for (int i = 0; i < 5; ++i) Launch(store);
}

TEST(RatingTest, EveryFifthLaunchAfterTheFirstFiveShowsTheDialogWithTheGamePaused) {
  TempDir dir;
  std::string store = dir / "settings.db";
  // launch -> "NoOfPlay" stored, dialog shown
  struct Case {
    int stored;
    bool shown;
  } cases[] = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false}, {1, true},
               {2, false}, {3, false}, {4, false}, {5, false}, {1, true}};
  int launch = 0;
  for (auto& c : cases) {
    SCOPED_TRACE("launch " + std::to_string(++launch));
    RunResult r = Launch(store);
    EXPECT_EQ(r.store["NoOfPlay"], c.stored);
    EXPECT_EQ(DialogShown(r), c.shown);
    EXPECT_EQ(TimeScales(r), c.shown ? std::vector<double>{0} : std::vector<double>{});
  }
}

TEST(RatingTest, ClosingTheDialogResumesTheGame) {
  TempDir dir;
  std::string store = dir / "settings.db";
  LaunchFiveTimes(store);
  // While paused the start screen's 0.2 s wait does not end; after the close it does.
  RunResult r = Launch(store, {Click(0.2, "StartButton"), Click(0.3, "GoButton"), Click(1.0, "CloseButton")}, 2);
  EXPECT_FALSE(DialogShown(r));
  EXPECT_EQ(TimeScales(r), (std::vector<double>{0, 1}));
  auto scenes = r.Events("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1]["name"], "Game");
  EXPECT_GE(scenes[1]["frame"].get<int>(), 30);  // not before the close at 1 s
}

TEST(RatingTest, TheStarsDecideBetweenTheStorePageAndTheMail) {
  // The star strip is 900 px wide around the screen's centre, 60 px above it; 108 px per world unit.
  struct Case {
    double stars;
    std::string link;
    int rateLogs;
  } cases[] = {{5, kStorePage, 1}, {2.5, kStorePage, 1}, {2.4, kMail, 0}, {0.3, kMail, 0}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.stars);
    TempDir dir;
    std::string store = dir / "settings.db";
    LaunchFiveTimes(store);
    double x = (c.stars / 5 * 900 - 450) / 108.0;
    std::vector<std::string> script = Tap(0.3, x, 60 / 108.0);
    script.push_back(Click(0.6, "RateButton"));
    script.push_back(Gate(0.7, "right"));  // the store page and the mail both wait for a grown-up
    RunResult r = Launch(store, script, 1);
    EXPECT_EQ(Links(r), std::vector<std::string>{c.link});
    EXPECT_EQ(r.CountLog("info", "Rate"), c.rateLogs);
  }
}

TEST(RatingTest, FeedbackWritesToTheMakerAndCloseOnlyHides) {
  TempDir dir;
  std::string store = dir / "settings.db";
  LaunchFiveTimes(store);
  RunResult r = Launch(store, {Click(0.3, "FeedbackButton"), Gate(0.4, "right"), Click(0.5, "CloseButton")}, 1);
  EXPECT_EQ(Links(r), std::vector<std::string>{kMail});
  auto dialog = r.Object("RateMenu");
  ASSERT_TRUE(dialog.is_object());  // hidden, not removed
  EXPECT_EQ(dialog["active"], false);
}

TEST(RatingTest, TurnedOffByAGrownUpTheDialogNeverShowsAndTheCountGoesOn) {
  for (const char* prompt : {"on", "off"}) {
    SCOPED_TRACE(prompt);
    const bool on = std::string(prompt) == "on";
    TempDir dir;
    std::string store = dir / "settings.db";
    // The first launch asks after a minute on the start screen, the sixth at once.
    for (int launch : {1, 6}) {
      SCOPED_TRACE(launch);
      RunOptions o;
      o.scene = "Start";
      o.seconds = launch == 1 ? 62 : 0.2;
      o.store = store;
      o.grownUps = std::string("rating-prompt = ") + prompt + "\n";
      RunResult r = RunBibo(o);
      ASSERT_EQ(r.exitCode, 0) << r.stderrText;
      // The start screen's own dialog after the minute, the counter's copy at the sixth.
      const nlohmann::json minute = r.Object("RateDialog");
      EXPECT_EQ(launch == 1 ? minute.is_object() && minute["active"] == true : DialogShown(r), on);
      EXPECT_EQ(TimeScales(r), on && launch == 6 ? std::vector<double>{0} : std::vector<double>{});
      EXPECT_EQ(r.store["NoOfPlay"], 1) << "the count goes on either way";
      if (launch == 1)
        for (int i = 0; i < 4; ++i) Launch(store);
    }
  }
}

}  // namespace
