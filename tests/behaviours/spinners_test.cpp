// SPDX-License-Identifier: MIT
// The spinner toys through the bibo binary on their real scenes: the chooser's speeds and its change
// of spinner, the spinners dropped in the band, and the toy carousel with its "refresh" writes.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/loudness.h"
#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/toy_script.h"

namespace {

using namespace bibo_test;
using nlohmann::json;

constexpr double kFrame = 1 / 30.0;

double Rotation(const RunResult& r, const std::string& path) {
  json o = r.Object(path);
  return o.is_null() ? NAN : o["rotation"].get<double>();
}

/// Degrees per second of the object at `path` once the presses are over: its turn over the last 30
/// frames of two otherwise equal runs.
double SpeedAfter(const std::string& scene, const std::vector<std::string>& presses, const std::string& path) {
  double a = Rotation(RunScene(scene, 60, presses), path);
  double b = Rotation(RunScene(scene, 90, presses), path);
  return b - a;
}

std::vector<std::string> Presses(const std::vector<std::string>& buttons) {
  std::vector<std::string> script;
  for (size_t k = 0; k < buttons.size(); ++k) script.push_back(Click(0.1 + k * kFrame, buttons[k]));
  return script;
}

std::vector<std::string> Repeat(const std::string& button, int n) { return std::vector<std::string>(n, button); }

struct SpeedCase {
  const char* name;
  std::vector<std::string> buttons;
  double speed;  // degrees/s of the red spinner afterwards
};

class ChooserSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(ChooserSpeedTest, SpinPressesStepTheSpeed) {
  const SpeedCase& c = GetParam();
  EXPECT_NEAR(SpeedAfter("Spin Spinner", Presses(c.buttons), "Spinners/spinner_red"), c.speed, 0.5);
}

std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, ChooserSpeedTest,
    ::testing::Values(SpeedCase{"AtRest", {}, 0}, SpeedCase{"OnePress", {"Spin"}, 300},
                      SpeedCase{"TwoPresses", Repeat("Spin", 2), 400},
                      SpeedCase{"TwelvePresses", Repeat("Spin", 12), 1400},
                      SpeedCase{"ThirteenPressesReachTheTop", Repeat("Spin", 13), 1500},
                      SpeedCase{"AFourteenthKeepsIt", Repeat("Spin", 14), 1500},
                      SpeedCase{"StopThenSpin", Then(Repeat("Spin", 5), {"Stop", "Spin"}), 300},
                      SpeedCase{"Stop", Then(Repeat("Spin", 5), {"Stop"}), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChooserTest, ChangeShowsTheNextSpinnerAtRestAndWrapsToTheFirst) {
  // Seven spinners: the seventh Change brings the first back, at rest although it was spinning.
  auto script = Presses(Then(Repeat("Spin", 4), {"Change"}));
  RunResult one = RunScene("Spin Spinner", 20, script);
  EXPECT_FALSE(one.Object("Spinners/spinner_red")["active"].get<bool>());
  EXPECT_TRUE(one.Object("Spinners/spinner_blue")["active"].get<bool>());
  EXPECT_NEAR(SpeedAfter("Spin Spinner", script, "Spinners/spinner_blue"), 0, 0.5);
  // The next Spin acts on the spinner now on show.
  EXPECT_NEAR(SpeedAfter("Spin Spinner", Presses(Then(Repeat("Spin", 4), {"Change", "Spin"})), "Spinners/spinner_blue"),
              300, 0.5);

  auto all = Presses(Then(Repeat("Spin", 4), Repeat("Change", 7)));
  RunResult wrapped = RunScene("Spin Spinner", 20, all);
  int shown = 0;
  for (auto& s : Dumped(wrapped, "Spinner")) shown += s["active"].get<bool>();
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(wrapped.Object("Spinners/spinner_red")["active"].get<bool>());
  EXPECT_NEAR(SpeedAfter("Spin Spinner", all, "Spinners/spinner_red"), 0, 0.5);
  EXPECT_EQ(wrapped.Events("oneshot").size(), 11u) << "every press clicks";
}

// The chooser's shown spinner's audio source at the end of a run.
json WhirrOf(const RunResult& r, const std::string& path) {
  const json object = r.Object(path);
  for (auto& c : object["components"])
    if (c["type"] == "AudioSource") return c;
  return nullptr;
}

TEST(ChooserTest, ASpinnerHumsWhileItTurnsHigherAndLouderTheFasterItGoes) {
  struct Case {
    const char* what;
    std::vector<std::string> buttons;
    const char* path;
    bool hums;
    float pitch, volume;
  } cases[] = {
      {"at rest", {}, "Spinners/spinner_red", false, 0, 0},
      {"one press", {"Spin"}, "Spinners/spinner_red", true, 0.75f, 0.45f},
      {"seven presses", Repeat("Spin", 7), "Spinners/spinner_red", true, 1.125f, 0.725f},
      {"at the top", Repeat("Spin", 14), "Spinners/spinner_red", true, 1.5f, 1.0f},
      {"stopped", Then(Repeat("Spin", 5), {"Stop"}), "Spinners/spinner_red", false, 0, 0},
      {"put away by Change", Then(Repeat("Spin", 5), {"Change"}), "Spinners/spinner_red", false, 0, 0},
      {"the next one at rest", Then(Repeat("Spin", 5), {"Change"}), "Spinners/spinner_blue", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r = RunScene("Spin Spinner", 30, Presses(c.buttons));
    json source = WhirrOf(r, c.path);
    ASSERT_FALSE(source.is_null());
    EXPECT_EQ(source["playing"], c.hums);
    if (!c.hums) continue;
    EXPECT_EQ(source["clip"], "whirr.wav");
    EXPECT_NEAR(source["pitch"].get<double>(), c.pitch, 1e-4);
    EXPECT_NEAR(source["volume"].get<double>(), c.volume, 1e-4);
  }
  // The speakers: the fast spinner's hum is louder, and higher (more crossings of zero a second).
  auto speakers = [](int presses) {
    TempDir out;
    RunScene("Spin Spinner", 90, Presses(Repeat("Spin", presses)), {"--audio-out", out / "speakers.wav"});
    eng::ClipPtr clip = eng::LoadAudioClip(out / "speakers.wav");
    EXPECT_TRUE(clip);
    const size_t from = static_cast<size_t>(clip->frequency()), to = static_cast<size_t>(clip->samples());
    int crossings = 0;
    for (size_t i = from + 1; i < to; ++i)
      crossings += (clip->data()[i * clip->channels()] >= 0) != (clip->data()[(i - 1) * clip->channels()] >= 0);
    return std::pair{MeasureLevel(*clip, from, to).lufs, crossings};
  };
  auto [slowLufs, slowCrossings] = speakers(1);
  auto [fastLufs, fastCrossings] = speakers(13);
  EXPECT_GT(slowLufs, -40) << "the slow spinner is heard";
  EXPECT_GT(fastLufs - slowLufs, 5);
  EXPECT_GT(fastCrossings, 1.6 * slowCrossings);
}

TEST(SpinnerFieldTest, TouchesThatBeginInTheBandDropASpinnerThatTurnsAndGoesAfterThreeSeconds) {
  // The band is y -4.3 ... 3.4: both edges drop; above it, below it, or sliding into it drops nothing.
  std::vector<std::string> script;
  Append(script, Tap(0.1, -5, -4.3));
  Append(script, Tap(0.2, 0, 3.4));
  Append(script, Tap(0.3, 5, 3.45));
  Append(script, Tap(0.4, 5, -4.35));
  script.push_back(At(0.5, R"("do": "touch", "phase": "began", "x": 2, "y": 4.5)"));
  script.push_back(At(0.6, R"("do": "touch", "phase": "moved", "x": 2, "y": 0)"));
  script.push_back(At(0.7, R"("do": "touch", "phase": "ended", "x": 2, "y": 0)"));

  RunResult r = RunScene("Spawn Spinner", 60, script);
  ASSERT_EQ(r.Events("oneshot").size(), 2u);
  EXPECT_EQ(r.Events("oneshot")[0]["clip"], "drop.wav");
  std::vector<json> dropped = Dumped(r, "Spinner", true);
  ASSERT_EQ(dropped.size(), 2u);
  for (auto& s : dropped) {
    double x = s["position"][0], y = s["position"][1];
    EXPECT_TRUE((x == -5 && std::abs(y + 4.3) < 1e-4) || (x == 0 && std::abs(y - 3.4) < 1e-4)) << s;
    // Dropped at frame 3 or 6 and turned every frame since at 270..799 degrees/s.
    double seconds = (60 - (x < 0 ? 3 : 6)) * kFrame;
    double speed = s["rotation"].get<double>() / seconds;
    EXPECT_GE(speed, 269.5);
    EXPECT_LT(speed, 800.5);
  }
  // Three seconds after its drop (frame 3 -> game time 3.1 s) the first is gone, the second not yet.
  RunResult later = RunScene("Spawn Spinner", 95, script);
  EXPECT_EQ(Dumped(later, "Spinner", true).size(), 1u);
  RunResult gone = RunScene("Spawn Spinner", 110, script);
  EXPECT_TRUE(Dumped(gone, "Spinner", true).empty());
}

TEST(SpinnerFieldTest, QuickTapsOnTheRugOrTheNightSkyStayClearOfFullScale) {
  // Eight taps a second for six seconds: drops and bangs overlap many deep.
  for (const char* scene : {"Spawn Spinner", "ExpScene"}) {
    SCOPED_TRACE(scene);
    TempDir dir;
    std::vector<std::string> script;
    for (int i = 0; i < 48; ++i) Append(script, Tap(0.5 + i / 8.0, -4 + (i * 37 % 80) / 10.0, -2 + (i * 13 % 50) / 10.0));
    RunResult r = RunScene(scene, 7 * 30, script, {"--audio-out", dir / "out.wav"});
    ASSERT_EQ(r.Events("oneshot").size(), 48u);
    eng::ClipPtr out = eng::LoadAudioClip(dir / "out.wav");
    ASSERT_NE(out, nullptr);
    float peak = 0;
    for (int i = 0; i < out->samples() * out->channels(); ++i) peak = std::max(peak, std::fabs(out->data()[i]));
    EXPECT_GT(peak, 0.2f);  // still heard
    EXPECT_LT(peak, 0.9f);
  }
}

struct CarouselCase {
  const char* name;
  std::vector<std::string> buttons;
  const char* shown;   // the toy on show afterwards
  size_t refreshes;    // "refresh" = 1 writes
};

class CarouselTest : public ::testing::TestWithParam<CarouselCase> {};

TEST_P(CarouselTest, MovesStopAtTheEndsAndWriteRefreshOnlyWhenTheyMove) {
  const CarouselCase& c = GetParam();
  RunResult r = RunScene("fidget", 20, Presses(c.buttons));
  int shown = 0;
  for (const char* toy : {"BubbleWrap", "Spinner", "Honeycomb", "Flower"}) {
    bool active = r.Object(std::string("Toys/") + toy)["active"];
    shown += active;
    EXPECT_EQ(active, std::string(toy) == c.shown) << toy;
  }
  EXPECT_EQ(shown, 1);
  auto writes = r.Events("store");
  EXPECT_EQ(writes.size(), c.refreshes);
  for (auto& w : writes) {
    EXPECT_EQ(w["key"], "refresh");
    EXPECT_EQ(w["value"], 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, CarouselTest,
    ::testing::Values(CarouselCase{"FirstToyAtStart", {}, "BubbleWrap", 0},
                      CarouselCase{"PreviousOnTheFirstToy", {"Previous"}, "BubbleWrap", 0},
                      CarouselCase{"Next", {"Next"}, "Spinner", 1},
                      CarouselCase{"NextThenPrevious", {"Next", "Previous"}, "BubbleWrap", 2},
                      CarouselCase{"NextOnTheLastToy", Repeat("Next", 5), "Flower", 3},
                      CarouselCase{"Refresh", {"Refresh"}, "BubbleWrap", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpinnerScreenTest, TheChosenSpinnerFillsTheMiddleOfTheScreen) {
  TempDir out;
  RunScene("Spin Spinner", 10, {}, {"--screenshot", "0.2:" + (out / "shot.png")});
  Picture shot(out / "shot.png");
  ASSERT_TRUE(shot.ok());
  Rgb wall = shot.At(PixelX(-4), PixelY(0));
  // The hub (white ring) at the centre and a weight 2.5 units above it differ from the wall.
  EXPECT_NE(shot.At(PixelX(0), PixelY(0.2 + 0.45)), wall);
  EXPECT_NE(shot.At(PixelX(0), PixelY(0.2 + 2.5)), wall);
}

}  // namespace
