// SPDX-License-Identifier: MIT
// Sound quality of the mixer's resampling, next to libsamplerate's fastest band-limited converter: a sine
// changed in pitch must come out as the one expected sine, and a tone the new rate cannot carry must go.
#include <gtest/gtest.h>
#include <samplerate.h>

#include <cmath>
#include <vector>

#include "engine/mixer.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 48000;
constexpr int kFrames = 16384;
constexpr int kSettle = 2048;  // frames left out at the start, where the filter fills

std::vector<float> Sine(double hz, int rate, int samples) {
  std::vector<float> s(samples);
  for (int f = 0; f < samples; ++f) s[f] = 0.5f * static_cast<float>(std::sin(2 * kPi * hz * f / rate));
  return s;
}

// What the mixer plays of a mono sine clip at `pitch`, left channel.
std::vector<float> ThroughMixer(double hz, int rate, float pitch) {
  const std::vector<float> tone = Sine(hz, rate, 2 * kFrames);
  auto clip = std::make_shared<eng::AudioClip>("sine", 1, rate, static_cast<int>(tone.size()));
  std::copy(tone.begin(), tone.end(), clip->data());
  eng::Mixer mixer(kRate, 2);
  eng::VoiceId voice = mixer.CreateVoice();
  mixer.SetClip(voice, clip);
  mixer.SetPitch(voice, pitch);
  mixer.Play(voice);
  std::vector<float> out(2 * kFrames), left(kFrames);
  for (int done = 0; done < kFrames; done += 1024) mixer.Render(out.data() + 2 * done, 1024);
  for (int f = 0; f < kFrames; ++f) left[f] = out[2 * f];
  return left;
}

// The same through libsamplerate's SRC_SINC_FASTEST.
std::vector<float> ThroughLibsamplerate(double hz, int rate, float pitch) {
  const std::vector<float> tone = Sine(hz, rate, 2 * kFrames);
  std::vector<float> out(kFrames);
  SRC_DATA data{};
  data.data_in = tone.data();
  data.input_frames = static_cast<long>(tone.size());
  data.data_out = out.data();
  data.output_frames = kFrames;
  data.src_ratio = kRate / (rate * static_cast<double>(pitch));
  EXPECT_EQ(src_simple(&data, SRC_SINC_FASTEST, 1), 0);
  return out;
}

double Rms(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x * x;
  return std::sqrt(sum / v.size());
}

// Everything but a sine at `hz` (fitted by least squares after the settling frames), in dB below the
// amplitude of the input's sine (0.5).
double ResidualDb(const std::vector<float>& out, double hz) {
  double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0;
  for (int f = kSettle; f < kFrames; ++f) {
    const double s = std::sin(2 * kPi * hz * f / kRate), c = std::cos(2 * kPi * hz * f / kRate);
    ss += s * s, sc += s * c, cc += c * c, ys += out[f] * s, yc += out[f] * c;
  }
  const double det = ss * cc - sc * sc;
  const double a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
  std::vector<double> rest;
  for (int f = kSettle; f < kFrames; ++f)
    rest.push_back(out[f] - a * std::sin(2 * kPi * hz * f / kRate) - b * std::cos(2 * kPi * hz * f / kRate));
  return 20 * std::log10(Rms(rest) * std::sqrt(2.0) / 0.5);
}

// All of the output after settling, in dB relative to the input's sine.
double LevelDb(const std::vector<float>& out) {
  return 20 * std::log10(Rms(std::vector<double>(out.begin() + kSettle, out.end())) * std::sqrt(2.0) / 0.5);
}

TEST(Resampling, APitchedSineStaysOneCleanSineAndWhatCannotBeCarriedIsRemoved) {
  struct Case {
    const char* what;
    double hz;
    int rate;
    float pitch;
  };
  // Both stay near -100 dB or below, under what 16-bit sound can hold; ours may trail by a few dB.
  constexpr double kFloorDb = -95, kSlackDb = 6;
  // Tones well inside the band: the residual of the expected sine is distortion, aliasing and noise.
  const Case clean[] = {{"1 kHz up 1.3", 1000, kRate, 1.3f},
                        {"12 kHz up 1.3", 12000, kRate, 1.3f},
                        {"5 kHz from 44.1 kHz at pitch 1", 5000, 44100, 1.0f},
                        {"15 kHz from 44.1 kHz at pitch 1", 15000, 44100, 1.0f},
                        {"3 kHz down 0.7", 3000, kRate, 0.7f}};
  for (const Case& c : clean) {
    SCOPED_TRACE(c.what);
    const double expected = c.hz * c.pitch;
    const double ours = ResidualDb(ThroughMixer(c.hz, c.rate, c.pitch), expected);
    const double reference = ResidualDb(ThroughLibsamplerate(c.hz, c.rate, c.pitch), expected);
    std::printf("%-32s residual %7.1f dB (libsamplerate fastest %7.1f dB)\n", c.what, ours, reference);
    EXPECT_LT(ours, kFloorDb);
    EXPECT_LT(ours, reference + kSlackDb);
  }
  // A tone pitched above the output's Nyquist frequency would fold back as a false tone: it must go.
  const Case removed[] = {{"20 kHz up 1.3 (26 kHz)", 20000, kRate, 1.3f},
                          {"22 kHz from 44.1 kHz up 1.2 (26.4 kHz)", 22000, 44100, 1.2f}};
  for (const Case& c : removed) {
    SCOPED_TRACE(c.what);
    const double ours = LevelDb(ThroughMixer(c.hz, c.rate, c.pitch));
    const double reference = LevelDb(ThroughLibsamplerate(c.hz, c.rate, c.pitch));
    std::printf("%-32s level    %7.1f dB (libsamplerate fastest %7.1f dB)\n", c.what, ours, reference);
    EXPECT_LT(ours, kFloorDb);
    EXPECT_LT(ours, reference + kSlackDb);
  }
}

}  // namespace
