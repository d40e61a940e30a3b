// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <new>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/spectrum.h"

// Counts every heap allocation of this test executable, so that a test can show that a repeated
// analysis allocates nothing.
namespace {
// Deletions never lower this count, so two equal readings mean that no counted allocation ran in
// between, not merely that allocations and frees balanced out. Atomic, because operator new may be
// called from any thread.
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the global allocator for the whole executable. The default array form calls this one,
// so vectors, strings and new[] are all counted, while direct malloc calls and over-aligned
// allocations are not.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++g_allocations;
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Out of line, or g++ sees free() meet a new-expression and warns of a mismatch.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
// The sized form ignores the size because free() finds it itself. Both forms must use free(), as
// the memory came from malloc.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace eng {
namespace {

// A row of tests/data/spectrum/reference.csv, written by tools/testdata/spectrum_reference.py.
struct ReferenceCase {
  std::string windowName;
  int bins = 0;
  double frequency = 0;  // in bins: cycles per 2*bins samples
  double amplitude = 0;
  double phase = 0;
  std::vector<float> expected;
};

// Reads the fields in column order: window, bins, frequency, amplitude, phase, and then as many
// expected values as the row still holds. A file that cannot be opened gives an empty list, which
// the caller has to check; a malformed number throws out of std::stoi, std::stod or std::stof.
std::vector<ReferenceCase> LoadReference() {
  std::ifstream file(BIBO_TEST_DATA "/spectrum/reference.csv");
  std::vector<ReferenceCase> cases;
  std::string line;
  std::getline(file, line);  // column names
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    std::string field;
    ReferenceCase c;
    std::getline(fields, c.windowName, ',');
    std::getline(fields, field, ',');
    c.bins = std::stoi(field);
    std::getline(fields, field, ',');
    c.frequency = std::stod(field);
    std::getline(fields, field, ',');
    c.amplitude = std::stod(field);
    std::getline(fields, field, ',');
    c.phase = std::stod(field);
    while (std::getline(fields, field, ',')) c.expected.push_back(std::stof(field));
    cases.push_back(std::move(c));
  }
  return cases;
}

/// `junk` samples that must be ignored, then 2*bins samples of the sine described as in the reference.
std::vector<float> SineAfterJunk(int bins, double frequency, double amplitude, double phase, int junk) {
  const int size = 2 * bins;
  std::vector<float> samples(junk, 1000.0f);
  for (int n = 0; n < size; ++n) {
    // The sine makes `frequency` turns over `size` samples. With 1024 bins and frequency 100.3,
    // the 2048 samples hold 100.3 cycles, so the tone falls between bins 100 and 101. The angle is
    // worked out in double and narrowed only at the end.
    samples.push_back(
        static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * frequency * n / size + phase)));
  }
  return samples;
}

TEST(SpectrumTest, MatchesNumpyReferenceForEveryWindow) {
  const auto cases = LoadReference();
  ASSERT_FALSE(cases.empty()) << "generate it with tools/testdata/spectrum_reference.py";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windowName + " bins=" + std::to_string(c.bins) + " f=" + std::to_string(c.frequency));
    FFTWindow window;
    ASSERT_TRUE(ParseFFTWindow(c.windowName, &window));
    ASSERT_EQ(c.expected.size(), static_cast<size_t>(c.bins));
    // Junk before the analysed samples: only the last 2*bins count.
    const auto samples = SineAfterJunk(c.bins, c.frequency, c.amplitude, c.phase, 37);
    std::vector<float> out(c.bins);
    ASSERT_TRUE(
        ComputeSpectrum(samples.data(), static_cast<int>(samples.size()), window, out.data(), c.bins));
    // The tolerance scales with the highest expected bin: a peak of 0.4 allows an error of 0.00004
    // in every bin. A tolerance relative to each bin would be far too tight for bins close to
    // zero.
    const float peak = *std::max_element(c.expected.begin(), c.expected.end());
    for (int k = 0; k < c.bins; ++k) {
      ASSERT_NEAR(out[k], c.expected[k], 1e-4f * peak) << "bin " << k;
    }
  }
}

