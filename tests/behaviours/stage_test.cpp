// SPDX-License-Identifier: MIT
// The app's own stage scene, played as a child would: record, songs, touches, and what it looks like.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace {

using bibo_test::At;
using bibo_test::Do;
using bibo_test::Picture;
using bibo_test::Rgb;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;
using bibo_test::Touch;


// The microphone is silence unless a test passes a WAV file's path or "none" for no microphone. A
// failed exit is reported but the result is still returned, so the caller's own checks run too.
RunResult RunStage(std::vector<std::string> script, double seconds, std::vector<std::string> extra = {},
                   std::string mic = "silence") {
  RunOptions o;
  o.scene = "Game";
  o.seconds = seconds;
  o.script = std::move(script);
  o.extra = std::move(extra);
  o.mic = std::move(mic);
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

TEST(StageTest, ARecordingComesBackAtPitch13WithADanceAndAGoodbyeOnTime) {
  TempDir dir;
  const int rate = 44100;
  eng::AudioClip voice("voice.wav", 1, rate, rate * 6);
  // The tone lasts as long as the six-second run, so there is sound throughout the time the button
  // is held.
  for (int i = 0; i < rate * 6; ++i) voice.data()[i] = 0.5f * std::sin(2 * 3.14159265f * 330 * i / rate);
  ASSERT_TRUE(eng::SaveWav(voice, dir / "voice.wav"));
  // The record button appears 1.5 s after the stage starts; hold it from 2 s to 3.5 s.
  RunResult r = RunStage({Do(2.0, "press", "RecordButton"), Do(3.5, "release", "RecordButton")}, 6,
                         {"--audio-out", dir / "speakers.wav"}, dir / "voice.wav");
  ASSERT_EQ(r.Events("trigger", "Lithen").size(), 1u);
  auto plays = r.Events("play", "base");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0]["clip"], "Microphone");
  EXPECT_FLOAT_EQ(plays[0]["pitch"].get<float>(), 1.3f);
  ASSERT_EQ(r.Events("trigger", "Dance").size(), 1u);
  auto byes = r.Events("trigger", "Bye");
  ASSERT_EQ(byes.size(), 1u);
  // The button is held for 1.5 s, so the goodbye is due at 4.8 s. It is timed by the recorded
  // length: at pitch 1.3 the sound itself is over after 1.5 / 1.3 = 1.15 s, at about 4.65 s. One
  // frame of 1/30 s is allowed either way.
  EXPECT_NEAR(byes[0]["time"].get<double>(), 3.5 + 1.5 - 0.2, 1.0 / 30 + 1e-6);
  // The character's animator follows: listening while held, dancing during the playback.
  std::vector<std::string> states;
  for (auto& e : r.Events("state"))
    if (e["object"] == "base") states.push_back(e["name"]);
  ASSERT_GE(states.size(), 3u);
  EXPECT_EQ(states[0], "Lithen");
  EXPECT_EQ(states[1], "Dance");
  EXPECT_EQ(states[2], "Bye");

  eng::ClipPtr out = eng::LoadAudioClip(dir / "speakers.wav");
  ASSERT_NE(out, nullptr);
  int ch = out->channels(), hz = out->frequency();
  // This stretch lies wholly inside the playback, which runs from about 3.5 to 4.65 s, so no
  // silence lowers the count.
  int from = static_cast<int>(3.6 * hz), to = static_cast<int>(4.5 * hz), crossings = 0;
  // A tone crosses zero twice a period, so crossings / 2 / 0.9 s is its frequency: 330 * 1.3 = 429
  // Hz means about 772 crossings. Stepping by ch reads the first channel only.
  for (int i = from + 1; i < to; ++i) crossings += (out->data()[(i - 1) * ch] < 0) != (out->data()[i * ch] < 0);
  EXPECT_NEAR(crossings / 2.0 / 0.9, 330 * 1.3, 5);
}

