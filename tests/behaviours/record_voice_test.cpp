// SPDX-License-Identifier: MIT
// The voice recorder on the stage, played through the headless runner as a user would.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/loudness.h"
#include "support/run_bibo.h"
#include "support/script_lines.h"
#include "support/tone.h"

namespace {

using bibo_test::At;
using bibo_test::Call;
using bibo_test::Click;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;
using bibo_test::WriteFile;
using bibo_test::WriteTone;

// A small stage: the recorder on "base" with its panels, buttons bound to its handlers, three songs.
constexpr const char* kStage = R"({"objects": [
  {"name": "Main Camera", "components": [{"type": "Camera"}]},
  {"name": "base", "components": [
    {"type": "AudioSource"}, {"type": "Animator"},
    {"type": "RecordVoice", "helpPanal": {"ref": "UI/Help"}, "canvas": {"ref": "UI"}, "panel": {"ref": "Hint"},
     "shopButton": {"ref": "UI/Shop"}, "recButton": {"ref": "UI/Rec"}, "image1": {"ref": "Hint/NoMic"},
     "image2": {"ref": "Hint/Mic"}, "handAnim": {"ref": "Hint/Hand"}, "touchCircle": {"ref": "Circle"},
     "songsList": ["audio/a.wav", "audio/b.wav", "audio/c.wav"]}]},
  {"name": "UI", "active": false, "children": [
    {"name": "Rec", "components": [{"type": "Button",
      "onPress": [{"object": "base", "handler": "RecordVoice.RecordButtonDown"}],
      "onRelease": [{"object": "base", "handler": "RecordVoice.PlayButtonUp"}]}]},
    {"name": "Shop", "active": false},
    {"name": "Help"}]},
  {"name": "Start", "components": [{"type": "Button", "onClick": [{"object": "base", "handler": "RecordVoice.StartGame"}]}]},
  {"name": "Hint", "active": false, "children": [{"name": "NoMic", "active": false}, {"name": "Mic", "active": false},
                                                 {"name": "Hand", "active": false}]},
  {"name": "Circle", "active": false}
]})";

// The rate of the microphone file alone. SetUp writes the songs at 8000 Hz, so the two kinds of
// sound reach the runner at different rates.
constexpr int kMicRate = 16000;

// GoogleTest builds a new fixture for each test, so no test sees the files of another or a store
// path that another has set. A test describes its timeline as script lines, hands them to Run, and
// then reads the events and the final scene from the result.
class RecordVoiceTest : public ::testing::Test {
 protected:
  // The asserts here are fatal: if a sound file can't be written, GoogleTest skips the test's body
  // instead of running it on a broken stage. The microphone tone lasts 10 s, longer than the runs
  // that use it, so it does not run out while the button is held.
  void SetUp() override {
    WriteFile(data.path() / "build.json", R"({"scenes": ["Game"]})");
    WriteFile(data.path() / "scenes/Game.json", kStage);
    // The names match the order of songsList in kStage, which is why PlaySong with 1 is expected
    // to play b.wav.
    for (const char* song : {"a", "b", "c"})
      ASSERT_TRUE(WriteTone(data / ("assets/audio/" + std::string(song) + ".wav"), 8000, 0.5, {{300, 0.5f}}));
    ASSERT_TRUE(WriteTone(data / "mic.wav", kMicRate, 10, {{440, 0.5f}}));
  }
  // Each call is a separate run of the stage from time zero. The tests pass "silence", "none" for
  // no device, or the path of a WAV file as the microphone; extra carries further command-line
  // arguments such as --audio-out.
  RunResult Run(std::vector<std::string> script, double seconds, std::string mic = "silence",
                std::vector<std::string> extra = {}) {
    RunOptions o;
    o.data = data.path().string();
    o.scene = "Game";
    o.seconds = seconds;
    o.mic = mic;
    o.script = std::move(script);
    // Taken from the fixture at the moment of the call. A test that sets store before its runs
    // gives them the same file, and that is how a value passes from one run to the next.
    o.store = store;
    o.extra = std::move(extra);
    RunResult r = RunBibo(o);
    // This has to be EXPECT: the ASSERT macros return without a value, which does not compile in a
    // function that returns RunResult. After a failed run the test therefore goes on with whatever
    // result there is.
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    return r;
  }
  // Press and Release go through the button's onPress and onRelease bindings in kStage, not
  // straight to the handlers, so the button's own state counts too. The held time is the
  // difference between the two times.
  static std::string Press(double t) { return At(t, R"("do": "press", "object": "Rec")"); }
  static std::string Release(double t) { return At(t, R"("do": "release", "object": "Rec")"); }
  // Calls a RecordVoice handler directly, without a button. arg is pasted into the line as raw
  // JSON, so "1" arrives as the number 1 and a text would need its own quotes; with no arg the key
  // is left out. Inside the fixture this name hides bibo_test::Call.
  static std::string Call(double t, const std::string& handler, std::string arg = "") {
    return At(t, R"("do": "call", "object": "base", "handler": "RecordVoice.)" + handler + "\"" +
                     (arg.empty() ? "" : ", \"arg\": " + arg));
  }
  static std::vector<double> Times(const std::vector<nlohmann::json>& events) {
    std::vector<double> t;
    for (auto& e : events) t.push_back(e["time"].get<double>());
    return t;
  }
  TempDir data;
  std::string store;
};

