// SPDX-License-Identifier: MIT
// Scene navigation, the start screen and the orientation behaviours, on the app's own scenes.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace {

using bibo_test::Call;
using bibo_test::Click;
using bibo_test::Gate;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;


// Names come in the order the scenes were loaded, the opening scene first, so a run that never
// navigates gives a list of one.
std::vector<std::string> Scenes(const RunResult& r) {
  std::vector<std::string> names;
  for (auto& e : r.Events("scene")) names.push_back(e["name"]);
  return names;
}

// A bad exit code is recorded with EXPECT rather than ASSERT, since a function that returns a
// value cannot use ASSERT; the caller still gets the result and goes on checking.
RunResult RunScene(const std::string& scene, std::vector<std::string> script, double seconds) {
  RunOptions o;
  o.scene = scene;
  o.seconds = seconds;
  o.script = std::move(script);
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

TEST(NavigationTest, TheStartScreenLeadsToTheStage) {
  RunResult r = RunScene("", {Click(0.5, "StartButton"), Click(1.0, "GoButton")}, 3);
  EXPECT_EQ(Scenes(r), (std::vector<std::string>{"Start", "Game"}));
  auto game = r.Events("scene")[1];
  // The click at 1.0 s plus the 0.2 s wait gives 1.2 s; the load may land up to one frame of 1/30
  // s away, and 1e-6 absorbs rounding.
  EXPECT_NEAR(game["time"].get<double>(), 1.2, 1.0 / 30 + 1e-6);  // 0.2 s after the go-on button
  auto orient = r.Events("orientation");
  // Stops here on an empty list, because back() below needs at least one event.
  ASSERT_FALSE(orient.empty());
  EXPECT_EQ(orient.back()["value"], "landscape-left");
  EXPECT_TRUE(r.Object("base").is_object());
}

TEST(NavigationTest, GoToGameWithoutThePermissionPanelStillLoadsTheStage) {
  // StartButton is never clicked here. The comparison is exact, so loading the stage twice for
  // these two requests would fail too.
  RunResult r = RunScene("Start", {Click(0.5, "GoButton"), Call(0.5, "Manager", "SceenManager.GoToGame")}, 2);
  EXPECT_EQ(Scenes(r), (std::vector<std::string>{"Start", "Game"}));
}

TEST(NavigationTest, EveryMenuHandlerLoadsItsScene) {
  struct Case {
    const char* handler;
    const char* scene;
  } cases[] = {
      {"ExplodeBallon", "ExplodeBallon"}, {"SpinSpinner", "Spin Spinner"}, {"SpwanSpinner", "Spawn Spinner"},
      {"Fidget", "fidget"},               {"Explosion", "ExpScene"},      {"Menu", "MainMenu2"},
      {"EnAlfaScene", "En Alphabit"},     {"ArAlfaScene", "Ar Alphabit"}, {"animalScene", "Anima"},
      {"ArNumScene", "ArNumber"},         {"EnNumScene", "EnNumber"},     {"GameScene", "Game"},
      {"MainMenuScene", "MainMenu1"},     {"RoadCrossGame", "CS_StartMenu"}, {"BallonRise", "balonRise"},
      {"CarRace", "CarRace"},             {"RestartScene", "MainMenu1"},
  };
  // Each handler gets a fresh run from MainMenu1. Reloading the same scene counts as a load:
  // RestartScene must give MainMenu1 twice, not once.
  for (auto& c : cases) {
    SCOPED_TRACE(c.handler);
    RunResult r = RunScene("MainMenu1", {Call(0.2, "Navigator", std::string("LoadScene.") + c.handler)}, 1);
    EXPECT_EQ(Scenes(r), (std::vector<std::string>{"MainMenu1", c.scene}));
    EXPECT_TRUE(r.Events("link").empty());
  }
}

TEST(NavigationTest, MenuResumesAPausedGameOtherHandlersLeaveTheTimeScale) {
  // Nothing pauses this run beforehand, so the single event of 1.0 comes from the handler setting
  // the scale regardless.
  RunResult menu = RunScene("MainMenu1", {Call(0.2, "Navigator", "LoadScene.Menu")}, 1);
  auto scales = menu.Events("timescale");
  ASSERT_EQ(scales.size(), 1u);
  EXPECT_EQ(scales[0]["value"], 1.0);
  RunResult other = RunScene("MainMenu1", {Call(0.2, "Navigator", "LoadScene.GameScene")}, 1);
  EXPECT_TRUE(other.Events("timescale").empty());
}

TEST(NavigationTest, InstallGameOpensTheStorePageAndStays) {
  // The link waits behind the parental gate, so the right answer follows the click by 0.1 s.
  RunResult r = RunScene("MainMenu1", {Click(0.2, "installGameScene"), Gate(0.3, "right")}, 1);
  EXPECT_EQ(Scenes(r), (std::vector<std::string>{"MainMenu1"}));
  auto links = r.Events("link");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]["url"], "https://play.google.com/store/apps/details?id=com.bibo.roadcross");
}

// This scene hangs off the second menu, so its way back is MainMenu2, not MainMenu1.
TEST(NavigationTest, PlaceholdersLeadBackToTheMenu) {
  RunResult r = RunScene("fidget", {Click(0.2, "Back")}, 1);
  EXPECT_EQ(Scenes(r), (std::vector<std::string>{"fidget", "MainMenu2"}));
}

}  // namespace
