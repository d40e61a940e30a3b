// SPDX-License-Identifier: MIT
// The stage's talk-back mode: the loudness loop, 6 s of listening and 6 s of talking, songs in its place,
// the random outfit, and the mode switch that keeps it from fighting the hold-to-talk button.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/run_bibo.h"
#include "support/stage_script.h"

namespace {

using bibo_test::Call;
using bibo_test::Do;
using bibo_test::RunResult;
using bibo_test::RunStage;
using bibo_test::TempDir;

constexpr double kTalkBackOn = 2.0;  // the ear button is on the stage's interface from 1.5 s

/// A microphone that hears a steady level (16-bit steps of 1/32768) from `from` seconds on.
std::string SteadyMic(const TempDir& dir, const std::string& name, int level, double from = 0, double seconds = 30) {
  const int rate = 44100;
  eng::AudioClip clip(name, 1, rate, static_cast<int>(rate * seconds));
  // The level is constant, so the loudness does not depend on where a measurement falls. Samples
  // before `from` are exact zeros: with `from` at 3, the first 132300 samples are silent.
  for (int i = 0; i < clip.samples(); ++i) clip.data()[i] = i >= from * rate ? level / 32768.0f : 0.0f;
  std::string path = dir / name;
  // An EXPECT because ASSERT needs a function that returns void: a failed save marks the test as
  // failed, but the path is still returned and the run goes on.
  EXPECT_TRUE(eng::SaveWav(clip, path));
  return path;
}

// The character's triggers that are in `names`, in the order they fired; the order of `names` has
// no effect. Triggers left out of `names` cannot disturb a comparison of the whole sequence.
std::vector<std::string> Triggers(const RunResult& r, const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (auto& e : r.Events("trigger"))
    if (e["object"] == "base")
      for (auto& n : names)
        if (e["name"] == n) out.push_back(n);
  return out;
}

int LoudnessLines(const RunResult& r) {
  int n = 0;
  // rfind with position 0 can match at the very start of the text and nowhere else, so this is a
  // starts-with test; each match adds 1.
  for (auto& [level, text] : r.log) n += level == "info" && text.rfind("Clip Loudness = ", 0) == 0;
  return n;
}

// The two levels are neighbouring 16-bit steps on either side of the threshold. The 14 s after the
// switch hold one whole round, 6 s of listening and 6 s of talking, with about 2 s to spare.
TEST(TalkBackTest, OnlyALoudnessAboveTheThresholdStartsListeningThenTalkingThenWaiting) {
  TempDir dir;
  // 393/32768 = 0.01199 (at the threshold, to the microphone's 16-bit step); 394/32768 = 0.01202 (above).
  struct Case {
    int level;
    bool listens;
  };
  for (Case c : {Case{393, false}, Case{394, true}}) {
    SCOPED_TRACE(c.level);
    RunResult r = RunStage({Do(kTalkBackOn, "click", "StageUI/TalkBackButton")}, kTalkBackOn + 14, "",
                           SteadyMic(dir, "level" + std::to_string(c.level) + ".wav", c.level));
    auto triggers = Triggers(r, {"Idle", "Listen", "Talk"});
    if (!c.listens) {
      EXPECT_EQ(triggers, std::vector<std::string>{"Idle"});
      // 14 s at 30 frames a second: at least 420 lines are expected, so a loop that skips frames
      // while it waits is caught too.
      EXPECT_GE(LoudnessLines(r), 14 * 30);  // measured on every waiting frame
      continue;
    }
    // At least four, not exactly four: the microphone stays loud, so a new round can begin before
    // the run ends. Stopping here on fewer also keeps begin() + 4 and at[3] within range.
    ASSERT_GE(triggers.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(triggers.begin(), triggers.begin() + 4),
              (std::vector<std::string>{"Idle", "Listen", "Talk", "Idle"}));
    // Filtered by the same object and names as `triggers`, so the indexes line up: at[1] is
    // Listen, at[2] is Talk and at[3] is the return to Idle.
    std::vector<double> at;
    for (auto& e : r.Events("trigger"))
      if (e["object"] == "base" && (e["name"] == "Listen" || e["name"] == "Talk" || e["name"] == "Idle"))
        at.push_back(e["time"].get<double>());
    // A change can land one frame late, hence 1/30 s of tolerance, plus a little for rounding.
    EXPECT_NEAR(at[2] - at[1], 6.0, 1.0 / 30 + 1e-6);  // listening
    EXPECT_NEAR(at[3] - at[2], 6.0, 1.0 / 30 + 1e-6);  // talking
    auto plays = r.Events("play", "TalkBack");
    // One playback, though the child is still loud: a second round of listening starts near 14 s
    // and would last until about 20 s, past the end of the run at 16 s.
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["clip"], "Microphone");
    EXPECT_FLOAT_EQ(plays[0]["pitch"].get<float>(), 1.3f);
    // Nothing is measured while listening or talking: about 12 s of frames go unlogged.
    EXPECT_LT(LoudnessLines(r), (14 - 11) * 30);
  }
}

