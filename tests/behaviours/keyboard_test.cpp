// SPDX-License-Identifier: MIT
// Play with the keyboard alone, through the headless runner's key lines: the focus goes round the
// screen's buttons in reading order, stays inside an open panel, and Return or Space press the focused
// button as a finger would, held as long as the key is; its ring shows only while the keys are in use.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/picture.h"
#include "support/run_bibo.h"

namespace {

using bibo_test::Picture;
using bibo_test::Rgb;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;

// The stage's buttons are all there by then.
constexpr double kStageShown = 2.0;

std::string Key(double at, const std::string& key, const std::string& extra = "") {
  return R"({"at": )" + std::to_string(at) + R"(, "do": "key", "key": ")" + key + "\"" + extra + "}";
}

// `count` presses of `key` a tenth of a second apart from `from` on.
std::vector<std::string> Keys(double from, const std::string& key, int count, const std::string& extra = "") {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back(Key(from + 0.1 * i, key, extra));
  return lines;
}

std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Where the ring went, in order: the buttons' paths from the root.
std::vector<std::string> Focus(const RunResult& r, double from = 0) {
  std::vector<std::string> paths;
  for (auto& e : r.Events("focus"))
    if (e["time"].get<double>() >= from - 1e-6) paths.push_back(e["path"]);
  return paths;
}

