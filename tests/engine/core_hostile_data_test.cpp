// Scene and template files made to break the loader: each one stops the load with a message naming
// the place and the fault, and nothing crashes, hangs or grows without bound.
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "engine/particle_system.h"
#include "engine/registry.h"
#include "support/warning_log.h"

namespace {

using core_test::DataFolder;
using core_test::kStep;
using core_test::MakeEngine;

class Holder : public eng::Behaviour {
 public:
  int count = 0;
  float speed = 0;
  std::vector<std::vector<int>> grid;
  eng::ClipPtr clip;
  eng::SpritePtr picture;
  void Take(int) {}
  static void Describe(eng::TypeBuilder<Holder>& t) {
    t.Field("count", &Holder::count);
    t.Field("speed", &Holder::speed);
    t.Field("grid", &Holder::grid);
    t.Field("clip", &Holder::clip);
    t.Field("picture", &Holder::picture);
    t.Handler("Take", &Holder::Take);
  }
};
ENG_REGISTER_COMPONENT(Holder)

// Copies its own template twice when it starts: without a ceiling the copies double every frame.
class CopyTwice : public eng::Behaviour {
 public:
  eng::TemplatePtr copy;
  void Start() override {
    engine().Instantiate(*copy, eng::Vec3{});
    engine().Instantiate(*copy, eng::Vec3{});
  }
  static void Describe(eng::TypeBuilder<CopyTwice>& t) { t.Field("copy", &CopyTwice::copy); }
};
ENG_REGISTER_COMPONENT(CopyTwice)

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string WithHolder(const std::string& fields) {
  return R"([{"name": "a", "components": [{"type": "Holder", )" + fields + "}]}]";
}

TEST(HostileDataTest, EachBadFileStopsTheLoadWithAMessage) {
  struct Case {
    const char* what;
    std::string objects;                // the scene's "objects" array
    std::vector<std::string> message;   // parts the message must hold
  } cases[] = {
      {"a number beyond a double", R"([{"name": "a", "position": [1e400, 0]}])", {"B.json", "number out of range"}},
      {"a number beyond a float", WithHolder(R"("speed": 1e300)"), {"field 'speed'", "number out of range"}},
      {"a whole number past 64 bits", WithHolder(R"("count": 18446744073709551615)"),
       {"field 'count'", "out of the range -2147483648 to 2147483647"}},
      {"a whole number past 32 bits", WithHolder(R"("count": 4294967299)"), {"field 'count'", "out of the range"}},
      {"a handler argument past 32 bits",
       R"([{"name": "a", "components": [{"type": "Holder"}, {"type": "CallOnStart",
          "call": {"object": "a", "handler": "Holder.Take", "arg": 4294967299}}]}])",
       {"field 'call'", "out of the range"}},
      {"150000 nested arrays in a field", WithHolder("\"grid\": " + Nested(150000)),
       {"B.json", "nested deeper than 256"}},
      {"nesting just past the limit", WithHolder("\"grid\": " + Nested(300)), {"nested deeper than 256"}},
      {"a particle rate of 1e13", R"([{"name": "a", "components": [{"type": "ParticleSystem", "emissionRate": 1e13}]}])",
       {"field 'emissionRate'", "must be from 0 to 100000"}},
      {"a particle rate of 1e30", R"([{"name": "a", "components": [{"type": "ParticleSystem", "emissionRate": 1e30}]}])",
       {"field 'emissionRate'", "must be from 0 to 100000"}},
      {"a negative particle count", R"([{"name": "a", "components": [{"type": "ParticleSystem", "maxParticles": -1}]}])",
       {"field 'maxParticles'", "must be from 0 to 10000"}},
      {"a text of 8000 lines",
       R"([{"name": "a", "components": [{"type": "Text", "text": ")" + std::string(8000 * 2, 'x').replace(1, 0, "\\n") +
           R"("}]}])",
       {"field 'text'", "text longer than 2000 bytes"}},
      {"a font of size 300000", R"([{"name": "a", "components": [{"type": "Text", "text": "hi", "fontSize": 300000}]}])",
       {"field 'fontSize'", "must be from 1 to 300"}},
      {"a clip outside the data folder", WithHolder(R"("clip": "../../../../etc/passwd")"),
       {"field 'clip'", "leaves data/assets"}},
      {"a picture by absolute path", WithHolder(R"("picture": "/etc/passwd")"), {"field 'picture'", "leaves data/assets"}},
      {"a climb hidden in a path", WithHolder(R"("clip": "audio/../../build.json")"), {"leaves data/assets"}},
      {"a template with a number beyond a double", R"([{"template": "huge"}])", {"huge.json", "number out of range"}},
      {"a template copy nested deep", R"([{"template": "deep"}])", {"deep.json", "nested deeper than 256"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder data;
    data.Scene("A", R"([{"name": "keeper"}])");
    data.Write("templates/huge.json", R"({"name": "h", "scale": [1e400, 1]})");
    data.Write("templates/deep.json", R"({"name": "d", "components": [{"type": "Holder", "grid": )" + Nested(5000) + "}]}");
    data.Scene("B", c.objects);
    auto engine = MakeEngine(data);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
    EXPECT_FALSE(engine->LoadSceneNow("B", &error));
    for (auto& part : c.message) EXPECT_NE(error.find(part), std::string::npos) << error;
    // The scene that ran goes on.
    EXPECT_NE(engine->Find("keeper"), nullptr);
    EXPECT_EQ(engine->activeSceneName(), "A");
  }
}

