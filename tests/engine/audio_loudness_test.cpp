// SPDX-License-Identifier: MIT
// Loudness measured as libebur128 measures it, and recordings brought to a steady level by LevelSound:
// measured signals of known level go in, and what comes out is measured again with libebur128.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/loudness.h"
#include "support/loudness.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<float>;

double Lufs(const Signal& s, int rate) { return bibo_test::MeasureLevel(s.data(), s.size(), 1, rate).lufs; }

Signal Sine(double hz, double amplitude, double seconds, int rate) {
  Signal s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(amplitude * std::sin(2 * kPi * hz * i / rate));
  return s;
}

Signal Noise(double rms, double seconds, int rate, unsigned seed = 1) {
  std::mt19937 random(seed);
  std::normal_distribution<float> gauss(0.0f, static_cast<float>(rms));
  Signal s(static_cast<size_t>(seconds * rate));
  for (float& v : s) v = gauss(random);
  return s;
}

// Three voiced syllables (a 200 Hz buzz with falling harmonics, each syllable swelling and fading) with
// short gaps, in 0.3 s of digital silence on either side: a word as a microphone hears it.
Signal Voice(int rate) {
  Signal s(static_cast<size_t>(1.4 * rate));
  const double syllable = 0.18, gap = 0.08, lead = 0.3;
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = i / static_cast<double>(rate) - lead;
    if (t < 0) continue;
    const int n = static_cast<int>(t / (syllable + gap));
    const double in = t - n * (syllable + gap);
    if (n > 2 || in > syllable) continue;
    double buzz = 0;
    for (int k = 1; k <= 20; ++k) buzz += std::sin(2 * kPi * 200 * k * t) / k;
    s[i] = static_cast<float>(0.2 * buzz * std::pow(std::sin(kPi * in / syllable), 2));
  }
  return s;
}

Signal Scaled(Signal s, int rate, double lufs) {
  const float gain = static_cast<float>(std::pow(10.0, (lufs - Lufs(s, rate)) / 20));
  for (float& v : s) v *= gain;
  return s;
}

Signal Mixed(Signal a, const Signal& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) a[i] += b[i];
  return a;
}

