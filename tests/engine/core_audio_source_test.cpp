// SPDX-License-Identifier: MIT
// An audio source's volume reaches its one-shots once, whether the source has played yet or not.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "engine/audio_source.h"
#include "engine/mixer.h"

namespace {

using core_test::DataFolder;
using core_test::MakeEngine;

// Fills a mono clip with one sample value, so the largest sample in a mix can be read directly as
// the gain that was applied to it.
eng::ClipPtr Constant(const char* name, float value, int frames) {
  auto clip = std::make_shared<eng::AudioClip>(name, 1, 48000, frames);
  std::fill(clip->data(), clip->data() + frames, value);
  return clip;
}

TEST(AudioSourceTest, AOneShotPeaksAtTheSourceVolumeTimesItsScale) {
  struct Case {
    const char* what;
    float sceneVolume;
    // Empty leaves the volume loaded from the scene in force; a value replaces it, as in 1.0 in
    // the scene, 0.5 set, scale 0.8, peak 0.4.
    std::optional<float> setVolume;  ///< SetVolume before the one-shot
    float scale;
    bool playedFirst;  ///< the source's own (silent) clip plays before the one-shot
    // Effective volume times scale: 0.5 * 0.8 = 0.4. Were the volume applied twice, the peak would
    // be 0.2, and if it were left out, 0.8.
    float peak;
  } cases[] = {
      {"before play", 0.5f, {}, 0.8f, false, 0.4f},
      {"after play", 0.5f, {}, 0.8f, true, 0.4f},
      {"full volume, after play", 1.0f, {}, 0.5f, true, 0.5f},
      {"quiet source, full scale, after play", 0.25f, {}, 1.0f, true, 0.25f},
      {"volume set in code, before play", 1.0f, 0.5f, 0.8f, false, 0.4f},
      {"volume set in code, after play", 1.0f, 0.5f, 0.8f, true, 0.4f},
      {"silent source", 0.0f, {}, 1.0f, true, 0.0f},
  };
  // Each case builds its own engine, so no voice or volume carries over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DataFolder data;
    data.Scene("A", R"([{"name": "Speaker", "components": [{"type": "AudioSource", "volume": )" +
                        std::to_string(c.sceneVolume) + "}]}]");
    auto engine = MakeEngine(data);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
    auto* source = engine->Find("Speaker")->GetComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    // An all-zero clip adds nothing to the mix, so the peak comes from the one-shot alone even
    // when the source itself is playing.
    source->SetClip(Constant("silence", 0.0f, 48000));
    source->SetLoop(true);
    if (c.setVolume) source->SetVolume(*c.setVolume);
    if (c.playedFirst) source->Play();
    // At 4800 frames the one-shot is longer than the 1024 rendered below, so it cannot run out
    // within the block.
    source->PlayOneShot(Constant("one", 1.0f, 4800), c.scale);

    eng::Mixer& mixer = engine->mixer();
    std::vector<float> out(1024 * mixer.outputChannels());
    mixer.Render(out.data(), 1024);
    float peak = 0;
    // The absolute value makes a negative sample count towards the peak too.
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, c.peak, 1e-4);
  }
}

}  // namespace
