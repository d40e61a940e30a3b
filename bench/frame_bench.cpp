// A full headless frame of the stage with twenty balloons, with and without drawing it offscreen
// (the software renderer of --screenshot, at the design resolution); and a frame in which the touch
// probe lands on twenty overlapping balloons.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/collider2d.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/microphone.h"

namespace {

void BM_StageFrameWith20Balloons(benchmark::State& state) {
  bool draw = state.range(0) != 0;
  eng::PlatformServices services;
  services.microphone = std::make_unique<eng::Microphone>(eng::CreateSilenceCapture());
  if (draw) services.renderer = std::make_unique<eng::OffscreenRenderer>();
  eng::Engine engine(BIBO_DATA_DIR, std::move(services));
  std::string error;
  if (!engine.LoadBuildList(&error) || !engine.LoadSceneNow("Game", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const char* colours[] = {"red", "blue", "green", "purple", "yellow"};
  std::vector<eng::ObjectHandle> balloons;
  std::vector<eng::Vec3> starts;
  for (int i = 0; i < 20; ++i) {
    eng::TemplatePtr tmpl = engine.assets().LoadTemplate(std::string("balloon_") + colours[i % 5], &error);
    eng::Vec3 at{-7.5f + 0.8f * i, -3.0f + 0.3f * (i % 7), 0};
    eng::Object* o = tmpl ? engine.Instantiate(*tmpl, at) : nullptr;
    if (!o) {
      state.SkipWithError(error.c_str());
      return;
    }
    balloons.push_back(o->handle());
    starts.push_back(at);
  }
  engine.Step(1.0 / 30);  // rasterizes the pictures once
  for (auto _ : state) {
    // Balloons float up: bring them back so every frame draws the same stage.
    for (size_t i = 0; i < balloons.size(); ++i)
      if (eng::Object* o = engine.Resolve(balloons[i])) o->SetPosition(starts[i]);
    engine.Step(1.0 / 30);
  }
}
BENCHMARK(BM_StageFrameWith20Balloons)->ArgName("draw")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Every frame the probe lands on a stack of twenty balloons: the first contact pops one and sends the
// probe back, the other nineteen are checked and dropped; a new balloon takes the popped one's place.
void BM_StageFrameWithATouchOn20OverlappingBalloons(benchmark::State& state) {
  eng::PlatformServices services;
  services.microphone = std::make_unique<eng::Microphone>(eng::CreateSilenceCapture());
  eng::Engine engine(BIBO_DATA_DIR, std::move(services));
  std::string error;
  eng::TemplatePtr tmpl;
  if (!engine.LoadBuildList(&error) || !engine.LoadSceneNow("Game", &error) ||
      !(tmpl = engine.assets().LoadTemplate("balloon_red", &error))) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::Object* probe = engine.Find("TouchProbe");
  if (!probe) {
    state.SkipWithError("no TouchProbe in the stage scene");
    return;
  }
  const eng::Vec3 stack{2, 0, 0};
  std::vector<eng::ObjectHandle> balloons;
  auto refill = [&] {
    std::erase_if(balloons, [&](eng::ObjectHandle h) {
      eng::Object* o = engine.Resolve(h);
      auto* collider = o ? o->GetComponent<eng::CircleCollider2D>() : nullptr;
      return !collider || !collider->enabled();
    });
    while (balloons.size() < 20) balloons.push_back(engine.Instantiate(*tmpl, stack)->handle());
    for (eng::ObjectHandle h : balloons) engine.Resolve(h)->SetPosition(stack);  // they float up
  };
  refill();
  engine.Step(1.0 / 30);
  long pops = 0, frames = 0;
  int sink = eng::AddLogSink([&](eng::LogLevel, std::string_view text) { pops += text == "touch ballon"; });
  for (auto _ : state) {
    refill();
    probe->SetPosition({stack.x, stack.y + 0.3f, 0});
    engine.Step(1.0 / 30);
    ++frames;
  }
  eng::RemoveLogSink(sink);
  state.counters["pops_per_frame"] = frames ? static_cast<double>(pops) / frames : 0;
}
BENCHMARK(BM_StageFrameWithATouchOn20OverlappingBalloons)->Unit(benchmark::kMillisecond);

}  // namespace
