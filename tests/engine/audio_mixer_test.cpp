/*
 * Plays synthetic clips through the mixer and checks the samples that come out. Tests either
 * render blocks directly, to look at the sound, or let a sink without a device advance the mixer
 * by frame time, to look at positions and ends. Constant clips make gains and channel mapping
 * readable from one late output sample, while sines show pitch and duration. Every render moves
 * the voices forward, so the order and sizes of the render calls form each test's timeline. The
 * last test renders on a second thread while voices are created, changed and destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/mixer.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kRate = 48000;

// A clip whose every channel holds amplitude * sin(2 pi hz t).
eng::ClipPtr Sine(double hz, double seconds, int rate = kRate, int channels = 1, float amplitude = 0.5f) {
  // Rounding keeps a product such as 0.05 * 48000 at 2400 even if floating point puts it slightly
  // below.
  const int samples = static_cast<int>(std::lround(seconds * rate));
  auto clip = std::make_shared<eng::AudioClip>("sine", channels, rate, samples);
  for (int f = 0; f < samples; ++f)
    for (int c = 0; c < channels; ++c)
      clip->data()[f * channels + c] = amplitude * static_cast<float>(std::sin(2 * kPi * hz * f / rate));
  return clip;
}

// A clip holding one constant value per channel.
eng::ClipPtr Constant(std::vector<float> perChannel, double seconds) {
  // The number of values sets the channel count: {0.3, -0.2} makes a stereo clip.
  const int channels = static_cast<int>(perChannel.size());
  const int samples = static_cast<int>(std::lround(seconds * kRate));
  auto clip = std::make_shared<eng::AudioClip>("constant", channels, kRate, samples);
  for (int f = 0; f < samples; ++f)
    for (int c = 0; c < channels; ++c) clip->data()[f * channels + c] = perChannel[c];
  return clip;
}

// Returns the next frames of the mix, interleaved. Calls continue one another, so two renders of
// 6000 frames cover the same time as one of 12000.
std::vector<float> Render(eng::Mixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * mixer.outputChannels());
  mixer.Render(out.data(), frames);
  return out;
}

// One channel of interleaved output.
std::vector<float> Channel(const std::vector<float>& out, int channels, int channel) {
  std::vector<float> samples;
  // In stereo, channel 1 takes indexes 1, 3, 5 and so on.
  for (size_t i = channel; i < out.size(); i += channels) samples.push_back(out[i]);
  return samples;
}

// Frequency of the sine in samples[from, to), from the first and last of its zero crossings (located
// between samples by linear interpolation), in Hz at kRate.
double MeasureHz(const std::vector<float>& samples, size_t from, size_t to) {
  // Crossing positions are never negative, so -1 can mean that none has been found yet.
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    // Zero counts as positive, so a sample of exactly 0 between two signs gives one crossing, not
    // two.
    if ((samples[i - 1] < 0) == (samples[i] < 0)) continue;
    // The straight line between the two samples is cut at zero: values -0.1 and 0.3 give -0.1 /
    // -0.4 = 0.25 of a sample after the earlier one.
    const double at = i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]);
    if (first < 0) first = at;
    last = at;
    ++crossings;
  }
  // Neighbouring crossings are half a period apart, so n of them span (n - 1) / 2 periods. Three
  // crossings over 109.09 samples are one period, about 440 Hz. Fewer than two give 0, as there is
  // no distance to measure.
  return crossings < 2 ? 0 : (crossings - 1) / 2.0 / ((last - first) / kRate);
}

// One row of the pitch test: the clip's own rate and pitch, then the frequency and duration
// expected at the output.
struct PitchCase {
  int clipRate;
  float pitch;
  double heardHz;
  double seconds;
};

class MixerPitch : public testing::TestWithParam<PitchCase> {};

// A 1 s 440 Hz sine played at `pitch`: the sound lasts 1/pitch s at 440*pitch Hz, on both channels.
TEST_P(MixerPitch, PlaysFasterAndHigher) {
  const PitchCase& c = GetParam();
  eng::Mixer mixer(kRate, 2);
  eng::VoiceId voice = mixer.CreateVoice();
  mixer.SetClip(voice, Sine(440, 1.0, c.clipRate));
  mixer.SetPitch(voice, c.pitch);
  mixer.Play(voice);

  std::vector<float> left, right;
  // Counts output frames to bound the loop. The slowest case needs about 2 s, so reaching 4 s
  // means the voice does not stop.
  int renderedWhilePlaying = 0;
  while (mixer.IsPlaying(voice)) {
    const std::vector<float> block = Render(mixer, 1024);
    const std::vector<float> l = Channel(block, 2, 0), r = Channel(block, 2, 1);
    left.insert(left.end(), l.begin(), l.end());
    right.insert(right.end(), r.begin(), r.end());
    renderedWhilePlaying += 1024;
    ASSERT_LT(renderedWhilePlaying, 4 * kRate) << "the clip never ended";
  }
  EXPECT_EQ(left, right);
  EXPECT_EQ(mixer.TimeSamples(voice), 0);

  // The last block is filled up with silence after the clip's end, so near-silent samples are
  // trimmed to find where the sound stopped. The 0.002 s allowed is 96 frames.
  size_t last = left.size();
  while (last > 0 && std::abs(left[last - 1]) < 1e-3f) --last;
  EXPECT_NEAR(static_cast<double>(last) / kRate, c.seconds, 0.002);

  // A tenth is left out at each end, where the sound starts and stops and the resampled wave may
  // not be a steady sine.
  EXPECT_NEAR(MeasureHz(left, last / 10, last - last / 10), c.heardHz, 0.5);
}

// The rows cover equal rates, raised pitch, rate conversion alone, and both together: 22050 Hz at
// pitch 0.5 gives 440 * 0.5 = 220 Hz for 2 s.
INSTANTIATE_TEST_SUITE_P(Rates, MixerPitch,
                         testing::Values(PitchCase{kRate, 1.0f, 440, 1.0},
                                         PitchCase{kRate, 1.3f, 572, 1 / 1.3},
                                         PitchCase{44100, 1.0f, 440, 1.0}, PitchCase{22050, 0.5f, 220, 2.0}));

TEST(Mixer, PositionFollowsFrameTimeAndANonLoopingClipStopsAtItsEnd) {
  eng::Mixer mixer;
  eng::NullAudioSink sink(mixer);
  eng::VoiceId voice = mixer.CreateVoice();
  mixer.SetClip(voice, Sine(440, 1.0));
  mixer.SetPitch(voice, 1.3f);
  mixer.Play(voice);
  for (int frame = 0; frame < 30; ++frame) sink.Advance(1.0 / 60);  // 0.5 s: 24000 output frames
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_NEAR(mixer.TimeSamples(voice), 31200, 1);  // 0.5 s * 1.3 * 48000
  // At pitch 1.3 the clip lasts 1 / 1.3 = 0.77 s, so it ends during this second half second and
  // its position returns to 0.
  for (int frame = 0; frame < 30; ++frame) sink.Advance(1.0 / 60);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(mixer.TimeSamples(voice), 0);
}

TEST(Mixer, LoopingClipWrapsAndEndsOnceLoopIsOff) {
  eng::Mixer mixer;
  eng::NullAudioSink sink(mixer);
  eng::VoiceId voice = mixer.CreateVoice();
  mixer.SetClip(voice, Sine(440, 0.25));  // 12000 samples
  mixer.SetLoop(voice, true);
  EXPECT_TRUE(mixer.Loop(voice));
  mixer.Play(voice);
  sink.Advance(0.6);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  // 0.6 s is 28800 samples: two full passes of 12000 and then 4800 into the third.
  EXPECT_NEAR(mixer.TimeSamples(voice), 28800 % 12000, 1);
  std::vector<float> out = Render(mixer, 1000);  // still sounding after several clip lengths
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.4f);

  // The position is now about 5800 (4800 plus the 1000 just rendered). With looping off, the
  // remaining 6200 samples end within the 12000 frames of the next advance.
  mixer.SetLoop(voice, false);
  sink.Advance(0.25);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  out = Render(mixer, 1000);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

TEST(Mixer, PlayRestartsAndSetClipStopsWhatWasPlaying) {
  eng::Mixer mixer;
  eng::NullAudioSink sink(mixer);
  eng::VoiceId voice = mixer.CreateVoice();
  eng::ClipPtr first = Sine(440, 1.0), second = Constant({0.25f}, 1.0);
  mixer.SetClip(voice, first);
  mixer.Play(voice);
  sink.Advance(0.5);
  // Playing a voice that is already at 24000 starts it over instead of continuing or being
  // ignored.
  mixer.Play(voice);
  EXPECT_EQ(mixer.TimeSamples(voice), 0);
  sink.Advance(0.1);
  EXPECT_NEAR(mixer.TimeSamples(voice), 4800, 1);

  // Changing the clip also stops the voice and resets its position, so nothing sounds until the
  // next play call.
  mixer.SetClip(voice, second);
  EXPECT_EQ(mixer.Clip(voice), second);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(mixer.TimeSamples(voice), 0);
  std::vector<float> out = Render(mixer, 512);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);

  mixer.Play(voice);
  // The last of 2048 frames is read, well after the start of the clip, where the level has
  // settled.
  out = Render(mixer, 2048);
  EXPECT_NEAR(out.back(), 0.25f, 1e-3f);  // the new clip plays from its start
}

TEST(Mixer, OneShotsOverlapAndDoNotCountAsPlaying) {
  eng::Mixer mixer(kRate, 1);
  eng::VoiceId voice = mixer.CreateVoice();
  // Each shot lasts 24000 frames. The first covers frames 0 to 24000 and the second, started after
  // 12000, covers 12000 to 36000; the renders below sample this overlap.
  eng::ClipPtr blip = Constant({0.4f}, 0.5);
  mixer.SetVolume(voice, 0.5f);
  mixer.PlayOneShot(voice, blip, 1.0f);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_NEAR(Render(mixer, 12000).back(), 0.2f, 1e-3f);  // 0.4 * volume 0.5

  // Its own scale multiplies the voice's volume: 0.4 * 0.5 * 0.5 = 0.1.
  mixer.PlayOneShot(voice, blip, 0.5f);
  mixer.Stop(voice);  // stops the voice's clip only
  EXPECT_NEAR(Render(mixer, 6000).back(), 0.2f + 0.1f, 1e-3f);
  EXPECT_FALSE(mixer.IsPlaying(voice));

  // This reaches frame 27000, past the first shot's end at 24000; the next render reaches 39000,
  // past the second's at 36000.
  EXPECT_NEAR(Render(mixer, 9000).back(), 0.1f, 1e-3f);  // the first one has ended
  EXPECT_EQ(Render(mixer, 12000).back(), 0.0f);

  // Finished one-shots leave their slot to the next one.
  mixer.PlayOneShot(voice, blip, 2.0f);
  // A scale above 1 is applied in full: 0.4 * 0.5 * 2 = 0.4.
  EXPECT_NEAR(Render(mixer, 6000).back(), 0.4f, 1e-3f);
}

TEST(Mixer, MusicAndSoundVolumesScaleTheirOwnClips) {
  // Music is what streams from its file (the songs); everything else is a sound.
  std::string path = testing::TempDir() + "mixer_music.wav";
  // Written to a file first because a streamed clip is opened from a path, and being streamed is
  // what puts it under the music volume.
  ASSERT_TRUE(eng::SaveWav(*Constant({0.4f}, 1.0), path));
  eng::ClipPtr music = eng::OpenStreamedAudioClip(path);
  ASSERT_TRUE(music && music->streamed());
  eng::ClipPtr sound = Constant({0.2f}, 1.0);
  // The last row goes out of range on both sides: a music volume of 2 acts as 1 and a sound volume
  // of -1 acts as 0.
  struct Case {
    float musicVolume, soundVolume;
    float musicHeard, soundHeard, shotHeard;  // the song, a sound clip, a sound one-shot
  } cases[] = {{1, 1, 0.4f, 0.2f, 0.2f}, {0.5f, 1, 0.2f, 0.2f, 0.2f}, {0, 1, 0, 0.2f, 0.2f},
               {1, 0.25f, 0.4f, 0.05f, 0.05f}, {2, -1, 0.4f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.musicVolume);
    eng::Mixer mixer(kRate, 1);
    mixer.SetMusicVolume(c.musicVolume);
    mixer.SetSoundVolume(c.soundVolume);
    // Plays one clip on a new voice and returns the level after 4800 frames (0.1 s). The voice is
    // destroyed afterwards so that it does not add to the next measurement.
    auto level = [&](eng::ClipPtr clip, bool oneShot) {
      eng::VoiceId v = mixer.CreateVoice();
      if (oneShot) {
        mixer.PlayOneShot(v, clip);
      } else {
        mixer.SetClip(v, clip);
        mixer.Play(v);
      }
      float heard = Render(mixer, 4800).back();
      mixer.DestroyVoice(v);
      return heard;
    };
    EXPECT_NEAR(level(music, false), c.musicHeard, 1e-3f);
    EXPECT_NEAR(level(sound, false), c.soundHeard, 1e-3f);
    EXPECT_NEAR(level(sound, true), c.shotHeard, 1e-3f);
  }
}

TEST(Mixer, ChannelsMapAndTheMixIsClipped) {
  // A mono clip goes to both outputs at full level, stereo passes straight through, and stereo on
  // a mono output is averaged: (0.4 + 0.2) / 2 = 0.3.
  struct Case {
    int outputChannels;
    std::vector<float> clip;
    std::vector<float> heard;  // per output channel, one voice
  };
  for (const Case& c : {Case{2, {0.3f}, {0.3f, 0.3f}}, Case{2, {0.3f, -0.2f}, {0.3f, -0.2f}},
                        Case{1, {0.4f, 0.2f}, {0.3f}}}) {
    SCOPED_TRACE(c.outputChannels);
    eng::Mixer mixer(kRate, c.outputChannels);
    eng::VoiceId voice = mixer.CreateVoice();
    mixer.SetClip(voice, Constant(c.clip, 0.5));
    mixer.Play(voice);
    const std::vector<float> out = Render(mixer, 4096);
    for (int ch = 0; ch < c.outputChannels; ++ch)
      EXPECT_NEAR(out[out.size() - c.outputChannels + ch], c.heard[ch], 1e-3f);
  }

  // Two voices at 0.8 add up to 1.6, which the mix must limit to exactly 1.
  eng::Mixer mixer;
  eng::VoiceId a = mixer.CreateVoice(), b = mixer.CreateVoice();
  for (eng::VoiceId v : {a, b}) {
    mixer.SetClip(v, Constant({0.8f}, 0.5));
    mixer.Play(v);
  }
  const std::vector<float> out = Render(mixer, 4096);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 1.0f);
  float voiceOutput[16];
  mixer.GetOutputData(a, voiceOutput, 16, 0);
  EXPECT_NEAR(voiceOutput[15], 0.8f, 1e-3f);  // a voice's own output is not clipped by the mix
}

TEST(Mixer, OutputDataHoldsTheLastSamplesEachVoiceProduced) {
  eng::Mixer mixer;
  eng::VoiceId a = mixer.CreateVoice(), b = mixer.CreateVoice();
  mixer.SetClip(a, Sine(440, 1.0, kRate, 2));
  mixer.SetVolume(a, 0.5f);
  mixer.SetClip(b, Sine(660, 1.0, 44100, 1, 0.3f));
  mixer.SetPitch(b, 1.3f);
  mixer.Play(b);
  // The voices start 100 frames apart, so their histories must line up by output time and not by
  // when each began to play.
  std::vector<float> out = Render(mixer, 100);  // a is silent, b sounds
  mixer.Play(a);
  const std::vector<float> more = Render(mixer, 700);
  out.insert(out.end(), more.begin(), more.end());

  // The window ends at the newest frame. With 800 frames rendered, indexes 0 to 199 are zero for
  // both voices, and the 100 frames before a was played keep it at zero up to 299.
  constexpr int kCount = 1000;  // more than rendered: the first 200 were never produced
  for (int channel = 0; channel < 2; ++channel) {
    SCOPED_TRACE(channel);
    std::vector<float> fromA(kCount), fromB(kCount);
    mixer.GetOutputData(a, fromA.data(), kCount, channel);
    mixer.GetOutputData(b, fromB.data(), kCount, channel);
    const std::vector<float> mix = Channel(out, 2, channel);
    for (int i = 0; i < 300; ++i) ASSERT_EQ(fromA[i], 0.0f) << i;
    for (int i = 0; i < 200; ++i) ASSERT_EQ(fromB[i], 0.0f) << i;
    // The voices' outputs add up to the mix because their peaks, 0.25 and 0.3, stay below the
    // clipping limit.
    for (int i = 0; i < 800; ++i) ASSERT_NEAR(fromA[200 + i] + fromB[200 + i], mix[i], 1e-6f) << i;
    EXPECT_GT(*std::max_element(fromA.begin(), fromA.end()), 0.2f);
    EXPECT_LT(*std::max_element(fromA.begin(), fromA.end()), 0.26f);  // after volume 0.5
  }

  // The history is a window: once the voices stop it fills with their silence.
  mixer.Stop(a);
  mixer.Stop(b);
  // Rendering a full history length pushes out everything from before the stop.
  Render(mixer, eng::Mixer::kOutputHistory);
  // Filled with 1 so that values the call failed to write would show.
  std::vector<float> window(eng::Mixer::kOutputHistory, 1.0f);
  mixer.GetOutputData(a, window.data(), eng::Mixer::kOutputHistory, 0);
  EXPECT_EQ(*std::max_element(window.begin(), window.end()), 0.0f);

  // A stereo mixer has channels 0 and 1; asking for channel 2 must fill the buffer with zeros, not
  // leave it as it was.
  float unknownChannel[4] = {1, 1, 1, 1};
  mixer.GetOutputData(a, unknownChannel, 4, 2);
  EXPECT_EQ(unknownChannel[3], 0.0f);
}

TEST(Mixer, StaleVoiceIdsAreIgnored) {
  eng::Mixer mixer;
  // A default id, which names no voice.
  const eng::VoiceId never;
  eng::VoiceId old = mixer.CreateVoice();
  mixer.SetClip(old, Sine(440, 1.0));
  mixer.Play(old);
  mixer.DestroyVoice(old);
  // The slot index is reused but the generation differs, which is how an old id is told from the
  // new voice in the same slot.
  eng::VoiceId fresh = mixer.CreateVoice();  // takes the freed slot
  EXPECT_EQ(fresh.index, old.index);
  EXPECT_NE(fresh.generation, old.generation);

  // Three kinds of bad id: never assigned, destroyed with its slot in use again, and an index
  // beyond the voices created here.
  for (eng::VoiceId stale : {never, old, eng::VoiceId{99, 1}}) {
    mixer.SetClip(stale, Sine(220, 1.0));
    mixer.Play(stale);
    mixer.Stop(stale);
    mixer.SetPitch(stale, 2.0f);
    mixer.SetLoop(stale, true);
    mixer.SetVolume(stale, 0.1f);
    mixer.PlayOneShot(stale, Sine(220, 1.0), 1.0f);
    // Destroying through the old id must not free the slot, which now belongs to the fresh voice.
    mixer.DestroyVoice(stale);
    EXPECT_EQ(mixer.Clip(stale), nullptr);
    EXPECT_FALSE(mixer.IsPlaying(stale));
    EXPECT_EQ(mixer.TimeSamples(stale), 0);
    // Getters answer a bad id with the values a new voice has: no clip, pitch 1, volume 1, not
    // looping.
    EXPECT_EQ(mixer.Pitch(stale), 1.0f);
    EXPECT_EQ(mixer.Volume(stale), 1.0f);
    EXPECT_FALSE(mixer.Loop(stale));
    float data[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    mixer.GetOutputData(stale, data, 8, 0);
    EXPECT_EQ(data[0], 0.0f);
  }
  // Nothing aimed at the old id reached the voice now in its slot.
  EXPECT_EQ(mixer.Clip(fresh), nullptr);
  EXPECT_EQ(mixer.Pitch(fresh), 1.0f);
  EXPECT_EQ(mixer.Volume(fresh), 1.0f);
  EXPECT_FALSE(mixer.Loop(fresh));
  const std::vector<float> out = Render(mixer, 4096);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);
}

TEST(Mixer, SettersClampToTheirRanges) {
  eng::Mixer mixer;
  eng::VoiceId voice = mixer.CreateVoice();
  // Pitch is kept between 0.01 and 100, so a voice never stands still or runs backwards.
  mixer.SetPitch(voice, -3.0f);
  EXPECT_FLOAT_EQ(mixer.Pitch(voice), 0.01f);
  mixer.SetPitch(voice, 1e6f);
  EXPECT_FLOAT_EQ(mixer.Pitch(voice), 100.0f);
  mixer.SetVolume(voice, 2.0f);
  EXPECT_FLOAT_EQ(mixer.Volume(voice), 1.0f);
  mixer.SetVolume(voice, -1.0f);
  EXPECT_FLOAT_EQ(mixer.Volume(voice), 0.0f);

  // A rate or channel count of 0 falls back to the defaults, 48000 Hz and 2 channels.
  eng::Mixer invalid(0, 0);
  EXPECT_EQ(invalid.outputRate(), 48000);
  EXPECT_EQ(invalid.outputChannels(), 2);
}

// The audio device's thread renders while the main thread changes voices (run under TSan to check the
// locking): every block stays a valid mix, the device hears the voices, and each voice ends as it was set.
TEST(Mixer, RenderRunsBesideControlCalls) {
  eng::Mixer mixer;
  eng::ClipPtr clip = Sine(440, 0.05);
  // The flag and both counters are shared between the threads, hence atomic. Counting bad samples
  // leaves the checks to the main thread after the join.
  std::atomic<bool> done = false;
  std::atomic<int> badSamples = 0, blocksWithSound = 0;
  std::thread device([&] {
    // Room for 512 frames of the default two channels.
    std::vector<float> block(512 * 2);
    while (!done) {
      mixer.Render(block.data(), 512);
      float peak = 0;
      for (float s : block) {
        if (!std::isfinite(s) || std::fabs(s) > 1.0f) ++badSamples;
        peak = std::max(peak, std::fabs(s));
      }
      if (peak > 0.1f) ++blocksWithSound;
    }
  });
  std::vector<std::pair<eng::VoiceId, float>> kept;
  std::vector<eng::VoiceId> destroyed;
  // At least 300 rounds run. More follow until the device thread has heard something, as it may be
  // scheduled late, with a cap so that a silent mixer fails instead of hanging.
  for (int i = 0; i < 300 || (blocksWithSound == 0 && i < 100000); ++i) {
    eng::VoiceId voice = mixer.CreateVoice();
    const float pitch = 1.0f + (i % 5) * 0.1f;
    mixer.SetClip(voice, clip);
    mixer.SetPitch(voice, pitch);
    // The clip lasts 0.05 s, so without looping the kept voices could end before they are checked.
    mixer.SetLoop(voice, true);
    mixer.Play(voice);
    mixer.PlayOneShot(voice, clip, 0.5f);
    // Every third voice is destroyed while it and its one-shot may be sounding, which also makes
    // later voices reuse slots during rendering.
    if (i % 3 == 0) {
      mixer.DestroyVoice(voice);
      destroyed.push_back(voice);
    } else {
      kept.push_back({voice, pitch});
    }
  }
  done = true;
  // Rendering has ended from here on, so the results can no longer change while they are checked.
  device.join();
  EXPECT_EQ(badSamples, 0);
  EXPECT_GT(blocksWithSound, 0);
  for (auto [voice, pitch] : kept) {
    EXPECT_TRUE(mixer.IsPlaying(voice));
    EXPECT_FLOAT_EQ(mixer.Pitch(voice), pitch);
    EXPECT_EQ(mixer.Clip(voice), clip);
  }
  for (eng::VoiceId voice : destroyed) {
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(mixer.Clip(voice), nullptr);
  }
}

}  // namespace
