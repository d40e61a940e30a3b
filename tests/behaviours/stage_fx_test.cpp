// SPDX-License-Identifier: MIT
// The stage's effects, run through the bibo binary on a small stage: the touch probe and what it reacts
// to (hearts, ice, balloons, the lantern), the balloon spawner, rising balloons and the spectrum bars.
#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "engine/math.h"
#include "support/run_bibo.h"
#include "support/script_lines.h"

namespace {

using bibo_test::Call;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;
using bibo_test::Touch;
using bibo_test::WriteFile;
using nlohmann::json;

// Songs are numbered 0 to 16. The lantern test needs the last index to be 16, as it expects the
// cycle to wrap after song16.
constexpr int kSongs = 17;
constexpr int kOutputRate = 48000;  // the headless mixer's rate
constexpr int kToneBand = 4;        // of 1024 bands at 48 kHz: 93.75 Hz
// The expected bar heights depend on this: a bar of 1 at heightMultiplier 4 means the tone's band
// reads 0.25, half the amplitude.
constexpr float kToneAmplitude = 0.5f;
// Must equal the Probe's position in the scene text below; the tests compare against it to see
// that the probe has gone back.
const eng::Vec2 kRest{-14, 3};

// What differs between stages, mostly as raw JSON pasted into the scene text. Each setter returns
// a changed copy, so calls chain, as in StageOptions().Speed(3).Objects(...), and the object they
// start from stays as it was.
struct StageOptions {
  // At zero the balloons don't rise, so tests can count them and read their spawn heights without
  // losing any off the top.
  float balloonSpeed = 0;
  std::string spawnerFields = R"("ballonList": ["balloon"], "minX": -6, "maxX": 6)";
  std::string baseComponents;  ///< more components of "base", each with a leading comma
  std::string extraObjects;    ///< more scene objects, each with a leading comma

  StageOptions Speed(float s) const { return With(&StageOptions::balloonSpeed, s); }
  StageOptions Spawner(std::string fields) const { return With(&StageOptions::spawnerFields, std::move(fields)); }
  StageOptions Base(std::string components) const { return With(&StageOptions::baseComponents, std::move(components)); }
  StageOptions Objects(std::string objects) const { return With(&StageOptions::extraObjects, std::move(objects)); }

