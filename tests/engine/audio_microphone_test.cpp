// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/microphone.h"
#include "support/warning_log.h"

namespace {

// Records through eng::Microphone from a device that is missing, silent or fed by a WAV file, and
// checks the samples that land in the clip. Time moves only when a test calls Update: Start hands
// out the clip at once, and later updates fill it. FrameClock cuts that time into uneven steps.
// Recordings at the file's own rate are compared exactly with the mono mix of the file, and
// resampled ones with the formula of its signal.
constexpr double kPi = 3.14159265358979323846;
const std::string kSourceWav = std::string(BIBO_TEST_DATA) + "/audio/mic_source_stereo_16000.wav";
// Has to equal the rate of the WAV file, since sample positions in the source are worked out from
// it.
constexpr int kSourceRate = 16000;

using bibo_test::WarningLog;

// What the WAV microphone hears: the test file mixed down to mono, sample n at time n / 16000 s.
std::vector<float> SourceMono() {
  eng::ClipPtr clip = eng::LoadAudioClip(kSourceWav);
  std::vector<float> mono;
  // An unreadable file gives an empty vector, which the size assertion in the WAV device test
  // reports.
  if (!clip) return mono;
  for (int f = 0; f < clip->samples(); ++f)
    mono.push_back((clip->data()[2 * f] + clip->data()[2 * f + 1]) / 2.0f);
  return mono;
}

// The test file's signal in closed form: its left channel is s(t), its right s(t)/2.
double SourceSignal(double t) { return 0.75 * (0.2 + 0.15 * t) * std::sin(2 * kPi * 200 * t); }

// The engine's frame loop. Its frame times are irregular, as in a real run: the recording must not
// depend on how time is sliced.
struct FrameClock {
  // Sum of the steps given to Update through this clock. It agrees with the microphone's time only
  // while a test makes no Update calls of its own.
  double now = 0;
  void RunUntil(eng::Microphone& mic, double seconds) {
    static constexpr double kFrames[] = {1.0 / 60, 0.021, 0.0137, 1.0 / 30};
    // The small slack ends the loop when rounding leaves now a hair short of the goal, instead of
    // adding a meaningless last step.
    for (int i = 0; now < seconds - 1e-9; ++i) {
      // The last step is cut to land on the goal. From 0 to 0.05 s the steps are 0.0167, 0.021 and
      // then 0.0123 in place of 0.0137.
      const double dt = std::min(kFrames[i % 4], seconds - now);
      mic.Update(dt);
      now += dt;
    }
  }
};

// Times are rounded to whole samples at both ends and then subtracted, so errors do not add up
// over many frames.
long long SampleAt(double seconds, int rate) { return std::llround(seconds * rate); }

void ExpectSourceRange(const eng::AudioClip& clip, int clipFrom, const std::vector<float>& source,
                       long long sourceFrom, int count) {
  // The assertion inside leaves only this helper at the first wrong sample; the calling test goes
  // on.
  for (int i = 0; i < count; ++i) {
    const long long n = sourceFrom + i;
    // Past the end of the source the device is expected to hear silence.
    const float heard = n < static_cast<long long>(source.size()) ? source[n] : 0.0f;
    ASSERT_EQ(clip.data()[clipFrom + i], heard) << "clip sample " << clipFrom + i;
  }
}

TEST(Microphone, WithoutADeviceNothingRecords) {
  WarningLog log;
  eng::Microphone mic(eng::CreateNoCaptureDevice());
  EXPECT_TRUE(mic.devices().empty());
  EXPECT_EQ(mic.Start("", false, 1, 16000), nullptr);
  EXPECT_TRUE(log.HasAudioWarning());
  mic.Update(0.5);
  EXPECT_FALSE(mic.IsRecording(""));
  EXPECT_EQ(mic.GetPosition(""), 0);
  // Starting at -1 shows that the zeros below were written by the call.
  int lo = -1, hi = -1;
  mic.GetDeviceCaps("", &lo, &hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);
}

TEST(Microphone, SwitchedOffItListsNoDeviceAndEndsWhatRecords) {
  eng::Microphone mic(eng::CreateWavCapture(kSourceWav));
  std::vector<bool> events;
  mic.SetRecordingObserver([&](const eng::Microphone::RecordingEvent& e) { events.push_back(e.started); });
  eng::ClipPtr clip = mic.Start("", true, 2, 16000);
  ASSERT_NE(clip, nullptr);
  mic.Update(0.25);
  const int heard = mic.GetPosition("");
  ASSERT_GT(heard, 0);
  mic.SetEnabled(false);
  EXPECT_TRUE(mic.devices().empty());
  EXPECT_FALSE(mic.IsRecording(""));
  {
    WarningLog log;
    EXPECT_EQ(mic.Start("", false, 1, 16000), nullptr);
  }
  mic.Update(0.25);
  std::vector<float> kept(clip->data(), clip->data() + clip->samples());
  mic.Update(0.25);
  EXPECT_EQ(std::vector<float>(clip->data(), clip->data() + clip->samples()), kept);  // nothing more is heard
  // One start and one end: the refused Start in between must not report an event.
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
  mic.SetEnabled(true);
  EXPECT_EQ(mic.devices().size(), 1u);
  EXPECT_NE(mic.Start("", false, 1, 16000), nullptr);
}

TEST(Microphone, InvalidRequestsGiveNullptrAndAWarning) {
  struct Case {
    const char* device;
    int lengthSec, frequency;
  };
  eng::Microphone mic(eng::CreateSilenceCapture());
  // In turn: a device that does not exist, a length of zero, a length of 3601 s, and a rate of
  // zero.
  for (const Case& c :
       {Case{"Other Microphone", 1, 16000}, Case{"", 0, 16000}, Case{"", 3601, 16000}, Case{"", 1, 0}}) {
    SCOPED_TRACE(testing::Message() << c.device << " " << c.lengthSec << " s " << c.frequency << " Hz");
    WarningLog log;
    EXPECT_EQ(mic.Start(c.device, false, c.lengthSec, c.frequency), nullptr);
    EXPECT_TRUE(log.HasAudioWarning());
    EXPECT_FALSE(mic.IsRecording(c.device));
  }
  WarningLog log;
  // The factory itself returns null for a missing file, so this has to be checked before the
  // result is given to a Microphone.
  EXPECT_EQ(eng::CreateWavCapture(std::string(BIBO_TEST_DATA) + "/audio/missing.wav"), nullptr);
  EXPECT_TRUE(log.HasAudioWarning());
}

TEST(Microphone, SilenceRecordsZerosAndANonLoopingRecordingStopsWhenFull) {
  eng::Microphone mic(eng::CreateSilenceCapture());
  ASSERT_EQ(mic.devices().size(), 1u);
  const std::string device = mic.devices()[0];
  int lo = -1, hi = -1;
  mic.GetDeviceCaps("", &lo, &hi);
  // Limits of 0 and 0 do not forbid recording: the Start at 8000 Hz below succeeds on this device.
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);

