// SPDX-License-Identifier: MIT
// Whole headless frames of the stage with balloons: twenty, with and without drawing them offscreen
// (the software renderer of --screenshot, at the design resolution); 100 to 10,000 to see how a frame
// grows with their number, next to the same balloons without the size track of their idle clip; and a
// frame in which the touch probe lands on twenty overlapping balloons.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backend.h"
#include "engine/collider2d.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/microphone.h"

namespace {

namespace fs = std::filesystem;

// The stage scene with `count` balloons; each frame puts them back where they started.
class StageWithBalloons {
 public:
  StageWithBalloons(benchmark::State& state, const std::string& dataDir, int count, bool draw) {
    eng::PlatformServices services;
    services.microphone = std::make_unique<eng::Microphone>(eng::CreateSilenceCapture());
    if (draw) services.renderer = std::make_unique<eng::OffscreenRenderer>();
    engine_ = std::make_unique<eng::Engine>(dataDir, std::move(services));
    std::string error;
    if (!engine_->LoadBuildList(&error) || !engine_->LoadSceneNow("Game", &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const char* colours[] = {"red", "blue", "green", "purple", "yellow"};
    for (int i = 0; i < count; ++i) {
      eng::TemplatePtr tmpl = engine_->assets().LoadTemplate(std::string("balloon_") + colours[i % 5], &error);
      // Twenty across the stage as in play; more go on to the right of it in columns of seven, a little apart.
      eng::Vec3 at = i < 20 ? eng::Vec3{-7.5f + 0.8f * i, -3.0f + 0.3f * (i % 7), 0}
                            : eng::Vec3{9.0f + 1.3f * (i / 7), -4.0f + 1.3f * (i % 7), 0};
      eng::Object* o = tmpl ? engine_->Instantiate(*tmpl, at) : nullptr;
      if (!o) {
        state.SkipWithError(error.c_str());
        return;
      }
      balloons_.push_back(o->handle());
      starts_.push_back(at);
    }
    engine_->Step(1.0 / 30);  // rasterizes the pictures once
    ready_ = true;
  }
  bool ready() const { return ready_; }
  void Frame() {
    // Balloons float up: bring them back so every frame shows the same stage.
    for (size_t i = 0; i < balloons_.size(); ++i)
      if (eng::Object* o = engine_->Resolve(balloons_[i])) o->SetPosition(starts_[i]);
    engine_->Step(1.0 / 30);
  }

 private:
  std::unique_ptr<eng::Engine> engine_;
  std::vector<eng::ObjectHandle> balloons_;
  std::vector<eng::Vec3> starts_;
  bool ready_ = false;
};

void BM_StageFrameWith20Balloons(benchmark::State& state) {
  StageWithBalloons stage(state, BIBO_DATA_DIR, 20, state.range(0) != 0);
  if (!stage.ready()) return;
  for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_StageFrameWith20Balloons)->ArgName("draw")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A data folder of links to the real one, but for a balloon idle clip without its scale tracks.
std::string DataWithoutBalloonScaleTrack() {
  static const std::string dir = [] {
    fs::path out = fs::temp_directory_path() / "bibo-bench-data-noscale";
    fs::remove_all(out);
    fs::create_directories(out);
    const fs::path data = fs::absolute(BIBO_DATA_DIR);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(data)) {
      const fs::path to = out / fs::relative(e.path(), data);
      if (e.is_directory())
        fs::create_directories(to);
      else
        fs::create_symlink(e.path(), to);
    }
    fs::path clip = out / "assets/anim/BalloonIdle.json";
    nlohmann::json json = nlohmann::json::parse(std::ifstream(clip));
    fs::remove(clip);
    nlohmann::json kept = nlohmann::json::array();
    for (auto& track : json["tracks"])
      if (!track["property"].get<std::string>().starts_with("scale")) kept.push_back(track);
    json["tracks"] = kept;
    std::ofstream(clip) << json.dump();
    return out.string();
  }();
  return dir;
}

// balloons: how many; scaleTrack 0: the yardstick whose balloons never change size.
void BM_StageFrameWithBalloons(benchmark::State& state) {
  const bool scaleTrack = state.range(1) != 0;
  StageWithBalloons stage(state, scaleTrack ? BIBO_DATA_DIR : DataWithoutBalloonScaleTrack(),
                          static_cast<int>(state.range(0)), false);
  if (!stage.ready()) return;
  for (auto _ : state) stage.Frame();
}
BENCHMARK(BM_StageFrameWithBalloons)
    ->ArgNames({"balloons", "scaleTrack"})
    ->ArgsProduct({{100, 1000, 10000}, {1, 0}})
    ->Unit(benchmark::kMillisecond);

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
