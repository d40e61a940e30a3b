// SPDX-License-Identifier: MIT
// The grown-ups' corner: every link button opens its configured address, and behind the parental gate
// (on unless a grown-up turns it off) nothing leaves the app unless a grown-up taps the asked numbers.
#include <map>
#include <set>
#include <sstream>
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

const std::string kStore = "https://play.google.com/store/apps/details?id=com.bibo.";

// A grown-up answers the open gate: right, wrong or cancel.

RunResult RunMenu(std::vector<std::string> script, double seconds = 1) {
  RunOptions o;
  o.scene = "MainMenu1";
  o.seconds = seconds;
  o.script = std::move(script);
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

// Keeps the order of opening and any repeats, so a comparison with a list also catches a link
// opened twice.
std::vector<std::string> Links(const RunResult& r) {
  std::vector<std::string> out;
  for (auto& e : r.Events("link")) out.push_back(e["url"]);
  return out;
}

// The three numbers the gate asked for, read from its question ("... tap\nfour, then nine, then two"),
// which must name the same numbers the gate traced.
std::vector<int> AskedDigits(const RunResult& r) {
  static const std::map<std::string, int> words = {{"one", 1}, {"two", 2},   {"three", 3}, {"four", 4}, {"five", 5},
                                                   {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}};
  std::vector<int> digits;
  for (auto& e : r.Events("gate")) {
    if (e["state"] != "shown") continue;
    std::string q = e["question"];
    for (char& c : q)
      if (c == ',' || c == '\n') c = ' ';
    std::istringstream in(q);
    for (std::string w; in >> w;)
      if (words.count(w)) digits.push_back(words.at(w));
    EXPECT_EQ(e["digits"], nlohmann::json(std::vector<int>(digits.end() - 3, digits.end())));
  }
  return digits;
}

TEST(LinksTest, EveryLinkButtonOpensItsAddress) {
  struct Case {
    std::string button, url;
  } cases[] = {
      {"GroupButton", "https://social.bibo-toys.example/groups/482019375/"},
      {"ChannelButton", "https://video.bibo-toys.example/channel/UCbiboToysChannel01?sub_confirmation=1"},
      {"Promo1", kStore + "roadcross"},      {"Promo2", kStore + "balloonparty"}, {"Promo3", kStore + "spinnerfun"},
      {"Promo4", kStore + "abcsong"},        {"Promo5", kStore + "numberzoo"},    {"Promo6", kStore + "animalsounds"},
      {"Promo7", kStore + "bubblepop"},      {"Promo8", kStore + "colourbook"},   {"Promo9", kStore + "drumkit"},
      {"Promo10", kStore + "pianokids"},     {"Promo11", kStore + "puzzlefarm"},  {"Promo12", kStore + "dinodance"},
      {"Promo13", kStore + "bedtimestories"}, {"Promo14", kStore + "carwash"},
  };
  // The corner opens past the gate; inside it, the links then open without asking again for a while.
  std::vector<std::string> script = {Click(0.1, "ParentsButton"), Gate(0.2, "right"), Click(0.3, "AppsTab")};
  std::vector<std::string> expected;
  double t = 0.3;
  for (auto& c : cases) {
    script.push_back(Click(t += 0.1, c.button));
    expected.push_back(c.url);
  }
  RunResult r = RunMenu(script, 2.5);
  EXPECT_EQ(Links(r), expected);
  EXPECT_EQ(r.Events("gate").size(), 2u);  // shown and passed, once
  // The menu's own promotion opens the same page as the first one.
  EXPECT_EQ(Links(RunMenu({Click(0.2, "installGameScene"), Gate(0.3, "right")})),
            std::vector<std::string>{kStore + "roadcross"});
}

TEST(LinksTest, TheGateLetsOnlyTheAskedNumbersThrough) {
  // The gate is on from the first launch: the menu's store tile asks its question.
  std::vector<std::string> ask = {Click(0.3, "installGameScene")};
  RunResult asked = RunMenu(ask);
  EXPECT_TRUE(Links(asked).empty());
  std::vector<int> d = AskedDigits(asked);
  ASSERT_EQ(d.size(), 3u);
  auto key = [](int digit) { return "ParentalGate/Keypad/Key" + std::to_string(digit); };
  int wrong = d[1] == 1 || d[0] == 1 ? (d[1] == 2 || d[0] == 2 ? 3 : 2) : 1;  // a key other than the second's
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    std::vector<std::string> links;
    const char* outcome;
  } cases[] = {
      {"right order", {key(d[0]), key(d[1]), key(d[2])}, {kStore + "roadcross"}, "passed"},
      {"wrong second key", {key(d[0]), key(wrong), key(d[2])}, {}, "failed"},
      {"reversed", {key(d[2]), key(d[1]), key(d[0])}, {}, "failed"},
      {"cancelled", {key(d[0]), "ParentalGate/Cancel"}, {}, "cancelled"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> script = ask;
    double t = 0.5;
    for (auto& k : c.keys) script.push_back(Click(t += 0.1, k));
    RunResult r = RunMenu(script, 1.5);
    ASSERT_EQ(AskedDigits(r), d);  // same seed, same question
    EXPECT_EQ(Links(r), c.links);
    auto gates = r.Events("gate");
    ASSERT_EQ(gates.size(), 2u);
    EXPECT_EQ(gates[1]["state"], c.outcome);
    EXPECT_FALSE(r.Object("ParentalGate").is_object());  // the gate is gone either way
  }
}

TEST(LinksTest, ASecondAskReplacesTheOpenGate) {
  RunResult r = RunMenu({Click(0.3, "installGameScene"), Click(0.4, "ParentsButton")});
  std::vector<std::string> states;
  for (auto& e : r.Events("gate")) states.push_back(e["state"]);
  EXPECT_EQ(states, (std::vector<std::string>{"shown", "cancelled", "shown"}));
  int gates = 0;
  for (auto& o : r.scene) gates += o["name"] == "ParentalGate";
  EXPECT_EQ(gates, 1);
  EXPECT_TRUE(Links(r).empty());
}

TEST(LinksTest, AChildCannotOpenTheCornerOrTurnTheGateOff) {
  // The corner itself asks; a cancelled or failed question leaves it closed and every switch as it was.
  for (const char* answer : {"cancel", "wrong"}) {
    SCOPED_TRACE(answer);
    RunResult r = RunMenu({Click(0.1, "ParentsButton"), Gate(0.2, answer), Click(0.3, "GateSwitch")});
    EXPECT_EQ(r.Object("ParentsUI")["active"], false);
    EXPECT_TRUE(r.Events("setting").empty());
    EXPECT_EQ(r.Events("gate").size(), 2u);
  }
}

TEST(LinksTest, NoAdvertsMeansNoneRequestedShownOrLeftOnScreen) {
  bibo_test::TempDir dir;
  RunOptions o;
  o.scene = "MainMenu1";
  o.seconds = 3;
  o.store = dir / "settings.db";
  o.extra = {"--config", dir / "settings.ini"};
  auto call = [](double t, const std::string& h) {
    return At(t, "\"do\": \"call\", \"object\": \"AdService\", \"handler\": \"AdmobAds." + h + "\"");
  };
  o.script = {Click(0.1, "ParentsButton"), Gate(0.2, "right"), Click(1.0, "AdvertsSwitch"), call(1.5, "reqBannerAd"),
              call(1.5, "requestInterstital"), call(1.5, "loadRewardVideo"), call(2, "ShowInterstitialAd")};
  RunResult r = RunBibo(o);
  EXPECT_NE(bibo_test::ReadFile(dir / "settings.ini").find("\nadverts = off\n"), std::string::npos);
  int alive = 0, late = 0;
  for (auto& e : r.Events("ad")) {
    if (e["kind"] == "banner") alive += e["action"] == "create" ? 1 : e["action"] == "destroy" ? -1 : 0;
    late += e["time"].get<double>() > 1.01;
  }
  EXPECT_EQ(alive, 0);  // the menu's banners went with the switch
  EXPECT_EQ(late, 0);   // and nothing was asked for or shown after it
  o.script = {};
  RunResult next = RunBibo(o);  // the next launch remembers it
  EXPECT_TRUE(next.Events("ad").size() <= 1u);  // at most the network's start-up
  for (auto& e : next.Events("ad")) EXPECT_EQ(e["action"], "initialize");
}

}  // namespace

