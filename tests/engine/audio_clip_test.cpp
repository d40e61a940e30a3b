// SPDX-License-Identifier: MIT
#include "engine/audio_clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "support/warning_log.h"

namespace {

// Checks audio clips made in memory, loaded from WAV and Ogg files, saved as WAV, and opened for
// later reading. Expected tones are computed from sine formulas, and the two ways of loading are
// compared with each other sample by sample. Files written here go to gtest's temporary folder and
// are removed in the same test. Tests that expect a failure create a WarningLog before the call
// that should warn, so the order of those lines matters.
constexpr double kPi = 3.14159265358979323846;
// Ends in a slash so that file names can be appended directly. On its own it names a folder, which
// the unreadable-file test uses as a path.
const std::string kAudioData = std::string(BIBO_TEST_DATA) + "/audio/";

using bibo_test::WarningLog;

TEST(AudioClip, NewClipIsSilentWithItsSize) {
  eng::AudioClip clip("beep", 2, 32000, 8000);
  EXPECT_EQ(clip.name(), "beep");
  EXPECT_EQ(clip.channels(), 2);
  EXPECT_EQ(clip.frequency(), 32000);
  EXPECT_EQ(clip.samples(), 8000);
  EXPECT_FLOAT_EQ(clip.length(), 0.25f);
  // samples() counts per channel, so the buffer holds 8000 * 2 = 16000 floats.
  for (int i = 0; i < clip.samples() * clip.channels(); ++i) ASSERT_EQ(clip.data()[i], 0.0f);
}

TEST(AudioClip, InvalidSizeIsLoggedAndMadeSafe) {
  WarningLog log;
  eng::AudioClip clip("bad", 0, -5, -1);
  EXPECT_TRUE(log.HasAudioWarning());
  // Channels and frequency fall back to 1 and the size to 0, so length is 0 / 1 = 0 and never a
  // division by zero.
  EXPECT_EQ(clip.channels(), 1);
  EXPECT_EQ(clip.frequency(), 1);
  EXPECT_EQ(clip.samples(), 0);
  EXPECT_FLOAT_EQ(clip.length(), 0.0f);
}

// A mono tone fills the second entries of freqs and amplitudes with 0; the comparison stops at
// channels and does not read them.
struct ToneFile {
  const char* file;
  int channels, frequency, samples;
  double freqs[2], amplitudes[2];  // per channel: a sine of this frequency (Hz) and amplitude
  double tolerance;                // 16-bit rounding for WAV, lossy coding for Vorbis
};

class LoadTone : public testing::TestWithParam<ToneFile> {};

TEST_P(LoadTone, ReadsChannelsRateLengthAndSamples) {
  const ToneFile& tone = GetParam();
  eng::ClipPtr clip = eng::LoadAudioClip(kAudioData + tone.file);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), tone.file);
  EXPECT_EQ(clip->channels(), tone.channels);
  EXPECT_EQ(clip->frequency(), tone.frequency);
  EXPECT_EQ(clip->samples(), tone.samples);
  EXPECT_NEAR(clip->length(), static_cast<double>(tone.samples) / tone.frequency, 1e-6);
  // Only the largest error is kept, so a bad file fails once with one figure instead of once per
  // sample.
  double worst = 0;
  for (int f = 0; f < clip->samples(); ++f) {
    for (int c = 0; c < tone.channels; ++c) {
      // Samples are interleaved: frame 3, channel 1 of a stereo clip is at index 3 * 2 + 1 = 7.
      const double expected = tone.amplitudes[c] * std::sin(2 * kPi * tone.freqs[c] * f / tone.frequency);
      worst = std::max(worst, std::abs(clip->data()[f * tone.channels + c] - expected));
    }
  }
  EXPECT_LT(worst, tone.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LoadTone,
    testing::Values(ToneFile{"tone_stereo_22050.wav", 2, 22050, 11025, {440, 660}, {0.5, 0.25}, 1e-4},
                    ToneFile{"tone_mono_44100.ogg", 1, 44100, 11025, {440, 0}, {0.5, 0}, 0.02}));

TEST(AudioClip, UnreadableFilesGiveNullptrAndAWarning) {
  // The last path is the folder itself, which exists but is no audio file.
  for (const std::string& path : {kAudioData + "missing.wav", kAudioData + "garbage.wav", kAudioData}) {
    SCOPED_TRACE(path);
    WarningLog log;
    EXPECT_EQ(eng::LoadAudioClip(path), nullptr);
    EXPECT_TRUE(log.HasAudioWarning());
  }
}