TEST(StageTest, TheRecordButtonLooksPressedWhileHeld) {
  // The scene is read when the run ends, so leaving out the release is what keeps the button held
  // at that moment.
  RunResult held = RunStage({Do(2.0, "press", "RecordButton")}, 2.5);
  EXPECT_EQ(held.Object("StageUI/RecordButton")["sprite"], "record_button_pressed.svg");
  RunResult released = RunStage({Do(2.0, "press", "RecordButton"), Do(2.3, "release", "RecordButton")}, 2.5);
  EXPECT_EQ(released.Object("StageUI/RecordButton")["sprite"], "record_button.svg");
}

TEST(StageTest, TheSongListPlaysThePickedSongAndMarksIt) {
  RunResult r = RunStage({Do(2.0, "click", "SongsButton"), Do(2.5, "click", "SongsUI/Content/SongEntry[3]/Play")}, 3);
  auto plays = r.Events("play", "base");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0]["clip"], "song03.ogg");
  EXPECT_EQ(plays[0]["loop"], true);
  int marked = 0;
  // The path has no index, so it matches the mark of every entry in the list, and a mark left on
  // another song would raise the count.
  for (auto& o : r.scene)
    if (o["path"] == "SongsUI/Content/SongEntry/Mark" && o["active"] == true) ++marked;
  EXPECT_EQ(marked, 1);
  // Choosing closes the list, so the child sees the character dance.
  EXPECT_EQ(r.Object("SongsUI")["active"], false);
}

TEST(StageTest, TheGreenReplayRepeatsTheLastRecordingOnceAlsoAfterASongAndNothingBeforeOne) {
  const std::vector<std::string> song = {Do(4.5, "click", "SongsButton"), Do(5.0, "click", "SongsUI/Content/SongEntry[3]/Play")};
  // Held from 2 s to 3 s, then a song from the list, then the green button at 6 s.
  std::vector<std::string> script = {Do(2.0, "press", "RecordButton"), Do(3.0, "release", "RecordButton")};
  script.insert(script.end(), song.begin(), song.end());
  script.push_back(Do(6.0, "click", "ReplayButton"));
  RunResult r = RunStage(script, 8);
  auto plays = r.Events("play", "base");
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[1]["clip"], "song03.ogg");
  EXPECT_EQ(plays[2]["clip"], "Microphone");
  EXPECT_FLOAT_EQ(plays[2]["pitch"].get<float>(), 1.3f);
  EXPECT_EQ(plays[2]["loop"], false);
  auto byes = r.Events("trigger", "Bye");
  ASSERT_EQ(byes.size(), 2u);
  EXPECT_NEAR(byes[1]["time"].get<double>(), 6.0 + 1.0 - 0.2, 1.0 / 30 + 1e-6);
  // The song before any recording: the green button plays nothing and the song goes on at its pitch.
  std::vector<std::string> first = song;
  first.push_back(Do(6.0, "click", "ReplayButton"));
  RunResult none = RunStage(first, 7);
  plays = none.Events("play", "base");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0]["clip"], "song03.ogg");
  EXPECT_TRUE(none.Events("stop", "base").empty());
  auto goodbye = none.Events("trigger", "Bye");  // no stored length: the goodbye comes at once
  ASSERT_EQ(goodbye.size(), 1u);
  EXPECT_NEAR(goodbye[0]["time"].get<double>(), 6.0, 1.0 / 30 + 1e-6);
}

TEST(StageTest, ATouchOnTheSongPanelDoesNotReachTheHeartBehindIt) {
  // The same point is touched twice, first with the list open and again after it is closed at 2.6
  // s. The second touch proves that the heart really is there, and the event's time shows which
  // touch it answered.
  RunResult r = RunStage({Do(2.0, "click", "SongsButton"), Touch(2.3, "began", -5.6, -1.2), Touch(2.4, "ended", -5.6, -1.2),
                          Do(2.6, "click", "CloseSongs"), Touch(2.9, "began", -5.6, -1.2), Touch(3.0, "ended", -5.6, -1.2)},
                         3.5);
  auto hearts = r.Events("particles", "Hearts");
  ASSERT_EQ(hearts.size(), 1u);
  EXPECT_EQ(hearts[0]["action"], "play");
  EXPECT_GT(hearts[0]["time"].get<double>(), 2.9);
}

