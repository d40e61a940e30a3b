// SPDX-License-Identifier: MIT
// The learning cards through the bibo binary: a deck's speech sequence and its buttons, touches on the
// pictures, the animal cards, the card bars, and the shipped decks (their clips and what they show).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/script_lines.h"
#include "support/tone.h"

namespace {

using bibo_test::Call;
using bibo_test::Click;
using bibo_test::Picture;
using bibo_test::ReadFile;
using bibo_test::Rgb;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;
using bibo_test::TempDir;
using bibo_test::Touch;
using bibo_test::WriteFile;
using nlohmann::json;

constexpr int kRate = 48000;     // the headless mixer's rate: clips play at their own speed
// A band is 48000 / 2048 = 23.4375 Hz wide, so band 4 lies at 93.75 Hz. The bar helpers count from
// 0 up to and including this number, which makes five bars with the tone on the last one.
constexpr int kToneBand = 4;     // of 1024 bands at 48 kHz
// Timings are compared with a tolerance of one such frame, or of two where two waits follow each
// other and each may end up to a frame late.
constexpr float kFrame = 1.0f / 30;
// The two lengths differ on purpose of the checks: an end after 0.5 s, 0.8 s or 1.3 s tells
// whether the main name, the companion name or both were counted out.
constexpr float kMainSeconds = 0.5f, kSideSeconds = 0.8f;  // deck clips
constexpr float kNameSeconds = 0.4f, kSoundSeconds = 0.6f;  // animal clips

/// A steady tone in band kToneBand, `seconds` long.
void WriteBandTone(const std::string& path, double seconds) {
  // ASSERT_TRUE needs a function returning void and on failure leaves just this helper, so a deck
  // under construction goes on and the test is still marked as failed. The frequency is 4 * 48000
  // / 2048 = 93.75 Hz, the exact place of band 4, at amplitude 0.5.
  ASSERT_TRUE(bibo_test::WriteTone(path, kRate, seconds, {{kToneBand * kRate / 2048.0, 0.5f}}));
}

void WriteSquare(const TempDir& dir, const std::string& name) {
  WriteFile(dir.path() / ("assets/" + name),
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="54" height="54"><rect width="54" height="54" fill="#ff0000"/></svg>)");
}

// Builds a JSON array of numbered file names: List("l", ".svg", 3) gives ["l0.svg", "l1.svg",
// "l2.svg"], and n = 0 gives []. The numbers start at 0 to match the files the fixtures write.
std::string List(const std::string& stem, const char* ext, int n) {
  std::string out = "[";
  for (int i = 0; i < n; ++i) out += std::string(i ? ", " : "") + "\"" + stem + std::to_string(i) + ext + "\"";
  return out + "]";
}

// The result starts with a comma because it is appended after the last component of "base". The
// fields are pasted behind another comma, so they must hold at least one JSON member; callers
// leave the component out when they have none.
std::string Bars(const std::string& fields) {
  std::string refs;
  for (int i = 0; i <= kToneBand; ++i) refs += std::string(i ? ", " : "") + R"({"ref": "Bar)" + std::to_string(i) + "\"}";
  return R"(, {"type": "Equlaizer2", "audioSpectrumObjects": [)" + refs + "], " + fields + "}";
}

std::string BarObjects() {
  std::string out;
  for (int i = 0; i <= kToneBand; ++i) out += R"(, {"name": "Bar)" + std::to_string(i) + R"(", "scale": [0.3, 0.3, 2]})";
  return out;
}

const char* kCamera = R"({"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]})";

/// A deck of `cards` cards: main picture "LetterImage" at (-3, 1) and companion "AnimalImage" at (3, 1),
/// both 2 x 2; a "Letter" box in the lower band at (0, -2.5); the marker, its mover, Next and Previous.
/// Main clips last kMainSeconds, companion clips kSideSeconds.
/// A data folder of one scene, run headless.
class Fixture {
 public:
  // Runs the binary afresh on the same folder, so one fixture can be run several times with
  // different scripts. A bad exit code is an EXPECT, since ASSERT cannot be used in a function
  // that returns a value; the caller still gets the result to examine.
  RunResult Run(double seconds, std::vector<std::string> script = {}) const {
    RunOptions o;
    o.data = dir_.path().string();
    o.seconds = seconds;
    o.script = std::move(script);
    RunResult r = RunBibo(o);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    return r;
  }

 protected:
  // The folder belongs to the fixture, and the derived constructors fill it before the first Run.
  TempDir dir_;
};

