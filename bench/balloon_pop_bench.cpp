// SPDX-License-Identifier: MIT
// A frame of the balloon-pop game with 100 to 100,000 swaying balloons (behaviours, physics, animation),
// headless and drawn offscreen, without the music. Spread, the balloons stand on a grid 1.8 units apart, so
// the load per balloon stays the same at every size (bench/godot_peer runs the same load in Godot 3);
// dense, the same grid is squeezed into the camera's view, so every balloon overlaps more of the others
// the more there are.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/microphone.h"

namespace {

constexpr float kSpacing = 1.8f;  // world units between spread balloons
constexpr float kViewHeight = 10;  // world units: the camera's orthographic size 5, both ways

void BM_BalloonPopFrame(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const bool draw = state.range(1) != 0;
  const bool spread = state.range(2) != 0;
  eng::PlatformServices services;
  services.microphone = std::make_unique<eng::Microphone>(eng::CreateSilenceCapture());
  if (draw) services.renderer = std::make_unique<eng::OffscreenRenderer>();
  eng::Engine engine(BIBO_DATA_DIR, std::move(services));
  engine.SetObjectCeiling(static_cast<size_t>(count) * 4 + 1000);
  std::string error;
  if (!engine.LoadBuildList(&error) || !engine.LoadSceneNow("ExplodeBallon", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The peer plays no music: the same load is the balloons alone.
  if (eng::Object* music = engine.Find("Music")) engine.Destroy(music);
  const char* colours[] = {"red", "blue", "green", "yellow", "purple"};
  const int side = static_cast<int>(std::ceil(std::sqrt(count)));
  const float spacing = spread ? kSpacing : kViewHeight / side;
  for (int i = 0; i < count; ++i) {
    eng::TemplatePtr tmpl = engine.assets().LoadTemplate(std::string("pop_balloon_") + colours[i % 5], &error);
    eng::Vec3 at{(i % side - side / 2) * spacing, (i / side - side / 2) * spacing, 0};
    if (!tmpl || !engine.Instantiate(*tmpl, at)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  engine.Step(1.0 / 30);  // starts the balloons and rasterizes the pictures once
  for (auto _ : state) engine.Step(1.0 / 30);
  state.counters["balloons"] = count;
}
BENCHMARK(BM_BalloonPopFrame)
    ->ArgNames({"balloons", "draw", "spread"})
    ->ArgsProduct({{100, 1000, 10000, 100000}, {0}, {1}})
    ->ArgsProduct({{100, 1000, 10000, 100000}, {0}, {0}})
    ->ArgsProduct({{100, 1000, 10000}, {1}, {1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