TEST(AudioClip, SaveWavRoundTripsAs16BitAndClips) {
  eng::AudioClip clip("saved", 2, 11025, 4);
  const std::vector<float> values = {0.0f, 0.5f, -0.25f, 1.5f, -1.5f, 0.125f, 1.0f, -1.0f};
  std::copy(values.begin(), values.end(), clip.data());
  const std::string path = testing::TempDir() + "bibo_audio_clip_saved.wav";
  ASSERT_TRUE(eng::SaveWav(clip, path));

  eng::ClipPtr loaded = eng::LoadAudioClip(path);
  // Removed before the assertion below, which would leave the test early and the file behind.
  std::filesystem::remove(path);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->name(), "bibo_audio_clip_saved.wav");
  EXPECT_EQ(loaded->channels(), 2);
  EXPECT_EQ(loaded->frequency(), 11025);
  ASSERT_EQ(loaded->samples(), 4);
  // The 1.5 and -1.5 values must come back as 1 and -1; the tolerance is one 16-bit step.
  for (size_t i = 0; i < values.size(); ++i)
    EXPECT_NEAR(loaded->data()[i], std::clamp(values[i], -1.0f, 1.0f), 1.0 / 32767) << "value " << i;
}

TEST(AudioClip, SaveWavToAMissingFolderFails) {
  WarningLog log;
  eng::AudioClip clip("saved", 1, 8000, 10);
  EXPECT_FALSE(eng::SaveWav(clip, testing::TempDir() + "no_such_folder_bibo/x.wav"));
  EXPECT_TRUE(log.HasAudioWarning());
}

}  // namespace

// A clip from OpenAudioClip reads nothing until it is asked, then knows its size and holds the same
// samples as a clip loaded whole, however many threads ask at the same moment (the asset cache's reader
// and a player); a long one is streamed; a file that cannot be read leaves an empty clip and one warning.
TEST(AudioClip, AClipOpenedForLaterReadsItsFileOnceOnFirstUse) {
  for (const char* file : {"tone_stereo_22050.wav", "tone_mono_44100.ogg"}) {
    SCOPED_TRACE(file);
    eng::ClipPtr whole = eng::LoadAudioClip(kAudioData + file);
    ASSERT_NE(whole, nullptr);
    // A limit of 10 s keeps both tones in memory, while 0.1 s is shorter than either and makes
    // both stream.
    for (float longestInMemory : {10.0f, 0.1f}) {  // the tones are 0.25 and 0.5 s long
      eng::ClipPtr later = eng::OpenAudioClip(kAudioData + file, longestInMemory);
      ASSERT_NE(later, nullptr);
      EXPECT_EQ(later->name(), whole->name());
      std::vector<std::thread> askers;
      for (int i = 0; i < 4; ++i) askers.emplace_back([&] { later->Decode(); });
      // Asked before the threads are joined, so the size must already be right while decoding may
      // still be under way.
      EXPECT_EQ(later->samples(), whole->samples());
      for (std::thread& t : askers) t.join();
      EXPECT_EQ(later->channels(), whole->channels());
      EXPECT_EQ(later->frequency(), whole->frequency());
      EXPECT_EQ(later->streamed(), longestInMemory < 1);
      // Samples are compared only for clips held in memory.
      if (later->streamed()) continue;
      const size_t values = static_cast<size_t>(whole->samples()) * whole->channels();
      EXPECT_TRUE(std::equal(later->data(), later->data() + values, whole->data()));
    }
  }

  const std::string gonePath = testing::TempDir() + "bibo_audio_clip_gone.wav";
  eng::AudioClip tone("tone", 1, 8000, 800);
  ASSERT_TRUE(eng::SaveWav(tone, gonePath));
  eng::ClipPtr gone = eng::OpenAudioClip(gonePath, 10.0f);
  std::filesystem::remove(gonePath);  // after the clip was made, before anything was asked of it
  // Both clips are opened before a log exists, so the warning counted below comes from Decode and
  // not from opening.
  for (eng::ClipPtr broken : {gone, eng::OpenAudioClip(kAudioData + "garbage.wav", 10.0f)}) {
    WarningLog log;
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->samples(), 0);
    EXPECT_EQ(broken->channels(), 1);
    EXPECT_FALSE(broken->streamed());
    EXPECT_TRUE(log.lines.empty());  // asking is quiet: the player logs, on its own thread
    broken->Decode();
    // A second Decode after a failed one must not warn again.
    broken->Decode();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.HasAudioWarning());
  }
}