TEST(LoudnessTest, MeasuresAsLibebur128DoesAcrossRatesLevelsGatingAndShortSounds) {
  struct Case {
    const char* what;
    int rate;
    Signal signal;
  };
  Signal gated = Sine(1000, 0.3, 0.6, 48000);
  gated.resize(static_cast<size_t>(2.0 * 48000), 0.0f);
  const Signal quiet = Sine(1000, 0.01, 0.6, 48000);
  gated.insert(gated.end(), quiet.begin(), quiet.end());
  const Case cases[] = {
      {"a 1 kHz sine at -20 dBFS", 48000, Sine(1000, 0.1, 2, 48000)},
      {"a 100 Hz sine, under the high-pass", 44100, Sine(100, 0.3, 2, 44100)},
      {"a 5 kHz sine, on the shelf", 16000, Sine(5000, 0.2, 2, 16000)},
      {"white noise", 22050, Noise(0.05, 3, 22050)},
      {"a loud tone, silence, and a tone 30 dB quieter that the relative gate drops", 48000, gated},
      {"a 60 ms click, shorter than one block", 48000, Sine(1400, 0.5, 0.06, 48000)},
      {"a word", 16000, Voice(16000)},
      {"a word at 48 kHz", 48000, Voice(48000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const eng::Loudness ours = eng::MeasureLoudness(c.signal.data(), static_cast<int>(c.signal.size()), c.rate);
    EXPECT_NEAR(ours.integrated, Lufs(c.signal, c.rate), 0.05);
  }
  // BS.1770's own calibration: a 1 kHz sine on both speakers reads its level in dBFS.
  const Signal sine = Sine(1000, 0.1, 2, 48000);
  EXPECT_NEAR(eng::MeasureLoudness(sine.data(), static_cast<int>(sine.size()), 48000).integrated, -20.0, 0.05);
}

TEST(LoudnessTest, DigitalSilenceHasNoLoudness) {
  const Signal silence(48000, 0.0f);
  const eng::Loudness l = eng::MeasureLoudness(silence.data(), static_cast<int>(silence.size()), 48000);
  EXPECT_TRUE(std::isinf(l.integrated) && l.integrated < 0);
  EXPECT_TRUE(std::isinf(l.floor) && l.floor < 0);
  EXPECT_EQ(l.peak, 0.0f);
}

// A recording brought to -16 LUFS by LevelSound, measured with libebur128 before and after.
TEST(LoudnessTest, LevelSoundBringsRecordingsToTheTargetWithinItsLimits) {
  constexpr int kRate = 48000;
  const Signal voice = Voice(kRate);
  const Signal roomNoise = Noise(std::pow(10.0, -62 / 20.0), 1.4, kRate, 7);
  struct Case {
    const char* what;
    Signal in;
    double gainDb;   // expected gain
    double afterLufs;  // expected loudness after, measured by libebur128
  };
  const Case cases[] = {
      {"a quiet voice is raised to the target", Scaled(voice, kRate, -34), 18, -16},
      {"a faint voice is raised by 20 dB at most", Scaled(voice, kRate, -50), 20, -30},
      {"a loud voice is lowered to the target", Scaled(voice, kRate, -9), -7, -16},
      {"room noise alone is not made into hiss", Scaled(roomNoise, kRate, -55), 0, -55},
      {"a voice at the target stays as it is", Scaled(voice, kRate, -16), 0, -16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Signal s = c.in;
    const eng::LevelResult r = eng::LevelSound(s.data(), static_cast<int>(s.size()), kRate);
    EXPECT_NEAR(r.before.integrated, Lufs(c.in, kRate), 0.05);
    EXPECT_NEAR(r.gainDb, c.gainDb, 0.1);
    EXPECT_NEAR(Lufs(s, kRate), c.afterLufs, 0.2);
  }
}

TEST(LoudnessTest, AVoiceOverRoomNoiseIsRaisedOnlySoFarAsItStandsAboveTheNoise) {
  constexpr int kRate = 48000;
  // The voice 16 dB above a steady noise: raising it to the target (+24 dB) would lift the noise to
  // -32 LUFS between the words; it is raised by what it stands above the noise less 6 dB.
  const Signal noise = Scaled(Noise(0.01, 1.4, kRate, 3), kRate, -56);
  Signal s = Mixed(Scaled(Voice(kRate), kRate, -40), noise);
  const double before = Lufs(s, kRate);
  const eng::LevelResult r = eng::LevelSound(s.data(), static_cast<int>(s.size()), kRate);
  EXPECT_NEAR(r.gainDb, before - Lufs(noise, kRate) - 6, 1.0);
  EXPECT_LT(r.gainDb, -16 - before - 10);
}

TEST(LoudnessTest, SilenceStaysSilent) {
  Signal s(48000, 0.0f);
  const eng::LevelResult r = eng::LevelSound(s.data(), static_cast<int>(s.size()), 48000);
  EXPECT_EQ(r.gainDb, 0);
  for (float v : s) ASSERT_EQ(v, 0.0f);
}

TEST(LoudnessTest, AClapOverAQuietVoiceIsLimitedNotClipped) {
  constexpr int kRate = 48000;
  Signal s = Scaled(Voice(kRate), kRate, -30);
  for (int i = 0; i < 48; ++i) s[kRate / 2 + i] += (i / 4 % 2 ? 0.3f : -0.3f);  // 1 ms of a sharp clap
  const eng::LevelResult r = eng::LevelSound(s.data(), static_cast<int>(s.size()), kRate);
  EXPECT_GT(r.gainDb, 12);  // the clap alone would reach 0 dBFS at +10 dB
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, std::pow(10.0f, -1.5f / 20) + 1e-6f);
  EXPECT_NEAR(Lufs(s, kRate), -16, 1.0);
}

// A word cut by the press and the release: full level from its first sample to its last.
TEST(LoudnessTest, BothEndsFadeOverEightMilliseconds) {
  constexpr int kRate = 48000;
  Signal s = Scaled(Sine(440, 0.5, 1, kRate), kRate, -16);
  const Signal cut = s;
  eng::LevelSound(s.data(), static_cast<int>(s.size()), kRate);
  const auto rms = [&](const Signal& x, double from, double to) {
    double sum = 0;
    const size_t a = static_cast<size_t>(from * kRate), b = static_cast<size_t>(to * kRate);
    for (size_t i = a; i < b; ++i) sum += double(x[i]) * x[i];
    return std::sqrt(sum / (b - a));
  };
  const double end = 1.0;
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_EQ(s.back(), 0.0f);
  // Under the fade the level climbs; past 8 ms the sound is as it was.
  EXPECT_LT(rms(s, 0, 0.001), 0.15 * rms(cut, 0, 0.001));
  EXPECT_NEAR(rms(s, 0.004, 0.005), 0.56 * rms(cut, 0.004, 0.005), 0.06 * rms(cut, 0.004, 0.005));
  EXPECT_NEAR(rms(s, 0.009, 0.5), rms(cut, 0.009, 0.5), 0.01 * rms(cut, 0.009, 0.5));
  EXPECT_LT(rms(s, end - 0.001, end), 0.15 * rms(cut, end - 0.001, end));
  EXPECT_NEAR(rms(s, 0.5, end - 0.009), rms(cut, 0.5, end - 0.009), 0.01 * rms(cut, 0.5, end - 0.009));
}

}  // namespace
