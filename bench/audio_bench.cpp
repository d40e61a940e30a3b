// Mixer cost at the size a speaker callback asks for: 16 looping voices, half of them pitched.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/mixer.h"

namespace {

constexpr int kOutputRate = 48000;
constexpr int kBlockFrames = 1024;

// 2 s of stereo at 44.1 kHz, the usual rate of sound assets, so every voice converts its rate.
eng::ClipPtr StereoTone(double hz) {
  constexpr int kRate = 44100;
  auto clip = std::make_shared<eng::AudioClip>("tone", 2, kRate, 2 * kRate);
  for (int f = 0; f < clip->samples(); ++f) {
    const float s = 0.05f * static_cast<float>(std::sin(2 * 3.14159265358979 * hz * f / kRate));
    clip->data()[2 * f] = s;
    clip->data()[2 * f + 1] = -s;
  }
  return clip;
}

void BM_MixerRender16Voices(benchmark::State& state) {
  eng::Mixer mixer(kOutputRate, 2);
  for (int i = 0; i < 16; ++i) {
    eng::VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, StereoTone(220.0 + 55.0 * i));
    mixer.SetLoop(voice, true);
    mixer.SetPitch(voice, i % 2 ? 1.3f : 1.0f);
    mixer.Play(voice);
  }
  std::vector<float> block(kBlockFrames * 2);
  for (auto _ : state) {
    mixer.Render(block.data(), kBlockFrames);
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBlockFrames);
  // Seconds of sound made per second of work; the device needs more than 1, and the game the rest.
  state.counters["x_realtime"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBlockFrames / kOutputRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixerRender16Voices);

}  // namespace