TEST(TalkBackTest, ALoudSoundDuringASongNeverStartsListeningAndStoppingTheSongWaitsAgain) {
  TempDir dir;
  // Silent until 3 s, so the mode is still waiting when the song starts at 2.5 s and the noise
  // falls inside the song. The level, 3000/32768 = 0.092, is well above the threshold. With the
  // stop at 6 s and the end at 6.5 s, the last Listen has no time to become a Talk.
  std::string loud = SteadyMic(dir, "loud.wav", 3000, kTalkBackOn + 1);
  RunResult r = RunStage({Do(kTalkBackOn, "click", "StageUI/TalkBackButton"),
                          Call(kTalkBackOn + 0.5, "TalkBack", "GameController.PlaySong", 2),
                          Do(kTalkBackOn + 4, "click", "StageUI/StopSong")},
                         kTalkBackOn + 4.5, "", loud);
  // Stopping ends in waiting, and as the child is still loud the next frame listens.
  EXPECT_EQ(Triggers(r, {"Idle", "Listen", "Talk"}), (std::vector<std::string>{"Idle", "Talk", "Idle", "Listen"}));
  auto plays = r.Events("play", "TalkBack");
  ASSERT_FALSE(plays.empty());
  EXPECT_EQ(plays[0]["clip"], "song02.ogg");
  EXPECT_TRUE(plays[0]["loop"].get<bool>());
  // A song keeps its own pitch, unlike the child's voice, which is played at 1.3.
  EXPECT_FLOAT_EQ(plays[0]["pitch"].get<float>(), 1.0f);
  EXPECT_FALSE(r.Object("StageUI/StopSong")["active"].get<bool>());
}

TEST(TalkBackTest, TheHoldToTalkButtonTakesTheMicrophoneFromTheTalkBackMode) {
  TempDir dir;
  std::string loud = SteadyMic(dir, "loud.wav", 3000);
  // Listening starts at once when loud; pressing the record button then stops the talk-back loop,
  // whose pending move to talking never arrives.
  RunResult r = RunStage({Do(kTalkBackOn, "click", "StageUI/TalkBackButton"),
                          Do(kTalkBackOn + 2, "press", "StageUI/RecordButton"),
                          Do(kTalkBackOn + 3, "release", "StageUI/RecordButton")},
                         kTalkBackOn + 10, "", loud);
  // Listening from about 2 s would turn to talking at about 8 s. The run lasts until 12 s, so the
  // absence of Talk shows that the move was dropped and not merely still to come.
  EXPECT_EQ(Triggers(r, {"Idle", "Listen", "Talk"}), (std::vector<std::string>{"Idle", "Listen"}));
  EXPECT_TRUE(r.Events("play", "TalkBack").empty());
  auto plays = r.Events("play", "base");
  ASSERT_EQ(plays.size(), 1u);  // the hold-to-talk playback, from its own recording
  EXPECT_EQ(r.Object("TalkBack")["active"], false);
  EXPECT_EQ(r.Object("StageUI/TalkBackButton")["sprite"], "talk_back_off.svg");
}

