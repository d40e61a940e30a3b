// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include "engine/mixer.h"

namespace {

// Plays generated clips through eng::Mixer without a sound card and checks the rendered samples. A
// test creates a voice, gives it a clip and starts it; after that, playback moves only as frames
// are rendered, either by Render directly or by NullAudioSink::Advance in seconds. Constant clips
// make gains and channel mapping readable from a single sample, while sines show pitch, position
// and exact sample order. The last test renders on a second thread while voices are being changed.
constexpr double kPi = 3.14159265358979323846;
// Tests that build a mixer without arguments count on this being its default rate, as their frame
// numbers are worked out from it.
constexpr int kRate = 48000;

// A clip whose every channel holds amplitude * sin(2 pi hz t).
eng::ClipPtr Sine(double hz, double seconds, int rate = kRate, int channels = 1, float amplitude = 0.5f) {
  // Rounded rather than truncated, so a product that falls just under a whole number does not lose
  // a sample.
  const int samples = static_cast<int>(std::lround(seconds * rate));
  auto clip = std::make_shared<eng::AudioClip>("sine", channels, rate, samples);
  for (int f = 0; f < samples; ++f)
    for (int c = 0; c < channels; ++c)
      clip->data()[f * channels + c] = amplitude * static_cast<float>(std::sin(2 * kPi * hz * f / rate));
  return clip;
}

// A clip holding one constant value per channel.
eng::ClipPtr Constant(std::vector<float> perChannel, double seconds) {
  // The number of values given decides the number of channels.
  const int channels = static_cast<int>(perChannel.size());
  const int samples = static_cast<int>(std::lround(seconds * kRate));
  auto clip = std::make_shared<eng::AudioClip>("constant", channels, kRate, samples);
  for (int f = 0; f < samples; ++f)
    for (int c = 0; c < channels; ++c) clip->data()[f * channels + c] = perChannel[c];
  return clip;
}

// Each call moves the voices on by this many frames, so a test's later expectations depend on the
// sizes of its earlier calls. The result is interleaved: 512 stereo frames give 1024 floats.
std::vector<float> Render(eng::Mixer& mixer, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * mixer.outputChannels());
  mixer.Render(out.data(), frames);
  return out;
}

// One channel of interleaved output.
std::vector<float> Channel(const std::vector<float>& out, int channels, int channel) {
  std::vector<float> samples;
  // Starts at the channel and steps over whole frames: channel 1 of stereo takes indices 1, 3, 5
  // and so on.
  for (size_t i = channel; i < out.size(); i += channels) samples.push_back(out[i]);
  return samples;
}

// Frequency of the sine in samples[from, to), from the first and last of its zero crossings (located
// between samples by linear interpolation), in Hz at kRate.
double MeasureHz(const std::vector<float>& samples, size_t from, size_t to) {
  // Positions are never negative, so -1 can stand for no crossing found yet.
  double first = -1, last = -1;
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    // Zero counts as positive, so a sample of exactly 0 between a negative and a positive one
    // gives one crossing, not two.
    if ((samples[i - 1] < 0) == (samples[i] < 0)) continue;
    // With -0.1 at index 10 and 0.3 at index 11 the crossing lies at 10 + 0.1 / 0.4 = 10.25.
    const double at = i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]);
    if (first < 0) first = at;
    last = at;
    ++crossings;
  }
  // A sine crosses zero twice per cycle, so n crossings span (n - 1) / 2 cycles. Five crossings
  // over 218.18 samples are 2 cycles in 4.545 ms, or 440 Hz. With fewer than two there is no span
  // to divide by, and the result is 0.
  return crossings < 2 ? 0 : (crossings - 1) / 2.0 / ((last - first) / kRate);
}

