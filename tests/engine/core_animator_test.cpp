// SPDX-License-Identifier: MIT
// Animator: controller files, transitions, playback speed, clip events, property tracks, and the
// controllers shipped in data/assets/anim.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/engine_fixture.h"
#include "engine/animator.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/sprite_renderer.h"
#include "engine/trace.h"

namespace {

using core_test::DataFolder;
using core_test::MakeEngine;
namespace fs = std::filesystem;

constexpr double kDt = 0.125;  // exact in binary, so clip times land exactly on key and event times
// The smallest picture that is still an SVG. The tests look only at which file is shown, never at
// what it draws.
const std::string kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"></svg>)";

// One handler call and the frame it came in. Frames count from 0 in each new engine.
struct HandlerCall {
  long frame;
  std::string handler;
};
// Kept outside the component because the engine creates the probe and may destroy it during a
// test. It is shared by all tests, so SetUp clears it, and a test that loads more than once clears
// it between loads.
std::vector<HandlerCall> handlerCalls;

// Receives clip events.
class AnimEventProbe : public eng::Behaviour {
 public:
  void Beat() { Record("Beat"); }
  void Bar() { Record("Bar"); }
  // Records the call before asking for its own object to be destroyed, so the call is still
  // counted.
  void Vanish() {
    Record("Vanish");
    engine().Destroy(&object());
  }
  // These names are the part after the dot in a clip's "AnimEventProbe.Beat".
  static void Describe(eng::TypeBuilder<AnimEventProbe>& t) {
    t.Handler("Beat", &AnimEventProbe::Beat);
    t.Handler("Bar", &AnimEventProbe::Bar);
    t.Handler("Vanish", &AnimEventProbe::Vanish);
  }

 private:
  void Record(const char* handler) { handlerCalls.push_back({engine().time().frameCount(), handler}); }
};
ENG_REGISTER_COMPONENT(AnimEventProbe)

// Stands in for the stage's RecordVoice (not linked into engine tests) to count the Dance clip's beats.
class RecordVoiceStandIn : public eng::Behaviour {
 public:
  int beats = 0, bars = 0;
  void animDance1() { ++beats; }
  void animDance2() { ++bars; }
  static void Describe(eng::TypeBuilder<RecordVoiceStandIn>& t) {
    t.Handler("animDance1", &RecordVoiceStandIn::animDance1);
    t.Handler("animDance2", &RecordVoiceStandIn::animDance2);
  }
};
// Registered under the name the shipped clips use, not under the class's own name. As a
// namespace-scope constant it is in place before any test loads a scene.
const eng::TypeInfo* const recordVoiceStandIn = eng::Registry::Get().Register<RecordVoiceStandIn>("RecordVoice");

// States A-D play the looping "Loop" clip, E the one-shot "Once"; Speed scales every state.
const char* kController = R"({
  "parameters": {"go": "trigger", "later": "trigger", "flag": {"bool": false}, "level": "float",
                 "Speed": {"float": 1}},
  "speedParameter": "Speed",
  "entry": "A",
  "states": {"A": {"clip": "Loop"}, "B": {"clip": "Loop"}, "C": {"clip": "Loop"}, "D": {"clip": "Loop"},
             "E": {"clip": "Once"}},
  "transitions": [
    {"from": "Any", "to": "B", "trigger": "go"},
    {"from": "A", "to": "C", "bool": ["flag", true]},
    {"from": "A", "to": "D", "float": ["level", ">", 0.5]},
    {"from": "B", "to": "E", "trigger": "later"},
    {"from": "E", "to": "A", "exitTime": 1}
  ]})";

