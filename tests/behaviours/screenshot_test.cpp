// SPDX-License-Identifier: MIT
// --screenshot through the bibo binary: what the screen shows at a game time, drawn offscreen, and
// scripted touches reaching canvas buttons through their hit areas.
#include <string>

#include <gtest/gtest.h>

#include "support/picture.h"
#include "support/run_bibo.h"

namespace {

using bibo_test::Picture;
using bibo_test::Rgb;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::TempDir;
using bibo_test::WriteFile;

// A blue sky, a red square in the world 3 units left of the centre, and on the canvas a green button
// 400 px right of the centre that hides a yellow marker 300 px above the centre.
void WriteStage(const TempDir& dir) {
  WriteFile(dir.path() / "build.json", R"({"scenes": ["Shot"]})");
  WriteFile(dir.path() / "assets/red.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="108" height="108"><rect width="108" height="108" fill="#ff0000"/></svg>)");
  WriteFile(dir.path() / "scenes/Shot.json", R"({"objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "background": [0, 0, 1, 1]}]},
    {"name": "Red", "position": [-3, 0], "components": [{"type": "SpriteRenderer", "sprite": "red.svg"}]},
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Marker", "position": [0, 300],
       "components": [{"type": "Image", "size": [100, 100], "color": [1, 1, 0, 1]}, {"type": "ToggleObject"}]},
      {"name": "Hide", "position": [400, 0],
       "components": [{"type": "Image", "size": [200, 200], "color": [0, 1, 0, 1]},
                      {"type": "Button", "onClick": [{"object": "UI/Marker", "handler": "ToggleObject.Toggle"}]}]}]}]})");
}

constexpr Rgb kBlue{0, 0, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kYellow{255, 255, 0};

TEST(ScreenshotTest, WritesWhatTheScreenShowsAtEachTime) {
  TempDir data, out;
  WriteStage(data);
  RunOptions o;
  o.data = data.path().string();
  o.seconds = 1.5;
  // A tap on the green button at 0.5 s hides the marker.
  o.script = {R"({"at": 0.5, "do": "touch", "phase": "began", "x": 3.7, "y": 0.2})",
              R"({"at": 0.6, "do": "touch", "phase": "ended", "x": 3.7, "y": 0.2})"};
  o.extra = {"--screenshot", "0.2:" + (out / "before.png"), "--screenshot", "1:" + (out / "after.png")};
  auto r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;

  Picture before(out / "before.png"), after(out / "after.png");
  ASSERT_TRUE(before.ok());
  ASSERT_TRUE(after.ok());
  EXPECT_EQ(before.width(), 1920);
  EXPECT_EQ(before.height(), 1080);
  EXPECT_EQ(before.At(30, 30), kBlue);
  EXPECT_EQ(before.At(960 - 324, 540), kRed);
  EXPECT_EQ(before.At(960 - 324 + 60, 540), kBlue);
  EXPECT_EQ(before.At(960 + 400 + 90, 540 - 90), kGreen);
  EXPECT_EQ(before.At(960, 540 + 300), kYellow);
  EXPECT_EQ(after.At(960, 540 + 300), kBlue);
  EXPECT_EQ(after.At(960 + 400, 540), kGreen);
}

TEST(ScreenshotTest, ATouchBesideTheButtonClicksNothing) {
  TempDir data, out;
  WriteStage(data);
  RunOptions o;
  o.data = data.path().string();
  o.seconds = 1;
  o.script = {R"({"at": 0.2, "do": "mouse", "button": "down", "x": 3.7, "y": 1.2})",
              R"({"at": 0.3, "do": "mouse", "button": "up", "x": 3.7, "y": 1.2})"};
  o.extra = {"--screenshot", "0.9:" + (out / "shot.png")};
  auto r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  Picture shot(out / "shot.png");
  ASSERT_TRUE(shot.ok());
  EXPECT_EQ(shot.At(960, 540 + 300), kYellow);
}

}  // namespace