TEST(TalkBackTest, TheTalkBackModeAndTheCharactersOwnSoundsNeverPlayTogether) {
  using bibo_test::At;
  // One tap on the lantern as two script lines, finger down and finger up 0.1 s later. The cases
  // below pick them out by index, as a braced list cannot splice in a vector.
  auto lantern = [](double t) {
    return std::vector<std::string>{At(t, R"("do": "touch", "phase": "began", "x": 7.4, "y": 2.5)"),
                                    At(t + 0.1, R"("do": "touch", "phase": "ended", "x": 7.4, "y": 2.5)")};
  };
  // The same click switches the mode on or off, so what it does depends on the clicks before it.
  auto ear = [](double t) { return Do(t, "click", "StageUI/TalkBackButton"); };
  struct Case {
    const char* what;
    std::vector<std::string> script;
    bool talkBackOnAtEnd;
    // Whether the character's last sound was started after its last stop. In the replay case the
    // recording made from 3.5 s to 4 s gives the replay at 6 s something to play, after the ear
    // button at 5 s has brought talk-back on again.
    bool stageSoundAtEnd;
  } cases[] = {
      {"a lantern song ends talk-back", {ear(kTalkBackOn), lantern(kTalkBackOn + 1)[0], lantern(kTalkBackOn + 1)[1]},
       false, true},
      {"the replay button ends talk-back", {ear(kTalkBackOn), Do(kTalkBackOn + 1, "click", "StageUI/ReplayButton"),
                                            Do(kTalkBackOn + 1.5, "press", "StageUI/RecordButton"),
                                            Do(kTalkBackOn + 2, "release", "StageUI/RecordButton"), ear(kTalkBackOn + 3),
                                            Do(kTalkBackOn + 4, "click", "StageUI/ReplayButton")},
       false, true},
      {"talk-back stops a lantern song", {lantern(kTalkBackOn)[0], lantern(kTalkBackOn)[1], ear(kTalkBackOn + 1)},
       true, false},
      {"talk-back stops a hold-to-talk playback running on through its silent end",
       {Do(kTalkBackOn, "press", "StageUI/RecordButton"), Do(kTalkBackOn + 0.5, "release", "StageUI/RecordButton"),
        ear(kTalkBackOn + 1)},
       true, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r = RunStage(c.script, kTalkBackOn + 5);
    EXPECT_EQ(r.Object("TalkBack")["active"], c.talkBackOnAtEnd);
    EXPECT_EQ(r.Object("StageUI/TalkBackButton")["sprite"], c.talkBackOnAtEnd ? "talk_back_on.svg" : "talk_back_off.svg");
    auto plays = r.Events("play", "base");
    auto stops = r.Events("stop", "base");
    // -1 stands for no such event and sorts before any real time: a play without a stop counts as
    // sounding, and a run with neither gives -1 > -1, which is false. Equal times count as
    // stopped.
    double lastPlay = plays.empty() ? -1 : plays.back()["time"].get<double>();
    double lastStop = stops.empty() ? -1 : stops.back()["time"].get<double>();
    EXPECT_EQ(lastPlay > lastStop, c.stageSoundAtEnd);
  }
}

TEST(TalkBackTest, TheTalkBackModeDressesTheCharacterInARandomHatGlassesAndScarfOncePerLoad) {
  std::vector<std::vector<int>> outfits;
  for (unsigned seed : {1u, 2u, 3u}) {
    // The options are filled in here because each run needs a seed of its own.
    bibo_test::RunOptions o;
    o.scene = "Game";
    o.seconds = kTalkBackOn + 1;
    o.seed = seed;
    o.script = {Do(kTalkBackOn, "click", "StageUI/TalkBackButton")};
    RunResult r = bibo_test::RunBibo(o);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<int> outfit = {r.store["HatIndex"], r.store["GlassesIndex"], r.store["ScarfIndex"]};
    EXPECT_GE(outfit[0], 0);
    EXPECT_LT(outfit[0], 12);
    EXPECT_GE(outfit[1], 0);
    EXPECT_LT(outfit[1], 8);
    EXPECT_GE(outfit[2], 0);
    EXPECT_LT(outfit[2], 12);
    // Hair is not part of the random outfit, so it keeps the value the stage load gave it.
    EXPECT_EQ(r.store["HairIndex"], 7);
    const std::pair<const char*, int> worn[] = {{"base/Body/Head/HatAnchor/Hat", outfit[0]},
                                                {"base/Body/Head/GlassesAnchor/Glasses", outfit[1]},
                                                {"base/Body/ScarfAnchor/Scarf", outfit[2]}};
    // The index completes the object's name: hat 4 is base/Body/Head/HatAnchor/Hat4. This ties the
    // stored numbers to what the character really wears.
    for (auto& [prefix, index] : worn) EXPECT_TRUE(r.Object(prefix + std::to_string(index))["active"].get<bool>());
    outfits.push_back(outfit);
  }
  // Fails only if all three outfits are the same; two alike are accepted, as a random draw may
  // repeat.
  EXPECT_FALSE(outfits[0] == outfits[1] && outfits[1] == outfits[2]);
}

// The mode comes on at 2 s, goes off at 2.5 s and returns at 2.7 s within one load. The stage is
// left at 3 s and entered again at 3.5 s; the last click waits until 5.5 s because the ear button
// needs 1.5 s to appear.
TEST(TalkBackTest, EachStageLoadDrawsANewOutfitAndSwitchingModesKeepsIt) {
  // Talk-back on, off and on again; out to the menu and back; talk-back on again.
  RunResult r = RunStage({Do(kTalkBackOn, "click", "StageUI/TalkBackButton"),
                          Do(kTalkBackOn + 0.5, "click", "StageUI/TalkBackButton"),
                          Do(kTalkBackOn + 0.7, "click", "StageUI/TalkBackButton"),
                          Do(kTalkBackOn + 1.0, "click", "StageUI/MenuButton"),
                          Do(kTalkBackOn + 1.5, "click", "UI/GameScene"),
                          Do(kTalkBackOn + 3.5, "click", "StageUI/TalkBackButton")},
                         kTalkBackOn + 4);
  // Every write of the worn hat: the load's reset to none, then the controller's random pick.
  std::vector<std::pair<double, int>> hats;
  for (auto& e : r.Events("store"))
    if (e["key"] == "HatIndex") hats.push_back({e["time"].get<double>(), e["value"].get<int>()});
  ASSERT_EQ(hats.size(), 4u);  // reset, pick, reset, pick: no pick when the mode came back on
  // 12 means no hat, one past the last real index of 11, so a pick cannot be mistaken for a reset.
  EXPECT_EQ(hats[0].second, 12);
  EXPECT_NEAR(hats[1].first, kTalkBackOn, 0.1);
  EXPECT_EQ(hats[2].second, 12);
  EXPECT_NEAR(hats[3].first, kTalkBackOn + 3.5, 0.1);
  EXPECT_LT(hats[1].second, 12);
  EXPECT_LT(hats[3].second, 12);
  int hairWrites = 0;
  for (auto& e : r.Events("store")) hairWrites += e["key"] == "HairIndex";
  EXPECT_EQ(hairWrites, 2);  // only the loads' resets: the controller never picks hair
}

// The panel opens 0.3 s after the switch, and the run goes on for another 3.7 s, so that anything
// the switch left pending has time to bring the stage's interface back over it.
TEST(TalkBackTest, AShopOrSongListOpenedJustAfterSwitchingTheModeOnStaysInFrontOfTheStage) {
  struct Case {
    std::string open, panel;
  };
  for (const Case& c : {Case{"OpenShop.OpenShop1", "ShopUI"}, Case{"OpenShop.OpenSongList", "SongsUI"}}) {
    SCOPED_TRACE(c.open);
    RunResult r = RunStage({Do(kTalkBackOn, "click", "StageUI/TalkBackButton"),
                            Call(kTalkBackOn + 0.3, "OpenCloseShop", c.open)},
                           kTalkBackOn + 4);
    EXPECT_TRUE(r.Object(c.panel)["active"].get<bool>());
    EXPECT_FALSE(r.Object("StageUI")["active"].get<bool>());
    // The final state alone would miss an interface that came back for a moment and was hidden
    // again, so every activation after the opening is looked at.
    for (auto& e : r.Events("active", "StageUI"))
      EXPECT_FALSE(e["time"].get<double>() > kTalkBackOn + 0.3 && e["active"].get<bool>()) << e.dump();
  }
}

}  // namespace
