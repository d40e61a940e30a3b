// SPDX-License-Identifier: MIT
// Frame cost of the engine core and the cost of loading the stage scene.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/microphone.h"
#include "engine/registry.h"

namespace {

int spinnerUpdates = 0;

class Spinner : public eng::Behaviour {
 public:
  void Update() override {
    object().SetLocalRotation(object().localRotation() + 90 * engine().time().deltaTime());
    ++spinnerUpdates;
  }
  static void Describe(eng::TypeBuilder<Spinner>& t) {}
};
ENG_REGISTER_COMPONENT(Spinner)

std::unique_ptr<eng::Engine> MakeEngine() {
  eng::PlatformServices services;
  services.microphone = std::make_unique<eng::Microphone>(eng::CreateSilenceCapture());
  auto engine = std::make_unique<eng::Engine>(BIBO_DATA_DIR, std::move(services));
  std::string error;
  engine->LoadBuildList(&error);
  return engine;
}

void BM_FrameWith10000Behaviours(benchmark::State& state) {
  auto engine = MakeEngine();
  for (int i = 0; i < 10000; ++i) engine->CreateObject("o")->AddComponent<Spinner>();
  engine->Step(1.0 / 30);
  spinnerUpdates = 0;
  for (auto _ : state) engine->Step(1.0 / 30);
  if (spinnerUpdates != state.iterations() * 10000) state.SkipWithError("not every behaviour updated every frame");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_FrameWith10000Behaviours)->Unit(benchmark::kMicrosecond);

// cold 1: a new engine each time, nothing of the scene loaded yet (what opening the stage costs);
// cold 0: a reload, its assets already in the engine's cache.
void BM_LoadStageScene(benchmark::State& state) {
  const bool cold = state.range(0) != 0;
  auto engine = MakeEngine();
  std::string error;
  if (!cold) engine->LoadSceneNow("Game", &error);
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      engine = MakeEngine();
      state.ResumeTiming();
    }
    if (!engine->LoadSceneNow("Game", &error)) state.SkipWithError(error.c_str());
    if (cold) {
      state.PauseTiming();
      engine.reset();  // outside the timing: what a load leaves running is waited for here
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_LoadStageScene)->ArgName("cold")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAStoreWrite(benchmark::State& state) {
  auto engine = MakeEngine();
  char path[] = "/tmp/bibo-bench-XXXXXX";
  int fd = mkstemp(path);
  close(fd);
  std::remove(path);
  engine->store().Open(path);
  int n = 0;
  for (auto _ : state) {
    engine->settings().SetInt("coins", ++n);
    engine->Step(1.0 / 30);  // the write reaches the file at the end of the frame
  }
  engine->store().Close();
  std::remove(path);
}
BENCHMARK(BM_FrameWithAStoreWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

// Leaving a scene of `count` animated objects (pop balloons: an animator, a collider, a sound each):
// all are removed at once and the next frame takes them out. Linear: ten times the objects, ten times
// the time.
void BM_RemoveAnimatedObjects(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<eng::Engine> engine = MakeEngine();
    engine->SetObjectCeiling(static_cast<size_t>(count) + 1000);
    std::string error;
    eng::TemplatePtr tmpl;
    if (!engine->LoadSceneNow("ExplodeBallon", &error) || !(tmpl = engine->assets().LoadTemplate("pop_balloon_red", &error))) {
      state.SkipWithError(error.c_str());
      return;
    }
    std::vector<eng::Object*> made;
    for (int i = 0; i < count; ++i)
      made.push_back(engine->Instantiate(*tmpl, eng::Vec3{(i % 200) * 0.5f - 50, (i / 200) * 0.5f - 50, 0}));
    engine->Step(1.0 / 30);
    state.ResumeTiming();
    for (eng::Object* o : made) engine->Destroy(o);
    engine->Step(1.0 / 30);
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = count;
}
BENCHMARK(BM_RemoveAnimatedObjects)->Arg(3000)->Arg(30000)->Iterations(2)->Unit(benchmark::kMillisecond);