// clipRate may differ from the mixer's rate, so pitch and rate conversion act together. A 22050 Hz
// clip at pitch 0.5 moves on by 22050 / 48000 * 0.5, about 0.23 of its frames, for each output
// frame.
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
  // Playing is checked between blocks only, so the last block runs past the end of the clip and
  // ends in silence.
  int renderedWhilePlaying = 0;
  while (mixer.IsPlaying(voice)) {
    const std::vector<float> block = Render(mixer, 1024);
    const std::vector<float> l = Channel(block, 2, 0), r = Channel(block, 2, 1);
    left.insert(left.end(), l.begin(), l.end());
    right.insert(right.end(), r.begin(), r.end());
    renderedWhilePlaying += 1024;
    // The longest case lasts 2 s, so 4 s of output means the voice is stuck, and the loop must not
    // run forever.
    ASSERT_LT(renderedWhilePlaying, 4 * kRate) << "the clip never ended";
  }
  // A mono clip has to reach both speakers with identical samples.
  EXPECT_EQ(left, right);
  EXPECT_EQ(mixer.TimeSamples(voice), 0);

  // Walks back over the trailing silence to the last audible sample. The sine itself is near zero
  // around its end, so the length is allowed to be off by 2 ms, or 96 frames.
  size_t last = left.size();
  while (last > 0 && std::abs(left[last - 1]) < 1e-3f) --last;
  EXPECT_NEAR(static_cast<double>(last) / kRate, c.seconds, 0.002);

  // The first and last tenth are left out, so that the ends of the sound do not disturb the
  // measured frequency.
  EXPECT_NEAR(MeasureHz(left, last / 10, last - last / 10), c.heardHz, 0.5);
}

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
  // Another 24000 output frames would bring the position to 62400, beyond the clip's 48000
  // samples, so the voice must have stopped and gone back to 0.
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
  // 0.6 s is 28800 frames: two whole passes and 4800 samples of a third.
  sink.Advance(0.6);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  EXPECT_NEAR(mixer.TimeSamples(voice), 28800 % 12000, 1);
  std::vector<float> out = Render(mixer, 1000);  // still sounding after several clip lengths
  // A thousand frames hold about nine cycles of the sine, enough to come close to its peak of 0.5.
  EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.4f);

  mixer.SetLoop(voice, false);
  // The voice is at about 5800 of 12000 samples, so these 12000 frames carry it past the end,
  // where it now has to stop.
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
  // Play on a voice that already plays goes back to the start: 0.1 s later the position is 4800,
  // not 28800.
  mixer.Play(voice);
  EXPECT_EQ(mixer.TimeSamples(voice), 0);
  sink.Advance(0.1);
  EXPECT_NEAR(mixer.TimeSamples(voice), 4800, 1);

  // Changing the clip stops the voice, and the new clip stays silent until Play is called again.
  mixer.SetClip(voice, second);
  EXPECT_EQ(mixer.Clip(voice), second);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_EQ(mixer.TimeSamples(voice), 0);
  std::vector<float> out = Render(mixer, 512);
  EXPECT_EQ(*std::max_element(out.begin(), out.end()), 0.0f);

  mixer.Play(voice);
  out = Render(mixer, 2048);
  EXPECT_NEAR(out.back(), 0.25f, 1e-3f);  // the new clip plays from its start
}

TEST(Mixer, OneShotsOverlapAndDoNotCountAsPlaying) {
  eng::Mixer mixer(kRate, 1);
  eng::VoiceId voice = mixer.CreateVoice();
  // Lasts 24000 frames. The renders below add up to 12000, 18000, 27000 and 39000 frames, which
  // decides which of the two shots still sounds.
  eng::ClipPtr blip = Constant({0.4f}, 0.5);
  mixer.SetVolume(voice, 0.5f);
  mixer.PlayOneShot(voice, blip, 1.0f);
  // IsPlaying answers for the voice's own clip, so a sounding one-shot leaves it false.
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_NEAR(Render(mixer, 12000).back(), 0.2f, 1e-3f);  // 0.4 * volume 0.5

  // Starts at frame 12000 and ends at 36000. Its level is 0.4 * volume 0.5 * scale 0.5 = 0.1.
  mixer.PlayOneShot(voice, blip, 0.5f);
  mixer.Stop(voice);  // stops the voice's clip only
  EXPECT_NEAR(Render(mixer, 6000).back(), 0.2f + 0.1f, 1e-3f);
  EXPECT_FALSE(mixer.IsPlaying(voice));

  EXPECT_NEAR(Render(mixer, 9000).back(), 0.1f, 1e-3f);  // the first one has ended
  // At frame 39000 both shots have run out, so the output is exactly zero.
  EXPECT_EQ(Render(mixer, 12000).back(), 0.0f);

  // Finished one-shots leave their slot to the next one.
  mixer.PlayOneShot(voice, blip, 2.0f);
  // 0.4 * 0.5 * 2 = 0.4: the scale of a one-shot may go above 1, unlike the volume of a voice.
  EXPECT_NEAR(Render(mixer, 6000).back(), 0.4f, 1e-3f);
}

