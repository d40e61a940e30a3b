// SPDX-License-Identifier: MIT
// Scene files: what loads, and bad data that stops the load with one clear message.
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace {

using core_test::DataFolder;
using core_test::kStep;
using core_test::MakeEngine;

// Writes scene, template and picture files into a data folder, loads them through an engine and
// checks either the resulting objects or the text of the error. Probe has fields of the different
// kinds a file can fill, so that one component exercises references, assets, templates and nested
// records. The counter here rises with each Probe that awakes, which shows whether a refused scene
// got as far as running behaviours. The fixture supplies a plain scene "A" and the shared assets;
// the tests add their own scenes and load them with LoadSceneNow, which returns false and fills in
// the error when the data is bad.
int awakes = 0;

// A record nested in a component's list. Either field may be left out of the JSON; the picture is
// then null.
struct Item {
  std::string label;
  eng::SpritePtr picture;
  static void Describe(eng::RecordBuilder<Item>& r) {
    r.Field("label", &Item::label);
    r.Field("picture", &Item::picture);
  }
};

class Probe : public eng::Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  eng::ObjectRef target;
  // Written in JSON as a path to an object, like target, but resolved to the Probe on that object.
  // Loading fails if the object has none.
  eng::Ref<Probe> other;
  eng::ClipPtr clip;
  eng::TemplatePtr copy;
  std::vector<Item> items;
  // Not registered as a field, so no file can set it. It starts at -1 to tell "never called" from
  // the argument a test sends.
  int pinged = -1;
  void Awake() override { ++awakes; }
  void Ping(int n) { pinged = n; }
  // These names are not only the JSON keys: the error tests expect "count" and "Ping" in the
  // messages about misspelt fields and handlers, so renaming one affects those expectations too.
  static void Describe(eng::TypeBuilder<Probe>& t) {
    t.Field("count", &Probe::count);
    t.Field("speed", &Probe::speed);
    t.Field("flag", &Probe::flag);
    t.Field("target", &Probe::target);
    t.Field("other", &Probe::other);
    t.Field("clip", &Probe::clip);
    t.Field("copy", &Probe::copy);
    t.Field("items", &Probe::items);
    // Ping takes an int, so a binding to it must supply "arg"; one without it stops the load.
    t.Handler("Ping", &Probe::Ping);
  }
};
ENG_REGISTER_COMPONENT(Probe)

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    awakes = 0;
    data.Write("assets/sprites/dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"></svg>)");
    // Its count of 2 differs from the field's default of 0, so a test can tell that the value came
    // from the template.
    data.Write("templates/good.json", R"({"name": "copy", "components": [{"type": "Probe", "count": 2}]})");
    // Valid JSON with a string where count needs a number. The fault appears only when the
    // template is built, not when the file is parsed.
    data.Write("templates/bad.json", R"({"name": "copy", "components": [{"type": "Probe", "count": "two"}]})");
    // Has one object and no behaviours, so loading it leaves the counter at zero.
    data.Scene("A", R"([{"name": "keeper"}])");
  }
  DataFolder data;
};

TEST_F(SceneFileTest, LoadsFieldsReferencesRecordsTemplatesAndBindings) {
  data.Scene("B", R"([
    {"name": "root", "tag": "T", "position": [1, 2], "scale": [2, 2], "rotation": 90, "children": [
      {"name": "child", "position": [1, 0, 0]}]},
    {"name": "p", "components": [{"type": "Probe", "count": 7, "speed": 1.5, "flag": true,
       "target": {"ref": "root/child"}, "other": {"ref": "q"}, "copy": "good",
       "items": [{"label": "a", "picture": "sprites/dot.svg"}, {"label": "b"}]}]},
    {"name": "q", "components": [{"type": "Probe"}]},
    {"name": "button", "components": [{"type": "Button",
       "onClick": [{"object": "p", "handler": "Probe.Ping", "arg": 4}]}]},
    {"template": "good", "name": "placed", "position": [5, 0, 0]}
  ])");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("B", &error)) << error;
  auto* p = engine->Find("p")->GetComponent<Probe>();
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 1.5f);
  EXPECT_TRUE(p->flag);
  // Object references are paths from the root of the scene, with a slash between parent and child.
  EXPECT_EQ(p->target.get(), engine->Find("root/child"));
  EXPECT_EQ(p->other.get(), engine->Find("q")->GetComponent<Probe>());
  ASSERT_EQ(p->items.size(), 2u);
  // The sprite keeps the bare file name, without the folder used in the JSON.
  EXPECT_EQ(p->items[0].picture->name, "dot.svg");
  EXPECT_FLOAT_EQ(p->items[0].picture->width, 40);
  EXPECT_EQ(p->items[1].picture, nullptr);
  // Child world position follows the parent's scale and rotation: (1,2) + rot90(2*(1,0)) = (1,4).
  eng::Vec3 w = engine->Find("root/child")->position();
  EXPECT_NEAR(w.x, 1, 1e-5);
  EXPECT_NEAR(w.y, 4, 1e-5);
  // The scene entry gives its own name and position to the placed template, while the component
  // values still come from the template file.
  EXPECT_EQ(engine->Find("placed")->GetComponent<Probe>()->count, 2);
  EXPECT_FLOAT_EQ(engine->Find("placed")->position().x, 5);
  engine->Step(kStep);
  // The binding runs inside Deliver, so the value is there without another step. It passes the 4
  // given as "arg" in the scene.
  EXPECT_TRUE(engine->Find("button")->GetComponent<eng::Button>()->Deliver(eng::Button::kClick));
  EXPECT_EQ(p->pinged, 4);
}

