// SPDX-License-Identifier: MIT
// The menus and the way back: every back button leads to the menu (or the stage) that leads to its
// scene, the stage's sound lights stay on the screen at their largest, and the start screen and the
// menus play their quiet loop.
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/loudness.h"
#include "support/run_bibo.h"
#include "support/stage_script.h"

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

nlohmann::json MusicSource(const bibo_test::RunResult& r) {
  const nlohmann::json music = r.Object("Music");
  for (auto& c : music.value("components", nlohmann::json::array()))
    if (c["type"] == "AudioSource") return c;
  return nullptr;
}

TEST(MenusTest, TheStartScreenAndTheMenusPlayTheirQuietLoopAtTheMusicVolume) {
  for (const char* scene : {"Start", "MainMenu1", "MainMenu2", "CS_StartMenu"}) {
    SCOPED_TRACE(scene);
    RunOptions o;
    o.scene = scene;
    o.seconds = 1;
    auto r = RunBibo(o);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto plays = r.Events("play", "Music");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["clip"], "song17.ogg");
    EXPECT_EQ(plays[0]["loop"], true);
    EXPECT_EQ(MusicSource(r)["playing"], true);
  }
  // The speakers follow the grown-ups' music slider, not the one of the other sounds.
  auto played = [](const std::string& settings) {
    bibo_test::TempDir out;
    RunOptions o;
    o.scene = "MainMenu1";
    o.seconds = 4;
    o.grownUps = settings;
    o.extra = {"--audio-out", out / "speakers.wav"};
    auto r = RunBibo(o);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    eng::ClipPtr speakers = eng::LoadAudioClip(out / "speakers.wav");
    EXPECT_TRUE(speakers);
    return speakers ? bibo_test::MeasureLevel(*speakers, speakers->frequency(), 4 * speakers->frequency()).lufs : 0;
  };
  const double full = played("parental-gate = off\n");
  EXPECT_NEAR(full, -16, 1.5) << "the songs' level";
  EXPECT_NEAR(played("music-volume = 50\n") - full, 20 * std::log10(0.5), 0.3);
  EXPECT_NEAR(played("sounds-volume = 0\n") - full, 0, 0.3);
}

TEST(MenusTest, TheMenusLoopIsQuietWhileAFullScreenAdvertShows) {
  // A rewarded video brings its own song; the menu's loop makes way for it and comes back after it.
  auto volumeAt = [](double seconds) {
    RunOptions o;
    o.scene = "MainMenu1";
    o.seconds = seconds;
    o.script = {bibo_test::Call(0.1, "AdService", "AdmobAds.loadRewardVideo"),
                bibo_test::Call(1.0, "AdService", "AdmobAds.showVideoAd")};
    auto r = RunBibo(o);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(MusicSource(r)["playing"], true);
    return MusicSource(r)["volume"].get<double>();
  };
  EXPECT_DOUBLE_EQ(volumeAt(0.9), 1.0);
  EXPECT_DOUBLE_EQ(volumeAt(8.0), 0.0);
  EXPECT_DOUBLE_EQ(volumeAt(18.0), 1.0) << "the 15 s video has ended";
}

TEST(MenusTest, SceneMusicIsQuietWhileTheMicrophoneListens) {
  // A scene with its own music and a recorder: the music goes quiet while the record button is held and
  // comes back after the release.
  namespace fs = std::filesystem;
  bibo_test::TempDir dir;
  const fs::path data = dir / "data";
  fs::create_directories(data / "scenes");
  for (const char* part : {"assets", "templates", "config.json"}) fs::create_symlink(fs::path(BIBO_DATA_DIR) / part, data / part);
  bibo_test::WriteFile(data / "build.json", R"({"scenes": ["M"]})");
  bibo_test::WriteFile(data / "scenes/M.json", R"({"objects": [
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "audio/songs/song17.ogg", "loop": true},
                                     {"type": "PlayMusic"}]},
    {"name": "base", "components": [{"type": "AudioSource"}, {"type": "RecordVoice"}]}]})");
  auto volumeAt = [&](double seconds, bool release) {
    RunOptions o;
    o.data = data.string();
    o.seconds = seconds;
    o.script = {bibo_test::Call(0.1, "base", "RecordVoice.StartGame"),
                bibo_test::Call(1.0, "base", "RecordVoice.RecordButtonDown")};
    if (release) o.script.push_back(bibo_test::Call(1.5, "base", "RecordVoice.PlayButtonUp"));
    auto r = RunBibo(o);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    return MusicSource(r)["volume"].get<double>();
  };
  EXPECT_DOUBLE_EQ(volumeAt(0.9, false), 1.0);
  EXPECT_DOUBLE_EQ(volumeAt(1.4, false), 0.0) << "quiet within a quarter of a second";
  EXPECT_DOUBLE_EQ(volumeAt(3.0, true), 1.0) << "back a second after the release";
}

}  // namespace
