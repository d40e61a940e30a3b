// SPDX-License-Identifier: MIT
// The start screen's advert loader: the frame rate, the rating dialog on its timer whether or not it is
// closed, and the advert requests after a frame without connection.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace {

using bibo_test::Click;
using bibo_test::Network;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;


RunResult RunMenu(std::vector<std::string> script, double seconds, std::vector<std::string> extra = {}) {
  RunOptions o;
  o.scene = "Start";
  o.seconds = seconds;
  o.script = std::move(script);
  o.extra = std::move(extra);
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

TEST(LoadAdsTest, TheRatingDialogComesAt61ThenEvery255SecondsClosedOrNot) {
  const std::vector<double> due = {61, 316, 571};
  for (bool closed : {true, false}) {
    SCOPED_TRACE(closed ? "closed after each showing" : "left open");
    std::vector<std::string> script;
    if (closed)
      for (double t : due) script.push_back(Click(t + 2, "RateDialog/CloseButton"));
    RunResult r = RunMenu(script, 600);
    auto frameRates = r.Events("framerate");
    ASSERT_FALSE(frameRates.empty());
    EXPECT_EQ(frameRates.back()["fps"], 30);
    std::vector<double> shown;
    for (auto& e : r.Events("active", "RateDialog"))
      if (e["active"] == true) shown.push_back(e["time"]);
    ASSERT_EQ(shown.size(), closed ? 3u : 1u);
    for (size_t i = 0; i < shown.size(); ++i) EXPECT_NEAR(shown[i], due[i], 1.0 / 30 + 1e-3);
    EXPECT_EQ(r.Object("RateDialog")["active"], !closed);
    EXPECT_TRUE(r.Events("timescale").empty());  // the time scale is left alone
  }
}

// Advert requests by kind ("banner top", "video"...) in a run.
std::map<std::string, int> Requests(const RunResult& r) {
  std::map<std::string, int> n;
  for (auto& e : r.Events("ad"))
    if (e["action"] == "request") ++n[e["kind"].get<std::string>() + (e.contains("slot") ? " " + e["slot"].get<std::string>() : "")];
  return n;
}

TEST(LoadAdsTest, OneFrameOfflineAsksForEveryKindOnceMore) {
  // Loads that always fail keep every kind requestable; the service's own retries are the same in
  // every run, so the difference is what the loader asked for.
  const std::vector<std::string> ads = {"--ads", "fail:no network"};
  std::map<std::string, int> online = Requests(RunMenu({}, 10, ads));
  std::map<std::string, int> blip = Requests(RunMenu({Network(3, false), Network(3.04, true)}, 10, ads));
  std::map<std::string, int> offline = Requests(RunMenu({Network(3, false)}, 10, ads));
  std::map<std::string, int> more;
  for (auto& [kind, n] : blip) {
    int before = online.count(kind) ? online.at(kind) : 0;
    if (n != before) more[kind] = n - before;
  }
  EXPECT_EQ(more, (std::map<std::string, int>{{"banner bottom", 1}, {"banner top", 1}, {"interstitial", 1},
                                               {"rewardedInterstitial", 1}, {"video", 1}}));
  EXPECT_EQ(offline, online);
}

}  // namespace
