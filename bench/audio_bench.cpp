// SPDX-License-Identifier: MIT
// Mixer cost at the size a speaker callback asks for: 16 looping voices, next to the plainest mix there is
// (linear interpolation) as a yardstick.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/mixer.h"

namespace {

constexpr int kOutputRate = 48000;
constexpr int kBlockFrames = 1024;
constexpr int kVoices = 16;

// 2 s of stereo at `rate`.
eng::ClipPtr StereoTone(double hz, int rate) {
  auto clip = std::make_shared<eng::AudioClip>("tone", 2, rate, 2 * rate);
  for (int f = 0; f < clip->samples(); ++f) {
    const float s = 0.05f * static_cast<float>(std::sin(2 * 3.14159265358979 * hz * f / rate));
    clip->data()[2 * f] = s;
    clip->data()[2 * f + 1] = -s;
  }
  return clip;
}

float VoicePitch(int voice, bool halfPitched) { return halfPitched && voice % 2 ? 1.3f : 1.0f; }

void ReportRealTime(benchmark::State& state) {
  // Seconds of sound made per second of work; the device needs more than 1, and the game the rest.
  state.counters["x_realtime"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kBlockFrames / kOutputRate, benchmark::Counter::kIsRate);
}

// rate: the clips' sample rate (44100 converts every voice; 48000 is the output's); pitched: half the
// voices at pitch 1.3, the others at 1; muted: the sounds' volume at 0, so nothing is heard.
void BM_MixerRender16Voices(benchmark::State& state) {
  const int rate = static_cast<int>(state.range(0));
  const bool halfPitched = state.range(1) != 0;
  eng::Mixer mixer(kOutputRate, 2);
  if (state.range(2)) mixer.SetSoundVolume(0);
  for (int i = 0; i < kVoices; ++i) {
    eng::VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, StereoTone(220.0 + 55.0 * i, rate));
    mixer.SetLoop(voice, true);
    mixer.SetPitch(voice, VoicePitch(i, halfPitched));
    mixer.Play(voice);
  }
  std::vector<float> block(kBlockFrames * 2);
  for (auto _ : state) {
    mixer.Render(block.data(), kBlockFrames);
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  ReportRealTime(state);
}
BENCHMARK(BM_MixerRender16Voices)
    ->ArgNames({"rate", "pitched", "muted"})
    ->Args({44100, 1, 0})
    ->Args({48000, 1, 0})
    ->Args({48000, 0, 0})
    ->Args({48000, 1, 1});

// The yardstick of a voice at the output's rate and pitch 1: each voice's samples times its gain, added
// into the block, and the sum clipped. A function of its own, so that callgrind can count it
// (bench/mixer_instructions.sh).
[[gnu::noinline]] void PlainMix(const std::vector<eng::ClipPtr>& clips, int position, float* block) {
  std::fill(block, block + kBlockFrames * 2, 0.0f);
  for (int v = 0; v < kVoices; ++v) {
    const float* data = clips[v]->data() + static_cast<size_t>(position) * 2;
    const float gain = 1.0f - v * 0.01f;
    for (int i = 0; i < kBlockFrames * 2; ++i) block[i] += data[i] * gain;
  }
  for (int i = 0; i < kBlockFrames * 2; ++i) block[i] = std::clamp(block[i], -1.0f, 1.0f);
}

void BM_PlainMix16Voices(benchmark::State& state) {
  std::vector<eng::ClipPtr> clips;
  for (int i = 0; i < kVoices; ++i) clips.push_back(StereoTone(220.0 + 55.0 * i, kOutputRate));
  std::vector<float> block(kBlockFrames * 2);
  int position = 0;
  for (auto _ : state) {
    PlainMix(clips, position, block.data());
    position = (position + kBlockFrames) % (clips[0]->samples() - kBlockFrames);
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  ReportRealTime(state);
}
BENCHMARK(BM_PlainMix16Voices);

// The yardstick: the same voices mixed by linear interpolation, with no filtering at all.
[[gnu::noinline]] void LinearMix(const std::vector<eng::ClipPtr>& clips, const std::vector<double>& steps,
                                 std::vector<double>& positions, float* block) {
  std::fill(block, block + kBlockFrames * 2, 0.0f);
  for (int v = 0; v < kVoices; ++v) {
    const float* data = clips[v]->data();
    const int samples = clips[v]->samples();
    double pos = positions[v];
    for (int f = 0; f < kBlockFrames; ++f) {
      const int i = static_cast<int>(pos);
      const int j = (i + 1) % samples;
      const float t = static_cast<float>(pos - i);
      block[2 * f] += data[2 * i] + (data[2 * j] - data[2 * i]) * t;
      block[2 * f + 1] += data[2 * i + 1] + (data[2 * j + 1] - data[2 * i + 1]) * t;
      pos += steps[v];
      if (pos >= samples) pos -= samples;
    }
    positions[v] = pos;
  }
  for (int i = 0; i < kBlockFrames * 2; ++i) block[i] = std::clamp(block[i], -1.0f, 1.0f);
}

void BM_LinearInterpolationMix16Voices(benchmark::State& state) {
  const int rate = static_cast<int>(state.range(0));
  const bool halfPitched = state.range(1) != 0;
  std::vector<eng::ClipPtr> clips;
  std::vector<double> positions(kVoices, 0.0), steps;
  for (int i = 0; i < kVoices; ++i) {
    clips.push_back(StereoTone(220.0 + 55.0 * i, rate));
    steps.push_back(VoicePitch(i, halfPitched) * rate / static_cast<double>(kOutputRate));
  }
  std::vector<float> block(kBlockFrames * 2);
  for (auto _ : state) {
    LinearMix(clips, steps, positions, block.data());
    benchmark::DoNotOptimize(block.data());
    benchmark::ClobberMemory();
  }
  ReportRealTime(state);
}
BENCHMARK(BM_LinearInterpolationMix16Voices)->ArgNames({"rate", "pitched"})->Args({44100, 1});

}  // namespace