TEST(Mixer, MusicAndSoundVolumesScaleTheirOwnClips) {
  // Music is what streams from its file (the songs); everything else is a sound.
  std::string path = testing::TempDir() + "mixer_music.wav";
  ASSERT_TRUE(eng::SaveWav(*Constant({0.4f}, 1.0), path));
  eng::ClipPtr music = eng::OpenStreamedAudioClip(path);
  // The volume tests depend on this: a clip that did not stream would count as a sound and follow
  // the other volume.
  ASSERT_TRUE(music && music->streamed());
  eng::ClipPtr sound = Constant({0.2f}, 1.0);
  struct Case {
    float musicVolume, soundVolume;
    // Expected levels are the clip's value times the volume of its class, for example 0.2 * 0.25 =
    // 0.05. In the last row 2 and -1 lie outside the range and act as 1 and 0.
    float musicHeard, soundHeard, shotHeard;  // the song, a sound clip, a sound one-shot
  } cases[] = {{1, 1, 0.4f, 0.2f, 0.2f}, {0.5f, 1, 0.2f, 0.2f, 0.2f}, {0, 1, 0, 0.2f, 0.2f},
               {1, 0.25f, 0.4f, 0.05f, 0.05f}, {2, -1, 0.4f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.musicVolume);
    eng::Mixer mixer(kRate, 1);
    mixer.SetMusicVolume(c.musicVolume);
    mixer.SetSoundVolume(c.soundVolume);
    // Plays one clip on a fresh voice and returns its level after 0.1 s. The voice is destroyed
    // afterwards so that it does not add to the next measurement.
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

// A muted class is not mixed, but its clips keep their place: turned up again, a song goes on where it
// would have been, and a clip that ran out while muted has stopped.
TEST(Mixer, AMutedClassKeepsTimeAndTheOtherClassPlaysOn) {
  std::string path = testing::TempDir() + "mixer_muted_music.wav";
  ASSERT_TRUE(eng::SaveWav(*Sine(330, 1.0, kRate, 2, 0.4f), path));
  eng::ClipPtr song = eng::OpenStreamedAudioClip(path);
  // Read back from the file instead of taken from the generated sine, because saving rounds to 16
  // bits and the comparison below is exact.
  eng::ClipPtr decodedSong = eng::LoadAudioClip(path);  // the same samples, to compare with
  ASSERT_TRUE(song && decodedSong);
  eng::ClipPtr effect = Sine(550, 1.0, kRate, 2, 0.2f);
  struct Case {
    bool muteMusic;
    float pitch;
  } cases[] = {{true, 1.0f}, {false, 1.0f}, {true, 1.3f}, {false, 1.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.muteMusic ? "music" : "sounds") + " muted, pitch " + std::to_string(c.pitch));
    eng::Mixer mixer;
    eng::VoiceId music = mixer.CreateVoice(), sound = mixer.CreateVoice();
    mixer.SetClip(music, song);
    mixer.SetClip(sound, effect);
    // Only the muted voice gets the pitch. The heard one stays at pitch 1, where its output can be
    // matched sample for sample.
    mixer.SetPitch(c.muteMusic ? music : sound, c.pitch);
    mixer.Play(music);
    mixer.Play(sound);
    const eng::VoiceId muted = c.muteMusic ? music : sound, heard = c.muteMusic ? sound : music;
    const eng::ClipPtr heardClip = c.muteMusic ? effect : decodedSong;
    c.muteMusic ? mixer.SetMusicVolume(0) : mixer.SetSoundVolume(0);
    std::vector<float> out = Render(mixer, 12000);
    // The heard clip is stereo like the output, so one index fits both buffers.
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], heardClip->data()[i]) << i;  // only the other class
    // At pitch 1.3 the silent clip must have moved on to 15600, although none of it was mixed.
    EXPECT_NEAR(mixer.TimeSamples(muted), 12000 * c.pitch, 1);
    EXPECT_EQ(mixer.TimeSamples(heard), 12000);

    // With the other voice stopped, whatever sounds after turning up comes from the class that was
    // muted.
    mixer.Stop(heard);
    c.muteMusic ? mixer.SetMusicVolume(1) : mixer.SetSoundVolume(1);
    out = Render(mixer, 4000);
    if (c.pitch == 1.0f) {
      const eng::ClipPtr mutedClip = c.muteMusic ? decodedSong : effect;
      // Skips the 12000 stereo frames, two floats each, that went by unheard.
      for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], mutedClip->data()[2 * 12000 + i]) << i;
    } else {
      // At pitch 1.3 output frames fall between clip samples, so only the level is checked; 0.15
      // lies below the amplitude of either clip.
      EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.15f);
    }
    c.muteMusic ? mixer.SetMusicVolume(0) : mixer.SetSoundVolume(0);
    // Renders the rest of the clip: at pitch 1.3 it lasts 36923 output frames, of which 16000 are
    // done, and 8 more cover rounding.
    Render(mixer, static_cast<int>(kRate / c.pitch) - 16000 + 8);
    EXPECT_FALSE(mixer.IsPlaying(muted));
  }
}