  eng::ClipPtr clip = mic.Start("", false, 1, 8000);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "Microphone");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(clip->samples(), 8000);
  std::fill(clip->data(), clip->data() + clip->samples(), 0.5f);  // to see what gets written

  FrameClock clock;
  clock.RunUntil(mic, 0.5);
  EXPECT_TRUE(mic.IsRecording(device));
  EXPECT_EQ(mic.GetPosition(device), 4000);
  // Half a second at 8000 Hz writes samples 0 to 3999; sample 4000 still holds the filler.
  EXPECT_EQ(clip->data()[3999], 0.0f);
  EXPECT_EQ(clip->data()[4000], 0.5f);

  // Runs half a second past the clip's one second, so the recording must have ended by itself and
  // its position gone back to 0.
  clock.RunUntil(mic, 1.5);
  EXPECT_FALSE(mic.IsRecording(device));
  EXPECT_EQ(mic.GetPosition(device), 0);
  for (int i = 0; i < clip->samples(); ++i) ASSERT_EQ(clip->data()[i], 0.0f) << i;
}

TEST(Microphone, WavDeviceRecordsTheFileFromTheStartTimeThenSilence) {
  const std::vector<float> source = SourceMono();
  ASSERT_EQ(source.size(), 2u * kSourceRate);
  auto backend = eng::CreateWavCapture(kSourceWav);
  ASSERT_NE(backend, nullptr);
  eng::Microphone mic(std::move(backend));
  ASSERT_EQ(mic.devices(), std::vector<std::string>{"Headless WAV Microphone"});
  int lo = 0, hi = 0;
  mic.GetDeviceCaps("Headless WAV Microphone", &lo, &hi);
  EXPECT_EQ(lo, kSourceRate);
  EXPECT_EQ(hi, kSourceRate);

  FrameClock clock;
  // The device's time runs before recording starts, so the clip begins at source sample 0.37 *
  // 16000 = 5920, not at the start of the file.
  clock.RunUntil(mic, 0.37);
  const double t1 = clock.now;
  eng::ClipPtr clip = mic.Start("", false, 3, kSourceRate);
  ASSERT_NE(clip, nullptr);
  clock.RunUntil(mic, 1.25);
  const double t2 = clock.now;
  // Here 20000 - 5920 = 14080 samples.
  const int recorded = static_cast<int>(SampleAt(t2, kSourceRate) - SampleAt(t1, kSourceRate));
  EXPECT_EQ(mic.GetPosition(""), recorded);
  ExpectSourceRange(*clip, 0, source, SampleAt(t1, kSourceRate), recorded);

  // Past the file's end (2 s) the device hears silence.
  clock.RunUntil(mic, 2.5);
  const int total = mic.GetPosition("");
  // At 2.5 s this is 40000 - 5920 = 34080 samples: 26080 from the file, then 8000 of silence.
  EXPECT_EQ(total, SampleAt(clock.now, kSourceRate) - SampleAt(t1, kSourceRate));
  ExpectSourceRange(*clip, 0, source, SampleAt(t1, kSourceRate), total);
}

