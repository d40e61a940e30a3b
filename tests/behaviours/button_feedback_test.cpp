// SPDX-License-Identifier: MIT
// Every button that does something answers a press at once: it is drawn squashed while held (or with
// its own pressed picture) and the interface's click plays; a bare blocker stays silent.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/picture.h"
#include "support/run_bibo.h"

namespace {

using bibo_test::Picture;
using bibo_test::Rgb;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::TempDir;
using bibo_test::WriteFile;

constexpr Rgb kBlue{0, 0, 255}, kRed{255, 0, 0}, kYellow{255, 255, 0};

// On a blue sky: a red 200 px button 500 px left of the centre that toggles a marker, a yellow one 500 px
// right with a pressed picture of its own (green), and a grey blocker with no handlers in the middle.
void WriteButtons(const TempDir& dir) {
  WriteFile(dir.path() / "build.json", R"({"scenes": ["Buttons"]})");
  WriteFile(dir.path() / "config.json", R"({"buttonSound": "audio/click.wav"})");
  std::filesystem::create_directories(dir.path() / "assets/audio");
  ASSERT_TRUE(eng::SaveWav(eng::AudioClip("click", 1, 8000, 400), dir / "assets/audio/click.wav"));
  WriteFile(dir.path() / "assets/green.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200"><rect width="200" height="200" fill="#00ff00"/></svg>)");
  WriteFile(dir.path() / "scenes/Buttons.json", R"({"objects": [
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "background": [0, 0, 1, 1]}]},
    {"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Marker", "position": [0, 300], "components": [{"type": "Image", "size": [50, 50]}, {"type": "ToggleObject"}]},
      {"name": "Squash", "position": [-500, 0],
       "components": [{"type": "Image", "size": [200, 200], "color": [1, 0, 0, 1]},
                      {"type": "Button", "onClick": [{"object": "UI/Marker", "handler": "ToggleObject.Toggle"}]}]},
      {"name": "Own", "position": [500, 0],
       "components": [{"type": "Image", "size": [200, 200], "color": [1, 1, 0, 1]},
                      {"type": "Button", "pressedSprite": "green.svg",
                       "onClick": [{"object": "UI/Marker", "handler": "ToggleObject.Toggle"}]}]},
      {"name": "Blocker", "position": [0, -300],
       "components": [{"type": "Image", "size": [200, 200], "color": [0.5, 0.5, 0.5, 1]}, {"type": "Button"}]}]}]})");
}

TEST(ButtonFeedbackTest, AHeldButtonIsSquashedAndClicksAndLooksItselfOnceLetGo) {
  TempDir data, out;
  WriteButtons(data);
  RunOptions o;
  o.data = data.path().string();
  o.seconds = 2;
  o.script = {R"({"at": 0.2, "do": "press", "object": "Squash"})", R"({"at": 0.8, "do": "release", "object": "Squash"})",
              R"({"at": 1.0, "do": "press", "object": "Own"})", R"({"at": 1.5, "do": "release", "object": "Own"})",
              R"({"at": 1.6, "do": "press", "object": "Blocker"})", R"({"at": 1.7, "do": "release", "object": "Blocker"})"};
  o.extra = {"--screenshot", "0.5:" + (out / "held.png"), "--screenshot", "0.9:" + (out / "free.png"),
             "--screenshot", "1.2:" + (out / "own.png")};
  auto r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;

  auto clicks = r.Events("click");
  ASSERT_EQ(clicks.size(), 2u) << "the two working buttons click, the blocker does not";
  EXPECT_EQ(clicks[0]["object"], "Squash");
  EXPECT_EQ(clicks[0]["clip"], "click.wav");
  EXPECT_EQ(clicks[1]["object"], "Own");

  Picture held(out / "held.png"), free(out / "free.png"), own(out / "own.png");
  ASSERT_TRUE(held.ok() && free.ok() && own.ok());
  // 95 px from the centre: inside the button, outside it while squashed.
  EXPECT_EQ(held.At(960 - 500 + 95, 540 + 95), kBlue);
  EXPECT_EQ(held.At(960 - 500, 540), kRed);
  EXPECT_EQ(free.At(960 - 500 + 95, 540 + 95), kRed);
  // A button with a pressed picture shows that picture at full size instead.
  Rgb pressed = own.At(960 + 500 + 95, 540 + 95);
  EXPECT_EQ(pressed, (Rgb{0, 255, 0}));
  EXPECT_EQ(free.At(960 + 500 + 95, 540 + 95), kYellow);
}

}  // namespace