TEST(StageTest, TheLanternPlaysTheLanternSongsAndReleasesBalloons) {
  RunResult r = RunStage({Touch(2.0, "began", 7.4, 2.5), Touch(2.1, "ended", 7.4, 2.5),
                          Touch(2.5, "began", 7.4, 2.5), Touch(2.6, "ended", 7.4, 2.5)}, 3);
  auto plays = r.Events("play", "base");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0]["clip"], "song12.ogg");
  EXPECT_EQ(plays[1]["clip"], "song13.ogg");
  EXPECT_EQ(r.CountLog("info", "touch fanos12"), 1);
  EXPECT_EQ(r.CountLog("info", "touch fanos13"), 1);
  int balloons = 0;
  for (auto& o : r.scene) balloons += o["tag"] == "Ballon";
  EXPECT_EQ(balloons, 20);  // the second touch found balloons up and added none
}

TEST(StageTest, TheHintComesAndGoesWithTheButtonsItPointsAt) {
  // No microphone at first; a lantern song brings the wardrobe bag, the wardrobe opens (hiding the
  // stage's buttons), then a microphone arrives, which shows the hand pointing at the record button.
  std::vector<std::string> script = {Touch(2.0, "began", 7.4, 2.5), Touch(2.1, "ended", 7.4, 2.5),
                                     Do(3.0, "click", "StageUI/ShopButton"), At(4.0, R"("do": "mic", "device": "silence")"),
                                     Do(5.0, "click", "ShopUI/CloseShop")};
  // Every case plays the same script and differs only in when the run stops, so each one looks at
  // a later moment of a single story.
  struct Case {
    double seconds;
    bool hint, hand;
  } cases[] = {{1.0, false, false}, {2.5, true, false}, {4.5, false, true}, {5.5, true, true}};
  // At 1.0 s the stage's buttons are not up yet; at 2.5 s the hint shows without a hand, as there
  // is no microphone. At 4.5 s the open wardrobe hides the hint while the hand is already switched
  // on, so "active" is the object's own flag and not whether it can be seen. Closing the wardrobe
  // shows both.
  for (auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    RunResult r = RunStage(script, c.seconds, {}, "none");
    EXPECT_EQ(r.Object("StageUI")["active"], c.hint);
    EXPECT_EQ(r.Object("HintUI")["active"], c.hint);
    EXPECT_EQ(r.Object("HintUI/HintPanel/HandSpot/Hand")["active"], c.hand);
  }
}

TEST(StageTest, TheStageLooksLikeTheStage) {
  TempDir dir;
  RunResult r = RunStage({}, 2.5, {"--screenshot", "2.0:" + (dir / "stage.png")});
  Picture shot(dir / "stage.png");
  ASSERT_TRUE(shot.ok());
  ASSERT_EQ(shot.width(), 1920);
  // The differences of the three channels are added up, so a colour 19 off in each (57) still
  // passes and one 20 off in each (60) does not.
  auto near = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 60; };
  const Rgb bibo{71, 181, 255}, curtainRed{230, 57, 80}, floor{235, 164, 101};
  EXPECT_PRED2(near, shot.At(870, 640), bibo);   // the character's head, left of its face
  EXPECT_PRED2(near, shot.At(1060, 640), bibo);
  EXPECT_PRED2(near, shot.At(960, 1000), curtainRed);
  EXPECT_PRED2(near, shot.At(400, 200), floor);
  Rgb button = shot.At(910, 120);  // the red record button over the floor, left of where the hint's hand bobs
  EXPECT_GT(button.r, 180);
  EXPECT_LT(button.g, 90);
}

}  // namespace
