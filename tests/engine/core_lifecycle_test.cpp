// SPDX-License-Identifier: MIT
// The behaviour lifecycle order, pinned by recording every call.
#include <string>
#include <thread>
#include <vector>

#include "support/engine_fixture.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace {

using core_test::DataFolder;
using core_test::kStep;
using core_test::MakeEngine;

// Runs an engine over small JSON scenes, one fixed step at a time, and compares the exact sequence
// of callbacks with an expected list. The behaviours registered here append a line to this shared
// vector from their callbacks and handlers, while each test writes its scene text, loads it, steps
// the engine and collects the lines through the fixture. A comparison covers what was recorded
// since the last collection, so collecting and throwing the result away is how a test skips calls
// it does not care about. Order within a list is as much a part of the expectation as its content.
std::vector<std::string> calls;

// Logs each lifecycle callback as "label.Callback". The two flags make Update change the scene
// while the engine is still running its update pass, which is where ordering mistakes would show.
class Recorder : public eng::Behaviour {
 public:
  std::string label;
  eng::TemplatePtr spawn;
  bool destroyOthersOnUpdate = false;
  bool spawnOnUpdate = false;

  // A label from a scene or template file is already set when this runs. For a component added by
  // code it is still empty, so the line is just ".Awake".
  void Awake() override { calls.push_back(label + ".Awake"); }
  void OnEnable() override { calls.push_back(label + ".OnEnable"); }
  void Start() override { calls.push_back(label + ".Start"); }
  void Update() override {
    calls.push_back(label + ".Update");
    // The removal steps of a victim run inside Destroy, so its OnDisable and OnDestroy lines come
    // directly after this object's Update line.
    if (destroyOthersOnUpdate)
      for (eng::Object* o : engine().FindAllWithTag("victim")) engine().Destroy(o);
    // Awake and OnEnable of the copy run inside Instantiate, so the "spawned:" line is recorded
    // after both of them.
    if (spawnOnUpdate && spawn) {
      eng::Object* copy = engine().Instantiate(*spawn, eng::Vec3{0, 0, 0});
      calls.push_back("spawned:" + copy->name());
    }
  }
  void OnDisable() override { calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
  void Ping() { calls.push_back(label + ".Ping"); }

  // The strings are the keys and handler names used in the JSON below and in CallHandler, so a
  // renamed one must be changed in both places.
  static void Describe(eng::TypeBuilder<Recorder>& t) {
    t.Field("label", &Recorder::label);
    t.Field("spawn", &Recorder::spawn);
    t.Field("destroyOthersOnUpdate", &Recorder::destroyOthersOnUpdate);
    t.Field("spawnOnUpdate", &Recorder::spawnOnUpdate);
    t.Handler("Ping", &Recorder::Ping);
  }
};
ENG_REGISTER_COMPONENT(Recorder)

// Removes things from its own removal steps, as clean-up code does.
class Remover : public eng::Behaviour {
 public:
  bool removeSelf = false;
  bool removeParent = false;
  // Emptied by the engine once the object is gone, which is why OnDestroy tests it before use.
  eng::ObjectRef later;  ///< removed 0.1 s after this object goes
  void OnDisable() override {
    // Asks for the removal that is already under way. OnDestroy asks once more, and the object
    // must still be recorded only once.
    if (removeSelf) engine().Destroy(&object());
  }
  void OnDestroy() override {
    calls.push_back(object().name() + ".OnDestroy");
    if (removeSelf) engine().Destroy(&object());
    // Removes the parent while its child is still in its own removal step, so the parent's removal
    // meets a child that is already going.
    if (removeParent && object().parent()) engine().Destroy(object().parent());
    // Starts a delayed removal from within a removal step, which lets several objects form a
    // chain.
    if (later) engine().Destroy(later.get(), 0.1f);
  }
  // Uses the object again after LoadSceneNow returns. That only works because a load asked for
  // during a frame is put off, leaving this object alive until the frame ends.
  void LoadOther() {
    std::string error;
    engine().LoadSceneNow("B", &error);
    calls.push_back("still here: " + object().name());
  }
  static void Describe(eng::TypeBuilder<Remover>& t) {
    t.Field("removeSelf", &Remover::removeSelf);
    t.Field("removeParent", &Remover::removeParent);
    t.Field("later", &Remover::later);
    t.Handler("LoadOther", &Remover::LoadOther);
  }
};
ENG_REGISTER_COMPONENT(Remover)

std::string Obj(const std::string& name, const std::string& extra = "", bool active = true) {
  // Obj("a") gives {"name": "a", "active": true, "components": [{"type": "Recorder", "label":
  // "a"}]}. The extra text is pasted straight after the label's value, so it has to start with a
  // comma and hold further fields of the Recorder.
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "components": [{"type": "Recorder", "label": ")" + name + "\"" + extra + "}]}";
}

class LifecycleTest : public ::testing::Test {
 protected:
  // The list is global and outlives a test, so lines left by an earlier one must go before the
  // next begins.
  void SetUp() override { calls.clear(); }
  // Returns the recorded lines and empties the list, so two comparisons in a row never see the
  // same call twice.
  std::vector<std::string> Take() {
    auto out = calls;
    calls.clear();
    return out;
  }
  // A member of the fixture, while each engine is a local of the test body, so the folder is still
  // there when the engine is destroyed.
  DataFolder data;
};

TEST_F(LifecycleTest, SceneLoadAwakesEverythingThenEnablesThenStartsBeforeFirstUpdate) {
  data.Scene("A", "[" + Obj("a") + "," + Obj("hidden", "", false) + "," + Obj("b") + "]");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  // Every Awake comes before the first OnEnable, and the inactive object gets its Awake but no
  // OnEnable. No Start runs during the load itself.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "hidden.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
  engine->Step(kStep);
  // Both Starts come before the first Update, rather than each object starting and updating in
  // turn.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
  engine->Step(kStep);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, AFrameRunsStartsThenInputThenPostedResultsThenUpdatesThenCalls) {
  data.Scene("A", "[" + Obj("a") + "," + Obj("gone") + "]");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  Take();
  eng::Object* a = engine->Find("a");
  // Taken while the object still exists, so that a result can be posted for it and the object
  // removed afterwards.
  eng::ObjectHandle gone = engine->Find("gone")->handle();
  // Even with a delay of 0 the call does not run here: it comes after the updates of the next
  // frame.
  a->GetComponent<Recorder>()->Invoke("Ping", 0);
  engine->QueueInput([] { calls.push_back("input"); });
  // Results of other threads: posted from two threads, one tied to an object removed before the frame,
  // one posting again while the queue runs (that one waits for the next frame).
  std::thread first([&] {
    engine->mainThread().Post([&] {
      calls.push_back("posted 1");
      engine->mainThread().Post([] { calls.push_back("posted again"); });
    });
  });
  // Joined before the second thread is created, which fixes the order of the queue. With both
  // running at once, "posted 1" and "posted 2" could swap.
  first.join();
  std::thread second([&] {
    engine->mainThread().Post(gone, [] { calls.push_back("posted for a removed object"); });
    engine->mainThread().Post(a->handle(), [] { calls.push_back("posted 2"); });
  });
  second.join();
  engine->Destroy(engine->Find("gone"));
  // Throws away the OnDisable and OnDestroy lines that Destroy has just recorded for "gone".
  Take();
  engine->Step(kStep);
  // The result tied to the removed object is dropped without a trace, while the one queued after
  // it still runs.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "input", "posted 1", "posted 2", "a.Update", "a.Ping"}));
  engine->Step(kStep);
  // Only the result posted from inside the queue is left over. The input and the invoked Ping ran
  // once and do not repeat.
  EXPECT_EQ(Take(), (std::vector<std::string>{"posted again", "a.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectStartsWhenFirstActivatedAndTogglesEnableDisable) {
  data.Scene("A", "[" + Obj("hidden", "", false) + "]");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  engine->Step(kStep);
  Take();
  eng::Object* hidden = nullptr;
  // Looks through all objects because Find skips inactive ones.
  for (eng::Object* o : engine->AllObjects())
    if (o->name() == "hidden") hidden = o;
  ASSERT_NE(hidden, nullptr);
  hidden->SetActive(true);
  // OnEnable runs inside SetActive, before any step, whereas Start waits for the next frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"hidden.OnEnable"}));
  engine->Step(kStep);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hidden.Start", "hidden.Update"}));
  hidden->SetActive(false);
  engine->Step(kStep);
  // The step after the deactivation adds nothing: a disabled behaviour gets no Update.
  EXPECT_EQ(Take(), (std::vector<std::string>{"hidden.OnDisable"}));
  hidden->SetActive(true);
  engine->Step(kStep);
  EXPECT_EQ(Take(), (std::vector<std::string>{"hidden.OnEnable", "hidden.Update"}));  // no second Start
}

TEST_F(LifecycleTest, ChildOfInactiveParentFollowsTheParent) {
  // The child is active by its own flag; only the parent is switched off. Whatever keeps the child
  // from being enabled therefore comes from above it.
  data.Scene("A", R"([{"name": "parent", "active": false, "children": [)" + Obj("child") + "]}]");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  engine->Step(kStep);
  EXPECT_EQ(Take(), (std::vector<std::string>{"child.Awake"}));
  engine->Find("parent");  // inactive objects are not found
  EXPECT_EQ(engine->Find("parent"), nullptr);
  // The list of roots includes inactive objects, so the parent can be reached here although Find
  // returns null.
  eng::Object* parent = engine->roots().front();
  parent->SetActive(true);
  engine->Step(kStep);
  // Activating the parent alone is enough to enable, start and update the child.
  EXPECT_EQ(Take(), (std::vector<std::string>{"child.OnEnable", "child.Start", "child.Update"}));
}

TEST_F(LifecycleTest, TemplateCopyAwakesAtOnceAndStartsBeforeItsFirstFrame) {
  data.Write("templates/copy.json", Obj("copy"));
  // The value "copy" names the template written above as templates/copy.json. With spawnOnUpdate
  // set, each Update of the spawner makes one more copy.
  data.Scene("A", "[" + Obj("spawner", R"(, "spawn": "copy", "spawnOnUpdate": true)") + "]");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  Take();
  engine->Step(kStep);
  // The new copy is awake and enabled within the frame that made it but gets neither Start nor
  // Update there.
  EXPECT_EQ(Take(), (std::vector<std::string>{"spawner.Start", "spawner.Update", "copy.Awake", "copy.OnEnable",
                                              "spawned:copy"}));
  engine->Step(kStep);
  // The first copy starts and updates; the spawner's Update made another, which waits for next frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"copy.Start", "spawner.Update", "copy.Awake", "copy.OnEnable",
                                              "spawned:copy", "copy.Update"}));
}

// A behaviour added from code to an object of a running scene: its label is set only after Awake.
TEST_F(LifecycleTest, BehaviourAddedByCodeAwakesAtOnceAndStartsLikeATemplateCopy) {
  data.Scene("A", "[" + Obj("sleeper", "", false) + "]");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  engine->Step(kStep);
  Take();
  eng::Object* made = engine->CreateObject("made");
  // The label is assigned after AddComponent has returned, hence the nameless lines expected
  // below.
  made->AddComponent<Recorder>()->label = "made";
  eng::Object* sleeper = engine->AllObjects().front();  // inactive objects are not found by name
  ASSERT_EQ(sleeper->name(), "sleeper");
  sleeper->AddComponent<Recorder>()->label = "late";
  // The first two lines belong to "made". The last is from the component on the inactive object,
  // which awakes at once but is not enabled.
  EXPECT_EQ(Take(), (std::vector<std::string>{".Awake", ".OnEnable", ".Awake"}));
  engine->Step(kStep);
  EXPECT_EQ(Take(), (std::vector<std::string>{"made.Start", "made.Update"}));
  // The one on the inactive object starts when the object is first activated, with the scene's own.
  sleeper->SetActive(true);
  engine->Step(kStep);
  // Both components of the sleeper are enabled before either starts. The sleeper also updates
  // ahead of "made", although "made" had its Start a frame earlier.
  EXPECT_EQ(Take(), (std::vector<std::string>{"sleeper.OnEnable", "late.OnEnable", "sleeper.Start", "late.Start",
                                              "sleeper.Update", "late.Update", "made.Update"}));
}

TEST_F(LifecycleTest, RemovalAtOnceAndAfterADelay) {
  data.Scene("A", "[" + Obj("killer", R"(, "destroyOthersOnUpdate": true)") + "," +
                      R"({"name": "v1", "tag": "victim", "components": [{"type": "Recorder", "label": "v1"}]},)" +
                      R"({"name": "v2", "tag": "victim", "components": [{"type": "Recorder", "label": "v2"}]}])");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  // Held as a reference rather than a plain pointer, because it turns false once the object is
  // removed and can still be tested then.
  eng::ObjectRef v1 = engine->FindWithTag("victim");
  Take();
  engine->Step(kStep);
  // Removed during the update pass: the victims get no Update of their own in that frame.
  EXPECT_EQ(Take(), (std::vector<std::string>{"killer.Start", "v1.Start", "v2.Start", "killer.Update",
                                              "v1.OnDisable", "v1.OnDestroy", "v2.OnDisable", "v2.OnDestroy"}));
  EXPECT_FALSE(v1);
  EXPECT_TRUE(engine->FindAllWithTag("victim").empty());

  eng::Object* killer = engine->Find("killer");
  engine->Destroy(killer, 0.5f);
  int updates = 0;
  // Runs 30 frames, twice the delay, so an object removed too late would be counted as well. A
  // step lasts 1/30 s, so 0.5 s is 15 frames, and the object still updates in the last of them.
  for (int i = 0; i < 30; ++i) {
    engine->Step(kStep);
    for (auto& c : Take()) updates += c == "killer.Update";
  }
  EXPECT_EQ(updates, 15);  // due 0.5 s after the call: removed at the end of the 15th frame after it
  EXPECT_EQ(engine->Find("killer"), nullptr);
}

TEST_F(LifecycleTest, SceneLoadReplacesAtEndOfFrameAndKeepsObjectsKeptAcrossLoads) {
  data.Scene("A", "[" + Obj("old") + "," + Obj("kept") + "]");
  data.Scene("B", "[" + Obj("new") + "]");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  engine->Step(kStep);
  engine->KeepAcrossLoads(engine->Find("kept"));
  Take();
  // Asks for scene B by its build index and only notes the request; the running scene still gets
  // its full frame first.
  engine->LoadScene(1);
  engine->Step(kStep);
  // The kept object has no OnDisable or OnDestroy here and no second Awake: the load passes it by.
  // The new scene awakes in the same frame but starts in the next.
  EXPECT_EQ(Take(), (std::vector<std::string>{"old.Update", "kept.Update", "old.OnDisable", "old.OnDestroy",
                                              "new.Awake", "new.OnEnable"}));
  EXPECT_EQ(engine->activeSceneName(), "B");
  EXPECT_EQ(engine->activeSceneBuildIndex(), 1);
  engine->Step(kStep);
  EXPECT_EQ(Take(), (std::vector<std::string>{"new.Start", "kept.Update", "new.Update"}));
}

TEST_F(LifecycleTest, RemovalStepsThatRemoveAgainRunOnce) {
  data.Scene("A", R"([
    {"name": "self", "components": [{"type": "Remover", "removeSelf": true}]},
    {"name": "group", "children": [{"name": "kid", "components": [{"type": "Remover", "removeParent": true}]}]},
    {"name": "first", "components": [{"type": "Remover", "later": {"ref": "second"}}]},
    {"name": "second", "components": [{"type": "Remover", "later": {"ref": "third"}}]},
    {"name": "third", "components": [{"type": "Remover"}]}])");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  engine->Step(kStep);
  Take();
  // The object asks for its own removal again in both OnDisable and OnDestroy, yet must appear in
  // the list once.
  engine->Destroy(engine->Find("self"));
  engine->Destroy(engine->Find("group/kid"));
  // The delays add up to 0.05 + 0.1 + 0.1 = 0.25 s. The 15 frames below last 0.5 s, which leaves
  // room for each removal to wait for the end of a frame.
  engine->Destroy(engine->Find("first"), 0.05f);
  for (int i = 0; i < 15; ++i) engine->Step(kStep);
  // Each once; the chain of delayed removals started from removal steps runs to its end.
  EXPECT_EQ(Take(), (std::vector<std::string>{"self.OnDestroy", "kid.OnDestroy", "first.OnDestroy", "second.OnDestroy",
                                              "third.OnDestroy"}));
  // Also covers "group", which has no behaviour to record its removal and was removed only by its
  // child.
  EXPECT_TRUE(engine->AllObjects().empty());
}

TEST_F(LifecycleTest, RemovedObjectsTakeNoNewChildren) {
  data.Write("templates/copy.json", R"({"name": "copy"})");
  data.Scene("A", R"([{"name": "gone"}, {"name": "other"}])");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  eng::Object* gone = engine->Find("gone");
  eng::Object* other = engine->Find("other");
  engine->Destroy(gone);
  // No step has run since Destroy, so the removed object is still reachable through its pointer,
  // but it is refused as a parent at once.
  EXPECT_EQ(engine->CreateObject("late", gone), nullptr);
  eng::TemplatePtr copy = engine->assets().LoadTemplate("copy", &error);
  ASSERT_NE(copy, nullptr) << error;
  EXPECT_EQ(engine->Instantiate(*copy, gone), nullptr);
  // Tried in both directions. Neither call reports anything, so the refusal is visible only in the
  // parent that stays null.
  other->SetParent(gone);
  gone->SetParent(other);
  EXPECT_EQ(other->parent(), nullptr);
  engine->Step(kStep);
  engine->Step(kStep);
  // Had "other" been attached to the removed object, it would have gone with it. A size of one
  // also shows that neither "late" nor the template copy was left behind as a root.
  ASSERT_EQ(engine->AllObjects().size(), 1u);
  EXPECT_EQ(engine->AllObjects()[0]->name(), "other");
}

TEST_F(LifecycleTest, ASceneLoadAskedForInsideAFrameWaitsForItsEnd) {
  data.Scene("A", R"([{"name": "loader", "components": [{"type": "Remover"},
    {"type": "Button", "onClick": [{"object": "loader", "handler": "Remover.LoadOther"}]}]}])");
  data.Scene("B", "[" + Obj("new") + "]");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  engine->Step(kStep);
  Take();
  eng::Object* loader = engine->Find("loader");
  // Queued as input so that the click, and with it the call of LoadSceneNow, happens inside a
  // frame. Called directly from the test, it would come between frames.
  engine->QueueInput([loader] { loader->GetComponent<eng::Button>()->Deliver(eng::Button::kClick); });
  engine->Step(kStep);
  // "still here" comes first because the handler finishes before the scene is replaced. The
  // loader's OnDisable is missing only because Remover does not record it.
  EXPECT_EQ(Take(), (std::vector<std::string>{"still here: loader", "loader.OnDestroy", "new.Awake", "new.OnEnable"}));
  EXPECT_EQ(engine->activeSceneName(), "B");
}

TEST_F(LifecycleTest, HandlersAreCalledByNameWithTheirArgumentRules) {
  data.Scene("A", "[" + Obj("a") + "]");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  eng::Object* a = engine->Find("a");
  Take();
  EXPECT_TRUE(engine->CallHandler(*a, "Recorder.Ping", std::nullopt, &error)) << error;
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Ping"}));
  // A wrong call can fail in several ways: an argument the handler does not take, an unknown
  // handler name, a name without its type, and a component the object does not have. Each message
  // is a fragment the error must contain.
  struct Case {
    const char* handler;
    std::optional<int> arg;
    const char* message;
  } cases[] = {
      {"Recorder.Ping", 3, "takes no \"arg\""},
      {"Recorder.Nope", std::nullopt, "no public handler 'Nope'"},
      {"Ping", std::nullopt, "Type.Handler"},
      {"AudioSource.Play", std::nullopt, "has no AudioSource"},
  };
  for (auto& c : cases) {
    error.clear();
    EXPECT_FALSE(engine->CallHandler(*a, c.handler, c.arg, &error)) << c.handler;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.handler << ": " << error;
  }
  // None of the refused calls reached Ping, not even the one that was wrong only in its argument.
  EXPECT_TRUE(Take().empty());
}

}  // namespace