TEST_F(SceneFileTest, BadDataStopsTheLoadWithOneMessageAndLeavesTheRunningSceneAlone) {
  // Each case gives a faulty scene and the pieces of text its error must contain: usually the
  // object's path, the component or field, and the reason. In a list the field is named with an
  // index from 0, so for "items": [{}, {"label": 3}] the error names items[1].label, the empty
  // first record being valid.
  struct Case {
    const char* what;
    std::string objects;  // the "objects" array, or a whole file when raw
    bool raw;
    std::vector<std::string> message;  // parts the message must hold
  } cases[] = {
      {"malformed JSON", "{\"objects\": [", true, {"B.json", "malformed JSON"}},
      {"not a scene", "[1, 2]", true, {"B.json", "\"objects\""}},
      {"unknown behaviour", R"([{"name": "a", "children": [{"name": "b", "components": [{"type": "Nope"}]}]}])", false,
       {"B.json", "object 'a/b'", "unknown component type 'Nope'", "Probe"}},
      {"unknown field", R"([{"name": "a", "components": [{"type": "Probe", "cuont": 1}]}])", false,
       {"object 'a'", "component Probe", "field 'cuont'", "count"}},
      {"wrong type", R"([{"name": "a", "components": [{"type": "Probe", "count": 1.5}]}])", false,
       {"object 'a'", "field 'count'", "whole number"}},
      {"wrong type in a record", R"([{"name": "a", "components": [{"type": "Probe", "items": [{}, {"label": 3}]}]}])",
       false, {"field 'items[1].label'", "expected a string"}},
      {"dangling reference", R"([{"name": "a", "components": [{"type": "Probe", "target": {"ref": "ghost/x"}}]}])",
       false, {"object 'a'", "field 'target'", "'ghost/x'"}},
      {"missing asset", R"([{"name": "a", "components": [{"type": "Probe", "clip": "audio/none.wav"}]}])", false,
       {"field 'clip'", "missing audio file 'audio/none.wav'"}},
      {"missing template", R"([{"name": "a", "components": [{"type": "Probe", "copy": "ghost"}]}])", false,
       {"field 'copy'", "missing template 'ghost'"}},
      {"template that does not build", R"([{"name": "a", "components": [{"type": "Probe", "copy": "bad"}]}])", false,
       {"field 'copy'", "template 'bad'", "bad.json", "whole number"}},
      {"unknown handler", R"([{"name": "a", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [{"object": "a", "handler": "Probe.Pong"}]}]}])",
       false, {"field 'onClick[0]'", "unknown handler 'Probe.Pong'", "Ping"}},
      {"handler argument missing", R"([{"name": "a", "components": [{"type": "Probe"}, {"type": "Button", "onClick": [{"object": "a", "handler": "Probe.Ping"}]}]}])",
       false, {"Probe.Ping takes an integer"}},
      {"unknown object key", R"([{"name": "a", "colour": 1}])", false, {"object 'a'", "unknown key 'colour'"}},
      {"object without a name", R"([{"tag": "x"}])", false, {"needs a \"name\""}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A raw case replaces the whole file, since its fault lies in the outer structure. The others
    // give only the array of objects, which data.Scene turns into a complete scene.
    if (c.raw)
      data.Write("scenes/B.json", c.objects);
    else
      data.Scene("B", c.objects);
    // A new engine for each case, so nothing remembered from one bad load can affect the next.
    auto engine = MakeEngine(data);
    std::string error;
    // Puts a good scene in place first, so there is something for the failed load to damage.
    ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
    engine->Step(kStep);
    // Reset just before the bad load, so the check below counts only behaviours woken by it.
    awakes = 0;
    error.clear();
    EXPECT_FALSE(engine->LoadSceneNow("B", &error));
    // Looks for fragments instead of the full text, which leaves the wording around them free to
    // change.
    for (auto& part : c.message) EXPECT_NE(error.find(part), std::string::npos) << "message: " << error << "\nmissing: " << part;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(awakes, 0) << "a behaviour of the bad scene ran";
    EXPECT_EQ(engine->activeSceneName(), "A");
    // Rules out a half-built scene: objects created before the fault was found must not be left
    // among the running ones.
    ASSERT_EQ(engine->AllObjects().size(), 1u);
    EXPECT_EQ(engine->AllObjects()[0]->name(), "keeper");
    // Steps once more to show that the scene which stayed can still run a frame after the failure.
    engine->Step(kStep);
  }
}

// A template is built once to check it, however often it is named; one that holds a faulty template
// (which holds it in turn) fails wherever it is named, also after the faulty one failed with it inside.
TEST_F(SceneFileTest, ATemplateNamedAgainIsCheckedAsTheFirstTime) {
  // Replaces the file of the same name from SetUp for this test.
  data.Write("templates/good.json", R"({"name": "good", "components": [{"type": "Probe", "count": 2}]})");
  // The two templates name each other, so checking either one leads to the other. Only this one
  // has a fault of its own, the count of 1.5.
  data.Write("templates/outer.json", R"({"name": "outer", "components": [{"type": "Probe", "copy": "inner", "count": 1.5}]})");
  data.Write("templates/inner.json", R"({"name": "inner", "components": [{"type": "Probe", "copy": "outer"}]})");
  data.Scene("Good", R"([{"name": "a", "components": [{"type": "Probe", "copy": "good"}]},
                         {"name": "b", "components": [{"type": "Probe", "copy": "good"}]}, {"template": "good", "name": "c"}])");
  data.Scene("Outer", R"([{"name": "a", "components": [{"type": "Probe", "copy": "outer"}]}])");
  data.Scene("Inner", R"([{"name": "a", "components": [{"type": "Probe", "copy": "inner"}]}])");
  // One engine serves all the loads, so whatever it remembers about a template from one load is
  // met by the next.
  auto engine = MakeEngine(data);
  std::string error;
  // The second round repeats each load after the failures of the first: the good scene must still
  // load, and the bad ones must fail again with the same reason.
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(engine->LoadSceneNow("Good", &error)) << error;
    EXPECT_EQ(engine->Find("c")->GetComponent<Probe>()->count, 2);
    for (const char* scene : {"Outer", "Inner"}) {
      SCOPED_TRACE(scene);
      error.clear();
      EXPECT_FALSE(engine->LoadSceneNow(scene, &error));
      // Expected for "Inner" too: the error names the template that holds the fault, not just the
      // one the scene asked for.
      EXPECT_NE(error.find("template 'outer' does not build"), std::string::npos) << error;
      EXPECT_NE(error.find("whole number"), std::string::npos) << error;
    }
  }
}