TEST_F(RecordVoiceTest, HoldToRecordPlaysTheVoiceBackAtPitch13AndSaysByeOnTime) {
  TempDir out;
  RunResult r = Run({Click(0.1, "Start"), Press(2.0), Release(3.0)}, 5, (data / "mic.wav"),
                    {"--audio-out", out / "speakers.wav"});
  // Fatal, because the next line reads element 0, which must exist.
  ASSERT_EQ(r.Events("trigger", "Lithen").size(), 1u);
  EXPECT_DOUBLE_EQ(r.Events("trigger", "Lithen")[0]["time"], 2.0);
  auto plays = r.Events("play", "base");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0]["clip"], "Microphone");
  EXPECT_FLOAT_EQ(plays[0]["pitch"].get<float>(), 1.3f);
  EXPECT_EQ(plays[0]["loop"], false);
  EXPECT_DOUBLE_EQ(plays[0]["time"], 3.0);
  ASSERT_EQ(r.Events("trigger", "Dance").size(), 1u);
  auto stores = r.Events("store");
  ASSERT_EQ(stores.size(), 1u);
  EXPECT_EQ(stores[0]["key"], "tapTime");
  EXPECT_NEAR(stores[0]["value"].get<double>(), 1.0, 1e-4);
  EXPECT_NEAR(r.store["tapTime"].get<double>(), 1.0, 1e-4);
  // The goodbye: the first frame at which the time since the release exceeds the held time - 0.2 s.
  auto byes = Times(r.Events("trigger", "Bye"));
  ASSERT_EQ(byes.size(), 1u);
  // The window is one frame wide at 30 frames per second, from 3.8 to about 3.833 s. The 1e-6 on
  // both sides absorbs rounding in the event times.
  EXPECT_GT(byes[0], 3.8 - 1e-6);
  EXPECT_LE(byes[0], 3.8 + 1.0 / 30 + 1e-6);
  EXPECT_EQ(r.Object("UI/Shop")["active"], true);
  EXPECT_EQ(r.Object("Hint")["active"], false);  // hidden at the press
  EXPECT_EQ(r.Object("base")["animator"]["Speed"], 1.0);

  // The speakers play the recorded 440 Hz tone 1.3 times faster: 572 Hz for 1/1.3 s, then nothing; at the
  // voice level of -16 LUFS, where a tone of that pitch peaks at 0.16.
  eng::ClipPtr speakers = eng::LoadAudioClip(out / "speakers.wav");
  ASSERT_NE(speakers, nullptr);
  int rate = speakers->frequency(), ch = speakers->channels();
  // Estimates the pitch from sign changes in the first channel. A tone crosses zero twice per
  // cycle, so the count is halved and divided by the duration: 572 Hz over 0.6 s gives about 686
  // changes, and 686 / 2 / 0.6 is about 572. The loop starts at a + 1 because it looks one sample
  // back.
  auto crossingsHz = [&](double from, double to) {
    int a = static_cast<int>(from * rate), b = static_cast<int>(to * rate), crossings = 0;
    for (int i = a + 1; i < b; ++i)
      crossings += (speakers->data()[(i - 1) * ch] < 0) != (speakers->data()[i * ch] < 0);
    return crossings / 2.0 / (to - from);
  };
  // The largest absolute sample of the first channel between two times in seconds.
  auto peak = [&](double from, double to) {
    float p = 0;
    for (int i = static_cast<int>(from * rate); i < static_cast<int>(to * rate); ++i)
      p = std::max(p, std::fabs(speakers->data()[i * ch]));
    return p;
  };
  EXPECT_LT(peak(0.5, 2.9), 1e-4);  // nothing plays before the release
  // The window stays clear of both ends of the playback, which runs from 3.0 to about 3.77 s. One
  // crossing more or less shifts the estimate by 0.83 Hz, so a tolerance of 6 Hz allows a few
  // while still ruling out the unshifted 440 Hz.
  EXPECT_NEAR(crossingsHz(3.1, 3.7), 440 * 1.3, 6);
  EXPECT_NEAR(peak(3.1, 3.7), 0.16, 0.015);
  EXPECT_LT(peak(3.0 + 1 / 1.3 + 0.05, 4.9), 1e-3);  // the rest of the 60-second clip is silence
}