// Writes small clips and pictures into a data folder, and Load adds a controller and a scene that
// uses them. Warnings from the log are collected, so tests can check that a fault is reported, and
// how often.
class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handlerCalls.clear();
    // The sink captures this fixture, so TearDown must remove it before the fixture goes away.
    sink = eng::AddLogSink([this](eng::LogLevel level, std::string_view text) {
      if (level == eng::LogLevel::Warning) warnings.emplace_back(text);
    });
    // Rotation runs from 0 to 90 over the one second, so at any moment it is 90 times the clip
    // time. Tests use that to check the pose against the clock.
    data.Write("assets/anim/Loop.json", R"({"length": 1, "loop": true,
      "tracks": [{"path": "Arm", "property": "rotation", "keys": [[0, 0], [1, 90]]}],
      "events": [{"time": 0, "handler": "AnimEventProbe.Beat"}, {"time": 0.5, "handler": "AnimEventProbe.Beat"}]})");
    // The second event sits exactly at the clip's end, the place where a clip that does not loop
    // could easily miss it.
    data.Write("assets/anim/Once.json", R"({"length": 0.5, "loop": false,
      "events": [{"time": 0.25, "handler": "AnimEventProbe.Beat"}, {"time": 0.5, "handler": "AnimEventProbe.Bar"}]})");
    data.Write("assets/sprites/parts/hand_a.svg", kSvg);
    data.Write("assets/sprites/parts/hand_b.svg", kSvg);
    // Lies outside the folder of the hand pictures, so a clip has to name it by its full path.
    data.Write("assets/sprites/other/star.svg", kSvg);
  }
  void TearDown() override { eng::RemoveLogSink(sink); }

  // Loads scene "A": "rig" with the controller and the event probe, over an "Arm" with a "Hand"
  // picture and a "Flag" child.
  bool Load(const std::string& controller, std::string* error = nullptr) {
    data.Write("assets/anim/test.controller.json", controller);
    data.Scene("A", R"([{"name": "rig", "components": [
        {"type": "Animator", "controller": "anim/test.controller.json"}, {"type": "AnimEventProbe"}],
      "children": [{"name": "Arm", "children": [
        {"name": "Hand", "components": [{"type": "SpriteRenderer", "sprite": "sprites/parts/hand_a.svg"}]},
        {"name": "Flag"}]}]}])");
    engine.reset();  // first, so the old scene's controller is not shared with the new file
    engine = MakeEngine(data);
    std::string ignored;
    // On failure the function returns before rig and anim are set again, so they are valid only
    // after Load returned true.
    if (!engine->LoadSceneNow("A", error ? error : &ignored)) return false;
    rig = engine->Find("rig");
    anim = rig->GetComponent<eng::Animator>();
    return true;
  }
  // One call steps whole frames of the given length; the default is an eighth of a second.
  void Steps(int frames, double dt = kDt) {
    for (int i = 0; i < frames; ++i) engine->Step(dt);
  }
  // A frame appears once per call, so a handler called twice in a frame gives that frame twice.
  std::vector<long> CallFrames(const std::string& handler) const {
    std::vector<long> frames;
    for (auto& c : handlerCalls)
      if (c.handler == handler) frames.push_back(c.frame);
    return frames;
  }

  DataFolder data;
  // Declared after the data folder and so destroyed before it.
  std::unique_ptr<eng::Engine> engine;
  eng::Object* rig = nullptr;
  eng::Animator* anim = nullptr;
  std::vector<std::string> warnings;
  int sink = 0;
};

// Parameters need no declaration here, and the animator serves as a plain store. With no
// transitions to use it up, the trigger is still set after three frames, until ConsumeTrigger
// takes it; a second take finds nothing.
TEST_F(AnimatorTest, WithoutAControllerItOnlyHoldsParameters) {
  data.Scene("A", R"([{"name": "holder", "components": [{"type": "Animator"}]}])");
  engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  auto* a = engine->Find("holder")->GetComponent<eng::Animator>();
  a->SetTrigger("Dance");
  a->SetBool("explode", true);
  a->SetFloat("Speed", -1);
  Steps(3);
  EXPECT_EQ(a->currentState(), "");
  EXPECT_TRUE(a->IsTriggerSet("Dance"));
  EXPECT_TRUE(a->GetBool("explode"));
  EXPECT_EQ(a->GetFloat("Speed"), -1);
  EXPECT_TRUE(a->ConsumeTrigger("Dance"));
  EXPECT_FALSE(a->ConsumeTrigger("Dance"));
}

TEST_F(AnimatorTest, ControllerStartsAtItsEntryWithItsParameterDefaults) {
  ASSERT_TRUE(Load(kController));
  // No frame has run yet, so the entry state and the defaults are already in place once the scene
  // is loaded.
  EXPECT_EQ(anim->currentState(), "A");
  EXPECT_EQ(anim->GetFloat("Speed"), 1);
  EXPECT_FALSE(anim->GetBool("flag"));
  EXPECT_FALSE(anim->IsTriggerSet("go"));
  // These are go, later, flag, level and Speed.
  EXPECT_EQ(anim->parameters().size(), 5u);
}