TEST_F(SceneFileTest, ReferencesInATemplatePointBelowTheCopyHoweverItIsMade) {
  // References in a template are resolved from the root of each copy, not from the scene, so "kid"
  // means the child of that very copy.
  data.Write("templates/pair.json", R"({"name": "pair",
    "components": [{"type": "Probe", "target": {"ref": "kid"}, "other": {"ref": ""}}],
    "children": [{"name": "kid"}]})");
  data.Scene("B", R"([{"template": "pair", "name": "placed"},
                      {"name": "spawner", "components": [{"type": "Probe", "copy": "pair"}]}])");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("B", &error)) << error;
  auto* placed = engine->Find("placed")->GetComponent<Probe>();
  EXPECT_EQ(placed->target.get(), engine->Find("placed/kid"));
  EXPECT_EQ(placed->other.get(), placed);
  // The same template is now copied by code into the running scene, where a "placed/kid" already
  // exists that it could wrongly be tied to.
  eng::Object* copy = engine->Instantiate(*engine->Find("spawner")->GetComponent<Probe>()->copy, eng::Vec3{});
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<Probe>();
  // Searches below the copy itself, so the check fails if the reference leads to the child of the
  // placed object.
  EXPECT_EQ(copied->target.get(), copy->Find("kid"));
  EXPECT_EQ(copied->other.get(), copied);
}

TEST_F(SceneFileTest, APictureWithANonsenseSizeIsAnError) {
  // A width of "." looks like the start of a number but holds no digit. It must be refused rather
  // than read as 0.
  data.Write("assets/sprites/dotty.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="." height="20"></svg>)");
  data.Scene("B", R"([{"name": "a", "components": [{"type": "Probe", "items": [{"picture": "sprites/dotty.svg"}]}]}])");
  auto engine = MakeEngine(data);
  std::string error;
  EXPECT_FALSE(engine->LoadSceneNow("B", &error));
  EXPECT_NE(error.find("cannot read the size of picture 'sprites/dotty.svg'"), std::string::npos) << error;
}

