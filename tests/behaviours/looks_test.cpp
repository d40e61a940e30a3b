// SPDX-License-Identifier: MIT
// What the screens look like, from the runner's screenshots: the parts a child sees drawn whole, nothing
// showing through or over what it should not, and the buttons that do different things looking different.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/stage_script.h"

namespace {

namespace fs = std::filesystem;
using bibo_test::Picture;
using bibo_test::Rgb;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;

int Difference(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
bool Dark(Rgb c) { return c.r + c.g + c.b < 250; }

/// Runs `scene` and takes one picture at `at` s; the run's results come back through *result.
Picture Shot(const TempDir& dir, const std::string& scene, double at, std::vector<std::string> script = {},
             std::vector<std::string> extra = {}, RunResult* result = nullptr, unsigned seed = 1) {
  RunOptions o;
  o.scene = scene;
  o.seconds = at + 0.1;
  o.seed = seed;
  o.script = std::move(script);
  o.extra = std::move(extra);
  const std::string file = dir / (scene + std::to_string(at) + ".png");
  o.extra.insert(o.extra.end(), {"--screenshot", std::to_string(at) + ":" + file});
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  if (result) *result = std::move(r);
  return Picture(file);
}

TEST(LooksTest, TheNightMoonIsACrescentWithTheSkyShowingThroughItsBite) {
  TempDir dir;
  Picture night = Shot(dir, "ExpScene", 0.5);
  ASSERT_TRUE(night.ok());
  // Inside the bite and beside the moon, at the same height of the sky's gradient (pictures count y up).
  const int y = 1080 - 140;
  EXPECT_LE(Difference(night.At(1700, y), night.At(1800, y)), 6) << night.At(1700, y) << " " << night.At(1800, y);
  EXPECT_GT(night.At(1600, 1080 - 170).r, 240);  // the crescent itself
}

TEST(LooksTest, HillsRunPastTheEdgesOfTheScreenWithoutAnOutlineDownTheSides) {
  TempDir dir;
  for (const char* scene : {"balonRise", "CS_StartMenu"}) {
    SCOPED_TRACE(scene);
    Picture p = Shot(dir, scene, 0.3);
    ASSERT_TRUE(p.ok());
    // The lowest 400 px of both edges cross a hill's outline once or twice, never along it.
    for (int x : {1, 1918}) {
      int dark = 0;
      for (int y = 0; y < 400; ++y) dark += Dark(p.At(x, y));
      EXPECT_LT(dark, 60) << "x " << x;
    }
  }
}

TEST(LooksTest, EveryFriendInTheProfileSitsInsideThePanelsFrame) {
  TempDir dir;
  std::string store = bibo_test::SeedStore(dir / "s.db", {{"Rosy", 1}, {"Mint", 1}, {"Sunny", 1}, {"Grape", 1},
                                                          {"Choco", 1}});
  Picture p = Shot(dir, "Game", 2.5, {bibo_test::Do(2.0, "click", "StageUI/ProfileButton")}, {"--store", store});
  ASSERT_TRUE(p.ok());
  // The frame's sides beside the row of friends look as they do higher up, where nothing lies on them.
  const int row = 540 - 250, clear = 540 + 40;
  for (int x0 : {960 - 545, 960 + 495}) {
    int changed = 0;
    for (int x = x0; x < x0 + 50; ++x) changed += Difference(p.At(x, row), p.At(x, clear)) > 30;
    EXPECT_EQ(changed, 0) << "frame at " << x0;
  }
}

TEST(LooksTest, ABannersTitleKeepsClearOfItsPictureAndItsBadge) {
  // Only the longest promotion is served.
  TempDir data, dir;
  for (const auto& entry : fs::directory_iterator(BIBO_DATA_DIR))
    if (entry.path().filename() != "ads.json") fs::create_symlink(entry.path(), data.path() / entry.path().filename());
  bibo_test::WriteFile(data.path() / "ads.json",
                       R"({"ads": [{"title": "Road Cross: cars and lanes", "picture": "sprites/ui/icon_road.svg",
                                    "scene": "Game"}]})");
  RunOptions o;
  o.data = data.path().string();
  o.scene = "MainMenu1";
  o.seconds = 1.6;
  o.extra = {"--screenshot", "1.5:" + (dir / "banner.png")};
  ASSERT_EQ(RunBibo(o).exitCode, 0);
  Picture p(dir / "banner.png");
  ASSERT_TRUE(p.ok());
  // The top strip: 640 x 100 px centred 50 px below the top; the picture ends 220 px left of its
  // centre, the badge begins 265 px right of it.
  int left = 1920, right = 0;
  for (int y = 1080 - 80; y < 1080 - 20; ++y)
    for (int x = 960 - 215; x < 960 + 262; ++x)
      if (Dark(p.At(x, y))) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_LT(left, right) << "no title";
  EXPECT_GE(left, 960 - 205);
  EXPECT_LE(right, 960 + 252);
}

