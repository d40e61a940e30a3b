// SPDX-License-Identifier: MIT
// The grown-ups' corner's volume sliders: what they write in the settings file, and the music of a later
// scene turned down.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace {

using bibo_test::At;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;
using bibo_test::Touch;

// The touch at design px from the screen's centre (108 px a world unit).
std::string TouchPx(double t, const char* phase, double xPx, double yPx) { return Touch(t, phase, xPx / 108, yPx / 108); }

// Opens the corner past the gate and drags along a slider (360 px wide, centred at x 560 px) to
// `fraction` of its width.
void SetSlider(const std::string& config, double yPx, double fraction) {
  RunOptions o;
  o.scene = "MainMenu1";
  o.seconds = 1;
  o.extra = {"--config", config};
  double x = 380 + 360 * fraction;
  o.script = {At(0.1, R"("do": "click", "object": "ParentsButton")"), At(0.2, R"("do": "gate", "answer": "right")"),
              TouchPx(0.3, "began", 700, yPx), TouchPx(0.4, "moved", x, yPx), TouchPx(0.5, "ended", x, yPx)};
  ASSERT_EQ(RunBibo(o).exitCode, 0);
}

// The loudest sample of what the balloon game plays in its first two seconds (its music; nothing is popped).
float MusicPeak(const std::string& config, const TempDir& dir) {
  RunOptions o;
  o.scene = "ExplodeBallon";
  o.seconds = 2;
  o.extra = {"--audio-out", dir / "out.wav", "--config", config};
  EXPECT_EQ(RunBibo(o).exitCode, 0);
  eng::ClipPtr out = eng::LoadAudioClip(dir / "out.wav");
  EXPECT_NE(out, nullptr);
  float peak = 0;
  for (int i = 0; out && i < out->samples() * out->channels(); ++i) peak = std::max(peak, std::fabs(out->data()[i]));
  return peak;
}

TEST(VolumesTest, TheSlidersWriteTheVolumesInTheSettingsFile) {
  struct Case {
    double y, fraction;
    const char* line;
  } cases[] = {{190, 0.0, "music-volume = 0"}, {190, 0.5, "music-volume = 50"}, {98, 0.3, "sounds-volume = 30"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.line);
    TempDir dir;
    SetSlider(dir / "settings.ini", c.y, c.fraction);
    std::string file = bibo_test::ReadFile(dir.path() / "settings.ini");
    EXPECT_NE(file.find(std::string("\n") + c.line + "\n"), std::string::npos) << file;
    RunOptions o;  // and the next launch starts with it
    o.scene = "Start";
    o.frames = 1;
    o.extra = {"--config", dir / "settings.ini"};
    RunResult r = RunBibo(o);
    auto settings = r.Events("settings");
    ASSERT_EQ(settings.size(), 1u);
    std::string name = std::string(c.line).substr(0, std::string(c.line).find(' '));
    EXPECT_EQ(name + " = " + settings[0]["values"][name].get<std::string>(), c.line);
  }
}

TEST(VolumesTest, MusicTurnedDownIsQuieterInTheNextScene) {
  TempDir full, half, silent;
  SetSlider(half / "settings.ini", 190, 0.5);
  SetSlider(silent / "settings.ini", 190, 0);
  float loud = MusicPeak(full / "settings.ini", full);
  ASSERT_GT(loud, 0.05f);
  EXPECT_NEAR(MusicPeak(half / "settings.ini", half), loud * 0.5f, loud * 0.02f);
  EXPECT_LT(MusicPeak(silent / "settings.ini", silent), 1e-4f);
}

}  // namespace
