// SPDX-License-Identifier: MIT
// The road game ("CarRace") through the bibo binary: traffic from one second on, lanes and finger
// steering, the road tiles, the crash that freezes the game, and the panel's restart and menu buttons.
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/toy_script.h"

namespace {

using namespace bibo_test;
using nlohmann::json;

// Frame k (from 0) ends at game time (k + 1) / 30 s while the game runs.
RunResult Race(long frames, const std::vector<std::string>& script = {}, std::vector<std::string> extra = {}) {
  // Runs are measured in frames, not seconds, so a test can stop exactly on either side of an
  // event.
  return RunScene("CarRace", frames, script, std::move(extra));
}

// Both helpers need a real object with a position, so a test that looks one up by name checks for
// null first.
double X(const json& o) { return o["position"][0]; }
double Y(const json& o) { return o["position"][1]; }

TEST(RoadGameTest, TheFirstCarComesAfterOneSecondThenOneEverySecondInALane) {
  // With 29 frames the game has reached 29 / 30 s, one frame short of the first car; the next line
  // runs the one frame more.
  EXPECT_TRUE(Dumped(Race(29), "Car").empty()) << "0.97 s";
  std::vector<json> first = Dumped(Race(30), "Car");
  ASSERT_EQ(first.size(), 1u) << "1.0 s";
  EXPECT_EQ(Dumped(Race(59), "Car").size(), 1u);
  std::vector<json> two = Dumped(Race(60), "Car");
  ASSERT_EQ(two.size(), 2u);
  for (auto& car : two) {
    double x = X(car);
    EXPECT_TRUE(x == -2.8 || x == 0 || std::abs(x - 2.8) < 1e-5) << car;
  }
  // Dropped at y 7.5 and driving down at 4 units/s: the first one second ahead of the second.
  EXPECT_NEAR(Y(two[0]) - Y(two[1]), -4.0, 0.01);
  // The second car has only just been dropped, so it is still at the top, while the first has
  // driven 4 units down to about 3.5.
  EXPECT_NEAR(Y(two[1]), 7.5, 0.01);
}

// One steering script and the x it must end at; the name becomes part of the test's name.
struct LaneCase {
  const char* name;
  std::vector<std::string> script;
  double x;  // where the child's car ends
};

std::vector<std::string> Buttons(std::vector<std::string> names, std::vector<std::string> before = {}) {
  for (size_t k = 0; k < names.size(); ++k) before.push_back(Click(0.3 + k / 30.0, names[k]));
  return before;
}

// The finger goes down at x and slides 0.5 to the right, so Finger(-7) ends at -6.5. It also
// slides up by 1, which lets the test see that the car does not follow it in height.
std::vector<std::string> Finger(double x) {
  return {At(0.1, "\"do\": \"touch\", \"phase\": \"began\", \"x\": " + std::to_string(x) + ", \"y\": 0"),
          At(0.15, "\"do\": \"touch\", \"phase\": \"moved\", \"x\": " + std::to_string(x + 0.5) + ", \"y\": 1"),
          At(0.2, "\"do\": \"touch\", \"phase\": \"ended\", \"x\": " + std::to_string(x + 0.5) + ", \"y\": 1")};
}

class LaneTest : public ::testing::TestWithParam<LaneCase> {};

TEST_P(LaneTest, ButtonsMoveOneLaneAndStopAtTheEdges) {
  // Twenty frames are about 0.67 s: late enough for the last click at 0.367 s, and too early for
  // the first traffic car at 1 s to disturb the result.
  RunResult r = Race(20, GetParam().script);
  json car = r.Object("Player");
  ASSERT_FALSE(car.is_null());
  EXPECT_NEAR(X(car), GetParam().x, 1e-5);
  EXPECT_NEAR(Y(car), -3.2, 1e-5) << "the car keeps its height";
}

// The last function turns each case's name into the test suffix, so names must be unique and made
// of letters, digits and underscores. RightAfterTheFinger shows the rule for the buttons: the
// finger leaves the car at -5.5, but the move starts from the middle lane and ends at 2.8.
INSTANTIATE_TEST_SUITE_P(
    Lanes, LaneTest,
    ::testing::Values(LaneCase{"StartsInTheSecondLane", {}, 0}, LaneCase{"Left", Buttons({"Left"}), -2.8},
                      LaneCase{"LeftInTheFirstLane", Buttons({"Left", "Left"}), -2.8},
                      LaneCase{"Right", Buttons({"Right"}), 2.8},
                      LaneCase{"RightInTheLastLane", Buttons({"Right", "Right", "Right"}), 2.8},
                      LaneCase{"LeftThenRight", Buttons({"Left", "Right"}), 0},
                      LaneCase{"TheFingerSteersAnywhere", Finger(-7), -6.5},
                      // The lane buttons go on from the last lane a button chose, not from the finger.
                      LaneCase{"RightAfterTheFinger", Buttons({"Right"}, Finger(-6)), 2.8},
                      LaneCase{"LeftAfterTheFinger", Buttons({"Left"}, Finger(5)), -2.8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoadGameTest, ACrashFreezesTheGameWithTheRestartPanelAndRestartResumesIt) {
  // The child steers into the lane of the first car, which reaches it about two seconds later.
  std::vector<json> first = Dumped(Race(31), "Car");
  ASSERT_EQ(first.size(), 1u);
  std::vector<std::string> steer = {
      At(1.2, "\"do\": \"touch\", \"phase\": \"began\", \"x\": " + std::to_string(X(first[0])) + ", \"y\": -1"),
      At(1.25, "\"do\": \"touch\", \"phase\": \"ended\", \"x\": " + std::to_string(X(first[0])) + ", \"y\": -1")};
  RunResult crashed = Race(150, steer);
  std::vector<json> scales;
  for (auto& e : crashed.Events("timescale"))
    if (e["value"] == 0.0) scales.push_back(e);
  ASSERT_EQ(scales.size(), 1u);
  const long crashFrame = scales[0]["frame"];
  ASSERT_EQ(crashed.Events("oneshot").size(), 1u) << "one crash sound";
  EXPECT_EQ(crashed.Events("oneshot")[0]["clip"], "crash.wav");
  EXPECT_TRUE(crashed.Object("Player").is_null());
  EXPECT_TRUE(crashed.Object("RestartUI/Panel")["active"].get<bool>());
  EXPECT_EQ(Dumped(crashed, "Explosion", true).size(), 2u) << "one on each car, frozen with the game";
  // Nothing moves any more and no car is dropped.
  RunResult later = Race(200, steer);
  EXPECT_EQ(later.scene, crashed.scene);

  std::vector<std::string> restart = steer;
  restart.push_back(Click((crashFrame + 10) / 30.0, "Restart"));
  RunResult again = Race(crashFrame + 40, restart);
  auto scenes = again.Events("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1]["name"], "CarRace");
  auto resumed = again.Events("timescale");
  ASSERT_FALSE(resumed.empty());
  EXPECT_EQ(resumed.back()["value"], 1.0);
  EXPECT_GT(resumed.back()["frame"].get<long>(), crashFrame);
  EXPECT_FALSE(again.Object("Player").is_null());
  EXPECT_FALSE(again.Object("RestartUI/Panel")["active"].get<bool>());
  EXPECT_TRUE(Dumped(again, "Explosion", true).empty());
  // And it runs: the road has moved on since the reload.
  RunResult again2 = Race(crashFrame + 45, restart);
  EXPECT_NE(again2.Object("Road"), again.Object("Road"));
}

TEST(RoadGameTest, TheMenuButtonResumesTimeAndLeaves) {
  RunResult r = Race(110, {Click(3.4, "Menu")});
  auto scales = r.Events("timescale");
  ASSERT_GE(scales.size(), 2u);
  EXPECT_EQ(scales.back()["value"], 1.0);
  auto scenes = r.Events("scene");
  ASSERT_EQ(scenes.size(), 2u);
  EXPECT_EQ(scenes[1]["name"], "MainMenu2");
}

TEST(RoadGameTest, TilesPlaceOneSuccessorEachAndJoinWithoutAGap) {
  TempDir out;
  std::vector<std::string> shots;
  for (double t : {0.1, 0.9, 1.7, 2.5}) Append(shots, {"--screenshot", std::to_string(t) + ":" + (out / (std::to_string(t) + ".png"))});
  for (long frames : {1L, 40L, 80L}) {
    RunResult r = Race(frames, {}, frames == 80 ? shots : std::vector<std::string>{});
    std::vector<json> tiles = Dumped(r, "Road", true);
    ASSERT_GE(tiles.size(), 2u);
    ASSERT_LE(tiles.size(), 3u);
    for (size_t k = 0; k < tiles.size(); ++k) {
      EXPECT_EQ(X(tiles[k]), 0);
      EXPECT_GE(Y(tiles[k]), -6.0);
      if (k > 0) { EXPECT_NEAR(Y(tiles[k]) - Y(tiles[k - 1]), 10.65, 1e-3) << frames; }
    }
  }
  // A column of grass at the left edge, from the bottom of the screen to the top, at four moments.
  for (double t : {0.1, 0.9, 1.7, 2.5}) {
    Picture shot(out / (std::to_string(t) + ".png"));
    ASSERT_TRUE(shot.ok());
    Rgb grass = shot.At(40, 540);
    for (int y = 0; y < 1080; ++y) ASSERT_EQ(shot.At(40, y), grass) << "t " << t << ", y " << y;
  }
}

TEST(RoadGameTest, TheStartMenuPlaysTheRaceOrGoesBack) {
  for (auto [button, scene] : {std::pair{"Play", "CarRace"}, std::pair{"Back", "MainMenu2"}}) {
    RunResult r = RunScene("CS_StartMenu", 20, {Click(0.2, button)});
    auto scenes = r.Events("scene");
    ASSERT_EQ(scenes.size(), 2u) << button;
    EXPECT_EQ(scenes[1]["name"], scene);
  }
}

// Two traffic cars that touch: placed in the scene, or spawned by two calls of the spawner in one
// frame's input, both at its only point (a collider made in any step meets the next physics step).
TEST(RoadGameTest, TwoTrafficCarsThatTouchBothExplodeWithoutEndingTheGame) {
  for (bool spawned : {false, true}) {
    SCOPED_TRACE(spawned ? "spawned in one frame's input" : "placed in the scene");
    TempDir data;
    WriteFile(data.path() / "build.json", R"({"scenes": ["Road"]})");
    std::filesystem::create_directories(data.path() / "assets");
    EXPECT_TRUE(eng::SaveWav(eng::AudioClip("crash", 1, 8000, 80), data / "assets/crash.wav"));
    WriteFile(data.path() / "templates/boom.json", R"({"name": "Boom"})");
    WriteFile(data.path() / "templates/car.json", R"({"name": "Car", "tag": "Car", "components": [
      {"type": "BoxCollider2D", "size": [1, 2], "isTrigger": true}, {"type": "MoveDown", "speed": 0}]})");
    const std::string cars = spawned ? "" : R"(,
      {"template": "car", "name": "A", "position": [0, 0, 0]},
      {"template": "car", "name": "B", "position": [0.5, 1, 0]})";
    WriteFile(data.path() / "scenes/Road.json", R"({"objects": [
      {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
      {"name": "Car Spawner", "components": [{"type": "AudioSource"},
        {"type": "CarSpwaner", "carList": ["car"], "spwanerPoints": [{"ref": "Point"}], "audioSource": {"ref": "Car Spawner"},
         "effectSoundClip": "crash.wav", "explotionAnim": "boom", "restartPanel": {"ref": "Panel"}}]},
      {"name": "Point", "position": [)" + std::string(spawned ? "0, 0" : "20, 20") + R"(, 0]},
      {"name": "Panel"})" + cars + "]}");
    RunOptions o;
    o.data = data.path().string();
    o.frames = 10;
    if (spawned)
      for (int i = 0; i < 2; ++i)
        o.script.push_back(R"({"at": 0.1, "do": "call", "object": "Car Spawner", "handler": "CarSpwaner.SpawnCar"})");
    RunResult r = RunBibo(o);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(Dumped(r, "Car").empty()) << "both cars are gone";
    EXPECT_EQ(Dumped(r, "Boom", true).size(), 4u) << "each car places one on itself and one on the other";
    EXPECT_EQ(r.Events("oneshot").size(), 2u);
    for (auto& e : r.Events("timescale")) EXPECT_EQ(e["value"], 1.0);
    EXPECT_FALSE(r.Object("Panel")["active"].get<bool>());
  }
}

}  // namespace
