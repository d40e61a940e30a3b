// SPDX-License-Identifier: MIT
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/spectrum.h"

namespace {

/// One visualiser frame: 1024 Blackman-Harris bands of a 2048-sample sine.
void BM_SpectrumAnalyzer1024BlackmanHarris(benchmark::State& state) {
  constexpr int kBins = 1024;
  std::vector<float> samples(2 * kBins);
  for (int n = 0; n < 2 * kBins; ++n) {
    // 300.7 cycles fit in the 2048 samples, so the wave breaks off partway through a cycle.
    samples[n] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * 300.7 * n / (2 * kBins)));
  }
  std::vector<float> out(kBins);
  eng::SpectrumAnalyzer analyzer;
  for (auto _ : state) {
    analyzer.Compute(samples.data(), 2 * kBins, eng::FFTWindow::BlackmanHarris, out.data(), kBins);
    // Letting the pointer escape makes ClobberMemory count the bands as read, so the compiler must
    // keep their writes.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  // One item is one Compute call, so items per second reads as frames per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpectrumAnalyzer1024BlackmanHarris);

}  // namespace