// A voice as a microphone hears it at different distances: the README's example sentence (2 s of quiet,
// then "Hello Bibo! Can you dance?") at a gain. The playback comes out at the songs' level whatever the
// microphone gave, raised by 20 dB at most; silence stays silence. The trace shows the gain used.
TEST_F(RecordVoiceTest, TheVoiceIsPlayedBackAtTheSongsLevelWhateverTheMicrophoneGave) {
  eng::ClipPtr hello = eng::LoadAudioClip(std::string(BIBO_DATA_DIR) + "/../docs/examples/hello.wav");
  eng::ClipPtr song = eng::LoadAudioClip(std::string(BIBO_DATA_DIR) + "/assets/audio/songs/song00.ogg");
  ASSERT_TRUE(hello && song);
  // Both levels are measured from the files, so the expected gains follow if either recording is
  // replaced.
  const double songs = bibo_test::MeasureLevel(*song).lufs;
  const double voice = bibo_test::MeasureLevel(*hello).lufs;
  struct Case {
    double micGainDb;
    double expectedGainDb;  // from the voice's own level, at most +20
  };
  // The expected gain is songs - voice - micGainDb. The first two cases stay under the limit; at
  // -40 dB the full correction would be songs - voice + 40, so the limit of 20 applies.
  for (Case c : {Case{0, songs - voice}, Case{-15, songs - voice + 15}, Case{-40, 20}}) {
    SCOPED_TRACE("the voice at " + std::to_string(c.micGainDb) + " dB");
    eng::AudioClip mic("mic.wav", 1, hello->frequency(), hello->samples());
    // Decibels to an amplitude factor: -15 dB gives about 0.178 and -40 dB gives 0.01. The samples
    // are scaled into a new clip so that hello stays unchanged for the next case. The copy uses
    // one index per sample, which requires hello.wav to have one channel.
    const float gain = static_cast<float>(std::pow(10.0, c.micGainDb / 20));
    for (int i = 0; i < hello->samples(); ++i) mic.data()[i] = hello->data()[i] * gain;
    ASSERT_TRUE(eng::SaveWav(mic, data / "voice.wav"));
    TempDir out;
    RunResult r = Run({Click(0.1, "Start"), Press(1.8), Release(4.8)}, 8, data / "voice.wav",
                      {"--audio-out", out / "speakers.wav"});
    auto replays = r.Events("replay");
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(replays[0]["object"], "base");
    EXPECT_NEAR(replays[0]["gain"].get<double>(), c.expectedGainDb, 0.6);
    EXPECT_NEAR(replays[0]["loudness"].get<double>(), voice + c.micGainDb, 0.6);
    eng::ClipPtr speakers = eng::LoadAudioClip(out / "speakers.wav");
    ASSERT_NE(speakers, nullptr);
    // 4.8 s is the release, where the playback begins, converted to a position in samples.
    const bibo_test::Level played = bibo_test::MeasureLevel(*speakers, 4.8 * speakers->frequency());
    EXPECT_NEAR(played.lufs, voice + c.micGainDb + c.expectedGainDb, 1.0);
    // At the limit the playback stays below the songs: the -40 dB case ends at the voice's level
    // less 20 dB, so the comparison with the songs is left out there.
    if (c.expectedGainDb < 20) { EXPECT_NEAR(played.lufs, songs, 2.0); }
    EXPECT_LE(played.truePeakDb, -1.0);
  }
  // Silence has no measurable loudness, so the trace reports null for it and a gain of 0 instead
  // of the full 20 dB. The replay itself still happens.
  RunResult r = Run({Click(0.1, "Start"), Press(1.8), Release(4.8)}, 6, "silence");
  auto replays = r.Events("replay");
  ASSERT_EQ(replays.size(), 1u);
  EXPECT_EQ(replays[0]["gain"], 0.0);
  EXPECT_TRUE(replays[0]["loudness"].is_null());
}