namespace {

TEST(LinksTest, WhatLeadsToAStoreLooksLikeAStorePageNotLikeOneOfOurGames) {
  // Every tile of both menus that opens a game or a deck, and every store tile (the corner's fourteen
  // other apps and the first menu's one): no store tile wears a game's picture, and each other app has
  // its own.
  std::set<std::string> games, stores;
  for (const char* scene : {"MainMenu1", "MainMenu2"}) {
    RunOptions o;
    o.scene = scene;
    o.frames = 1;
    RunResult r = RunBibo(o);
    for (auto& obj : r.scene) {
      if (!obj["image"].is_string()) continue;
      std::string path = obj["path"], image = obj["image"];
      if (path.starts_with("UI/") && obj.contains("interactable") && path != "UI/Back" && path != "UI/ParentsButton" &&
          path.find("Stack") == std::string::npos && path.find("WatchVideo") == std::string::npos)
        (path == "UI/installGameScene" ? stores : games).insert(image);
      if (path.starts_with("ParentsUI/AppsPage/Promo")) stores.insert(image);
    }
  }
  EXPECT_GE(games.size(), 14u);
  EXPECT_EQ(stores.size(), 14u);  // the menu's tile is the first other app's
  for (const std::string& s : stores) EXPECT_FALSE(games.count(s)) << s << " is also a game's tile";
}

}  // namespace