// Writes a one-scene deck: "base" holds the speaker and the controller, the two pictures have 2 x
// 2 touch boxes, and the touch marker waits at (0, 7), away from all boxes. "Low" carries the main
// picture's tag, so a marker wrongly put there could be noticed.
class Deck : public Fixture {
 public:
  /// sideClips: how many companion clips the deck lists (all cards have one unless fewer are given);
  /// sidePictures the same for the companion pictures; pitch: the speaking source's.
  explicit Deck(int cards, const std::string& barFields = "", int sideClips = -1, int sidePictures = -1,
                float pitch = 1) {
    // A negative count stands for one entry per card. Zero is not replaced and gives an empty
    // list.
    if (sideClips < 0) sideClips = cards;
    if (sidePictures < 0) sidePictures = cards;
    WriteFile(dir_.path() / "build.json", R"({"scenes": ["Deck"]})");
    // Files are written for all cards even when a list is shortened, so those tests meet a missing
    // list entry and not a missing file.
    for (int i = 0; i < cards; ++i) {
      WriteBandTone(dir_ / ("assets/main" + std::to_string(i) + ".wav"), kMainSeconds);
      WriteBandTone(dir_ / ("assets/side" + std::to_string(i) + ".wav"), kSideSeconds);
      WriteSquare(dir_, "l" + std::to_string(i) + ".svg");
      WriteSquare(dir_, "a" + std::to_string(i) + ".svg");
    }
    // Without bar fields the component is left out, but the Bar objects are still in the scene.
    std::string bars = barFields.empty() ? "" : Bars(barFields);
    // The first literal is wrapped in std::string because two character pointers cannot be added.
    // std::to_string writes the pitch as plain decimals, such as 0.800000, which JSON accepts as a
    // number.
    WriteFile(dir_.path() / "scenes/Deck.json", std::string(R"({"objects": [)") + kCamera + R"(,
      {"name": "base", "components": [{"type": "AudioSource", "pitch": )" + std::to_string(pitch) + R"(}, {"type": "Animator"},
        {"type": "ManagerScene", "LetterImageList": )" + List("l", ".svg", cards) +
        R"(, "AnimalImageList": )" + List("a", ".svg", sidePictures) + R"(, "LetterNameList": )" + List("main", ".wav", cards) +
        R"(, "AnimalNameList": )" + List("side", ".wav", sideClips) + R"(,
         "LetterImage": {"ref": "LetterImage"}, "AnimalImage": {"ref": "AnimalImage"},
         "NextBtn": {"ref": "UI/NextBtn"}, "PreviousBtn": {"ref": "UI/PreviousBtn"},
         "animImage1": {"ref": "LetterImage"}, "animImage2": {"ref": "AnimalImage"}})" + bars + R"(]},
      {"name": "LetterImage", "tag": "Letter", "position": [-3, 1],
       "components": [{"type": "SpriteRenderer", "sprite": "l0.svg"}, {"type": "Animator"},
                      {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]},
      {"name": "AnimalImage", "tag": "Animal", "position": [3, 1],
       "components": [{"type": "SpriteRenderer", "sprite": "a0.svg"}, {"type": "Animator"},
                      {"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]},
      {"name": "Low", "tag": "Letter", "position": [0, -2.5],
       "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true}]},
      {"name": "TouchCircle", "position": [0, 7],
       "components": [{"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true}, {"type": "TouchPoint"}]},
      {"name": "Touch", "components": [{"type": "TouchScript", "touchObj": {"ref": "TouchCircle"}}]},
      {"name": "UI", "components": [{"type": "Canvas"}], "children": [
        {"name": "NextBtn", "position": [700, -400], "components": [{"type": "Image", "size": [100, 100]},
          {"type": "Button", "onClick": [{"object": "base", "handler": "ManagerScene.NextLetter"}]}]},
        {"name": "PreviousBtn", "position": [-700, -400], "components": [{"type": "Image", "size": [100, 100]},
          {"type": "Button", "onClick": [{"object": "base", "handler": "ManagerScene.PrevLetter"}]}]}]})" +
        BarObjects() + "]}");
  }
};

/// Three animals: tiles Animal0..2 at x = -3, 0, 3 (y 0), the main picture at (0, 3.5) showing
/// "start.svg", names of kNameSeconds and sounds of kSoundSeconds; `myIndexes` are the tiles' animal
/// numbers.
class Zoo : public Fixture {
 public:
  // managerExtra is pasted inside the controller's JSON object behind its last member, so it must
  // be empty or begin with a comma, as in , "AnimalTouchIndex": -1. A tile number may lie outside
  // the lists, which is how a bad pick is set up.
  explicit Zoo(const std::string& managerExtra = "", const std::string& barFields = "", float pitch = 1,
               std::array<int, 3> myIndexes = {0, 1, 2}) {
    WriteFile(dir_.path() / "build.json", R"({"scenes": ["Zoo"]})");
    WriteSquare(dir_, "start.svg");
    std::string tiles;
    // Tile i stands at x = -3 + 3 * i, giving -3, 0 and 3. With boxes 2 wide the tiles cover
    // -4..-2, -1..1 and 2..4, so a touch on a centre can hit one tile only.
    for (int i = 0; i < 3; ++i) {
      WriteBandTone(dir_ / ("assets/name" + std::to_string(i) + ".wav"), kNameSeconds);
      WriteBandTone(dir_ / ("assets/sound" + std::to_string(i) + ".wav"), kSoundSeconds);
      WriteSquare(dir_, "p" + std::to_string(i) + ".svg");
      tiles += R"(, {"name": "Animal)" + std::to_string(i) + R"(", "position": [)" + std::to_string(-3 + 3 * i) +
               R"(, 0], "components": [{"type": "BoxCollider2D", "size": [2, 2], "isTrigger": true},
                 {"type": "TouchPonitAnimal", "MyIndex": )" + std::to_string(myIndexes[i]) + "}]}";
    }
    std::string bars = barFields.empty() ? "" : Bars(barFields);
    // The main picture starts with "start.svg", which is in none of the lists, so a test can tell
    // whether the controller has replaced it.
    WriteFile(dir_.path() / "scenes/Zoo.json", std::string(R"({"objects": [)") + kCamera + R"(,
      {"name": "base", "components": [{"type": "AudioSource", "pitch": )" + std::to_string(pitch) + R"(}, {"type": "Animator"},
        {"type": "ManagerSceneAnimal", "AnimalImageList": )" + List("p", ".svg", 3) +
        R"(, "AnimalSoundList": )" + List("sound", ".wav", 3) + R"(, "AnimalNameList": )" + List("name", ".wav", 3) +
        R"(, "AnimalImage": {"ref": "AnimalImage"})" + managerExtra + "}" + bars + R"(]},
      {"name": "AnimalImage", "position": [0, 3.5], "components": [{"type": "SpriteRenderer", "sprite": "start.svg"}]},
      {"name": "TouchCircle", "tag": "touch", "position": [0, 7],
       "components": [{"type": "CircleCollider2D", "radius": 0.1, "isTrigger": true}]},
      {"name": "Touch", "components": [{"type": "TouchScriptAnimal", "touchObj": {"ref": "TouchCircle"}}]})" +
        tiles + BarObjects() + "]}");
  }
};

// One "play" event of "base", cut down to what the tests compare.
struct Play {
  float time;
  std::string clip;
};

// Returns the plays in the order of the log. The limit is inclusive, so a clip started exactly at
// `from` is kept; passing the time of a click or touch drops the opening speech.
std::vector<Play> Plays(const RunResult& r, float from = 0) {
  std::vector<Play> out;
  for (auto& e : r.Events("play", "base"))
    if (e["time"].get<float>() >= from) out.push_back({e["time"].get<float>(), e["clip"].get<std::string>()});
  return out;
}

// Leaves the times out so that a whole sequence can be compared at once; repeated clips are kept,
// so a name spoken twice fails a test that expects it once.
std::vector<std::string> Clips(const std::vector<Play>& plays) {
  std::vector<std::string> out;
  for (auto& p : plays) out.push_back(p.clip);
  return out;
}

/// Times at which the object was shown (true) or hidden (false).
std::vector<float> Shown(const RunResult& r, const std::string& object, bool active) {
  // Each matching event adds an entry, so the size tells how often the object was switched and not
  // just its last state.
  std::vector<float> out;
  for (auto& e : r.Events("active", object))
    if (e["active"] == active) out.push_back(e["time"].get<float>());
  return out;
}

// Pairs of time and value for the "AnimSpeed" parameter. The tests expect 1 when a name starts and
// 0 when the speech ends.
std::vector<std::pair<float, float>> AnimSpeeds(const RunResult& r) {
  std::vector<std::pair<float, float>> out;
  for (auto& e : r.Events("param", "AnimSpeed")) out.push_back({e["time"].get<float>(), e["value"].get<float>()});
  return out;
}

float Y(const RunResult& r, const std::string& path) { return r.Object(path)["position"][1].get<float>(); }
float X(const RunResult& r, const std::string& path) { return r.Object(path)["position"][0].get<float>(); }

// --- a deck of letter or number cards --------------------------------------------------------------

TEST(ManagerScene, SpeaksTheMainNameThenTheCompanionThenShowsTheButtons) {
  Deck deck(3);
  // Two seconds leave room for the whole sequence, which is over at 0.5 + 0.8 = 1.3 s.
  RunResult r = deck.Run(2);
  std::vector<Play> plays = Plays(r);
  // An ASSERT, because the lines below index both plays and would read past the end of a shorter
  // list.
  ASSERT_EQ(Clips(plays), (std::vector<std::string>{"main0.wav", "side0.wav"}));
  EXPECT_EQ(plays[0].time, 0);
  EXPECT_NEAR(plays[1].time, kMainSeconds, kFrame);
  // The filter here matches the trigger's name; the object that received it is read from the
  // event.
  ASSERT_EQ(r.Events("trigger", "image1").size(), 1u);
  EXPECT_EQ(r.Events("trigger", "image1")[0]["object"], "LetterImage");
  ASSERT_EQ(r.Events("trigger", "image2").size(), 1u);
  EXPECT_EQ(r.Events("trigger", "image2")[0]["object"], "AnimalImage");
  EXPECT_NEAR(r.Events("trigger", "image2")[0]["time"].get<float>(), kMainSeconds, kFrame);
  // Hidden from the start; Next comes back only when both names are over, Previous not on card 0.
  EXPECT_EQ(Shown(r, "NextBtn", false), std::vector<float>{0});
  EXPECT_EQ(Shown(r, "PreviousBtn", false), std::vector<float>{0});
  ASSERT_EQ(Shown(r, "NextBtn", true).size(), 1u);
  // Two waits lie before this moment and each ends on a frame, so two frames of tolerance are
  // allowed around 1.3 s.
  EXPECT_NEAR(Shown(r, "NextBtn", true)[0], kMainSeconds + kSideSeconds, 2 * kFrame);
  EXPECT_TRUE(Shown(r, "PreviousBtn", true).empty());
  auto speeds = AnimSpeeds(r);
  // One write for each of the two names and one at the end: 1, 1, then 0 at about 1.3 s.
  ASSERT_EQ(speeds.size(), 3u);
  EXPECT_EQ(speeds[0], (std::pair<float, float>{0, 1}));
  EXPECT_EQ(speeds[1].second, 1);
  EXPECT_NEAR(speeds[2].first, kMainSeconds + kSideSeconds, 2 * kFrame);
  EXPECT_EQ(speeds[2].second, 0);
}

struct StepCase {
  const char* name;
  int cards;
  std::vector<std::string> script;
  double seconds;
  int card;  ///< expected card on screen at the end
  bool next, previous;
  int mainNames;  ///< main names spoken
};

TEST(ManagerScene, StepsThroughTheDeckAndStopsAtItsEnds) {
  // This is 1.5 s, just past the 1.3 s of speech. A card opened by a click at 1.5 s is spoken
  // until 2.8 s, so a second step at 2 * idle = 3.0 s again meets an idle deck.
  const float idle = kMainSeconds + kSideSeconds + 0.2f;  // the first card's sequence is over
  // The cases named "ignored" use Call, which reaches the handler without the button. They
  // therefore check the controller's own refusal, which must hold even when the arrow is hidden.
  const StepCase cases[] = {
      {"first card", 3, {}, 2, 0, true, false, 1},
      {"next to a middle card", 3, {Click(idle, "NextBtn")}, 3.5, 1, true, true, 2},
      {"next to the last card", 2, {Click(idle, "NextBtn")}, 3.5, 1, false, true, 2},
      {"back to the first card", 2, {Click(idle, "NextBtn"), Click(2 * idle, "PreviousBtn")}, 5, 0, true, false, 3},
      {"a deck of one shows Next, which changes nothing", 1, {Click(idle, "NextBtn")}, 3.5, 0, true, false, 1},
      {"Next while speaking is ignored", 3, {Call(0.3, "base", "ManagerScene.NextLetter")}, 2, 0, true, false, 1},
      {"Previous at the first card is ignored", 3, {Call(idle, "base", "ManagerScene.PrevLetter")}, 2.5, 0, true, false, 1},
      {"Next at the last card is ignored", 2,
       {Click(idle, "NextBtn"), Call(2 * idle, "base", "ManagerScene.NextLetter")}, 4, 1, false, true, 2},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A deck of its own for each case, since the number of cards differs.
    Deck deck(c.cards);
    RunResult r = deck.Run(c.seconds, c.script);
    EXPECT_EQ(r.Object("LetterImage")["sprite"], "l" + std::to_string(c.card) + ".svg");
    EXPECT_EQ(r.Object("AnimalImage")["sprite"], "a" + std::to_string(c.card) + ".svg");
    EXPECT_EQ(r.Object("UI/NextBtn")["active"], c.next);
    EXPECT_EQ(r.Object("UI/PreviousBtn")["active"], c.previous);
    int mains = 0;
    // rfind with position 0 can match only at the start of the name, so it is a prefix test; its
    // true or false is added as 1 or 0.
    for (auto& p : Plays(r)) mains += p.clip.rfind("main", 0) == 0;
    EXPECT_EQ(mains, c.mainNames);
  }
}

TEST(ManagerScene, ButtonsStayHiddenForTheWholeSequenceOfTheNextCard) {
  Deck deck(3);
  // Later than 1.3 s, when the first card's speech has ended and Next can be pressed.
  const float at = 1.5f;
  RunResult r = deck.Run(3.5, {Click(at, "NextBtn")});
  std::vector<Play> plays = Plays(r, at);
  ASSERT_EQ(Clips(plays), (std::vector<std::string>{"main1.wav", "side1.wav"}));
  // Measured from the first play and not from the click, so a delay between the click and the
  // speech does not count.
  EXPECT_NEAR(plays[1].time - plays[0].time, kMainSeconds, kFrame);
  std::vector<float> back = Shown(r, "NextBtn", true);
  ASSERT_EQ(back.size(), 2u);  // after card 0, then after card 1
  EXPECT_NEAR(back[1] - plays[0].time, kMainSeconds + kSideSeconds, 2 * kFrame);
  ASSERT_EQ(Shown(r, "PreviousBtn", true).size(), 1u);
  // Both arrows must return in the same frame, hence the tolerance far below a frame.
  EXPECT_NEAR(Shown(r, "PreviousBtn", true)[0], back[1], 1e-4);
}

TEST(ManagerScene, ACardWithoutItsClipIsWarnedAboutAndStaysSilent) {
  // Two cards but one companion clip, so card 1 has a main name and nothing to say after it.
  Deck deck(2, "", 1);
  RunResult r = deck.Run(3, {Click(kMainSeconds + kSideSeconds + 0.2f, "NextBtn")});
  // Exactly one warning is expected, and it must name the object, the list and both counts.
  EXPECT_EQ(r.CountLog("warning", "ManagerScene: base's AnimalNameList holds 1 of the 2 entries its cards need: "
                                  "give every card its entry"), 1);
  EXPECT_EQ(Clips(Plays(r)), (std::vector<std::string>{"main0.wav", "side0.wav", "main1.wav"}));
  EXPECT_EQ(r.Object("LetterImage")["sprite"], "l1.svg");
  EXPECT_TRUE(r.Object("UI/PreviousBtn")["active"]);  // the deck goes on after the silent name
}

TEST(ManagerScene, AVoiceThatSoundsOnPastItsWaitsNeverLocksTheArrows) {
  // At pitch 0.8 every clip sounds a quarter longer than the wait that counts it out, so the source is
  // still playing when the buttons come back.
  for (float pitch : {1.0f, 0.8f}) {
    SCOPED_TRACE(pitch);
    // At pitch 0.8 the companion clip lasts 0.8 / 0.8 = 1.0 s and sounds from about 0.5 to 1.5 s,
    // while the buttons return at about 1.3 s. A controller that asked the source whether it was
    // still playing could then refuse a step.
    Deck deck(3, "", -1, -1, pitch);
    // The steps are 2 s apart, longer than a card's 1.3 s. The last one at 6.0 s is spoken until
    // about 7.3 s, so the run ends at 7 s in the middle of it.
    RunResult r = deck.Run(7, {Click(2.0, "NextBtn"), Click(4.0, "NextBtn"), Click(6.0, "PreviousBtn")});
    int mains = 0;
    for (auto& p : Plays(r)) mains += p.clip.rfind("main", 0) == 0;
    EXPECT_EQ(mains, 4);  // cards 0, 1, 2 and 1 again
    EXPECT_EQ(r.Object("LetterImage")["sprite"], "l1.svg");
    EXPECT_FALSE(r.Object("UI/NextBtn")["active"].get<bool>());  // card 1 is still being spoken
  }
}

TEST(ManagerScene, ACardWithoutACompanionPictureShowsNone) {
  // The companion list holds "a0.svg" alone, while the main pictures and all clips are complete.
  Deck deck(3, "", -1, 1);
  const float idle = kMainSeconds + kSideSeconds + 0.2f;
  // Card 2 opens at 3.0 s and the run ends at 3.3 s, during its speech: the picture has to be gone
  // from the start of the card. Keeping the picture of an earlier card would fail the null check.
  RunResult r = deck.Run(2 * idle + 0.3, {Click(idle, "NextBtn"), Click(2 * idle, "NextBtn")});
  EXPECT_EQ(r.Object("LetterImage")["sprite"], "l2.svg");
  EXPECT_TRUE(r.Object("AnimalImage")["sprite"].is_null()) << r.Object("AnimalImage").dump();
}

// --- touches on the cards -------------------------------------------------------------------------

struct TouchCase {
  // Shown in the trace, so a failure tells which touch went wrong.
  const char* name;
  std::vector<std::string> script;
  std::vector<std::string> spoken;  ///< clips played after the touch
  float markerX, markerY;           ///< where the marker is at the end
};

TEST(TouchScript, ATouchOnAPictureSpeaksItsNameOnce) {
  // Past the 1.3 s of opening speech, so whatever is played from here on comes from the touch.
  const float at = 1.6f;  // the first card is idle
  // A touch that begins on a picture sends the marker home to (0, 7) at once, even with no
  // "ended". In empty space the marker goes to the touch and stays until "ended"; "moved" does not
  // carry it along, so a drag from (0, 1) leaves it there, and "cancelled" does not send it home.
  // Touches at y -2.0 and below do not move it.
  const TouchCase cases[] = {
      {"main picture", {Touch(at, "began", -3, 1), Touch(at + 0.2, "moved", -2.5, 1.2), Touch(at + 0.4, "ended", -2.5, 1.2)},
       {"main0.wav"}, 0, 7},
      {"companion picture", {Touch(at, "began", 3, 1), Touch(at + 0.2, "ended", 3, 1)}, {"side0.wav"}, 0, 7},
      {"held on a picture: one reaction", {Touch(at, "began", 3, 1.5), Touch(at + 0.2, "moved", 3, 0.8)},
       {"side0.wav"}, 0, 7},
      {"dragged onto a picture: nothing", {Touch(at, "began", 0, 1), Touch(at + 0.2, "moved", -3, 1)}, {}, 0, 1},
      {"in the lower band", {Touch(at, "began", 0, -2.5), Touch(at + 0.2, "ended", 0, -2.5)}, {}, 0, 7},
      {"on the lower band's edge", {Touch(at, "began", 0, -2.0f), Touch(at + 0.2, "ended", 0, -2.0f)}, {}, 0, 7},
      {"empty space, held", {Touch(at, "began", 0, 3)}, {}, 0, 3},
      {"empty space, ended", {Touch(at, "began", 0, 3), Touch(at + 0.2, "ended", 0, 3)}, {}, 0, 7},
      {"empty space, cancelled", {Touch(at, "began", 0, 3), Touch(at + 0.2, "cancelled", 0, 3)}, {}, 0, 3},
  };
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.name);
    Deck deck(2);
    RunResult r = deck.Run(3.5, c.script);
    // The opening speech of card 0 lies before `at` and is left out.
    EXPECT_EQ(Clips(Plays(r, at)), c.spoken);
    EXPECT_NEAR(X(r, "TouchCircle"), c.markerX, 1e-4);
    EXPECT_NEAR(Y(r, "TouchCircle"), c.markerY, 1e-4);
  }
}

TEST(TouchScript, TouchesOnThePicturesSpeakOnlyTheirOwnName) {
  Deck deck(2);
  const float at = 1.6f;
  RunResult main = deck.Run(3.5, {Touch(at, "began", -3, 1), Touch(at + 0.1, "ended", -3, 1)});
  // One trigger from the opening sequence and one from the touch.
  EXPECT_EQ(main.Events("trigger", "image1").size(), 2u);
  EXPECT_EQ(main.Events("trigger", "image2").size(), 1u);  // only card 0's own sequence
  ASSERT_EQ(Shown(main, "NextBtn", true).size(), 2u);       // back after the main name alone
  // The touch at 1.6 s plays the main name alone, so Next returns at about 2.1 s; with the
  // companion name behind it, that would be 2.9 s.
  EXPECT_NEAR(Shown(main, "NextBtn", true)[1], at + kMainSeconds, 2 * kFrame);

  // A second run on the same deck starts from the first card again, so the counts do not add up
  // with those of the run before.
  RunResult side = deck.Run(3.5, {Touch(at, "began", 3, 1), Touch(at + 0.1, "ended", 3, 1)});
  EXPECT_EQ(side.Events("trigger", "image1").size(), 1u);
  EXPECT_EQ(side.Events("trigger", "image2").size(), 2u);
  ASSERT_EQ(Shown(side, "NextBtn", true).size(), 2u);
  // Counted with the companion clip's 0.8 s, so about 2.4 s; waiting for the main clip's length
  // would give 2.1 s.
  EXPECT_NEAR(Shown(side, "NextBtn", true)[1], at + kSideSeconds, 2 * kFrame);
}

// --- the animal cards ------------------------------------------------------------------------------

TEST(ManagerSceneAnimal, OpensWithAnimalZeroItsNameThenItsSound) {
  Zoo zoo;
  // The opening takes 0.4 + 0.6 = 1.0 s, so the run sees it end.
  RunResult r = zoo.Run(1.5);
  std::vector<Play> plays = Plays(r);
  ASSERT_EQ(Clips(plays), (std::vector<std::string>{"name0.wav", "sound0.wav"}));
  EXPECT_NEAR(plays[1].time, kNameSeconds, kFrame);
  // The picture has changed from "start.svg" without a touch.
  EXPECT_EQ(r.Object("AnimalImage")["sprite"], "p0.svg");
  auto speeds = AnimSpeeds(r);
  ASSERT_EQ(speeds.size(), 3u);
  EXPECT_EQ(speeds.back().second, 0);
  EXPECT_NEAR(speeds.back().first, kNameSeconds + kSoundSeconds, 2 * kFrame);
}

struct PickCase {
  const char* name;
  std::string managerExtra;
  std::vector<std::string> script;
  float from;                        ///< plays from this time on
  std::vector<std::string> spoken;
  std::string sprite;                ///< the main picture at the end
  float markerY;
};

TEST(TouchPonitAnimal, APickShowsAndSpeaksThatAnimalAtOnce) {
  // Later than the 1.0 s of the opening, except in the cases that want to meet it.
  const float at = 1.5f;
  // In the case during the first name, the touch at 0.2 s starts name1 with a wait of its own. The
  // old wait ends at 0.4 s and the new one at 0.6 s, and each plays sound1, which is why it
  // appears twice. A pick sends the marker back to 7 without an "ended"; in empty space it stays
  // at the touch.
  const PickCase cases[] = {
      {"another animal", "", {Touch(at, "began", 3, 0), Touch(at + 0.1, "ended", 3, 0)}, at,
       {"name2.wav", "sound2.wav"}, "p2.svg", 7},
      {"the animal already shown", "", {Touch(at, "began", -3, 0)}, at, {"name0.wav", "sound0.wav"}, "p0.svg", 7},
      // The first name's wait still ends at 0.4 s and plays the sound of the animal now current.
      {"during the first name", "", {Touch(0.2, "began", 0, 0)}, 0,
       {"name0.wav", "name1.wav", "sound1.wav", "sound1.wav"}, "p1.svg", 7},
      {"empty space", "", {Touch(at, "began", 0, -3)}, at, {}, "p0.svg", -3},
      {"a negative AnimalTouchIndex keeps the animal", R"(, "AnimalTouchIndex": -1)", {}, 0,
       {"name0.wav", "sound0.wav"}, "start.svg", 7},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    Zoo zoo(c.managerExtra);
    RunResult r = zoo.Run(3, c.script);
    // With `from` at 0 the opening clips are part of the expected list; with `at` they are not.
    EXPECT_EQ(Clips(Plays(r, c.from)), c.spoken);
    EXPECT_EQ(r.Object("AnimalImage")["sprite"], c.sprite);
    EXPECT_NEAR(Y(r, "TouchCircle"), c.markerY, 1e-4);
  }
}

TEST(TouchPonitAnimal, APickOfAnAnimalTheListsDoNotHoldChangesNothing) {
  // The middle tile says animal 7 of three. Animal 2 is on show; its picture, name and sound stay.
  Zoo zoo("", "", 1, {0, 7, 2});
  // Animal 2 is picked at 1.2 s and its speech is over at about 2.2 s, before the bad pick at 2.4
  // s. The two direct calls then show which animal is current: had the refused pick stored its 7,
  // they could not play name2 and sound2.
  RunResult r = zoo.Run(4, {Touch(1.2, "began", 3, 0), Touch(1.3, "ended", 3, 0), Touch(2.4, "began", 0, 0),
                            Touch(2.5, "ended", 0, 0), Call(2.6, "base", "ManagerSceneAnimal.SpeakAnimalName1"),
                            Call(3.2, "base", "ManagerSceneAnimal.SpeakAnimalSound")});
  // From 2.4 s on there are just the clips of the two calls, so the refused pick itself has played
  // nothing.
  EXPECT_EQ(Clips(Plays(r, 2.4f)), (std::vector<std::string>{"name2.wav", "sound2.wav"}));
  EXPECT_EQ(r.Object("AnimalImage")["sprite"], "p2.svg");
  EXPECT_TRUE(r.Object("AnimalImage")["active"].get<bool>());
  EXPECT_EQ(Shown(r, "AnimalImage", false).size(), 2u);  // at the start and at the pick of animal 2 only
  EXPECT_EQ(r.CountLog("warning", "ManagerSceneAnimal: no animal 7 in base's AnimalImageList (3 animals): give every "
                                  "pickable animal a MyIndex below 3"),
            1);
}

TEST(TouchPonitAnimal, APickShowsTheMainPictureAgain) {
  Zoo zoo;
  // The tile of animal 0 is touched while animal 0 is on show, so the picture must be shown anew
  // even though its sprite stays the same.
  RunResult r = zoo.Run(2.5, {Touch(1.5, "began", -3, 0)});
  std::vector<float> hidden = Shown(r, "AnimalImage", false), shown = Shown(r, "AnimalImage", true);
  ASSERT_EQ(hidden.size(), 2u);  // at the start and at the pick
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NEAR(hidden[1], 1.5, kFrame);
  // Hidden and shown again in the same frame, so the times are equal and the picture is not
  // missing from a frame in between.
  EXPECT_EQ(hidden[1], shown[1]);
  EXPECT_TRUE(r.Object("AnimalImage")["active"]);
}

// --- the card bars ---------------------------------------------------------------------------------

struct CardBarsCase {
  const char* name;
  bool animals;
  std::string fields;
  double seconds;
  float tone, quiet;  ///< expected scale of the tone's bar and of bar 0
};

TEST(Equlaizer2, BarsFollowTheVoiceOnlyWhileACardIsSpoken) {
  // All runs stop at 0.3 s, inside the first clip of either fixture (0.4 s or 0.5 s). With a
  // multiplier of 100 the bar has to stop at 2, and with lerpTime 0 both bars keep the 0.3 they
  // were created with.
  const CardBarsCase cases[] = {
      {"deck, speaking", false, R"("heightMultiplier": 4)", 0.3, 1, 0},
      {"animals, speaking", true, R"("heightMultiplier": 4)", 0.3, 1, 0},
      {"capped at 2", false, R"("heightMultiplier": 100)", 0.3, 2, 0},
      {"lerpTime 0 never moves", false, R"("heightMultiplier": 4, "lerpTime": 0)", 0.3, 0.3f, 0.3f},
  };
  for (const CardBarsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary fixture lives until the end of the full expression, so its folder is still
    // there while the binary runs.
    RunResult r = c.animals ? Zoo("", c.fields).Run(c.seconds) : Deck(1, c.fields).Run(c.seconds);
    json tone = r.Object("Bar" + std::to_string(kToneBand)), quiet = r.Object("Bar0");
    ASSERT_FALSE(tone.is_null());
    EXPECT_NEAR(tone["scale"][1].get<float>(), c.tone, 0.02);
    // The bar grows in x and y alike, while z keeps the 2 from the scene.
    EXPECT_EQ(tone["scale"][0], tone["scale"][1]);
    EXPECT_EQ(tone["scale"][2], 2);
    // Bar 0 has no tone in its band, so it must sink from 0.3 to about 0, which shows that the
    // bars are told apart by band.
    EXPECT_NEAR(quiet["scale"][1].get<float>(), c.quiet, 0.02);
  }
}

TEST(Equlaizer2, BarsRestOnceTheSpeechIsOver) {
  // Slow smoothing: bars that still moved would keep sinking towards the silence. At pitch 0.8 the last
  // clip sounds on past the end of the speech.
  const std::string fields = R"("heightMultiplier": 4, "lerpTime": 0.05)";
  for (float pitch : {1.0f, 0.8f}) {
    SCOPED_TRACE(pitch);
    for (bool animals : {false, true}) {
      SCOPED_TRACE(animals ? "animals" : "deck");
      // Builds a new fixture for each call and captures the loop variables by reference, which is
      // fine because it is called within the same pass of the loop.
      auto run = [&](double seconds) {
        return animals ? Zoo("", fields, pitch).Run(seconds) : Deck(1, fields, -1, -1, pitch).Run(seconds);
      };
      // Both lengths lie behind the last sound: at pitch 0.8 the deck sounds until about 1.5 s and
      // the animals until about 1.15 s. If the bars rest, one more second changes nothing.
      RunResult early = run(2), late = run(3);
      // At pitch 0.8 the tone drops to 93.75 * 0.8 = 75 Hz, which is 3.2 bands, so the highest of
      // all bars is taken and not the one of kToneBand.
      float height = 0;  // the tone's bar (a band lower at pitch 0.8) rose from 0.3 while it was spoken
      for (int i = 0; i <= kToneBand; ++i) {
        const std::string bar = "Bar" + std::to_string(i);
        height = std::max(height, early.Object(bar)["scale"][1].get<float>());
        // Compared exactly, as even a small further step of the smoothing would mean that the bars
        // still move.
        EXPECT_EQ(late.Object(bar)["scale"], early.Object(bar)["scale"]) << bar;
      }
      // Without this check the test would also pass with bars that never left 0.3.
      EXPECT_GT(height, 0.31f);
    }
  }
}

// --- the shipped decks -----------------------------------------------------------------------------

json SceneFile(const std::string& name) {
  // Reads the data folder fixed at build time. json::parse throws on malformed text, which the
  // test framework reports as a failure.
  return json::parse(ReadFile(std::string(BIBO_DATA_DIR) + "/scenes/" + name + ".json"));
}

// Searches depth first, an object's own components before its children, and returns the first
// match or null. The pointer leads into the caller's json, which has to outlive it.
const json* FindComponent(const json& objects, const std::string& type) {
  for (auto& o : objects) {
    // The key is tested first because operator[] on a const json must not be used with a missing
    // key.
    if (o.contains("components"))
      for (auto& c : o["components"])
        if (c["type"] == type) return &c;
    if (o.contains("children"))
      if (const json* found = FindComponent(o["children"], type)) return found;
  }
  return nullptr;
}

TEST(CardDecks, EveryCardHasItsPicturesAndAudibleClips) {
  // `size` is the number of cards, which every list named in the case must match, so a picture or
  // clip left out of one list is noticed.
  struct DeckCase {
    const char* scene;
    const char* controller;
    std::vector<const char*> pictures, clips;
    size_t size;
  };
  const DeckCase cases[] = {
      {"En Alphabit", "ManagerScene", {"LetterImageList", "AnimalImageList"}, {"LetterNameList", "AnimalNameList"}, 26},
      {"Ar Alphabit", "ManagerScene", {"LetterImageList", "AnimalImageList"}, {"LetterNameList", "AnimalNameList"}, 28},
      {"EnNumber", "ManagerScene", {"LetterImageList", "AnimalImageList"}, {"LetterNameList", "AnimalNameList"}, 10},
      {"ArNumber", "ManagerScene", {"LetterImageList", "AnimalImageList"}, {"LetterNameList", "AnimalNameList"}, 10},
      {"Anima", "ManagerSceneAnimal", {"AnimalImageList"}, {"AnimalNameList", "AnimalSoundList"}, 14},
  };
  // Collects the clips of all decks, so a file used by several of them is loaded and measured
  // once.
  std::set<std::string> clips;
  for (const DeckCase& c : cases) {
    SCOPED_TRACE(c.scene);
    // Kept in a variable because the controller pointer below points into it.
    json scene = SceneFile(c.scene);
    const json* controller = FindComponent(scene["objects"], c.controller);
    ASSERT_NE(controller, nullptr);
    for (const char* list : c.pictures) EXPECT_EQ((*controller)[list].size(), c.size) << list;
    for (const char* list : c.clips) {
      ASSERT_EQ((*controller)[list].size(), c.size) << list;
      std::set<std::string> distinct;
      for (auto& clip : (*controller)[list]) {
        distinct.insert(clip.get<std::string>());
        clips.insert(clip.get<std::string>());
      }
      // A name listed twice is stored once in the set, so the set would be smaller than the deck.
      EXPECT_EQ(distinct.size(), c.size) << list << ": every card says its own name";
    }
  }
  for (const std::string& clip : clips) {
    SCOPED_TRACE(clip);
    eng::ClipPtr loaded = eng::LoadAudioClip(std::string(BIBO_DATA_DIR) + "/assets/" + clip);
    // Leaves the whole test at the first clip that does not load, since the lines below use the
    // pointer.
    ASSERT_NE(loaded, nullptr);
    EXPECT_GT(loaded->length(), 0.2f);
    EXPECT_LT(loaded->length(), 4.0f);
    double energy = 0;
    // Sums over the samples of all channels, hence the product of both counts here and in the
    // mean.
    for (int i = 0; i < loaded->samples() * loaded->channels(); ++i) energy += loaded->data()[i] * loaded->data()[i];
    double rms = std::sqrt(energy / (loaded->samples() * loaded->channels()));
    // For comparison, a steady sine of amplitude 0.5 has an RMS of about 0.35. A clip without
    // samples gives 0 / 0, and since NaN is not greater than 0.03 it fails here too.
    EXPECT_GT(rms, 0.03) << "too quiet";
  }
}

// Unlike the fixtures it sets no data folder and names the scene to open. Each shot becomes two
// arguments, so {0.55, "shot.png"} is passed as --screenshot 0.550000:shot.png.
RunResult RunShipped(const std::string& scene, double seconds, std::vector<std::string> script,
                     const std::vector<std::pair<double, std::string>>& shots) {
  RunOptions o;
  o.scene = scene;
  o.seconds = seconds;
  o.script = std::move(script);
  for (auto& [at, file] : shots) o.extra.insert(o.extra.end(), {"--screenshot", std::to_string(at) + ":" + file});
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

// The border colours by which the main card (red) and the companion card (blue) are recognised in
// a screenshot.
constexpr Rgb kCardRed{0xff, 0x4f, 0x5e}, kCardBlue{0x3f, 0xa9, 0xf5};

/// Design px (origin bottom-left) of a point on a card's left border, for a card centred at world x.
int CardBorderX(float worldX) { return static_cast<int>(960 + worldX * 108 - 250 + 16); }

TEST(CardScenes, ShowTheFirstCardAndItsCompanion) {
  struct ShotCase {
    const char* scene;
    float mainX, sideX;  ///< world x of the main and companion cards (none for the animals: 0)
  };
  const ShotCase cases[] = {{"En Alphabit", -3.9f, 3.9f}, {"Ar Alphabit", 3.9f, -3.9f}, {"Anima", -4.4f, 0}};
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.scene);
    TempDir out;
    // The shot at 0.55 s has to lie before the end of the run at 0.6 s.
    RunShipped(c.scene, 0.6, {}, {{0.55, out / "shot.png"}});
    Picture shot(out / "shot.png");
    ASSERT_TRUE(shot.ok());
    // World units are 108 px and y counts from the bottom, so world y 1 is 540 + 108 = 648.
    const int y = 540 + 108;  // the cards' centre line, world y 1
    // For a card at -3.9 the column is 960 - 421.2 - 250 + 16 = 304.8, cut to 304: 16 px inside
    // the left edge of a card 500 px wide.
    EXPECT_EQ(shot.At(CardBorderX(c.mainX), y), kCardRed);
    if (c.sideX != 0) {
      EXPECT_EQ(shot.At(CardBorderX(c.sideX), y), kCardBlue);
    }
  }
}

/// Width of the widest run of connected ink (pixels far from the card's cream) in a box, in px, and
/// the width of all ink in it.
std::pair<int, int> InkSpans(const Picture& p, int x0, int y0, int x1, int y1) {
  // Adds up the differences of the three channels from the cream (255, 244, 214). Black gives 713
  // and counts as ink, while slightly tinted edge pixels stay below the limit. The red card border
  // reaches 285, so a box must keep clear of the border.
  auto ink = [&](int x, int y) {
    Rgb c = p.At(x, y);
    return std::abs(c.r - 0xff) + std::abs(c.g - 0xf4) + std::abs(c.b - 0xd6) > 120;
  };
  // x1 and y1 are excluded: the box covers x0..x1-1 and y0..y1-1.
  const int w = x1 - x0, h = y1 - y0;
  // One mark per pixel, row by row, set as soon as a pixel is queued.
  std::vector<int> label(static_cast<size_t>(w * h), 0);
  // left and right start at the opposite ends so that the first ink replaces both. A box without
  // ink returns a widest run of 0 and a total of x0 - x1 + 1, which is not positive, so a minimum
  // width check fails as it should.
  int widest = 0, left = x1, right = x0;
  for (int sy = 0; sy < h; ++sy)
    for (int sx = 0; sx < w; ++sx) {
      if (label[sy * w + sx] || !ink(x0 + sx, y0 + sy)) continue;
      int lo = sx, hi = sx;
      // An explicit stack and not recursion, because a run can hold thousands of pixels and would
      // nest as many calls.
      std::vector<std::pair<int, int>> stack{{sx, sy}};
      label[sy * w + sx] = 1;
      while (!stack.empty()) {
        auto [cx, cy] = stack.back();
        stack.pop_back();
        lo = std::min(lo, cx);
        hi = std::max(hi, cx);
        // Four neighbours: pixels that touch only at a corner do not count as connected.
        const int nx[] = {cx + 1, cx - 1, cx, cx}, ny[] = {cy, cy, cy + 1, cy - 1};
        for (int k = 0; k < 4; ++k) {
          // The bounds are tested before the label is read; in the other order a pixel at the edge
          // would index outside the vector.
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h || label[ny[k] * w + nx[k]]) continue;
          if (!ink(x0 + nx[k], y0 + ny[k])) continue;
          // Marked when pushed and not when popped, so that no pixel is pushed twice.
          label[ny[k] * w + nx[k]] = 1;
          stack.push_back({nx[k], ny[k]});
        }
      }
      // Both ends belong to the run, hence the + 1: columns 10 to 12 are 3 px wide.
      widest = std::max(widest, hi - lo + 1);
      left = std::min(left, x0 + lo);
      right = std::max(right, x0 + hi);
    }
  return {widest, right - left + 1};
}

