// SPDX-License-Identifier: MIT
// Streamed clips: played from their files block by block, sample for sample what the decoded clip plays.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/mixer.h"
#include "support/tone.h"
#include "support/warning_log.h"

namespace {

constexpr int kRate = 48000;
const std::string kAudioData = std::string(BIBO_TEST_DATA) + "/audio/";

// A 16-bit stereo WAV of `seconds` at `rate` in the temp folder, a different tone per channel.
std::string StereoTone(const std::string& name, int rate, double seconds) {
  std::string path = (std::filesystem::temp_directory_path() / name).string();
  EXPECT_TRUE(bibo_test::WriteTone(path, rate, seconds, {{440, 0.5f}, {587, 0.25f}}));
  return path;
}

// What one voice playing `clip` (looping or not, at `pitch`) sounds like over `blocks` blocks of 1000 frames.
std::vector<float> PlayThrough(eng::ClipPtr clip, bool loop, float pitch, int blocks) {
  eng::Mixer mixer(kRate, 2);
  eng::VoiceId voice = mixer.CreateVoice();
  mixer.SetClip(voice, clip);
  mixer.SetLoop(voice, loop);
  mixer.SetPitch(voice, pitch);
  mixer.Play(voice);
  std::vector<float> out(static_cast<size_t>(blocks) * 1000 * 2);
  for (int b = 0; b < blocks; ++b) mixer.Render(out.data() + static_cast<size_t>(b) * 2000, 1000);
  return out;
}

TEST(StreamedClip, KnowsItsSizeAtOnceAndHoldsNoSamples) {
  eng::ClipPtr clip = eng::OpenStreamedAudioClip(kAudioData + "tone_mono_44100.ogg");
  ASSERT_NE(clip, nullptr);
  EXPECT_TRUE(clip->streamed());
  EXPECT_EQ(clip->name(), "tone_mono_44100.ogg");
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_EQ(clip->samples(), 11025);
  EXPECT_EQ(clip->data(), nullptr);
  bibo_test::WarningLog log;
  EXPECT_EQ(eng::OpenStreamedAudioClip(kAudioData + "garbage.wav"), nullptr);
  EXPECT_TRUE(log.HasAudioWarning());
}

// At the output rate and pitch 1 the file's samples come out unchanged from the first rendered frame on,
// through the loop's wraps; converted rates and pitches sound the same streamed as decoded.
TEST(StreamedClip, PlaysExactlyWhatTheDecodedClipPlays) {
  struct Case {
    const char* what;
    int rate;
    float pitch;
  };
  const Case cases[] = {{"output rate, pitch 1", kRate, 1.0f}, {"output rate, pitch 1.3", kRate, 1.3f},
                        {"44.1 kHz, pitch 1", 44100, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = StereoTone("bibo-stream-" + std::to_string(c.rate) + ".wav", c.rate, 0.3);
    eng::ClipPtr decoded = eng::LoadAudioClip(path);
    eng::ClipPtr streamed = eng::OpenStreamedAudioClip(path);
    ASSERT_NE(decoded, nullptr);
    ASSERT_NE(streamed, nullptr);
    for (bool loop : {false, true}) {
      std::vector<float> a = PlayThrough(decoded, loop, c.pitch, 40);  // 40000 frames: wraps 2-3 times
      std::vector<float> b = PlayThrough(streamed, loop, c.pitch, 40);
      ASSERT_EQ(a, b) << "loop " << loop;
      if (c.rate == kRate && c.pitch == 1.0f) {
        const int n = decoded->samples() * 2;
        for (int i = 0; i < static_cast<int>(b.size()); ++i) {
          const float expected = loop || i < n ? decoded->data()[i % n] : 0.0f;
          ASSERT_EQ(b[i], expected) << "value " << i << " loop " << loop;
        }
      }
    }
    std::remove(path.c_str());
  }
}

TEST(StreamedClip, AFileGoneBeforePlayWarnsAndStaysSilent) {
  const std::string path = StereoTone("bibo-stream-gone.wav", kRate, 0.1);
  eng::ClipPtr streamed = eng::OpenStreamedAudioClip(path);
  ASSERT_NE(streamed, nullptr);
  std::remove(path.c_str());
  bibo_test::WarningLog log;
  eng::Mixer mixer(kRate, 2);
  eng::VoiceId voice = mixer.CreateVoice();
  mixer.SetClip(voice, streamed);
  mixer.Play(voice);
  EXPECT_TRUE(log.HasAudioWarning());
  EXPECT_FALSE(mixer.IsPlaying(voice));
  std::vector<float> out(2000, 1.0f);
  mixer.Render(out.data(), 1000);
  EXPECT_EQ(out, std::vector<float>(2000, 0.0f));
  EXPECT_FALSE(eng::SaveWav(*streamed, path));
}

}  // namespace