TEST(Microphone, WavDeviceResamplesToTheRequestedRate) {
  eng::Microphone mic(eng::CreateWavCapture(kSourceWav));
  FrameClock clock;
  clock.RunUntil(mic, 0.5);
  const double t1 = clock.now;
  eng::ClipPtr clip = mic.Start("", false, 1, 8000);
  ASSERT_NE(clip, nullptr);
  clock.RunUntil(mic, 1.0);
  const int recorded = mic.GetPosition("");
  EXPECT_EQ(recorded, SampleAt(clock.now, 8000) - SampleAt(t1, 8000));
  // The start time is snapped to the 8000 Hz grid, because the clip's samples lie on it.
  const double start = static_cast<double>(SampleAt(t1, 8000)) / 8000;
  for (int k = 0; k < recorded; ++k)
    ASSERT_NEAR(clip->data()[k], SourceSignal(start + k / 8000.0), 2e-3) << "sample " << k;
}

TEST(Microphone, LoopingRecordingWrapsOverItsStart) {
  const std::vector<float> source = SourceMono();
  eng::Microphone mic(eng::CreateWavCapture(kSourceWav));
  eng::ClipPtr clip = mic.Start("", true, 1, kSourceRate);
  ASSERT_NE(clip, nullptr);
  FrameClock clock;
  clock.RunUntil(mic, 1.5);
  EXPECT_TRUE(mic.IsRecording(""));
  // 24000 samples went into a clip of 16000, so the next write position is 8000.
  EXPECT_EQ(mic.GetPosition(""), kSourceRate / 2);
  ExpectSourceRange(*clip, 0, source, kSourceRate, kSourceRate / 2);  // the second second, overwritten
  // The second half has not been reached again and still holds the first pass.
  ExpectSourceRange(*clip, kSourceRate / 2, source, kSourceRate / 2, kSourceRate / 2);
}

TEST(Microphone, SecondStartTakesTheDeviceOverAndEndStopsIt) {
  const std::vector<float> source = SourceMono();
  eng::Microphone mic(eng::CreateWavCapture(kSourceWav));
  FrameClock clock;
  eng::ClipPtr first = mic.Start("", false, 2, kSourceRate);
  clock.RunUntil(mic, 0.25);
  // Uses the device's full name where the first Start used an empty one; both must reach the same
  // device.
  eng::ClipPtr second = mic.Start("Headless WAV Microphone", false, 2, kSourceRate);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  clock.RunUntil(mic, 0.75);

  EXPECT_TRUE(mic.IsRecording(""));
  EXPECT_EQ(mic.GetPosition(""), kSourceRate / 2);
  ExpectSourceRange(*first, 0, source, 0, kSourceRate / 4);
  EXPECT_EQ(first->data()[kSourceRate / 4], 0.0f);  // the first recording ended at the takeover
  // The second clip carries on at source sample 4000, exactly where the first one stopped.
  ExpectSourceRange(*second, 0, source, kSourceRate / 4, kSourceRate / 2);

  mic.End("");
  EXPECT_FALSE(mic.IsRecording(""));
  EXPECT_EQ(mic.GetPosition(""), 0);
  // Copied so that the clip can be compared after more time has passed; End must leave it readable
  // and unchanged.
  const std::vector<float> kept(second->data(), second->data() + second->samples());
  clock.RunUntil(mic, 1.5);
  EXPECT_EQ(std::vector<float>(second->data(), second->data() + second->samples()), kept);

  // The device is free again and records from now on.
  eng::ClipPtr third = mic.Start("", false, 1, kSourceRate);
  clock.RunUntil(mic, 1.75);
  // Started at 1.5 s, so it begins at source sample 24000.
  ExpectSourceRange(*third, 0, source, 3 * kSourceRate / 2, kSourceRate / 4);
}

}  // namespace