TEST_F(AnimatorTest, TransitionsFollowTriggersBoolsAndFloats) {
  struct Case {
    const char* name;
    std::function<void(eng::Animator&)> set;
    const char* state;
  };
  // The float condition is strict: 0.75 is above 0.5 and moves to D, but 0.5 itself stays in A.
  // The trigger "later" belongs to a transition from B, so it does nothing while A plays.
  const Case cases[] = {
      {"trigger from Any", [](eng::Animator& a) { a.SetTrigger("go"); }, "B"},
      {"bool true", [](eng::Animator& a) { a.SetBool("flag", true); }, "C"},
      {"bool false stays", [](eng::Animator& a) { a.SetBool("flag", false); }, "A"},
      {"float above", [](eng::Animator& a) { a.SetFloat("level", 0.75f); }, "D"},
      {"float at the threshold stays", [](eng::Animator& a) { a.SetFloat("level", 0.5f); }, "A"},
      {"trigger of another state's transition stays", [](eng::Animator& a) { a.SetTrigger("later"); }, "A"},
  };
  // Set before the first frame, and after frames in which no transition held.
  for (int quietFrames : {0, 3})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", after " + std::to_string(quietFrames) + " quiet frames");
      // Every case loads afresh, so no trigger or state carries over from the case before.
      ASSERT_TRUE(Load(kController));
      Steps(quietFrames);
      ASSERT_EQ(anim->currentState(), "A");
      c.set(*anim);
      Steps(1);
      EXPECT_EQ(anim->currentState(), c.state);
    }
}

TEST_F(AnimatorTest, ExitTimeLeavesAfterTheClipPlayedAndStateChangesAreTraced) {
  ASSERT_TRUE(Load(kController));
  eng::Trace trace;
  std::string tracePath = data.path() + "/trace.jsonl";
  // The trace is attached before the first step because the first change already happens in frame
  // 0.
  ASSERT_TRUE(trace.Open(tracePath));
  engine->SetTrace(&trace);
  anim->SetTrigger("go");
  anim->SetTrigger("later");
  // Both triggers are set at once, yet only one transition is taken per frame.
  Steps(2);  // frame 0: A -> B, frame 1: B -> E
  std::vector<std::string> states;
  for (int i = 0; i < 5; ++i) {
    // The state is noted before each step, so the entries show what held after frames 1 to 5. E
    // plays its first 0.125 s in frame 1, reaches 0.5 s in frame 4 and gives way to A in frame 5.
    states.push_back(anim->currentState());
    Steps(1);
  }
  // E's clip is 0.5 s: it reaches its end (normalised time 1) after 4 frames, and leaves on the 5th.
  EXPECT_EQ(states, (std::vector<std::string>{"E", "E", "E", "E", "A"}));
  // The trace is a local variable while the engine belongs to the fixture, so it is detached
  // before it goes out of scope.
  engine->SetTrace(nullptr);
  std::vector<std::pair<long, std::string>> changes;
  std::ifstream in(tracePath);
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::json::parse(line);
    // Lines about other events are skipped.
    if (j["event"] == "state") {
      EXPECT_EQ(j["object"], "rig");
      changes.emplace_back(j["frame"].get<long>(), j["name"].get<std::string>());
    }
  }
  EXPECT_EQ(changes, (std::vector<std::pair<long, std::string>>{{0, "B"}, {1, "E"}, {5, "A"}}));
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndAnUnusedOneWaits) {
  ASSERT_TRUE(Load(kController));
  anim->SetTrigger("later");  // only B uses it
  anim->SetTrigger("go");
  // Setting a trigger twice does not queue it twice: one transition clears it.
  anim->SetTrigger("go");
  Steps(1);
  EXPECT_EQ(anim->currentState(), "B");
  EXPECT_FALSE(anim->IsTriggerSet("go"));
  EXPECT_TRUE(anim->IsTriggerSet("later"));
  // Left set, it would carry B on to E in the next frame.
  anim->ResetTrigger("later");
  Steps(2);
  // Consumed: "Any -> B" did not restart B.
  EXPECT_EQ(anim->currentState(), "B");
  // B has played the frame it was entered in and two more. Had the trigger survived, "Any" would
  // have restarted B each frame and the time would be a single frame.
  EXPECT_DOUBLE_EQ(anim->clipTime(), 3 * kDt);
  anim->SetTrigger("go");
  Steps(1);
  EXPECT_DOUBLE_EQ(anim->clipTime(), kDt) << "a trigger on Any re-enters the playing state";
}