// The fixture's microphone hears a steady tone: the press and the release cut it mid-sound. The playback
// fades in and out (8 ms of the recording, 6 ms at pitch 1.3) instead of starting and stopping with a click.
TEST_F(RecordVoiceTest, AWordCutByThePressAndTheReleaseFadesInAndOut) {
  TempDir out;
  Run({Click(0.1, "Start"), Press(2.0), Release(3.0)}, 4.5, (data / "mic.wav"), {"--audio-out", out / "speakers.wav"});
  eng::ClipPtr speakers = eng::LoadAudioClip(out / "speakers.wav");
  ASSERT_NE(speakers, nullptr);
  const int rate = speakers->frequency(), ch = speakers->channels();
  const float* x = speakers->data();
  // The two loops below trim the exact zeros from both ends, leaving the first and last sounding
  // samples. Their bounds make them meet in a silent file, which the assert after them then
  // catches.
  int first = 0, last = speakers->samples() - 1;
  while (first < last && x[first * ch] == 0.0f) ++first;
  while (last > first && x[last * ch] == 0.0f) --last;
  ASSERT_LT(first, last);
  auto peak = [&](int from, int to) {
    float p = 0;
    for (int i = from; i < to; ++i) p = std::max(p, std::fabs(x[i * ch]));
    return p;
  };
  // Samples per millisecond, rounded down; all windows below are counted in it.
  const int ms = rate / 1000;
  // The reference level comes from the middle of the sound, 20 ms away from each end and so well
  // outside the 6 ms fades.
  const float steady = peak(first + 20 * ms, last - 20 * ms);
  EXPECT_LT(peak(first, first + ms / 2), 0.15f * steady);
  // At 572 Hz a crest of either sign comes about every 0.87 ms, so a window of 1 ms is sure to
  // contain one and shows the height of the fade, not the phase of the tone.
  EXPECT_GT(peak(first + 3 * ms, first + 4 * ms), 0.4f * steady);  // rising through the fade
  EXPECT_NEAR(peak(first + 7 * ms, first + 12 * ms), steady, 0.05f * steady);
  // The end of the range is exclusive, so last + 1 includes the final sounding sample.
  EXPECT_LT(peak(last - ms / 2, last + 1), 0.15f * steady);
  EXPECT_NEAR(peak(last - 12 * ms, last - 7 * ms), steady, 0.05f * steady);
}