 private:
  // V is deduced from both the member and the value, so the two types must match exactly: a float
  // for balloonSpeed, a std::string for the rest.
  template <class V>
  StageOptions With(V StageOptions::*member, V value) const {
    StageOptions o = *this;
    o.*member = std::move(value);
    return o;
  }
};

/// A data folder with one scene "Stage": camera, "base" (songs song00..song16, all a steady tone in
/// band 4), the probe, three particle systems, the spawner, and Heart, Ice and Fanos boxes at y = 2.
class Stage {
 public:
  // Writes the whole data folder once. Run only points the binary at it, so one stage can serve
  // several runs that each start from the same files.
  explicit Stage(const StageOptions& o = {}) {
    WriteFile(dir_.path() / "build.json", R"({"scenes": ["Stage"]})");
    std::filesystem::create_directories(dir_.path() / "assets/audio");
    // 2048 samples = four whole periods of the tone, so the looping song is a steady tone.
    eng::AudioClip tone("tone", 1, kOutputRate, 2048);
    // The phase grows by 2 pi * 4 / 2048 a sample, so a period is 512 samples, and 48000 / 512 =
    // 93.75 Hz, the middle of the tone's band. A length that isn't a whole number of periods would
    // click at the loop and spread into other bands.
    for (int i = 0; i < tone.samples(); ++i)
      tone.data()[i] = kToneAmplitude * std::sin(2 * std::numbers::pi_v<float> * kToneBand * i / 2048.0f);
    std::string songs;
    for (int i = 0; i < kSongs; ++i) {
      std::string name = "audio/" + SongName(i);
      EXPECT_TRUE(eng::SaveWav(tone, dir_ / ("assets/" + name)));
      // Builds the inside of a JSON array: the comma goes before each name but the first, giving
      // "audio/song00.wav", "audio/song01.wav" and so on.
      songs += (i ? ", \"" : "\"") + name + "\"";
    }
    for (const char* effect : {"heart", "snow", "pop"})
      EXPECT_TRUE(eng::SaveWav(eng::AudioClip(effect, 1, 8000, 80), dir_ / ("assets/audio/" + std::string(effect) + ".wav")));
    // The two templates differ only in name. The shared tag is what Balloons() counts by; the name
    // lets the spawner test see that both are used.
    for (const char* name : {"balloon", "balloon2"})
      WriteFile(dir_.path() / ("templates/" + std::string(name) + ".json"),
                R"({"name": ")" + std::string(name) + R"(", "tag": "Ballon", "components": [
                    {"type": "CircleCollider2D", "radius": 0.5}, {"type": "Animator"},
                    {"type": "MoveUp", "speed": )" + std::to_string(o.balloonSpeed) + "}]}");
    // The result starts with a comma because it is appended to an objects array that already has
    // members. The boxes are 1 wide and their centres 4 apart, so the probe, 0.2 in radius, can't
    // touch two at once.
    auto box = [](const char* name, const char* tag, int x) {
      return std::string(R"(, {"name": ")") + name + R"(", "tag": ")" + tag + R"(", "position": [)" +
             std::to_string(x) + R"(, 2, 0], "components": [{"type": "BoxCollider2D", "size": [1, 1]}]})";
    };
    // playOnAwake is off so that a "play" event comes from a touch and not from the scene's start.
    auto particles = [](const char* name) {
      return std::string(R"(, {"name": ")") + name +
             R"(", "components": [{"type": "ParticleSystem", "playOnAwake": false, "emissionRate": 10}]})";
    };
    // Hearts, Snow1 and Snow2 are referred to by name before they are listed. The base components
    // and extra objects are pasted in as they are, so a missing leading comma would break the
    // JSON.
    WriteFile(dir_.path() / "scenes/Stage.json",
              R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
  {"name": "base", "components": [{"type": "AudioSource"}, {"type": "Animator"},
    {"type": "RecordVoice", "songsList": [)" + songs + "]}" + o.baseComponents + R"(]},
  {"name": "Probe", "position": [-14, 3, 0], "components": [
    {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true}, {"type": "AudioSource"},
    {"type": "TouchParticle", "heartParticle": {"ref": "Hearts"}, "snow1": {"ref": "Snow1"},
     "snow2": {"ref": "Snow2"}, "animtime": 1,
     "effectsClip": ["audio/heart.wav", "audio/snow.wav", "audio/pop.wav"]}]},
  {"name": "Ballon Spawner", "components": [{"type": "BallonSpwaner", )" + o.spawnerFields + "}]}" +
                  particles("Hearts") + particles("Snow1") + particles("Snow2") + box("Heart", "Heart", -4) +
                  box("Ice", "Ice", 0) + box("Fanos", "Fanos", 4) + o.extraObjects + "]}");
  }

  // Pads to two digits, so 7 gives song07.wav and 16 gives song16.wav, the names the lantern test
  // spells out.
  static std::string SongName(int i) { return (i < 10 ? "song0" : "song") + std::to_string(i) + ".wav"; }

  // Pass false for expectSuccess when the scene is meant to be refused; the caller then checks the
  // exit code and the error text itself.
  RunResult Run(double seconds, std::vector<std::string> script = {}, bool expectSuccess = true) const {
    RunOptions o;
    o.data = dir_.path().string();
    o.seconds = seconds;
    o.script = std::move(script);
    RunResult r = RunBibo(o);
    if (expectSuccess) {
      EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    }
    return r;
  }

 private:
  TempDir dir_;
};


/// A tap: the touch begins at `at` and ends 0.2 s later.
std::vector<std::string> Taps(std::vector<std::pair<double, eng::Vec2>> taps) {
  std::vector<std::string> lines;
  for (auto& [at, p] : taps) {
    lines.push_back(Touch(at, "began", p.x, p.y));
    lines.push_back(Touch(at + 0.2, "ended", p.x, p.y));
  }
  return lines;
}

// The centres of the Heart, Ice and Fanos boxes in the stage's scene; they must move together with
// the box() calls there.
const eng::Vec2 kHeart{-4, 2}, kIce{0, 2}, kFanos{4, 2};
// Placed at (6, 0), clear of the three boxes, so a tap on this balloon meets nothing else.
constexpr const char* kSceneBalloon = R"(, {"template": "balloon", "position": [6, 0, 0]})";

std::vector<json> Balloons(const RunResult& r) {
  std::vector<json> out;
  for (auto& o : r.scene)
    if (o["tag"] == "Ballon") out.push_back(o);
  return out;
}

std::vector<std::string> Actions(const RunResult& r, const std::string& system) {
  std::vector<std::string> out;
  for (auto& e : r.Events("particles", system)) out.push_back(e["action"]);
  return out;
}

