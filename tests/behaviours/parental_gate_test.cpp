// SPDX-License-Identifier: MIT
// The parental gate as a table: every door out of the app (and into the grown-ups' settings), with the
// gate on (as on a fresh install), off, and locked on by the system settings, and a grown-up's right
// answer, a wrong one, or Cancel. Also its pause after three wrong answers and the corner's minute.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/settings_store.h"
#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace {

using bibo_test::At;
using bibo_test::Call;
using bibo_test::Click;
using bibo_test::Gate;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;
using bibo_test::WriteFile;


const std::string kStorePage = "https://play.google.com/store/apps/details?id=com.bibo.";

bool Linked(const RunResult& r, const std::string& url) {
  for (auto& e : r.Events("link"))
    if (e["url"] == url) return true;
  return false;
}

bool Left(const RunResult& r) {
  for (auto& e : r.Events("leave"))
    if (e["state"] == "left") return true;
  return false;
}

struct Door {
  const char* name;
  std::string scene;
  std::vector<std::string> knock;  // what a child or a grown-up does to go through
  double answerAt;                 // when a grown-up answers the gate it raises
  double seconds;
  std::function<bool(const RunResult&)> opened;
  std::vector<std::string> extra = {};
  bool ratingDue = false;  // the start screen's play counter is at 5: the rating dialog shows
  int fps = 30;
};

std::vector<Door> Doors() {
  return {
      {"the grown-ups' corner", "MainMenu1", {Click(0.2, "ParentsButton")}, 0.3, 0.6,
       [](const RunResult& r) { return r.Object("ParentsUI")["active"] == true; }},
      {"the menu's store tile", "MainMenu1", {Click(0.2, "installGameScene")}, 0.3, 0.6,
       [](const RunResult& r) { return Linked(r, kStorePage + "roadcross"); }},
      // Once the corner's minute is over, a link inside it asks again.
      {"a link in the corner after its minute", "MainMenu1",
       {Click(0.1, "ParentsButton"), Gate(0.2, "right"), Click(0.3, "AppsTab"), Click(61, "Promo5")}, 61.1, 61.5,
       [](const RunResult& r) { return Linked(r, kStorePage + "numberzoo"); }, {}, false, 10},
      {"the rating dialog's store page", "Start",
       {At(0.2, R"("do": "touch", "phase": "began", "x": 3, "y": 0.55)"),
        At(0.25, R"("do": "touch", "phase": "ended", "x": 3, "y": 0.55)"), Click(0.4, "RateButton")},
       0.5, 0.8, [](const RunResult& r) { return Linked(r, kStorePage + "talkingtoy"); }, {}, true},
      {"the rating dialog's mail", "Start", {Click(0.4, "FeedbackButton")}, 0.5, 0.8,
       [](const RunResult& r) { return Linked(r, "mailto:hello@bibo-toys.example"); }, {}, true},
      // The second interstitial promotes another app; its click opens that app's store page.
      {"an advert for another app", "MainMenu1",
       {Call(0.1, "AdService", "AdmobAds.requestInterstital"), Call(1, "AdService", "AdmobAds.requestInterstital"),
        Call(2, "AdService", "AdmobAds.ShowInterstitialAd"), At(2.5, R"("do": "ad", "kind": "interstitial", "action": "click")")},
       2.6, 3, [](const RunResult& r) { return Linked(r, kStorePage + "roadcross"); }},
      {"the share sheet's mail", "Game",
       {Click(2, "ShareButton"), At(2.3, R"("do": "share", "result": "shared", "app": "Email")")}, 2.4, 2.7,
       [](const RunResult& r) { return r.CountLog("info", "Share result: Shared, selected app: Email") == 1; }},
      {"Escape in kiosk mode", "MainMenu1", {At(0.2, R"("do": "escape")")}, 0.3, 0.6, Left, {"--kiosk"}},
      {"the close button in kiosk mode", "MainMenu1", {At(0.2, R"("do": "close")")}, 0.3, 0.6, Left, {"--kiosk"}},
      // The day's play time is over: only a grown-up allows more.
      {"the resting screen", "Rest", {Click(0.2, "GrownUpsButton")}, 0.3, 0.6,
       [](const RunResult& r) { return r.Events("scene").size() == 2 && r.Events("scene")[1]["name"] == "Game"; }},
  };
}

enum class GateSetting { On, Off, Locked };