TEST_F(RecordVoiceTest, WithoutAMicrophoneItWarnsEveryFrameAndRecordsNothing) {
  RunResult r = Run({Click(0.1, "Start"), Press(2.0), Release(3.0), Call(3.5, "PlaySong", "1")}, 4, "none");
  int warnings = r.CountLog("warning", "Microphone not connected!");
  // From the click at 0.1 s to the end at 4 s there are 3.9 * 30 = 117 frames; the bound of 113
  // leaves a slack of four.
  EXPECT_GE(warnings, 3.9 * 30 - 3 - 1);  // every frame from the start on
  EXPECT_TRUE(r.Events("trigger", "Lithen").empty());
  EXPECT_EQ(r.Object("Hint")["active"], true);
  EXPECT_EQ(r.Object("Hint/NoMic")["active"], true);
  EXPECT_EQ(r.Object("Hint/Mic")["active"], false);
  EXPECT_TRUE(r.Events("store").empty());
  // Songs need no microphone.
  auto plays = r.Events("play", "base");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0]["clip"], "b.wav");
  EXPECT_EQ(plays[0]["loop"], true);
  EXPECT_FLOAT_EQ(plays[0]["pitch"].get<float>(), 1.0f);
}

TEST_F(RecordVoiceTest, GoodbyeTimingAcrossPressesSongsAndShortTaps) {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    // The length is also the expected number of goodbyes, so an empty list means there must be
    // none. For the 0.1 s tap the formula gives 2.1 + 0.1 - 0.2 = 2.0, already past at the
    // release, so the entry is the release time, 2.1.
    std::vector<double> byeFrom;  // each goodbye lies in [from, from + one frame]
  } cases[] = {
      {"a press shorter than 0.2 s says bye on the first frame after the release",
       {Click(0.1, "Start"), Press(2.0), Release(2.1)}, {2.1}},
      {"a second press during a playback drops the first goodbye",
       {Click(0.1, "Start"), Press(2.0), Release(3.0), Press(3.5), Release(4.0)}, {4.0 + 0.5 - 0.2}},
      {"a song during a playback keeps its goodbye",
       {Click(0.1, "Start"), Press(2.0), Release(3.0), Call(3.2, "PlaySong", "2")}, {3.8}},
      {"StopAnim drops the goodbye", {Click(0.1, "Start"), Press(2.0), Release(3.0), Call(3.2, "StopAnim")}, {}},
      {"nothing records before StartGame", {Press(2.0), Release(3.0)}, {}},
  };
  // The runs last 5.5 s, well beyond 3.8 s, so a goodbye that should have been dropped would still
  // show up as an extra event.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r = Run(c.script, 5.5);
    auto byes = Times(r.Events("trigger", "Bye"));
    ASSERT_EQ(byes.size(), c.byeFrom.size());
    for (size_t i = 0; i < byes.size(); ++i) {
      EXPECT_GT(byes[i], c.byeFrom[i] - 1e-6);
      EXPECT_LE(byes[i], c.byeFrom[i] + 1.0 / 30 + 1e-6);
    }
  }
}

TEST_F(RecordVoiceTest, AReleaseThatEndsNoAcceptedPressPlaysNothing) {
  // Without the press there is no recording and no press time: the character would dance to an empty
  // clip until a goodbye measured from the stage's start.
  struct Case {
    const char* what;
    std::vector<std::string> script;
    std::string mic;
  } cases[] = {
      {"pressed before the button shows (it appears 1.5 s after the start)",
       {Click(0.1, "Start"), Press(1.0), Release(2.5)}, "silence"},
      {"pressed with no microphone, which arrives while the button is held",
       {Click(0.1, "Start"), Press(2.0), At(2.5, R"("do": "mic", "device": "silence")"), Release(3.0)}, "none"},
      {"a release alone", {Click(0.1, "Start"), Release(2.5)}, "silence"},
  };
  // The first case relies on the buttons appearing at 0.1 + 1.5 = 1.6 s: the press at 1.0 s comes
  // too early, while the release at 2.5 s finds the button visible.
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r = Run(c.script, 4, c.mic);
    EXPECT_TRUE(r.Events("trigger", "Lithen").empty());
    EXPECT_TRUE(r.Events("play", "base").empty());
    EXPECT_TRUE(r.Events("trigger", "Dance").empty());
    EXPECT_TRUE(r.Events("trigger", "Bye").empty());
    EXPECT_TRUE(r.Events("store").empty());
  }
  // The next real press and release work as always.
  RunResult r = Run({Click(0.1, "Start"), Press(2.0), At(2.2, R"("do": "mic", "device": "silence")"), Release(2.4),
                     Press(3.0), Release(3.5)}, 4.5, "none");
  // The press at 2.0 s had no microphone, so its release at 2.4 s must play nothing even though
  // the device arrived in between. The single playback belongs to the press at 3.0 s, held for 0.5
  // s.
  ASSERT_EQ(r.Events("play", "base").size(), 1u);
  EXPECT_DOUBLE_EQ(r.Events("play", "base")[0]["time"], 3.5);
  EXPECT_NEAR(r.store["tapTime"].get<double>(), 0.5, 1e-4);
}