std::vector<std::string> LogsStartingWith(const RunResult& r, const std::string& prefix) {
  std::vector<std::string> out;
  // rfind with start 0 can only match at the beginning of the text, which makes this a "starts
  // with" test.
  for (auto& [level, text] : r.log)
    if (level == "info" && text.rfind(prefix, 0) == 0) out.push_back(text);
  return out;
}

void ExpectProbeAt(const RunResult& r, eng::Vec2 p) {
  json probe = r.Object("Probe");
  // A failed ASSERT leaves only this helper: the calling test is marked failed but carries on.
  ASSERT_FALSE(probe.is_null());
  EXPECT_NEAR(probe["position"][0].get<float>(), p.x, 1e-3);
  EXPECT_NEAR(probe["position"][1].get<float>(), p.y, 1e-3);
}

// --- the touch probe ------------------------------------------------------------------------------

TEST(TouchProbe, LanternCyclesSongsFrom12AndBringsBalloonsOnlyWhenThereAreNone) {
  Stage stage;
  std::vector<std::pair<double, eng::Vec2>> taps;
  // Touches begin at 0.5, 1.0 ... 3.0 s and the last ends at 3.2 s, inside the 3.6 s run.
  for (int i = 0; i < 6; ++i) taps.push_back({0.5 + 0.5 * i, kFanos});
  RunResult r = stage.Run(3.6, Taps(taps));
  std::vector<std::string> songs;
  for (auto& e : r.Events("play", "base")) songs.push_back(e["clip"]);
  // Six touches over the five songs 12 to 16: the sixth shows that the cycle wraps to 12 and not
  // to song 0.
  EXPECT_EQ(songs, (std::vector<std::string>{"song12.wav", "song13.wav", "song14.wav", "song15.wav", "song16.wav",
                                             "song12.wav"}));
  EXPECT_EQ(LogsStartingWith(r, "touch fanos"),
            (std::vector<std::string>{"touch fanos12", "touch fanos13", "touch fanos14", "touch fanos15",
                                      "touch fanos16", "touch fanos12"}));
  // Twenty from the first touch; the five later touches found balloons and added none.
  EXPECT_EQ(Balloons(r).size(), 20u);
  ExpectProbeAt(r, kRest);
}

TEST(TouchProbe, HeartPlaysHeartsAndBringsBalloonsThenStopsAndClearsAfterSixSeconds) {
  Stage stage;
  // The touch at 0.5 s puts the stop near 6.5 s, so 7 s is just long enough to see it.
  RunResult r = stage.Run(7, Taps({{0.5, kHeart}}));
  auto events = r.Events("particles", "Hearts");
  ASSERT_EQ(Actions(r, "Hearts"), (std::vector<std::string>{"play", "stop", "clear"}));
  EXPECT_NEAR(events[1]["time"].get<double>() - events[0]["time"].get<double>(), 6, 0.05);
  auto shots = r.Events("oneshot", "Probe");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]["clip"], "heart.wav");
  EXPECT_EQ(Balloons(r).size(), 20u);
  EXPECT_TRUE(Actions(r, "Snow1").empty());
}

TEST(TouchProbe, HeartDoesNothingWhileABalloonIsUp) {
  Stage stage(StageOptions().Objects(kSceneBalloon));
  RunResult r = stage.Run(1.5, Taps({{0.5, kHeart}}));
  EXPECT_TRUE(Actions(r, "Hearts").empty());
  // No object is named here, so a sound from anywhere in the scene would fail the test.
  EXPECT_TRUE(r.Events("oneshot").empty());
  EXPECT_EQ(Balloons(r).size(), 1u);
  ExpectProbeAt(r, kRest);  // the probe still goes back
}

TEST(TouchProbe, IceSnowsForSixSecondsAndIgnoresTouchesMeanwhile) {
  Stage stage;
  // The first snow lasts from about 0.5 to 6.5 s: the touch at 2.0 falls inside it and is ignored,
  // the one at 7.0 starts it again. The second stop would come near 13 s, after the run, so the
  // actions end with "play".
  RunResult r = stage.Run(8, Taps({{0.5, kIce}, {2.0, kIce}, {7.0, kIce}}));
  for (const char* snow : {"Snow1", "Snow2"}) {
    EXPECT_EQ(Actions(r, snow), (std::vector<std::string>{"play", "stop", "play"})) << snow;
    auto events = r.Events("particles", snow);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_NEAR(events[1]["time"].get<double>() - events[0]["time"].get<double>(), 6, 0.05);
  }
  auto shots = r.Events("oneshot", "Probe");
  ASSERT_EQ(shots.size(), 2u);
  for (auto& s : shots) EXPECT_EQ(s["clip"], "snow.wav");
  EXPECT_TRUE(Actions(r, "Hearts").empty());
}