TEST_F(AnimatorTest, SpeedParameterScalesPlayback) {
  struct Case {
    float speed;
    float clipTime;  // after 3 frames of kDt in the 1 s looping clip
  };
  // At speed 2 three frames give 0.75 s. At -1 the clip runs back from 0 to -0.375, which wraps to
  // 0.625 in the loop of one second.
  for (Case c : {Case{1, 0.375f}, Case{2, 0.75f}, Case{0, 0}, Case{-1, 0.625f}}) {
    SCOPED_TRACE(c.speed);
    ASSERT_TRUE(Load(kController));
    anim->SetFloat("Speed", c.speed);
    Steps(3);
    EXPECT_FLOAT_EQ(anim->clipTime(), c.clipTime);
    // The pose has to follow the wrapped clip time: at speed -1 it is 56.25 degrees.
    EXPECT_FLOAT_EQ(rig->Find("Arm")->localRotation(), 90 * c.clipTime);
  }
}

TEST_F(AnimatorTest, AStateCanFollowItsOwnSpeedParameter) {
  // There is no speed parameter for the whole controller, so Speed at 3 must leave "Plain" alone
  // and act only on "Fast".
  ASSERT_TRUE(Load(R"({"parameters": {"Speed": {"float": 3}, "go": "trigger"}, "entry": "Plain",
    "states": {"Plain": {"clip": "Loop"}, "Fast": {"clip": "Loop", "speedParameter": "Speed"}},
    "transitions": [{"from": "Plain", "to": "Fast", "trigger": "go"}]})"));
  Steps(2);
  EXPECT_FLOAT_EQ(anim->clipTime(), 2 * kDt);
  anim->SetTrigger("go");
  Steps(2);
  // "Fast" starts from 0 and plays two frames at three times the speed, which is 0.75 s.
  EXPECT_FLOAT_EQ(anim->clipTime(), 6 * kDt);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesEverything) {
  ASSERT_TRUE(Load(kController));
  Steps(2);
  engine->SetTimeScale(0);
  // Set while time stands still, the trigger must neither act nor be lost. It is still there after
  // four frames and is taken in the first frame once time runs again.
  anim->SetTrigger("go");
  Steps(4);
  EXPECT_EQ(anim->currentState(), "A");
  EXPECT_FLOAT_EQ(anim->clipTime(), 2 * kDt);
  EXPECT_FLOAT_EQ(rig->Find("Arm")->localRotation(), 90 * 2 * kDt);
  EXPECT_TRUE(anim->IsTriggerSet("go"));
  // The event at time 0 fired in the first frame and does not fire again while the clip stands
  // still.
  EXPECT_EQ(CallFrames("Beat"), (std::vector<long>{0}));
  engine->SetTimeScale(1);
  Steps(1);
  EXPECT_EQ(anim->currentState(), "B");
}

TEST_F(AnimatorTest, LoopEventsFireOncePerPassOnTheFrameTheClipReachesThem) {
  struct Case {
    float speed;
    int frames;
    std::vector<long> beatFrames;
  };
  // Frame n ends at (n + 1) * 0.125 s, and the clip's start counts as reached in frame 0.
  // Backwards gives the same frames, since from 0 the clip passes 0.5 and then the seam after
  // equal times. At speed 0 even the event at the start stays silent.
  const Case cases[] = {
      // Beats at 0 and 0.5 s of a 1 s loop; at 0.125 s a frame, 0.5 is reached on frame 3 and the loop
      // seam (1.0 = 0) on frame 7.
      {1, 16, {0, 3, 7, 11, 15}},
      {-1, 16, {0, 3, 7, 11, 15}},
      {0, 4, {}},
      // Two whole loops a frame: each event still fires once per frame.
      {16, 3, {0, 0, 1, 1, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    handlerCalls.clear();
    ASSERT_TRUE(Load(kController));
    anim->SetFloat("Speed", c.speed);
    Steps(c.frames);
    EXPECT_EQ(CallFrames("Beat"), c.beatFrames);
  }
}

TEST_F(AnimatorTest, EventsAtTheEndOfAOneShotClipFireAsItEnds) {
  const char* controller = R"({"entry": "E", "states": {"E": {"clip": "Once"}, "L": {"clip": "Loop"}},
    "transitions": [{"from": "E", "to": "L", "exitTime": 1}]})";
  ASSERT_TRUE(Load(controller));
  // "Once" reaches 0.25 s in frame 1 and its end in frame 3. Loop is entered in frame 4, and its
  // event at 0 fires there.
  Steps(6);
  EXPECT_EQ(CallFrames("Bar"), (std::vector<long>{3}));
  EXPECT_EQ(CallFrames("Beat"), (std::vector<long>{1, 4}));  // Once at 0.25 s, then Loop's start
  handlerCalls.clear();
  ASSERT_TRUE(Load(controller));
  Steps(1, 2.0);  // the whole clip and more in one frame
  // Only one Beat: the move to Loop waits for the next frame even though the step was longer than
  // the clip, otherwise Loop's own Beat would be here too.
  EXPECT_EQ(CallFrames("Beat"), (std::vector<long>{0}));
  EXPECT_EQ(CallFrames("Bar"), (std::vector<long>{0}));
}

