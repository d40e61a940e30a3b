// SPDX-License-Identifier: MIT
// The menus and the way back: every back button leads to the menu (or the stage) that leads to its
// scene, and the stage's sound lights stay on the screen at their largest.
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "support/run_bibo.h"

namespace {

using bibo_test::RunBibo;
using bibo_test::RunOptions;

std::string SceneAfterClick(const std::string& scene, const std::string& button) {
  RunOptions o;
  o.scene = scene;
  o.seconds = 3;
  o.script = {R"({"at": 2.0, "do": "click", "object": ")" + button + R"("})"};
  auto r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  auto scenes = r.Events("scene");
  return scenes.size() < 2 ? "(none)" : scenes.back()["name"].get<std::string>();
}

TEST(MenusTest, EachBackButtonLeadsToTheMenuThatLeadsThere) {
  struct Case {
    const char* scene;
    const char* button;
    const char* back;
  };
  const Case cases[] = {
      {"Game", "StageUI/MenuButton", "MainMenu1"},
      {"MainMenu1", "UI/Back", "Game"},
      {"MainMenu1", "UI/Menu", "MainMenu2"},
      {"MainMenu2", "UI/Back", "MainMenu1"},
      {"En Alphabit", "Back", "MainMenu1"},
      {"Anima", "Back", "MainMenu1"},
      {"fidget", "Back", "MainMenu2"},
      {"ExplodeBallon", "Back", "MainMenu2"},
  };
  for (const Case& c : cases) EXPECT_EQ(SceneAfterClick(c.scene, c.button), c.back) << c.scene << " " << c.button;
}

TEST(MenusTest, TilesStandInEvenRows) {
  for (const char* menu : {"MainMenu1", "MainMenu2"}) {
    RunOptions o;
    o.scene = menu;
    o.frames = 2;
    auto r = RunBibo(o);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // Tiles are the buttons that load a scene; rows are told apart by height.
    std::map<double, int> perRow;
    for (auto& obj : r.scene) {
      std::string path = obj["path"];
      if (path.rfind("UI/", 0) != 0 || path == "UI/Back" || path.find('/', 3) != std::string::npos) continue;
      if (!obj.contains("sprite") || obj["sprite"].get<std::string>().rfind("icon_", 0) != 0) continue;
      ++perRow[obj["position"][1].get<double>()];
    }
    ASSERT_EQ(perRow.size(), 2u) << menu;
    EXPECT_LE(std::abs(perRow.begin()->second - perRow.rbegin()->second), 1) << menu;
  }
}

TEST(MenusTest, TheSoundLightsStayOnTheScreenAtTheirLargest) {
  RunOptions o;
  o.scene = "Game";
  o.frames = 2;
  auto r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // The view is 10 units high and 16/9 as wide; a light is 40 px at 108 px a unit, scaled up to 1.5.
  const double halfLargest = 1.5 * 40 / 108.0 / 2, halfWidth = 5 * 16 / 9.0;
  int lights = 0;
  for (auto& obj : r.scene) {
    std::string path = obj["path"];
    if (path.rfind("Bars/Bar", 0) != 0) continue;
    ++lights;
    double x = obj["position"][0], y = obj["position"][1];
    EXPECT_GE(y - halfLargest, -5.0) << path;
    EXPECT_LE(std::abs(x) + halfLargest, halfWidth) << path;
    EXPECT_EQ(obj["sprite"], "sound_light.svg") << path << ": a shape that scales evenly";
  }
  EXPECT_EQ(lights, 16);
}

}  // namespace