RunResult Knock(const Door& door, GateSetting setting, const std::string& answer) {
  TempDir dir;
  RunOptions o;
  o.scene = door.scene;
  o.seconds = door.seconds;
  o.fps = door.fps;
  o.script = door.knock;
  if (!answer.empty()) o.script.push_back(Gate(door.answerAt, answer));
  o.extra = door.extra;
  if (setting == GateSetting::Off) o.grownUps = "parental-gate = off\n";
  if (setting == GateSetting::Locked) {
    // The family turned it off; the school's system settings hold it on.
    o.grownUps = "parental-gate = off\n";
    WriteFile(dir.path() / "xdg/bibo/settings.ini", "[locked]\nparental-gate = on\n");
    o.env = {{"XDG_CONFIG_DIRS", dir / "xdg"}};
  }
  if (door.ratingDue) {
    eng::SettingsStore store;
    EXPECT_TRUE(store.Open(dir / "progress.db"));
    store.SetInt("NoOfPlay", 5);
    store.Flush();
    o.store = dir / "progress.db";
  }
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

class GateTable : public testing::TestWithParam<int> {};

TEST_P(GateTable, TheDoorOpensOnlyForTheRightAnswerUnlessTheGateIsOff) {
  const Door door = Doors()[GetParam()];
  SCOPED_TRACE(door.name);
  struct Answer {
    const char* answer;
    const char* closed;  // how the gate closed
    bool opens;
  } answers[] = {{"right", "passed", true}, {"wrong", "failed", false}, {"cancel", "cancelled", false}};
  for (GateSetting setting : {GateSetting::On, GateSetting::Locked}) {
    for (const Answer& a : answers) {
      SCOPED_TRACE(std::string(setting == GateSetting::On ? "gate on, " : "gate locked on, ") + a.answer);
      RunResult r = Knock(door, setting, a.answer);
      std::vector<nlohmann::json> gates = r.Events("gate");
      ASSERT_GE(gates.size(), 2u);
      EXPECT_EQ(gates[gates.size() - 2]["state"], "shown");
      EXPECT_EQ(gates.back()["state"], a.closed);
      EXPECT_EQ(door.opened(r), a.opens);
    }
  }
  SCOPED_TRACE("gate off");
  RunResult off = Knock(door, GateSetting::Off, "");
  EXPECT_TRUE(off.Events("gate").empty());
  EXPECT_TRUE(door.opened(off));
}

INSTANTIATE_TEST_SUITE_P(EveryDoor, GateTable, testing::Range(0, static_cast<int>(Doors().size())),
                         [](const testing::TestParamInfo<int>& info) {
                           std::string name;
                           for (char c : std::string(Doors()[info.param].name))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

TEST(ParentalGateTest, ThreeWrongAnswersPauseTheGateFiveSeconds) {
  RunOptions o;
  o.scene = "MainMenu1";
  o.seconds = 9;
  std::vector<std::string> script;
  for (double t : {0.2, 0.6, 1.0}) {
    script.push_back(Click(t, "installGameScene"));
    script.push_back(Gate(t + 0.1, "wrong"));
  }
  // During the pause the keys cannot be pressed; the question comes back after it by itself.
  script.push_back(Click(2.0, "installGameScene"));
  script.push_back(Gate(2.1, "right"));
  script.push_back(Gate(6.3, "right"));
  o.script = script;
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<std::string> states;
  for (auto& e : r.Events("gate")) states.push_back(e["state"]);
  EXPECT_EQ(states, (std::vector<std::string>{"shown", "failed", "shown", "failed", "shown", "failed", "paused",
                                              "shown", "passed"}));
  auto gates = r.Events("gate");
  EXPECT_NEAR(gates[6]["seconds"].get<double>(), 5 - (2.0 - 1.1), 0.05);
  EXPECT_NEAR(gates[7]["time"].get<double>(), 1.1 + 5, 0.05);  // 5 s after the third wrong answer
  ASSERT_EQ(r.Events("link").size(), 1u);
  EXPECT_GT(r.Events("link")[0]["time"].get<double>(), 6.2);
}

TEST(ParentalGateTest, TheCornersMinuteEndsWhenItClosesAndASlidersMoveAsksAgain) {
  RunOptions o;
  o.scene = "MainMenu1";
  o.seconds = 3;
  // Passed once, the corner's switches change at once; closed and opened again, it asks again.
  o.script = {Click(0.1, "ParentsButton"), Gate(0.2, "right"), Click(0.4, "MuteSwitch"),
              Click(0.6, "CloseParents"), Click(0.8, "ParentsButton"), Gate(0.9, "cancel"),
              Click(1.2, "ParentsButton"), Gate(1.3, "right")};
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<std::string> states;
  for (auto& e : r.Events("gate")) states.push_back(e["state"]);
  EXPECT_EQ(states, (std::vector<std::string>{"shown", "passed", "shown", "cancelled", "shown", "passed"}));
  ASSERT_EQ(r.Events("setting").size(), 1u);
  EXPECT_EQ(r.Events("setting")[0]["name"], "mute");

  // A minute after the corner opened, a slider drag snaps back and asks; nothing changes until a pass.
  auto touch = [](double t, const char* phase, double xPx) {
    return At(t, "\"do\": \"touch\", \"phase\": \"" + std::string(phase) + "\", \"x\": " + std::to_string(xPx / 108) +
                     ", \"y\": " + std::to_string(190 / 108.0));
  };
  o.seconds = 63;
  o.fps = 10;
  o.script = {Click(0.1, "ParentsButton"), Gate(0.2, "right"), touch(61, "began", 700), touch(61.2, "moved", 420),
              touch(61.4, "ended", 420)};
  RunResult late = RunBibo(o);
  ASSERT_EQ(late.exitCode, 0) << late.stderrText;
  EXPECT_TRUE(late.Events("setting").empty());
  EXPECT_EQ(late.Object("ParentsUI/SettingsPage/MusicVolume")["slider"], 1.0);
  ASSERT_EQ(late.Events("gate").size(), 3u);
  EXPECT_EQ(late.Events("gate")[2]["state"], "shown");
}

}  // namespace