RunResult Play(const std::string& scene, double seconds, std::vector<std::string> script) {
  RunOptions o;
  o.scene = scene;
  o.seconds = seconds;
  o.script = std::move(script);
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

const std::vector<std::string> kStageOrder = {
    "StageUI/MenuButton",   "CoinUI/AddCoins",          "CharacterShop/Content/FriendsButton",
    "StageUI/ProfileButton", "StageUI/SongsButton",     "StageUI/TalkBackButton",
    "StageUI/RecordButton", "StageUI/ReplayButton",      "StageUI/ShareButton"};

TEST(KeyboardTest, TabGoesRoundTheStageInReadingOrderAndShiftTabComesBack) {
  // The first Tab shows the ring on the first button; nine more go round once and back to it.
  RunResult r = Play("Game", 5, Then(Keys(kStageShown, "Tab", 10), Keys(3.5, "Tab", 2, R"(, "shift": true)")));
  std::vector<std::string> expected = kStageOrder;
  expected.push_back(kStageOrder.front());
  expected.push_back(kStageOrder.back());
  expected.push_back(kStageOrder[kStageOrder.size() - 2]);
  EXPECT_EQ(Focus(r), expected);
}

TEST(KeyboardTest, TheArrowsMoveAsTabDoes) {
  // Right and Down go on, Left and Up go back, on a screen read left to right.
  std::vector<std::string> script = {Key(kStageShown, "Tab"),       Key(kStageShown + 0.1, "Right"),
                                     Key(kStageShown + 0.2, "Down"), Key(kStageShown + 0.3, "Down"),
                                     Key(kStageShown + 0.4, "Left"), Key(kStageShown + 0.5, "Up")};
  RunResult r = Play("Game", 3, script);
  EXPECT_EQ(Focus(r), (std::vector<std::string>{kStageOrder[0], kStageOrder[1], kStageOrder[2], kStageOrder[3],
                                                 kStageOrder[2], kStageOrder[1]}));
}

// An Arabic deck is read right to left: after Back (alone on the top row) comes the button on the right,
// which steps back through the deck, and the Left arrow goes on. The first card has no Previous, so the
// run steps to the second card and waits for its names to be spoken.
TEST(KeyboardTest, AnArabicDeckIsReadRightToLeftAndAnEnglishOneLeftToRight) {
  auto run = [](const std::string& deck) {
    std::vector<std::string> script = {Key(6, "Tab"), Key(6.1, "Tab"), Key(6.2, "Return")};
    script = Then(script, Keys(14, "Tab", 3));
    script = Then(script, Keys(15, "Left", 2));
    return Play(deck, 16, script);
  };
  RunResult arabic = run("Ar Alphabit");
  EXPECT_EQ(Focus(arabic, 14), (std::vector<std::string>{"CardsUI/Back", "CardsUI/PreviousBtn", "CardsUI/NextBtn",
                                                          "CardsUI/Back", "CardsUI/PreviousBtn"}));
  RunResult english = run("En Alphabit");
  EXPECT_EQ(Focus(english, 14), (std::vector<std::string>{"CardsUI/Back", "CardsUI/PreviousBtn", "CardsUI/NextBtn",
                                                           "CardsUI/PreviousBtn", "CardsUI/Back"}));
  // Return on Next went to the second card, and the focus waited on Next while the deck spoke.
  for (const RunResult* r : {&arabic, &english}) {
    EXPECT_EQ(Focus(*r).at(1), "CardsUI/NextBtn");
    EXPECT_EQ(Focus(*r, 6.15).front(), "CardsUI/Back") << "the next key after the speech goes on from Next";
  }
}

TEST(KeyboardTest, AnOpenPanelKeepsTheFocusAndEscapeAsksWithStayFocused) {
  // Return on the songs button opens the song list: the ring goes to its first button and every move
  // stays inside it, round its songs. Escape then asks whether to leave, the ring on staying.
  std::vector<std::string> script = Keys(kStageShown, "Tab", 5);
  script.push_back(Key(3, "Return"));
  script = Then(script, Keys(4, "Tab", 40));
  script = Then(script, Keys(8.5, "Tab", 3, R"(, "shift": true)"));
  script.push_back(Key(10, "Escape"));
  script = Then(script, Keys(11, "Right", 3));
  script.push_back(Key(12, "Return"));
  RunResult r = Play("Game", 13, script);
  std::vector<std::string> inPanel = Focus(r, 3);
  ASSERT_GE(inPanel.size(), 40u);
  EXPECT_EQ(inPanel.front(), "SongsUI/CloseSongs");
  int songs = 0;
  for (size_t i = 0; i + 4 < inPanel.size(); ++i) {
    EXPECT_EQ(inPanel[i].rfind("SongsUI/", 0), 0u) << inPanel[i];
    songs += inPanel[i] == "SongsUI/Content/SongEntry/Play";
  }
  EXPECT_GE(songs, 17) << "every song of the list is a stop";
  std::vector<std::string> dialog = Focus(r, 10);
  EXPECT_EQ(dialog, (std::vector<std::string>{"LeaveDialog/No", "LeaveDialog/Yes", "LeaveDialog/No",
                                              "LeaveDialog/Yes"}));
  std::vector<std::string> leave;
  for (auto& e : r.Events("leave")) leave.push_back(e["state"]);
  EXPECT_EQ(leave, (std::vector<std::string>{"asked", "left"})) << "Return on Yes leaves";
}

TEST(KeyboardTest, SpaceHeldOnTheRecordButtonRecordsUntilItIsLetGo) {
  std::vector<std::string> script = Keys(kStageShown, "Tab", 7);
  script.push_back(Key(3, "Space", R"(, "phase": "down")"));
  script.push_back(Key(5, "Space", R"(, "phase": "up")"));
  RunResult r = Play("Game", 6, script);
  ASSERT_EQ(Focus(r).back(), "StageUI/RecordButton");
  std::vector<nlohmann::json> mic = r.Events("mic");
  ASSERT_EQ(mic.size(), 2u);
  EXPECT_EQ(mic[0]["action"], "start");
  EXPECT_NEAR(mic[0]["time"].get<double>(), 3, 0.05);
  EXPECT_EQ(mic[1]["action"], "end");
  EXPECT_NEAR(mic[1]["time"].get<double>(), 5, 0.05) << "recording lasts as long as Space is held";
  bool replayed = false;
  for (auto& e : r.Events("play", "base")) replayed |= e["clip"] == "Microphone" && e["time"].get<double>() >= 5 - 0.05;
  EXPECT_TRUE(replayed) << "letting go plays the recording, as lifting a finger does";
}

TEST(KeyboardTest, OnASliderLeftAndRightSetItATenthAtATime) {
  // The grown-ups' corner, past its gate: its fifth stop is the music slider, beside the gate's switch.
  std::vector<std::string> script = {R"({"at": 0.1, "do": "click", "object": "ParentsButton"})",
                                     R"({"at": 0.2, "do": "gate", "answer": "right"})"};
  script = Then(script, Keys(1, "Tab", 5));
  script = Then(script, {Key(2, "Left"), Key(2.1, "Left"), Key(2.2, "Right"), Key(2.3, "Down")});
  RunResult r = Play("MainMenu1", 3, script);
  EXPECT_EQ(Focus(r), (std::vector<std::string>{"ParentsUI/CloseParents", "ParentsUI/SettingsTab", "ParentsUI/AppsTab",
                                                 "ParentsUI/SettingsPage/GateSwitch", "ParentsUI/SettingsPage/MusicVolume",
                                                 "ParentsUI/SettingsPage/AdvertsSwitch"}));
  std::vector<std::string> volumes;
  for (auto& e : r.Events("setting", "music-volume")) volumes.push_back(e["value"]);
  EXPECT_EQ(volumes, (std::vector<std::string>{"90", "80", "90"}));
}

// The ring's bright band.
bool RingYellow(Rgb c) { return c.r == 255 && c.g == 214 && c.b == 0; }

int RingPixels(const Picture& p) {
  int n = 0;
  for (int y = 0; y < p.height(); y += 2)
    for (int x = 0; x < p.width(); x += 2) n += RingYellow(p.At(x, y));
  return n;
}

TEST(KeyboardTest, TheRingShowsAroundTheFocusedButtonUntilThePointerIsUsed) {
  TempDir dir;
  const std::string withKeys = dir / "keys.png", afterTap = dir / "tap.png", pointerOnly = dir / "pointer.png";
  RunOptions o;
  o.scene = "Game";
  o.seconds = 4;
  // Tab to the songs button; then a tap on the stage floor, away from every button.
  o.script = Then(Keys(kStageShown, "Tab", 5), {R"({"at": 3.0, "do": "touch", "phase": "began", "x": 3, "y": -3})",
                                               R"({"at": 3.05, "do": "touch", "phase": "ended", "x": 3, "y": -3})"});
  o.extra = {"--screenshot", "2.6:" + withKeys, "--screenshot", "3.5:" + afterTap};
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  Picture ring(withKeys), tapped(afterTap);
  ASSERT_TRUE(ring.ok());
  ASSERT_TRUE(tapped.ok());
  // Around the songs button, whose 150 px picture is centred at (120, 110) (pictures count y up): a bright
  // band 10 px wide from 14 px outside the picture inwards, dark on either side of it.
  EXPECT_GT(RingPixels(ring), 300);
  EXPECT_TRUE(RingYellow(ring.At(120 - 75 - 14 + 5, 110))) << ring.At(120 - 75 - 14 + 5, 110);
  const Rgb outside = ring.At(120 - 75 - 14 - 3, 110), inside = ring.At(120 - 75 - 14 + 10 + 3, 110);
  EXPECT_LT(outside.r + outside.g + outside.b, 200) << outside;
  EXPECT_LT(inside.r + inside.g + inside.b, 200) << inside;
  EXPECT_EQ(RingPixels(tapped), 0) << "a tap hides the ring";
  o.script = {};
  o.extra = {"--screenshot", "3.5:" + pointerOnly};
  ASSERT_EQ(RunBibo(o).exitCode, 0);
  Picture plain(pointerOnly);
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(RingPixels(plain), 0);
}

TEST(KeyboardTest, EveryScreenOfTheBuildListCanBePlayedFromTheKeys) {
  const nlohmann::json build = nlohmann::json::parse(bibo_test::ReadFile(std::string(BIBO_DATA_DIR) + "/build.json"));
  ASSERT_GE(build["scenes"].size(), 10u);
  for (const auto& scene : build["scenes"]) {
    SCOPED_TRACE(scene.get<std::string>());
    // By 3 s every screen has opened what it opens by itself (the stage its buttons, the decks their arrows).
    RunResult r = Play(scene, 3.5, Keys(3, "Tab", 2));
    std::vector<std::string> ringed = Focus(r);
    ASSERT_FALSE(ringed.empty()) << "the first key rings a button";
    EXPECT_EQ(r.Object(ringed.back())["active"], true) << ringed.back();
  }
}

TEST(KeyboardTest, TheRingClicksSoftlyWhereverItGoes) {
  // The resting screen is quiet once Bibo sleeps; a Tab there rings its one button.
  TempDir dir;
  auto loudest = [&](std::vector<std::string> script, double from, double to) {
    RunOptions o;
    o.scene = "Rest";
    o.seconds = 9;
    o.script = std::move(script);
    o.extra = {"--audio-out", dir / "out.wav"};
    RunResult r = RunBibo(o);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_TRUE(r.Events("click").empty()) << "a move is no press";
    eng::ClipPtr out = eng::LoadAudioClip(dir / "out.wav");
    EXPECT_NE(out, nullptr);
    float peak = 0;
    const int end = out ? std::min(out->samples(), static_cast<int>(to * out->frequency())) : 0;
    for (int i = out ? static_cast<int>(from * out->frequency()) : 0; i < end; ++i)
      for (int c = 0; c < out->channels(); ++c) peak = std::max(peak, std::fabs(out->data()[i * out->channels() + c]));
    return peak;
  };
  EXPECT_EQ(loudest({}, 8, 8.5), 0.0f);
  const float tick = loudest({Key(8, "Tab")}, 8, 8.5);
  EXPECT_GT(tick, 0.01f);
  EXPECT_LT(tick, 0.5f) << "softer than a press";
}

TEST(KeyboardTest, KeyLinesNameAKnownKeyAndPhase) {
  for (const char* line : {R"({"at": 1, "do": "key", "key": "F5"})",
                           R"({"at": 1, "do": "key", "key": "Tab", "phase": "held"})",
                           R"({"at": 1, "do": "key", "key": "Tab", "shift": "yes"})"}) {
    RunOptions o;
    o.scene = "Game";
    o.frames = 3;
    o.script = {line};
    RunResult r = RunBibo(o);
    EXPECT_EQ(r.exitCode, 2) << line;
    EXPECT_NE(r.stderrText.find(":1:"), std::string::npos) << r.stderrText;
  }
}

}  // namespace