TEST(TouchProbe, PoppedBalloonStopsReactingAtOnceButStaysForItsAnimation) {
  Stage stage(StageOptions().Objects(kSceneBalloon));
  // The second tap hits the same balloon 0.4 s after the first, while it is still in the scene for
  // its animation. A second log line or pop would mean that it still reacts.
  auto taps = Taps({{0.5, {6, 0}}, {0.9, {6, 0}}});
  // The run ends at 1.4 s, before the removal at about 1.53 s; the longer run below ends after it.
  RunResult during = stage.Run(1.4, taps);
  EXPECT_EQ(during.CountLog("info", "touch ballon"), 1);
  auto shots = during.Events("oneshot", "Probe");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]["clip"], "pop.wav");
  auto balloons = Balloons(during);
  ASSERT_EQ(balloons.size(), 1u);
  EXPECT_EQ(balloons[0]["animator"]["explode"], true);

  RunResult after = stage.Run(1.7, taps);  // animtime 1 s after the pop at about 0.53 s
  EXPECT_TRUE(Balloons(after).empty());
}

// The probe jumps back after its first contact, so a touch on colliders that overlap reacts once.
TEST(TouchProbe, ATouchOnOverlappingThingsReactsOnce) {
  // In the first case the touch at x = 6.1 is 0.1 from both balloon centres, well inside their
  // radius of 0.5. In the second the balloon sits exactly on the lantern's centre.
  struct Case {
    const char* what;
    const char* objects;
    eng::Vec2 at;
  } cases[] = {
      {"two balloons", R"(, {"template": "balloon", "position": [6, 0, 0]}, {"template": "balloon2", "position": [6.2, 0, 0]})",
       {6.1f, 0}},
      {"a balloon before the lantern", R"(, {"template": "balloon", "position": [4, 2, 0]})", kFanos},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stage stage(StageOptions().Objects(c.objects));
    RunResult r = stage.Run(1.2, Taps({{0.5, c.at}}));
    // Both kinds of reaction are added up because the test doesn't fix which of the overlapping
    // things wins, only that one does.
    const size_t reactions = LogsStartingWith(r, "touch ballon").size() + LogsStartingWith(r, "touch fanos").size();
    EXPECT_EQ(reactions, 1u);
    EXPECT_LE(r.Events("oneshot", "Probe").size(), 1u);
    ExpectProbeAt(r, {-14, 3});
  }
}

TEST(TouchProbe, FollowsTouchesThatBeginAboveYMinusTwo) {
  struct Case {
    const char* name;
    std::vector<std::string> script;
    eng::Vec2 expected;
  } cases[] = {
      {"begins at y = -2 exactly", {Touch(0.3, "began", 3, -2)}, kRest},
      {"begins just above", {Touch(0.3, "began", 3, -1.9f)}, {3, -1.9f}},
      {"moving does not drag it", {Touch(0.3, "began", 3, 1), Touch(0.5, "moved", 2, 1)}, {3, 1}},
      {"a cancelled touch leaves it", {Touch(0.3, "began", 3, 1), Touch(0.5, "cancelled", 3, 1)}, {3, 1}},
      {"an ended touch sends it back", {Touch(0.3, "began", 3, 1), Touch(0.5, "ended", 3, 1)}, kRest},
      {"resetpos sends it back", {Touch(0.3, "began", 3, 1), Call(0.5, "Probe", "TouchParticle.resetpos")}, kRest},
  };
  Stage stage;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectProbeAt(stage.Run(0.8, c.script), c.expected);
  }
}

TEST(TouchProbe, WithoutItsEffectClipsTouchesChangeNothing) {
  // Bare starts at the same place as Probe and has the same particle references, but lists one
  // effect clip where Probe lists three.
  Stage stage(StageOptions().Objects(R"(, {"name": "Bare", "position": [-14, 3, 0], "components": [
    {"type": "CircleCollider2D", "radius": 0.2, "isTrigger": true},
    {"type": "TouchParticle", "heartParticle": {"ref": "Hearts"}, "snow1": {"ref": "Snow1"},
     "snow2": {"ref": "Snow2"}, "effectsClip": ["audio/heart.wav"]}]})"));
  // Both probes jump to the lantern and the touch is held there: only the complete one reacts.
  RunResult r = stage.Run(1, {Touch(0.5, "began", kFanos.x, kFanos.y)});
  // Had both probes reacted to the lantern, base would have played twice.
  EXPECT_EQ(r.Events("play", "base").size(), 1u);
  ExpectProbeAt(r, kRest);
  json bare = r.Object("Bare");
  ASSERT_FALSE(bare.is_null());
  EXPECT_NEAR(bare["position"][0].get<float>(), kFanos.x, 1e-3);  // not sent back either
}