TEST(LooksTest, TheVolumeSlidersShowAKnobAtTheVolume) {
  TempDir dir;
  RunResult r;
  Picture p = Shot(dir, "MainMenu1", 1.5,
                   {bibo_test::Do(1.0, "click", "ParentsButton"), bibo_test::At(1.1, R"("do": "gate", "answer": "right")")},
                   {}, &r);
  ASSERT_TRUE(p.ok());
  for (const char* slider : {"ParentsUI/SettingsPage/MusicVolume", "ParentsUI/SettingsPage/SoundVolume"}) {
    SCOPED_TRACE(slider);
    auto at = r.Object(slider)["position"];
    ASSERT_TRUE(at.is_array());
    // Full volume: the knob's orange middle at the track's right end, its white ring beyond the track.
    const int x = 960 + static_cast<int>(at[0].get<float>()) + 180, y = 540 + static_cast<int>(at[1].get<float>());
    Rgb middle = p.At(x - 2, y), ring = p.At(x, y + 22);
    EXPECT_GT(middle.r, 230);
    EXPECT_LT(middle.b, 120);
    EXPECT_GT(middle.r - middle.g, 40) << middle;  // orange, not the yellow of the fill
    EXPECT_EQ(ring, (Rgb{255, 255, 255}));
  }
}

TEST(LooksTest, TheCoinBarHidesTheBalloonsRisingBehindIt) {
  // A touch on the heart sends up balloons; with this seed one passes behind the farming bar at 9 s.
  TempDir dir;
  RunResult r;
  Picture p = Shot(dir, "Game", 9.0,
                   {bibo_test::At(2.0, R"("do": "touch", "phase": "began", "x": -5.6, "y": -1.2)"),
                    bibo_test::At(2.1, R"("do": "touch", "phase": "ended", "x": -5.6, "y": -1.2)")},
                   {}, &r);
  ASSERT_TRUE(p.ok());
  bool behind = false;
  for (auto& o : r.scene)
    if (o["path"] == "Ballon" && std::fabs(o["position"][0].get<float>() + 3.15f) < 0.6f &&
        std::fabs(o["position"][1].get<float>() - 3.7f) < 0.5f)
      behind = true;
  ASSERT_TRUE(behind) << "the check needs a balloon behind the bar";
  // The bar's empty part, where the balloon is: the track's own colour, nothing showing through.
  EXPECT_EQ(p.At(620, 940), (Rgb{217, 212, 232}));
}

TEST(LooksTest, TheSpinButtonAndTheRefreshButtonOfTheToysLookDifferent) {
  TempDir dir;
  // One step of the carousel shows the spinner with its spin button; refresh is always there.
  Picture p = Shot(dir, "fidget", 1.0, {bibo_test::Do(0.5, "click", "Next")});
  ASSERT_TRUE(p.ok());
  struct Button {
    int x, y, size;
  };
  const Button spin{960 - 560, 540 - 330, 230}, refresh{960 + 860, 540 + 420, 150};
  int same = 0, white = 0, samples = 0;
  for (int i = -12; i <= 12; ++i)
    for (int j = -12; j <= 12; ++j) {
      auto glyph = [&](const Button& b) {
        Rgb c = p.At(b.x + i * b.size * 0.3 / 12, b.y + j * b.size * 0.3 / 12);
        return c.r > 225 && c.g > 225 && c.b > 225;
      };
      bool a = glyph(spin), b = glyph(refresh);
      same += a == b;
      white += a || b;
      ++samples;
    }
  ASSERT_GT(white, 40) << "no white glyphs found";
  EXPECT_LT(same, samples * 85 / 100);
}

}  // namespace