TEST_F(AnimatorTest, AHandlerThatRemovesTheObjectEndsItsEvents) {
  // Two events share 0.25 s, and the first removes the object, so the second must be dropped
  // within the same frame. The unknown handler at 0.5 s would log a warning if the clip went on
  // playing.
  data.Write("assets/anim/Pop.json", R"({"length": 1, "events": [
    {"time": 0.25, "handler": "AnimEventProbe.Vanish"}, {"time": 0.25, "handler": "AnimEventProbe.Bar"},
    {"time": 0.5, "handler": "AnimEventProbe.Nope"}]})");
  ASSERT_TRUE(Load(R"({"entry": "P", "states": {"P": {"clip": "Pop"}}})"));
  Steps(4);
  EXPECT_EQ(CallFrames("Vanish"), (std::vector<long>{1}));
  EXPECT_TRUE(CallFrames("Bar").empty());
  EXPECT_EQ(engine->Find("rig"), nullptr);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(AnimatorTest, AnEventWithoutItsHandlerWarnsOnce) {
  data.Write("assets/anim/Miss.json", R"({"length": 0.25, "loop": true, "events": [
    {"time": 0, "handler": "AnimEventProbe.Nope"}, {"time": 0.125, "handler": "AnimEventProbe.Beat"}]})");
  ASSERT_TRUE(Load(R"({"entry": "M", "states": {"M": {"clip": "Miss"}}})"));
  // The clip lasts two frames, so eight frames make four passes. The unknown handler comes due
  // several times but is reported once, and the good event keeps firing on each pass.
  Steps(8);
  EXPECT_EQ(CallFrames("Beat").size(), 4u);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("ANIMATOR: rig: event AnimEventProbe.Nope not called"), std::string::npos) << warnings[0];
}

TEST_F(AnimatorTest, PropertyTracksMoveTurnScaleSwapAndShowObjects) {
  // "position.x" starts at 0.5 s and the single "scale.y" key is at 1 s, which covers times before
  // a track's first key. The first two pictures are bare names, the third a path. "Arm/Ghost" does
  // not exist.
  data.Write("assets/anim/Pose.json", R"({"length": 2, "tracks": [
    {"path": "Arm", "property": "position.x", "keys": [[0.5, 0], [1.5, 10]]},
    {"path": "Arm", "property": "position.y", "keys": [[0, 2]]},
    {"path": "Arm", "property": "rotation", "keys": [[0, 0], [2, 90]]},
    {"path": "Arm", "property": "scale.x", "keys": [[0, 1], [2, 3]]},
    {"path": "Arm", "property": "scale.y", "keys": [[1, 0.5]]},
    {"path": "Arm/Hand", "property": "sprite", "keys": [[0, "hand_a.svg"], [0.75, "hand_b.svg"], [1.5, "sprites/other/star.svg"]]},
    {"path": "Arm/Flag", "property": "active", "keys": [[0, 1], [1, 0]]},
    {"path": "Arm/Hand", "property": "sortingOrder", "keys": [[0, 5], [1, 40]]},
    {"path": "Arm/Ghost", "property": "rotation", "keys": [[0, 5]]}]})");
  ASSERT_TRUE(Load(R"({"entry": "P", "states": {"P": {"clip": "Pose"}}})"));
  eng::Object* arm = rig->Find("Arm");
  eng::Object* flag = rig->Find("Arm/Flag");
  auto* hand = rig->Find("Arm/Hand")->GetComponent<eng::SpriteRenderer>();
  struct Case {
    double step;  // s played in this frame
    float x, rotation, scaleX, scaleY;
    const char* sprite;
    bool active;
    int order;
  };
  // Clip times 0.25, 1.0, 2.0 and held at the end.
  const Case cases[] = {
      {0.25, 0, 11.25f, 1.25f, 0.5f, "hand_a.svg", true, 5},
      {0.75, 5, 45, 2, 0.5f, "hand_b.svg", false, 40},
      {1.0, 10, 90, 3, 0.5f, "star.svg", false, 40},
      {1.0, 10, 90, 3, 0.5f, "star.svg", false, 40},
  };
  for (const Case& c : cases) {
    Steps(1, c.step);
    SCOPED_TRACE(anim->clipTime());
    EXPECT_FLOAT_EQ(arm->localPosition().x, c.x);
    EXPECT_FLOAT_EQ(arm->localPosition().y, 2);
    EXPECT_FLOAT_EQ(arm->localRotation(), c.rotation);
    EXPECT_FLOAT_EQ(arm->localScale().x, c.scaleX);
    EXPECT_FLOAT_EQ(arm->localScale().y, c.scaleY);
    // The picture's name is the file name without its folder, even when the key gave a full path.
    EXPECT_EQ(hand->sprite()->name, c.sprite);
    EXPECT_EQ(flag->activeSelf(), c.active);
    EXPECT_EQ(hand->sortingOrder(), c.order) << "a drawing order steps from key to key";
  }
  // The other tracks played through all four frames, so the bad one did not stop the clip.
  ASSERT_EQ(warnings.size(), 1u) << "a bad track path is reported once";
  EXPECT_NE(warnings[0].find("anim/Pose.json track 'Arm/Ghost' (rotation): no object at that path"), std::string::npos)
      << warnings[0];
}