TEST(Mixer, ChannelsMapAndTheMixIsLimited) {
  struct Case {
    int outputChannels;
    std::vector<float> clip;
    std::vector<float> heard;  // per output channel, one voice
  };
  // Mono goes to both speakers, stereo passes straight through, and stereo on a single output is
  // averaged: (0.4 + 0.2) / 2 = 0.3.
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

  eng::Mixer mixer;
  eng::VoiceId a = mixer.CreateVoice(), b = mixer.CreateVoice();
  // Asked for before rendering, because output is remembered only from the request on.
  mixer.KeepOutputHistory(a, 16);
  for (eng::VoiceId v : {a, b}) {
    // Two voices at 0.8 sum to 1.6, far enough over full scale to bring the limiter in.
    mixer.SetClip(v, Constant({0.8f}, 0.5));
    mixer.Play(v);
  }
  const std::vector<float> out = Render(mixer, 4096);
  EXPECT_LE(*std::max_element(out.begin(), out.end()), eng::Mixer::kOutputCeiling);
  // Being above the knee shows that the loud mix was bent and not simply turned down.
  EXPECT_GT(*std::max_element(out.begin(), out.end()), eng::Mixer::kLimiterKnee);
  float voiceOutput[16];
  mixer.GetOutputData(a, voiceOutput, 16, 0);
  EXPECT_NEAR(voiceOutput[15], 0.8f, 1e-3f);  // a voice's own output is not clipped by the mix
}

TEST(Mixer, OutputDataHoldsTheLastSamplesEachVoiceProduced) {
  eng::Mixer mixer;
  eng::VoiceId a = mixer.CreateVoice(), b = mixer.CreateVoice();
  for (eng::VoiceId v : {a, b}) mixer.KeepOutputHistory(v, eng::Mixer::kOutputHistory);
  mixer.SetClip(a, Sine(440, 1.0, kRate, 2));
  mixer.SetVolume(a, 0.5f);
  mixer.SetClip(b, Sine(660, 1.0, 44100, 1, 0.3f));
  mixer.SetPitch(b, 1.3f);
  mixer.Play(b);
  // These 100 frames set the two histories apart: b has 800 frames of sound in the end, a only
  // 700.
  std::vector<float> out = Render(mixer, 100);  // a is silent, b sounds
  mixer.Play(a);
  const std::vector<float> more = Render(mixer, 700);
  out.insert(out.end(), more.begin(), more.end());

  // The newest sample comes last, so the 800 rendered frames fill indices 200 to 999.
  constexpr int kCount = 1000;  // more than rendered: the first 200 were never produced
  for (int channel = 0; channel < 2; ++channel) {
    SCOPED_TRACE(channel);
    std::vector<float> fromA(kCount), fromB(kCount);
    mixer.GetOutputData(a, fromA.data(), kCount, channel);
    mixer.GetOutputData(b, fromB.data(), kCount, channel);
    const std::vector<float> mix = Channel(out, 2, channel);
    // 200 frames that were never rendered and the 100 before a was started.
    for (int i = 0; i < 300; ++i) ASSERT_EQ(fromA[i], 0.0f) << i;
    for (int i = 0; i < 200; ++i) ASSERT_EQ(fromB[i], 0.0f) << i;
    // The voices reach at most 0.25 + 0.3, too little for the limiter, so their outputs add up to
    // the mix.
    for (int i = 0; i < 800; ++i) ASSERT_NEAR(fromA[200 + i] + fromB[200 + i], mix[i], 1e-6f) << i;
    EXPECT_GT(*std::max_element(fromA.begin(), fromA.end()), 0.2f);
    // The clip peaks at 0.5, and the history is taken after the volume, so the peak is close to
    // 0.25.
    EXPECT_LT(*std::max_element(fromA.begin(), fromA.end()), 0.26f);  // after volume 0.5
  }

  // The history is a window: once the voices stop it fills with their silence.
  mixer.Stop(a);
  mixer.Stop(b);
  // Renders as many frames as the history holds, so nothing of the earlier sound can be left in
  // it.
  Render(mixer, eng::Mixer::kOutputHistory);
  // Filled with ones to show that the call writes the zeros itself.
  std::vector<float> window(eng::Mixer::kOutputHistory, 1.0f);
  mixer.GetOutputData(a, window.data(), eng::Mixer::kOutputHistory, 0);
  EXPECT_EQ(*std::max_element(window.begin(), window.end()), 0.0f);

  float unknownChannel[4] = {1, 1, 1, 1};
  // A stereo mixer has channels 0 and 1 only; asking for channel 2 fills the buffer with silence.
  mixer.GetOutputData(a, unknownChannel, 4, 2);
  EXPECT_EQ(unknownChannel[3], 0.0f);
}