TEST_F(RecordVoiceTest, TheStoredTapTimeSurvivesARestartAndDrivesTheReplay) {
  TempDir storeDir;
  // Set before the first run, so all three runs below share this file.
  store = storeDir / "settings.db";
  RunResult first = Run({Click(0.1, "Start"), Press(2.0), Release(3.5)}, 4);
  EXPECT_NEAR(first.store["tapTime"].get<double>(), 1.5, 1e-4);
  RunResult second = Run({Call(1.0, "RepeatRecorder")}, 3);
  auto byes = Times(second.Events("trigger", "Bye"));
  ASSERT_EQ(byes.size(), 0u) << "RecordVoice's frame step is off until StartGame";
  // The same call as in the second run, now after StartGame. The 1.5 s stored by the first run
  // puts the goodbye at 1.0 + 1.5 - 0.2 = 2.3 s.
  RunResult third = Run({Click(0.1, "Start"), Call(1.0, "RepeatRecorder")}, 3);
  byes = Times(third.Events("trigger", "Bye"));
  ASSERT_EQ(byes.size(), 1u);
  EXPECT_GT(byes[0], 1.0 + 1.5 - 0.2 - 1e-6);
  EXPECT_LE(byes[0], 1.0 + 1.5 - 0.2 + 1.0 / 30 + 1e-6);
  EXPECT_TRUE(third.Events("play", "base").empty());  // the recording itself is not kept
}

TEST_F(RecordVoiceTest, TheReplayRepeatsTheLastRecordingOnceEvenAfterASong) {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    double replayAt;
    bool plays;  ///< the recording, once, at 1.3
  } cases[] = {
      {"after a recording", {Click(0.1, "Start"), Press(2.0), Release(3.0)}, 4.0, true},
      {"after a recording and a song", {Click(0.1, "Start"), Press(2.0), Release(3.0), Call(3.5, "PlaySong", "1")}, 4.0,
       true},
      {"a song during the recording", {Click(0.1, "Start"), Press(2.0), Call(2.5, "PlaySong", "2"), Release(3.0)}, 4.0,
       true},
      {"a song and no recording", {Click(0.1, "Start"), Call(2.0, "PlaySong", "0")}, 3.0, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> script = c.script;
    script.push_back(Call(c.replayAt, "RepeatRecorder"));
    // Two seconds after the replay are enough for its goodbye, which is due 0.8 s after it.
    RunResult r = Run(script, c.replayAt + 2);
    // Keeps the playbacks from the replay call onwards, so the one made by the release at 3.0 s is
    // not counted.
    std::vector<nlohmann::json> replays;
    for (auto& e : r.Events("play", "base"))
      if (e["time"].get<double>() >= c.replayAt - 1e-6) replays.push_back(e);
    if (!c.plays) {
      EXPECT_TRUE(replays.empty());
      // The song plays on at its own pitch; the goodbye waits the stored length (none: at once).
      EXPECT_FLOAT_EQ(r.Events("play", "base").back()["pitch"].get<float>(), 1.0f);
      EXPECT_EQ(r.Events("trigger", "Bye").size(), 1u);
      continue;
    }
    ASSERT_EQ(replays.size(), 1u);
    EXPECT_EQ(replays[0]["clip"], "Microphone");
    EXPECT_FLOAT_EQ(replays[0]["pitch"].get<float>(), 1.3f);
    EXPECT_EQ(replays[0]["loop"], false);
    // The goodbye after the held second, less 0.2 s; and the song's stop button has nothing to stop.
    auto byes = Times(r.Events("trigger", "Bye"));
    // The release may already have caused a goodbye at 3.8 s, before the replay at 4.0 s. The
    // checks therefore take the last one, due at 4.0 + 1.0 - 0.2 = 4.8 s.
    ASSERT_FALSE(byes.empty());
    EXPECT_GT(byes.back(), c.replayAt + 1.0 - 0.2 - 1e-6);
    EXPECT_LE(byes.back(), c.replayAt + 1.0 - 0.2 + 1.0 / 30 + 1e-6);
    // The release played the recording too, not the song that took the source while the button was held.
    for (auto& e : r.Events("play", "base"))
      if (e["pitch"].get<float>() > 1.0f) { EXPECT_EQ(e["clip"], "Microphone") << e.dump(); }
  }
}