TEST_F(AnimatorTest, AMissingPictureIsReportedAndTheOtherKeysStillPlay) {
  // The second picture does not exist, and the last track asks for a picture on an object that has
  // nothing to draw it with.
  data.Write("assets/anim/Swap.json", R"({"length": 1, "tracks": [
    {"path": "Arm/Hand", "property": "sprite", "keys": [[0, "hand_b.svg"], [0.5, "hand_gone.svg"]]},
    {"path": "Arm", "property": "sprite", "keys": [[0, "hand_b.svg"]]}]})");
  ASSERT_TRUE(Load(R"({"entry": "S", "states": {"S": {"clip": "Swap"}}})"));
  Steps(6);
  // The clip is past 0.5 s by now, and the key with the missing picture has left the earlier one
  // showing.
  EXPECT_EQ(rig->Find("Arm/Hand")->GetComponent<eng::SpriteRenderer>()->sprite()->name, "hand_b.svg");
  ASSERT_EQ(warnings.size(), 2u);
  // This warning comes first although its key is due at 0.5 s and the other track's at 0, so
  // missing pictures are found before playback reaches them. A bare name is looked up in the
  // folder of the picture the object already shows.
  EXPECT_NE(warnings[0].find("no picture 'hand_gone.svg' in sprites/parts/"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("'rig/Arm' has no SpriteRenderer or Image"), std::string::npos) << warnings[1];
}