TEST(CardScenes, ArabicWordsAreShapedAndJoined) {
  // Card 1 of the Arabic alphabet: its companion word (duck) has three letters that all join. Drawn
  // apart, none of them would span more than half of the word.
  TempDir out;
  // The click waits until 4.5 s so that the first card has been spoken and Next is on screen. The
  // shot follows 0.35 s later, before the run ends at 5 s.
  RunResult r = RunShipped("Ar Alphabit", 5, {Click(4.5, "NextBtn")}, {{4.85, out / "card1.png"}});
  // Stops here when another card is on screen, as the measured widths would then say nothing about
  // this word.
  ASSERT_EQ(r.Object("AnimalImage")["sprite"], "ar_letter_02_word.svg");
  Picture shot(out / "card1.png");
  ASSERT_TRUE(shot.ok());
  // The companion card is centred at world (-3.9, 1); its word fills the band 0.12 .. 0.32 of the
  // card's height from its bottom edge.
  const int cx = static_cast<int>(960 - 3.9f * 108), bottom = 540 + 108 - 250;
  // 170 px to either side stays 80 px away from the card's edges at 250, which keeps the coloured
  // border out of the ink.
  auto [widest, total] = InkSpans(shot, cx - 170, bottom + 60, cx + 170, bottom + 160);
  // Makes sure that a word was found at all, so that the ratio below is not taken from stray
  // pixels or an empty box.
  EXPECT_GT(total, 80);
  // A word 200 px wide needs one connected run of more than 160 px. Dots separate from the letters
  // form runs of their own and do no harm, because the widest run is the one compared.
  EXPECT_GT(widest, total * 0.8) << "widest joined run " << widest << " of " << total << " px";
}

}  // namespace