TEST(Mixer, AVoiceRemembersOnlyTheOutputAReaderAskedFor) {
  eng::Mixer mixer(kRate, 1);
  eng::VoiceId unread = mixer.CreateVoice(), read = mixer.CreateVoice();
  mixer.KeepOutputHistory(read, 300);
  for (eng::VoiceId v : {unread, read}) {
    mixer.SetClip(v, Sine(440, 1.0));
    mixer.Play(v);
  }
  // Rendered in pieces that wrap the ring at different places.
  std::vector<float> out;
  // 1900 frames in all. The block of 1000 is longer than the 300 frames kept, so one render alone
  // overwrites the whole history.
  for (int frames : {100, 250, 1000, 37, 513}) {
    const std::vector<float> more = Render(mixer, frames);
    out.insert(out.end(), more.begin(), more.end());
  }
  std::vector<float> fromUnread(400, 1.0f), fromRead(400, 1.0f);
  mixer.GetOutputData(unread, fromUnread.data(), 400, 0);
  mixer.GetOutputData(read, fromRead.data(), 400, 0);
  // A mono clip at the mixer's rate, pitch 1 and full volume comes out unchanged, so the clip
  // itself serves as the expected output.
  const eng::ClipPtr sine = Sine(440, 1.0);
  const int rendered = static_cast<int>(out.size());
  for (int i = 0; i < 400; ++i) {
    ASSERT_EQ(fromUnread[i], 0.0f) << i;
    // Of the 400 frames asked for, 300 were kept: index 100 is clip sample 1900 - 400 + 100 = 1600
    // and index 399 is sample 1899.
    ASSERT_EQ(fromRead[i], i < 100 ? 0.0f : sine->data()[rendered - 400 + i]) << i;  // older than 300 frames
  }
  // Forgetting frees it; asking again starts from silence.
  mixer.KeepOutputHistory(read, 0);
  mixer.GetOutputData(read, fromRead.data(), 400, 0);
  EXPECT_EQ(*std::max_element(fromRead.begin(), fromRead.end()), 0.0f);
  mixer.KeepOutputHistory(read, 64);
  Render(mixer, 10);
  mixer.GetOutputData(read, fromRead.data(), 64, 0);
  // Only 10 of the 64 frames exist since the new request, so indices 0 to 53 are silent and 54 to
  // 63 hold sound.
  EXPECT_EQ(fromRead[53], 0.0f);
  // The voice kept playing while its history was off, so its newest sample is number 1909 of the
  // clip.
  EXPECT_EQ(fromRead[63], sine->data()[rendered + 9]);
}