TEST_F(AnimatorTest, ABadControllerOrClipStopsTheLoadNamingFileAndField) {
  const char* goodClip = R"("states": {"A": {"clip": "Loop"}})";
  struct Case {
    std::string controller;
    std::string clip;  // written as anim/Bad.json when set
    std::vector<std::string> message;
  };
  // The first rows break the controller, the middle ones the clip it names, and each message must
  // give the path of the faulty field down to the index, as in tracks[0].keys[1] for a key time
  // that goes back from 0.5 to 0.25.
  const Case cases[] = {
      {"{\"entry\": \"A\", " + std::string(goodClip) + R"(, "transitions": [{"from": "A", "to": "Nope", "exitTime": 1}]})",
       "", {"anim/test.controller.json: transitions[0].to: no state 'Nope' (states: A)"}},
      {R"({"parameters": {"Speed": "float"}, "entry": "A", )" + std::string(goodClip) +
           R"(, "transitions": [{"from": "Any", "to": "A", "trigger": "Speed"}]})",
       "", {"transitions[0].trigger: parameter 'Speed' is not a trigger"}},
      {R"({"entry": "A", )" + std::string(goodClip) + R"(, "transitions": [{"from": "A", "to": "A"}]})", "",
       {"transitions[0]: a transition needs a trigger, bool, float or exitTime condition"}},
      {R"({"entry": "Z", )" + std::string(goodClip) + "}", "", {"entry: no state 'Z'"}},
      {R"({"entry": "A", "speedParameter": "Speed", )" + std::string(goodClip) + "}", "",
       {"speedParameter: no parameter 'Speed'"}},
      {R"({"entry": "A", "states": {"A": {"clip": "Missing"}}})", "",
       {"states.A.clip: missing animation clip 'anim/Missing.json'"}},
      {R"({"entry": "A", "states": {"A": {"clip": "Bad"}}})",
       R"({"length": 1, "tracks": [{"path": "", "property": "colour", "keys": [[0, 1]]}]})",
       {"anim/Bad.json: tracks[0].property: unknown property 'colour'"}},
      {R"({"entry": "A", "states": {"A": {"clip": "Bad"}}})",
       R"({"length": 1, "tracks": [{"path": "", "property": "rotation", "keys": [[0.5, 1], [0.25, 2]]}]})",
       {"anim/Bad.json: tracks[0].keys[1]: key times must not go down"}},
      {R"({"entry": "A", "states": {"A": {"clip": "Bad"}}})",
       R"({"length": 1, "events": [{"time": 2, "handler": "AnimEventProbe.Beat"}]})",
       {"anim/Bad.json: events[0].time"}},
      {R"({"entry": "A", "states": {"A": {"clip": "Bad"}}})", R"({"length": 0})", {"anim/Bad.json: length"}},
      {R"({"entry": "A", )" + std::string(goodClip) + ", \"blend\": 1}", "", {"unknown key 'blend'"}},
      {"{\"entry\": ", "", {"anim/test.controller.json: malformed JSON"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    // Bad.json stays in the folder after its row, but rows without a clip do not name it.
    if (!c.clip.empty()) data.Write("assets/anim/Bad.json", c.clip);
    std::string error;
    EXPECT_FALSE(Load(c.controller, &error));
    // The scene's object, component and field are named even when the mistake is in a clip, so the
    // whole chain from scene to file can be followed.
    EXPECT_NE(error.find("object 'rig', component Animator, field 'controller'"), std::string::npos) << error;
    for (auto& part : c.message) EXPECT_NE(error.find(part), std::string::npos) << error;
  }
}

// --- the controllers shipped with the app ------------------------------------------------------

const fs::path kDataDir = fs::path(BIBO_TEST_DATA) / ".." / ".." / "data";

// Scene objects for the character rig of data/assets/sprites/character/rig.json.
nlohmann::json RigObject(const nlohmann::json& part) {
  // Turns one part of the rig into a scene object and calls itself for the children, so the tree
  // and the names that track paths rely on stay the same. A part without a picture gets no
  // components at all.
  nlohmann::json o = {{"name", part["name"]}};
  if (part.contains("position")) o["position"] = part["position"];
  if (part.contains("sprite"))
    o["components"] = {{{"type", "SpriteRenderer"}, {"sprite", "sprites/character/" + part["sprite"].get<std::string>()}}};
  for (auto& child : part.value("children", nlohmann::json::array())) o["children"].push_back(RigObject(child));
  return o;
}

// Runs the real controllers, clips and pictures from the source tree in the same kind of temporary
// data folder.
class ShippedControllerTest : public AnimatorTest {
 protected:
  void SetUp() override {
    // The base class goes first; the copies then overwrite any of its files that have the same
    // name.
    AnimatorTest::SetUp();
    fs::path assets = fs::path(data.path()) / "assets";
    for (const char* folder : {"anim", "sprites"})
      fs::copy(kDataDir / "assets" / folder, assets / folder,
               fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // The object is taken by value because the Animator is added to it here; push_back also creates
  // the list when the object has no components yet. The returned pointer belongs to the current
  // engine, so the next call makes it invalid.
  eng::Animator* LoadObject(nlohmann::json object, const std::string& controller) {
    object["components"].push_back({{"type", "Animator"}, {"controller", controller}});
    data.Scene("A", nlohmann::json::array({object}).dump());
    engine.reset();
    engine = MakeEngine(data);
    std::string error;
    // The fatal ASSERT form cannot be used in a function that returns a value, so a failed load
    // goes on to the lookup below.
    EXPECT_TRUE(engine->LoadSceneNow("A", &error)) << error;
    eng::Object* o = engine->Find(object["name"].get<std::string>());
    return o ? o->GetComponent<eng::Animator>() : nullptr;
  }
};

TEST_F(ShippedControllerTest, CharacterPlaysEveryStateOnItsRig) {
  std::ifstream rigFile(kDataDir / "assets" / "sprites" / "character" / "rig.json");
  nlohmann::json character = RigObject(nlohmann::json::parse(rigFile));
  // Gives the Dance clip's events a receiver; without one they would log warnings and fail the
  // last check of this test.
  character["components"].push_back({{"type", "RecordVoice"}});
  eng::Animator* a = LoadObject(character, "anim/character.controller.json");
  ASSERT_NE(a, nullptr);
  auto* voice = a->object().GetComponent<RecordVoiceStandIn>();
  EXPECT_EQ(a->currentState(), "Idle");
  // This trigger and the "Lithen" one near the end lead to the same state, so both names must keep
  // working.
  a->SetTrigger("Listen");
  Steps(1);
  EXPECT_EQ(a->currentState(), "Lithen");
  a->SetTrigger("Talk");
  Steps(1);
  EXPECT_EQ(a->currentState(), "Talk");
  a->SetFloat("Speed", 0.5f);
  Steps(1);
  // Talk has played two frames at full length, the second of them with Speed already at one half.
  EXPECT_FLOAT_EQ(a->clipTime(), 2 * kDt) << "Speed drives Dance only";
  a->SetTrigger("Dance");
  Steps(32);  // 4 s at half speed: half of the 4 s Dance clip
  EXPECT_EQ(a->currentState(), "Dance");
  EXPECT_FLOAT_EQ(a->clipTime(), 2);
  EXPECT_EQ(voice->beats, 5);  // every 0.5 s of clip, its start and 2.0 included
  EXPECT_EQ(voice->bars, 2);   // at 0 and 2.0
  a->SetTrigger("Bye");
  // Bye ends within these 12 frames but is still the current state, because leaving at the end
  // takes one more frame.
  Steps(12);  // 1.5 s of Bye, then back to Idle
  EXPECT_EQ(a->currentState(), "Bye");
  Steps(1);
  EXPECT_EQ(a->currentState(), "Idle");
  a->SetTrigger("Lithen");
  Steps(1);
  EXPECT_EQ(a->currentState(), "Lithen");
  // The message after the check is evaluated only when it fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST_F(ShippedControllerTest, BalloonsPopOnExplodeAndHide) {
  // Each colour has its own controller and pictures, so a mistake in one of them fails with its
  // colour named.
  for (const char* colour : {"red", "blue", "green", "yellow", "purple"}) {
    SCOPED_TRACE(colour);
    nlohmann::json balloon = {
        {"name", "balloon"},
        {"components", {{{"type", "SpriteRenderer"}, {"sprite", std::string("sprites/stage/balloon_") + colour + ".svg"}}}}};
    eng::Animator* a = LoadObject(balloon, std::string("anim/balloon_") + colour + ".controller.json");
    ASSERT_NE(a, nullptr);
    eng::Object& o = a->object();
    Steps(4);
    EXPECT_EQ(a->currentState(), "BalloonIdle");
    a->SetBool("explode", true);
    // One frame is 0.125 s into the pop, when the second burst picture is already showing.
    Steps(1);
    EXPECT_EQ(a->currentState(), "BalloonPop");
    EXPECT_EQ(o.GetComponent<eng::SpriteRenderer>()->sprite()->name, std::string("balloon_") + colour + "_pop2.svg");
    EXPECT_GE(o.GetComponent<eng::SpriteRenderer>()->sortingOrder(), 300) << "the burst shows in front of all";
    EXPECT_TRUE(o.activeSelf());
    Steps(2);
    EXPECT_EQ(o.GetComponent<eng::SpriteRenderer>()->sprite()->name, std::string("balloon_") + colour + "_pop3.svg");
    // The clip hides the balloon itself, but the last picture can still be read from the hidden
    // object.
    EXPECT_FALSE(o.activeSelf());
  }
  // A second parameter name has to start the pop as well. This balloon has no picture, so only the
  // state is checked.
  eng::Animator* other = LoadObject({{"name", "balloon"}}, "anim/balloon_red.controller.json");
  ASSERT_NE(other, nullptr);
  other->SetBool("IsExplode", true);
  Steps(1);
  EXPECT_EQ(other->currentState(), "BalloonPop");
}

TEST_F(ShippedControllerTest, HandHintPressesInALoop) {
  nlohmann::json hand = {{"name", "Hand"}, {"components", {{{"type", "Image"}, {"sprite", "sprites/ui/hand.svg"}}}}};
  eng::Animator* a = LoadObject(hand, "anim/hand.controller.json");
  ASSERT_NE(a, nullptr);
  std::vector<float> heights;
  // Twenty frames of 0.1 s cover one full press of 1.2 s and part of the next.
  for (int i = 0; i < 20; ++i) {
    Steps(1, 0.1);
    heights.push_back(a->object().localPosition().y);
  }
  EXPECT_EQ(a->currentState(), "HandPress");
  // Guards the comparison below, which a hand that never moved would also pass.
  EXPECT_LT(*std::min_element(heights.begin(), heights.end()), *std::max_element(heights.begin(), heights.end()));
  // Entry 1 is taken at 0.2 s and entry 13 at 1.4 s, exactly one press apart. Steps of 0.1 are not
  // exact in binary, hence the tolerance.
  EXPECT_NEAR(heights[1], heights[13], 1e-4) << "the press repeats every 1.2 s";
  EXPECT_TRUE(warnings.empty());
}

}  // namespace