// The automatic pair stores 3.0 - 1.0 = 2.0 s just as a held button would, but without the Dance
// trigger. Its goodbye is due at 3.0 + 2.0 - 0.2 = 4.8 s, inside the 5.5 s run.
TEST_F(RecordVoiceTest, AutomaticRecordAndPlayStoreTheTimeBetweenThem) {
  RunResult r = Run({Click(0.1, "Start"), Call(1.0, "AutoRecord"), Call(3.0, "AutoPlay")}, 5.5);
  EXPECT_NEAR(r.store["tapTime"].get<double>(), 2.0, 1e-4);
  EXPECT_TRUE(r.Events("trigger", "Dance").empty());
  std::vector<float> speeds;
  for (auto& e : r.Events("param", "Speed")) speeds.push_back(e["value"].get<float>());
  EXPECT_EQ(speeds, (std::vector<float>{-1, 1}));
  ASSERT_EQ(r.Events("play", "base").size(), 1u);
  EXPECT_EQ(r.Events("trigger", "Bye").size(), 1u);
}

// The counters work without StartGame, so the scripts hold nothing but calls. Sixteen calls of
// animDance1 change the speed at the 8th and 16th; the 8th has i = 7 and so falls at 0.5 + 0.7 =
// 1.2 s.
TEST_F(RecordVoiceTest, DanceCountersChangeSpeedEveryEighthAndEveryFourthCall) {
  std::vector<std::string> script;
  for (int i = 0; i < 16; ++i) script.push_back(Call(0.5 + i * 0.1, "animDance1"));
  RunResult one = Run(script, 3);
  std::vector<double> at;
  for (auto& e : one.Events("param", "Speed")) at.push_back(e["value"].get<double>());
  EXPECT_EQ(at, (std::vector<double>{2, 2}));
  EXPECT_NEAR(one.Events("param", "Speed")[0]["time"].get<double>(), 0.5 + 7 * 0.1, 1e-4);

  script.clear();
  // Twelve calls give three changes, at the 4th, 8th and 12th. The first has i = 3, at 0.8 s; the
  // count starts afresh because this is a new run.
  for (int i = 0; i < 12; ++i) script.push_back(Call(0.5 + i * 0.1, "animDance2"));
  RunResult two = Run(script, 3);
  EXPECT_EQ(two.Events("param", "Speed").size(), 3u);
  EXPECT_NEAR(two.Events("param", "Speed")[0]["time"].get<double>(), 0.5 + 3 * 0.1, 1e-4);
}

TEST_F(RecordVoiceTest, TheStageUiAppearsOnce15SecondsAfterTheStartEvenIfStartIsPressedAgain) {
  // The second click falls inside the 1.5 s wait and the third after it. If the second restarted
  // the wait, the UI would appear at 2.5 s instead of 2.0 s; if either began another one, there
  // would be a risk of a second appearance.
  RunResult r = Run({Click(0.5, "Start"), Click(1.0, "Start"), Click(2.5, "Start")}, 4);
  auto shown = r.Events("active", "UI");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NEAR(shown[0]["time"].get<double>(), 0.5 + 1.5, 1e-4);  // started by the frame step of the click's frame
  EXPECT_EQ(r.Events("active", "Circle").size(), 1u);
  EXPECT_EQ(r.Object("Hint/Mic")["active"], true);
  EXPECT_EQ(r.Object("Hint/Hand")["active"], true);
}

}  // namespace