// A picture's size comes from the start of its file: an SVG's root element within its first 4,096 bytes,
// a PNG's header.
TEST_F(SceneFileTest, APicturesSizeIsReadFromTheStartOfItsFile) {
  // Builds the start of a PNG and keeps only its first bytes: 8 of signature, 8 of chunk length
  // and type, 4 of width and 4 of height, then 16 zero bytes, 40 in all. Keeping 24 leaves exactly
  // enough for the size; 23 loses the last byte of the height.
  const auto png = [](int w, int h, size_t keep) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The length is passed explicitly because the text contains zero bytes, which would otherwise
    // end the string at its first character.
    b += std::string("\0\0\0\x0dIHDR", 8);
    // Writes both numbers with the highest byte first, as PNG requires: 300 becomes 00 00 01 2c.
    for (int v : {w, h})
      for (int shift : {24, 16, 8, 0}) b += static_cast<char>((v >> shift) & 0xff);
    b += std::string(16, '\0');
    return b.substr(0, keep);
  };
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"></svg>)";
  // Cases lie on both sides of each limit. In d.svg the comment alone takes 4 + 4,100 + 3 = 4,107
  // bytes, so the root element begins beyond the part that is read.
  struct Case {
    const char* what;
    std::string file, bytes;
    float w, h;  // 0: the size cannot be read
  } cases[] = {
      {"an SVG's width and height", "a.svg", svg, 40, 20},
      {"an SVG's viewBox", "b.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32"></svg>)", 64, 32},
      // The root element's start tag ends two bytes short of 4,096.
      {"an SVG's root after a comment", "c.svg", "<!--" + std::string(4024, '-') + "-->" + svg, 40, 20},
      {"an SVG's root past 4,096 bytes", "d.svg", "<!--" + std::string(4100, '-') + "-->" + svg, 0, 0},
      {"a PNG's header", "e.png", png(37, 19, 40), 37, 19},
      {"a PNG of its header alone", "f.png", png(300, 2, 24), 300, 2},
      {"a PNG cut inside its header", "g.png", png(37, 19, 23), 0, 0},
      {"no PNG", "h.png", "GIF89a" + std::string(30, '\0'), 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    data.Write("assets/sprites/" + c.file, c.bytes);
    data.Scene("B", R"([{"name": "a", "components": [{"type": "Probe", "items": [{"picture": "sprites/)" + c.file + R"("}]}]}])");
    auto engine = MakeEngine(data);
    std::string error;
    const bool loaded = engine->LoadSceneNow("B", &error);
    // A width of 0 in the table means the load must fail, so this one comparison covers both
    // outcomes.
    ASSERT_EQ(loaded, c.w > 0) << error;
    if (!loaded) {
      EXPECT_NE(error.find("cannot read the size of picture 'sprites/" + c.file + "'"), std::string::npos) << error;
      // A failed load leaves no object "a" to look up, so the size checks are skipped.
      continue;
    }
    const eng::SpritePtr& picture = engine->Find("a")->GetComponent<Probe>()->items.at(0).picture;
    EXPECT_FLOAT_EQ(picture->width, c.w);
    EXPECT_FLOAT_EQ(picture->height, c.h);
  }
}

TEST_F(SceneFileTest, AComponentReferenceNeedsThatComponentOnTheTarget) {
  // Object "b" exists, so the path itself resolves. The fault is only that it has no Probe, and
  // the message differs from the one for a path that leads nowhere.
  data.Scene("B", R"([{"name": "a", "components": [{"type": "Probe", "other": {"ref": "b"}}]}, {"name": "b"}])");
  auto engine = MakeEngine(data);
  std::string error;
  EXPECT_FALSE(engine->LoadSceneNow("B", &error));
  EXPECT_NE(error.find("object 'b' has no component of the field's type"), std::string::npos) << error;
}

TEST_F(SceneFileTest, AMissingSceneOrBuildIndexIsReportedNotFatal) {
  auto engine = MakeEngine(data);
  std::string error;
  EXPECT_FALSE(engine->LoadSceneNow("Nowhere", &error));
  EXPECT_NE(error.find("Nowhere.json: no such scene file"), std::string::npos) << error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error));
  // This call gives no result to check. The bad index is dealt with during the following step, and
  // the test looks at the active scene afterwards.
  engine->LoadScene(99);
  engine->Step(kStep);
  EXPECT_EQ(engine->activeSceneName(), "A");
}

}  // namespace