// Sums that would clip are bent under -1 dBFS by the output's soft limiter; frames within its knee are the
// plain sum, bit for bit; whatever reaches the output is a finite number.
TEST(Mixer, TheOutputIsLimitedSmoothlyAndLeftAloneBelowTheKnee) {
  struct Case {
    const char* what;
    std::vector<eng::ClipPtr> clips;  // each on a voice of its own, at pitch 1
  };
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  eng::ClipPtr broken = Sine(300, 0.5, kRate, 2, 0.3f);
  // Left channel: frames 10, 2000 and 9000 become NaN and frame 2001 infinity. The line below puts
  // negative infinity in the right channel.
  for (int f : {10, 2000, 2001, 9000}) broken->data()[2 * f] = f % 2 ? inf : nan;
  broken->data()[2 * 5000 + 1] = -inf;
  const Case cases[] = {
      {"a song at the knee's edge alone", {Sine(440, 0.5, kRate, 2, 0.7f)}},
      {"a song and two effects reaching +2.5 dBFS",
       {Sine(440, 0.5, kRate, 2, 0.7f), Sine(660, 0.5, kRate, 2, 0.33f), Sine(1250, 0.5, kRate, 1, 0.3f)}},
      {"two loud effects far over full scale", {Constant({0.9f, -0.9f}, 0.5), Sine(97, 0.5, kRate, 1, 0.95f)}},
      {"samples that are not numbers", {broken, Sine(440, 0.5, kRate, 2, 0.2f)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Mixer mixer;
    for (const eng::ClipPtr& clip : c.clips) {
      eng::VoiceId v = mixer.CreateVoice();
      mixer.SetClip(v, clip);
      mixer.Play(v);
    }
    // Exactly the 0.5 s that each clip lasts, so the indices below stay inside the clips.
    const int frames = kRate / 2;
    const std::vector<float> out = Render(mixer, frames);
    int bent = 0;
    for (int f = 0; f < frames; ++f) {
      float sum[2] = {0, 0};
      // Rebuilds the plain mix, with a mono clip feeding both channels. Clips are added in the
      // order their voices were created, since float sums can differ with the order and the
      // comparison is exact.
      for (const eng::ClipPtr& clip : c.clips)
        for (int ch = 0; ch < 2; ++ch) sum[ch] += clip->data()[f * clip->channels() + ch % clip->channels()];
      // Both channels have to be within the knee: a loud left side frees the right side of that
      // frame from the exact check as well. A NaN compares false and so counts as outside.
      const bool within = std::fabs(sum[0]) <= eng::Mixer::kLimiterKnee && std::fabs(sum[1]) <= eng::Mixer::kLimiterKnee;
      bent += !within;
      for (int ch = 0; ch < 2; ++ch) {
        const float heard = out[2 * f + ch];
        ASSERT_TRUE(std::isfinite(heard)) << f;
        ASSERT_LE(std::fabs(heard), eng::Mixer::kOutputCeiling) << f;
        if (within) {
          ASSERT_EQ(heard, sum[ch]) << f;  // untouched
        } else if (std::isfinite(sum[ch])) {
          ASSERT_LE(std::fabs(heard), std::fabs(sum[ch])) << f;            // never louder
          ASSERT_TRUE(heard == 0 || (heard > 0) == (sum[ch] > 0)) << f;  // never turned over
        }
      }
    }
    // The single song stays at or under the knee, so only the other cases must have reached the
    // limiter.
    if (c.clips.size() > 1) {
      EXPECT_GT(bent, 0);
    }
  }

  // The knee has no corner: the limited level follows a rising input without a step.
  eng::ClipPtr ramp = std::make_shared<eng::AudioClip>("ramp", 1, kRate, kRate);
  // Rises evenly from 0 to just under 1.5, passing the knee and then full scale.
  for (int f = 0; f < kRate; ++f) ramp->data()[f] = 1.5f * f / kRate;
  eng::Mixer mixer(kRate, 1);
  eng::VoiceId v = mixer.CreateVoice();
  mixer.SetClip(v, ramp);
  mixer.Play(v);
  const std::vector<float> out = Render(mixer, kRate);
  const float step = 1.5f / kRate;
  for (int f = 1; f < kRate; ++f) {
    // The output may never fall while the input rises, nor climb faster than the input does.
    ASSERT_GE(out[f], out[f - 1]) << f;
    ASSERT_LE(out[f] - out[f - 1], step * 1.01f) << f;  // within the ramp's own rounding
  }
  // By the end the input is far over full scale, and the output must have come within one percent
  // of the ceiling.
  EXPECT_GT(out.back(), 0.99f * eng::Mixer::kOutputCeiling);
}

TEST(Mixer, StaleVoiceIdsAreIgnored) {
  eng::Mixer mixer;
  const eng::VoiceId never;
  eng::VoiceId old = mixer.CreateVoice();
  mixer.SetClip(old, Sine(440, 1.0));
  mixer.Play(old);
  mixer.DestroyVoice(old);
  // The index is used again with a different generation, which is what tells the old id from the
  // new one.
  eng::VoiceId fresh = mixer.CreateVoice();  // takes the freed slot
  EXPECT_EQ(fresh.index, old.index);
  EXPECT_NE(fresh.generation, old.generation);

  // Three ids that name no living voice: one never given out, one whose voice was destroyed, and
  // one whose index was never created.
  for (eng::VoiceId stale : {never, old, eng::VoiceId{99, 1}}) {
    mixer.SetClip(stale, Sine(220, 1.0));
    mixer.Play(stale);
    mixer.Stop(stale);
    mixer.SetPitch(stale, 2.0f);
    mixer.SetLoop(stale, true);
    mixer.SetVolume(stale, 0.1f);
    mixer.PlayOneShot(stale, Sine(220, 1.0), 1.0f);
    mixer.DestroyVoice(stale);
    // For such an id the getters answer with defaults: no clip, not playing, position 0, pitch and
    // volume 1, no loop.
    EXPECT_EQ(mixer.Clip(stale), nullptr);
    EXPECT_FALSE(mixer.IsPlaying(stale));
    EXPECT_EQ(mixer.TimeSamples(stale), 0);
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
  mixer.SetPitch(voice, -3.0f);
  // Zero and negative pitches end at 0.01, so a playing clip always moves forward.
  EXPECT_FLOAT_EQ(mixer.Pitch(voice), 0.01f);
  mixer.SetPitch(voice, 1e6f);
  EXPECT_FLOAT_EQ(mixer.Pitch(voice), 100.0f);
  mixer.SetVolume(voice, 2.0f);
  EXPECT_FLOAT_EQ(mixer.Volume(voice), 1.0f);
  mixer.SetVolume(voice, -1.0f);
  EXPECT_FLOAT_EQ(mixer.Volume(voice), 0.0f);

  eng::Mixer invalid(0, 0);
  // A rate or channel count of 0 is replaced by 48000 Hz and stereo.
  EXPECT_EQ(invalid.outputRate(), 48000);
  EXPECT_EQ(invalid.outputChannels(), 2);
}

// The audio device's thread renders while the main thread changes voices (run under TSan to check the
// locking): every block stays a valid mix, the device hears the voices, and each voice ends as it was set.
TEST(Mixer, RenderRunsBesideControlCalls) {
  eng::Mixer mixer;
  // 2400 frames long and looped below, so the voices wrap round all the time while they are being
  // changed.
  eng::ClipPtr clip = Sine(440, 0.05);
  std::atomic<bool> done = false;
  // Atomic because the device thread writes the counts while the main thread reads blocksWithSound
  // in its loop condition.
  std::atomic<int> badSamples = 0, blocksWithSound = 0;
  std::thread device([&] {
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
  // Makes at least 300 voices, then goes on until the device has rendered a block with sound, as
  // its thread may start late. The upper bound ends the loop if no sound ever comes.
  for (int i = 0; i < 300 || (blocksWithSound == 0 && i < 100000); ++i) {
    eng::VoiceId voice = mixer.CreateVoice();
    const float pitch = 1.0f + (i % 5) * 0.1f;
    mixer.SetClip(voice, clip);
    mixer.SetPitch(voice, pitch);
    mixer.SetLoop(voice, true);
    mixer.Play(voice);
    mixer.PlayOneShot(voice, clip, 0.5f);
    // Every third voice is destroyed right after it starts, possibly in the middle of a render.
    if (i % 3 == 0) {
      mixer.DestroyVoice(voice);
      destroyed.push_back(voice);
    } else {
      kept.push_back({voice, pitch});
    }
  }
  // Has to come before join, since the device thread leaves its loop only when it sees this flag.
  done = true;
  device.join();
  EXPECT_EQ(badSamples, 0);
  EXPECT_GT(blocksWithSound, 0);
  for (auto [voice, pitch] : kept) {
    // The kept voices loop, so they still play however many frames the device managed to render.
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