TEST(SpectrumTest, BinCentredSineReadsHalfItsAmplitudeAtTheLargestSize) {
  const int bins = kMaxSpectrumBins;
  const int frequency = 1234;
  // A whole number of cycles puts the tone exactly on bin 1234. A real sine shares its amplitude
  // between positive and negative frequencies, so 0.8 reads as 0.4, provided the window's own gain
  // is divided out.
  const auto samples = SineAfterJunk(bins, frequency, 0.8, 0.0, 0);
  std::vector<float> out(bins);
  ASSERT_TRUE(ComputeSpectrum(samples.data(), 2 * bins, FFTWindow::BlackmanHarris, out.data(), bins));
  EXPECT_EQ(std::max_element(out.begin(), out.end()) - out.begin(), frequency);
  EXPECT_NEAR(out[frequency], 0.4f, 1e-4f);
}

TEST(SpectrumTest, ParsesWindowNamesExactly) {
  struct Case {
    const char* name;
    bool known;
    FFTWindow window;
  };
  const Case cases[] = {
      {"Rectangular", true, FFTWindow::Rectangular},
      {"Triangle", true, FFTWindow::Triangle},
      {"Hamming", true, FFTWindow::Hamming},
      {"Hanning", true, FFTWindow::Hanning},
      {"Blackman", true, FFTWindow::Blackman},
      {"BlackmanHarris", true, FFTWindow::BlackmanHarris},
      {"hanning", false, {}},
      {"Hann", false, {}},
      {"Blackman Harris", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The preset value reveals whether a failed parse wrote to its output.
    FFTWindow parsed = FFTWindow::Blackman;
    EXPECT_EQ(ParseFFTWindow(c.name, &parsed), c.known);
    EXPECT_EQ(parsed, c.known ? c.window : FFTWindow::Blackman) << "unknown names leave the output alone";
  }
}

TEST(SpectrumTest, RejectsBadArgumentsWithZeroedOutputAndAWarning) {
  std::vector<std::string> warnings;
  const int sink = AddLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  // The input is not silent, so zeros in the output cannot be the result of an ordinary analysis.
  const std::vector<float> samples(4 * kMaxSpectrumBins, 0.5f);
  struct Case {
    const char* what;
    int bins;
    int count;
    bool withSamples;
  };
  // Apart from the 127, which is one short of the 2*64 samples needed, every count is twice the
  // size of `bins`, so the sample count is not what gets those cases refused.
  const Case cases[] = {
      {"below the range", 32, 64, true},      {"above the range", 16384, 32768, true},
      {"not a power of two", 100, 200, true}, {"negative", -64, 128, true},
      {"too few samples", 64, 127, true},     {"no samples", 64, 128, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    warnings.clear();
    // A negative bin count still needs a valid buffer, hence at least one element. The 7.0 filling
    // makes it visible that the call itself wrote the zeros.
    std::vector<float> out(std::max(c.bins, 1), 7.0f);
    EXPECT_FALSE(ComputeSpectrum(c.withSamples ? samples.data() : nullptr, c.count, FFTWindow::Hanning,
                                 out.data(), c.bins));
    // A negative count gives no length to clear, so the output is checked only for positive ones.
    if (c.bins > 0) {
      EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    }
    ASSERT_EQ(warnings.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(warnings[0].rfind("SPECTRUM: ", 0), 0u) << warnings[0];
  }
  RemoveLogSink(sink);
}

TEST(SpectrumTest, AnalyzerAllocatesNothingOnceItsPlansExist) {
  SpectrumAnalyzer analyzer;
  const auto samples = SineAfterJunk(1024, 100.3, 0.5, 0.0, 0);
  // The output buffers are allocated before the first reading, so that they do not count as
  // allocations of the analyzer.
  std::vector<float> first(1024), other(512), again(1024);
  // Two plans of different sizes and windows, alternating as a visualiser switching modes would.
  const long start = g_allocations.load();
  ASSERT_TRUE(analyzer.Compute(samples.data(), 2048, FFTWindow::BlackmanHarris, first.data(), 1024));
  // 512 bins use only the last 1024 of the 2048 samples.
  ASSERT_TRUE(analyzer.Compute(samples.data(), 2048, FFTWindow::Hamming, other.data(), 512));

  const long before = g_allocations.load();
  ASSERT_GT(before, start) << "building the plans is counted";
  for (int frame = 0; frame < 10; ++frame) {
    analyzer.Compute(samples.data(), 2048, FFTWindow::Hamming, other.data(), 512);
    analyzer.Compute(samples.data(), 2048, FFTWindow::BlackmanHarris, again.data(), 1024);
  }
  EXPECT_EQ(g_allocations.load(), before);
  // Compares exactly, without a tolerance: the same input through the same plan must give the same
  // floats after ten rounds of switching.
  EXPECT_EQ(again, first) << "switching plans does not disturb either";
}

}  // namespace
}  // namespace eng