TEST(HostileDataTest, ASceneSwitchDuringPlayToABadFileKeepsTheRunningScene) {
  DataFolder data;
  data.Scene("A", R"([{"name": "keeper"}])");
  data.Scene("B", R"([{"name": "b", "rotation": -1e400}])");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  bibo_test::WarningLog warnings;
  engine->LoadScene(1);
  engine->Step(kStep);
  engine->Step(kStep);
  EXPECT_NE(engine->Find("keeper"), nullptr);
  EXPECT_EQ(engine->activeSceneName(), "A");
  EXPECT_TRUE(warnings.Has("ENGINE: cannot load scene 'B'")) << (warnings.lines.empty() ? "" : warnings.lines[0]);
}

TEST(HostileDataTest, ASelfCopyingTemplateStopsAtTheObjectCeilingNamingTheTemplate) {
  DataFolder data;
  data.Write("templates/spawner.json", R"({"name": "s", "components": [{"type": "CopyTwice", "copy": "spawner"}]})");
  data.Scene("A", R"([{"template": "spawner"}])");
  auto engine = MakeEngine(data);
  engine->SetObjectCeiling(300);
  bibo_test::WarningLog warnings;
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  for (int frame = 0; frame < 30; ++frame) engine->Step(kStep);
  EXPECT_LE(engine->liveObjectCount(), 300u);
  int named = 0;
  for (auto& line : warnings.lines)
    named += line.find("template 'spawner' is not copied") != std::string::npos &&
             line.find("--max-objects") != std::string::npos;
  EXPECT_EQ(named, 1) << "one warning, naming the template and the way to raise the ceiling";
}

TEST(HostileDataTest, AFullParticleSystemStaysFullAtTheHighestRate) {
  DataFolder data;
  data.Scene("A", R"([{"name": "fx", "components": [{"type": "ParticleSystem", "maxParticles": 50,
                    "emissionRate": 100000, "lifetime": 100, "looping": true}]}])");
  auto engine = MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  auto* fx = engine->Find("fx")->GetComponent<eng::ParticleSystem>();
  for (int frame = 0; frame < 90; ++frame) engine->Step(kStep);
  EXPECT_EQ(fx->particles().size(), 50u);
}

}  // namespace