// --- the balloon spawner and rising balloons -------------------------------------------------------

TEST(BallonSpwaner, SpawnsOneAtTheBottomOrTwentyBelowTheScreen) {
  // Equal limits mean one exact height: the single balloon must appear at y = -3, while the twenty
  // may lie anywhere from -8.5 to -2.5.
  struct Case {
    const char* handler;
    size_t count;
    float minY, maxY;
  } cases[] = {
      {"BallonSpwaner.SpawnBallon", 1, -3, -3},
      {"BallonSpwaner.SpawnMoreBallon", 20, -8.5f, -2.5f},
  };
  // The range is uneven about zero, so limits with a wrong sign or swapped roles would put
  // balloons outside it.
  Stage stage(StageOptions().Spawner(R"("ballonList": ["balloon", "balloon2"], "minX": -5, "maxX": 2)"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    RunResult r = stage.Run(0.3, {Call(0.1, "Ballon Spawner", c.handler)});
    auto balloons = Balloons(r);
    ASSERT_EQ(balloons.size(), c.count);
    std::set<std::string> names;
    for (auto& b : balloons) {
      EXPECT_GE(b["position"][0].get<float>(), -5);
      EXPECT_LE(b["position"][0].get<float>(), 2);
      EXPECT_GE(b["position"][1].get<float>(), c.minY);
      EXPECT_LE(b["position"][1].get<float>(), c.maxY);
      EXPECT_EQ(b["position"][2].get<float>(), 0);
      names.insert(b["name"]);
    }
    if (c.count > 1) {
      EXPECT_EQ(names.size(), 2u);  // both templates come up
    }
    // Compares the whole scene dump, so positions, names and order must all repeat.
    EXPECT_EQ(stage.Run(0.3, {Call(0.1, "Ballon Spawner", c.handler)}).scene, r.scene);  // same seed, same balloons
  }
}

TEST(BallonSpwaner, EmptyListSpawnsNothing) {
  Stage stage(StageOptions().Spawner(R"("ballonList": [], "minX": -5, "maxX": 2)"));
  // Both handlers are called in one run, and Run also requires a clean exit, so an empty list must
  // not end the program with an error.
  RunResult r = stage.Run(0.3, {Call(0.1, "Ballon Spawner", "BallonSpwaner.SpawnMoreBallon"),
                                Call(0.1, "Ballon Spawner", "BallonSpwaner.SpawnBallon")});
  EXPECT_TRUE(Balloons(r).empty());
}

TEST(MoveUp, RisesAndIsRemovedFromYSix) {
  // At 3 units a second from y = 4, the balloon is near 4.9 after 0.3 s and reaches 6 after about
  // 0.67 s, so it must be gone in the 1.5 s run.
  Stage stage(StageOptions().Speed(3).Objects(R"(, {"template": "balloon", "position": [0, 4, 0]})"));
  RunResult rising = stage.Run(0.3);
  auto balloons = Balloons(rising);
  ASSERT_EQ(balloons.size(), 1u);
  float y = balloons[0]["position"][1].get<float>();
  EXPECT_GT(y, 4.5f);
  EXPECT_LT(y, 6);
  EXPECT_LE(std::fabs(balloons[0]["position"][0].get<float>()), 1);  // sways within one unit of its start
  EXPECT_TRUE(Balloons(stage.Run(1.5)).empty());
}

// --- the spectrum bars ---------------------------------------------------------------------------

struct BarsCase {
  const char* name;
  std::string fields;
  bool playSong;
  // Only bars up to the tone's band are checked, however many the case creates.
  std::array<float, kToneBand + 1> heights;  ///< expected y scale of bars 0..4
  int bars = 8;
  int warnings = 0;
};

TEST(Equlaizer, BarsFollowTheSongsSpectrum) {
  constexpr float s = 0.3f;  // every bar's scale in the scene
  // Bars that are never written keep the scene's 0.3, while a working equalizer pulls the silent
  // ones down to 0. That tells "not moving" from "no sound in this band".
  constexpr std::array<float, kToneBand + 1> kStill{s, s, s, s, s}, kTone{0, 0, 0, 0, 1};
  // A 4-term Blackman-Harris window spreads the tone over its neighbours by its cosine terms:
  // 3 bands off 0.01168 / 2 / 0.35875, 2 off 0.14128 / 2 / 0.35875, 1 off 0.48829 / 2 / 0.35875.
  constexpr std::array<float, kToneBand + 1> kToneBlackmanHarris{0, 0.0163f, 0.197f, 0.681f, 1};
  // With the multiplier at 100 the tone's bar would be 100 * 0.25 = 25, so 1.5 is the cap. With
  // 8192 bands the tone moves to band 4 * 8192 / 1024 = 32, past the bars here. A refused setting
  // leaves the bars at 0.3 and logs one warning; 65 bars are one too many for 64 bands.
  const BarsCase cases[] = {
      {"frozen without playback", R"("heightMultiplier": 4)", false, kStill},
      {"follows the band", R"("heightMultiplier": 4)", true, kTone},
      {"capped at 1.5", R"("heightMultiplier": 100)", true, {0, 0, 0, 0, 1.5f}},
      {"lerpTime 0 never moves", R"("heightMultiplier": 4, "lerpTime": 0)", true, kStill},
      {"lerpTime above 1 acts as 1", R"("heightMultiplier": 4, "lerpTime": 5)", true, kTone},
      {"the scene's window", R"("heightMultiplier": 4, "fftWindow": "BlackmanHarris")", true, kToneBlackmanHarris},
      {"numberOfSamples not a power of two", R"("heightMultiplier": 4, "numberOfSamples": 1000)", true, kStill, 8, 1},
      // Finer bands put the tone in band 4 * numberOfSamples / 1024: the first five bars fall.
      {"8,192 bands, the most", R"("heightMultiplier": 4, "numberOfSamples": 8192)", true, {0, 0, 0, 0, 0}},
      {"16,384 bands are too many", R"("heightMultiplier": 4, "numberOfSamples": 16384)", true, kStill, 8, 1},
      {"more bars than bands", R"("heightMultiplier": 4, "numberOfSamples": 64)", true, kStill, 65, 1},
  };
  for (const BarsCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string refs, bars;
    for (int i = 0; i < c.bars; ++i) {
      refs += std::string(i ? ", " : "") + R"({"ref": "Bar)" + std::to_string(i) + "\"}";
      // The z scale of 2 differs from x and y, so the check below can tell that z was left alone
      // while the other two changed together.
      bars += R"(, {"name": "Bar)" + std::to_string(i) + R"(", "scale": [0.3, 0.3, 2]})";
    }
    Stage stage(StageOptions()
                    .Base(R"(, {"type": "Equlaizer", "audioSpectrumObjects": [)" + refs + "], " + c.fields + "}")
                    .Objects(bars));
    std::vector<std::string> script;
    // The song starts at 0.2 s, which leaves 0.8 s of the run for the bars to settle at their
    // heights.
    if (c.playSong) script.push_back(Call(0.2, "base", "RecordVoice.PlaySong", 0));
    RunResult r = stage.Run(1, script);
    for (int i = 0; i <= kToneBand; ++i) {
      json bar = r.Object("Bar" + std::to_string(i));
      ASSERT_FALSE(bar.is_null());
      auto scale = bar["scale"];
      EXPECT_NEAR(scale[1].get<float>(), c.heights[i], 0.02) << "bar " << i;
      EXPECT_EQ(scale[0], scale[1]) << "bar " << i;
      EXPECT_EQ(scale[2], 2) << "bar " << i;
    }
    int warnings = 0;
    // Each match adds 1. The expected count is for the whole run, so a warning repeated every
    // frame would fail.
    for (auto& [level, text] : r.log) warnings += level == "warning" && text.rfind("Equlaizer:", 0) == 0;
    EXPECT_EQ(warnings, c.warnings);
  }
}

TEST(Equlaizer, UnknownWindowNameIsASceneError) {
  Stage stage(StageOptions().Base(R"(, {"type": "Equlaizer", "fftWindow": "Kaiser"})"));
  // The run is expected to fail, so Run is told not to demand exit code 0.
  RunResult r = stage.Run(0.1, {}, false);
  EXPECT_NE(r.exitCode, 0);
  // The error must name the rejected value, so that whoever wrote the scene can find it.
  EXPECT_NE(r.stderrText.find("Kaiser"), std::string::npos) << r.stderrText;
}

}  // namespace
