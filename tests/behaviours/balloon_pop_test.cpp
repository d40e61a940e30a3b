// SPDX-License-Identifier: MIT
// The balloon-pop game through the bibo binary: its waves (on a small scene where every balloon
// appears at the same point), and a burst on the real scene by touch and by mouse click.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "engine/settings_store.h"
#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/toy_script.h"

namespace {

using namespace bibo_test;
using nlohmann::json;

// Balloons that never sway, all spawned at (0, 0); the burst clip lasts 0.3 s and ends in DestroyMe.
void WriteWaveScene(const TempDir& dir) {
  WriteFile(dir.path() / "build.json", R"({"scenes": ["Pop"]})");
  std::filesystem::create_directories(dir.path() / "assets/audio");
  EXPECT_TRUE(eng::SaveWav(eng::AudioClip("pop", 1, 8000, 80), dir / "assets/audio/pop.wav"));
  WriteFile(dir.path() / "assets/anim/Idle.json", R"({"name": "Idle", "length": 1, "loop": true, "tracks": []})");
  WriteFile(dir.path() / "assets/anim/Burst.json", R"({"name": "Burst", "length": 0.3, "loop": false, "tracks": [],
    "events": [{"time": 0.3, "handler": "TouchBalloon.DestroyMe"}]})");
  WriteFile(dir.path() / "assets/anim/b.controller.json", R"({"parameters": {"IsExplode": {"bool": false}},
    "entry": "Idle", "states": {"Idle": {"clip": "Idle"}, "Burst": {"clip": "Burst"}},
    "transitions": [{"from": "Idle", "to": "Burst", "bool": ["IsExplode", true]}]})");
  WriteFile(dir.path() / "templates/b.json", R"({"name": "B", "tag": "Balloon", "components": [
    {"type": "CircleCollider2D", "radius": 0.5}, {"type": "Animator", "controller": "anim/b.controller.json"},
    {"type": "AudioSource"}, {"type": "TouchBalloon", "speed": 0, "distMove": 0, "effectSoundClip": "audio/pop.wav"}]})");
  WriteFile(dir.path() / "scenes/Pop.json", R"({"objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"name": "Spawner", "components": [{"type": "BallonSpawner", "ballonList": ["b"], "xLimits": 0,
                                        "yLimitMin": 0, "yLimitMax": 0}]}]})");
}

TEST(BalloonPopTest, WavesGrowByOneUpToSixteenAndStayThere) {
  TempDir data;
  WriteWaveScene(data);
  // A tap on the spawn point every other frame: one balloon bursts per tap while a wave lasts.
  RunOptions o;
  o.data = data.path().string();
  o.frames = 600;
  for (int frame = 2; frame < 600; frame += 2) Append(o.script, Tap(frame / 30.0 + 0.001, 0, 0));
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;

  // Bursts of one wave come two frames apart; the next wave waits for the last burst's 0.3 s clip.
  std::vector<int> waves;
  long last = -100;
  for (auto& e : r.Events("param", "IsExplode")) {
    long frame = e["frame"];
    if (frame - last > 4) waves.push_back(0);
    ++waves.back();
    last = frame;
  }
  std::vector<int> expected;
  for (int n = 1; n <= 16; ++n) expected.push_back(n);
  expected.insert(expected.end(), {16, 16});
  ASSERT_GE(waves.size(), expected.size());
  waves.resize(expected.size());
  EXPECT_EQ(waves, expected);
  EXPECT_EQ(r.Events("oneshot").size(), r.Events("param", "IsExplode").size());  // one pop per burst
}

class BalloonBurstTest : public ::testing::TestWithParam<bool> {};

// The real game: the first balloon of the first wave, burst by a touch or by a mouse click.
TEST_P(BalloonBurstTest, BurstPlaysThenRemovesTheBalloonThenTheNextWaveComes) {
  const bool byMouse = GetParam();
  TempDir dir;
  auto run = [&](long frames, std::vector<std::string> script, std::vector<std::string> extra = {}) {
    {
      eng::SettingsStore store;
      EXPECT_TRUE(store.Open(dir / "store.db"));
      store.SetInt("refresh", 1);
    }
    RunOptions o;
    o.scene = "ExplodeBallon";
    o.frames = frames;
    o.script = std::move(script);
    o.store = dir / "store.db";
    o.extra = std::move(extra);
    RunResult r = RunBibo(o);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    return r;
  };
  std::vector<json> first = Dumped(run(2, {}), "Balloon");
  ASSERT_EQ(first.size(), 1u);
  const double x = first[0]["position"][0], y = first[0]["position"][1];
  // The round part sits above the object's point; the string hangs below.
  const double tapY = y + 0.4;
  std::vector<std::string> tap = byMouse ? MouseClick(0.1, x, tapY) : Tap(0.1, x, tapY);
  TempDir shots;
  RunResult during = run(10, tap, {"--screenshot", "0.01:" + (shots / "before.png")});
  auto bursts = during.Events("param", "IsExplode");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]["value"], true);
  ASSERT_EQ(during.Events("oneshot").size(), 1u);
  EXPECT_EQ(during.Events("oneshot")[0]["clip"], "pop.wav");
  EXPECT_EQ(during.Events("oneshot")[0]["volume"], 1.0);
  EXPECT_EQ(Dumped(during, "Balloon").size(), 1u) << "still playing its burst";
  // The mouse is also the first touch, as on the desktop, and the touch test comes first: a click
  // bursts the balloon as a touch does, and the click test then finds its collider disabled.
  EXPECT_EQ(during.store.value("refresh", -1), 1);

  // The burst lasts 0.3 s: then the balloon is gone and a wave of two has come.
  RunResult after = run(30, tap);
  std::vector<json> wave2 = Dumped(after, "Balloon");
  EXPECT_EQ(wave2.size(), 2u);

  Picture before(shots / "before.png");
  ASSERT_TRUE(before.ok());
  Rgb balloon = before.At(PixelX(x), PixelY(tapY));
  Rgb sky = before.At(960, 1000);
  EXPECT_NE(balloon, sky) << "the balloon is drawn where it was tapped";
}

INSTANTIATE_TEST_SUITE_P(TouchAndClick, BalloonBurstTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Mouse" : "Touch"; });

TEST(BalloonPopTest, ATouchThatSlidesOntoABalloonDoesNotBurstIt) {
  TempDir data;
  WriteWaveScene(data);
  RunOptions o;
  o.data = data.path().string();
  o.frames = 20;
  o.script = {At(0.1, R"("do": "touch", "phase": "began", "x": 3, "y": 3)"),
              At(0.2, R"("do": "touch", "phase": "moved", "x": 0, "y": 0)"),
              At(0.3, R"("do": "touch", "phase": "moved", "x": 0.1, "y": 0)"),
              At(0.4, R"("do": "touch", "phase": "ended", "x": 0, "y": 0)")};
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.Events("param", "IsExplode").empty());
  EXPECT_EQ(Dumped(r, "Balloon").size(), 1u);
}

}  // namespace
