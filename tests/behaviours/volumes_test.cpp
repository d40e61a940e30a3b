// SPDX-License-Identifier: MIT
// The grown-ups' corner's volume sliders: what they store, and the music of a later scene turned down.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/run_bibo.h"

namespace {

using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;

std::string At(double t, const std::string& rest) { return "{\"at\": " + std::to_string(t) + ", " + rest + "}"; }
std::string Touch(double t, const char* phase, double xPx, double yPx) {
  return At(t, "\"do\": \"touch\", \"phase\": \"" + std::string(phase) + "\", \"x\": " + std::to_string(xPx / 108) +
                   ", \"y\": " + std::to_string(yPx / 108));
}

// Drags along a slider of the corner (360 px wide, centred at x 560 px) to `fraction` of its width.
void SetSlider(const std::string& store, double yPx, double fraction) {
  RunOptions o;
  o.scene = "MainMenu1";
  o.seconds = 1;
  o.store = store;
  double x = 380 + 360 * fraction;
  o.script = {At(0.1, R"("do": "click", "object": "ParentsButton")"), Touch(0.3, "began", 700, yPx),
              Touch(0.4, "moved", x, yPx), Touch(0.5, "ended", x, yPx)};
  ASSERT_EQ(RunBibo(o).exitCode, 0);
}

// The loudest sample of what the balloon game plays in its first two seconds (its music; nothing is popped).
float MusicPeak(const std::string& store, const TempDir& dir) {
  RunOptions o;
  o.scene = "ExplodeBallon";
  o.seconds = 2;
  o.store = store;
  o.extra = {"--audio-out", dir / "out.wav"};
  EXPECT_EQ(RunBibo(o).exitCode, 0);
  eng::ClipPtr out = eng::LoadAudioClip(dir / "out.wav");
  EXPECT_NE(out, nullptr);
  float peak = 0;
  for (int i = 0; out && i < out->samples() * out->channels(); ++i) peak = std::max(peak, std::fabs(out->data()[i]));
  return peak;
}

TEST(VolumesTest, TheSlidersStoreHowFarEachIsTurnedDown) {
  struct Case {
    double y, fraction;
    const char* key;
    double down;
  } cases[] = {{185, 0.0, "musicDown", 1.0}, {185, 0.5, "musicDown", 0.5}, {60, 0.3, "soundsDown", 0.7}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.key + std::to_string(c.fraction));
    TempDir dir;
    SetSlider(dir / "s.db", c.y, c.fraction);
    RunOptions o;
    o.scene = "Start";
    o.frames = 1;
    o.store = dir / "s.db";
    RunResult r = RunBibo(o);
    EXPECT_NEAR(r.store[c.key].get<double>(), c.down, 1e-4);
  }
}

TEST(VolumesTest, MusicTurnedDownIsQuieterInTheNextScene) {
  TempDir full, half, silent;
  SetSlider(half / "s.db", 185, 0.5);
  SetSlider(silent / "s.db", 185, 0);
  float loud = MusicPeak(full / "s.db", full);
  ASSERT_GT(loud, 0.05f);
  EXPECT_NEAR(MusicPeak(half / "s.db", half), loud * 0.5f, loud * 0.02f);
  EXPECT_LT(MusicPeak(silent / "s.db", silent), 1e-4f);
}

}  // namespace
