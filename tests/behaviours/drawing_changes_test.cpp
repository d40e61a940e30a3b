// SPDX-License-Identifier: MIT
// Drawing only what changed gives the same pictures as drawing every frame whole: two engines play the
// same scene side by side, one drawing whole frames, the other only the rectangles that changed, and
// every frame's image must be the same to the pixel (idle animations, a dance with its bars, speaking
// cards, rising balloons, a touch that moves across the screen).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/microphone.h"

namespace {

struct Player {
  std::unique_ptr<eng::Engine> engine;
  eng::OffscreenRenderer* renderer = nullptr;

  Player(const std::string& scene, bool drawOnlyChanges) {
    eng::PlatformServices services;
    services.microphone = std::make_unique<eng::Microphone>(eng::CreateSilenceCapture());
    auto offscreen = std::make_unique<eng::OffscreenRenderer>(drawOnlyChanges);
    renderer = offscreen.get();
    services.renderer = std::move(offscreen);
    engine = std::make_unique<eng::Engine>(BIBO_DATA_DIR, std::move(services));
    std::string error;
    EXPECT_TRUE(engine->LoadBuildList(&error) && engine->LoadSceneNow(scene, &error)) << error;
  }
};

struct Case {
  const char* scene;
  int frames;
  std::optional<int> song = std::nullopt;  // a song started on the stage at the first frame: Bibo dances
  bool drag = false;         // a touch drawn across the screen
};

TEST(DrawingChanges, EveryFrameLooksAsIfDrawnWhole) {
  const Case cases[] = {{"Start", 40}, {"Game", 40, 2}, {"En Alphabit", 30}, {"balonRise", 30},
                        {"ExpScene", 30, std::nullopt, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Player whole(c.scene, false), changes(c.scene, true);
    for (Player* p : {&whole, &changes}) {
      if (!c.song) continue;
      eng::Object* base = p->engine->Find("base");
      ASSERT_NE(base, nullptr);
      std::string error;
      ASSERT_TRUE(p->engine->CallHandler(*base, "RecordVoice.PlaySong", *c.song, &error)) << error;
    }
    eng::RgbImage a, b;
    for (int frame = 0; frame < c.frames; ++frame) {
      for (Player* p : {&whole, &changes}) {
        if (c.drag) {
          const eng::TouchPhase phase = frame == 0 ? eng::TouchPhase::Began : eng::TouchPhase::Moved;
          p->engine->input().FeedTouch(phase, {300.0f + 40 * frame, 400.0f + 10 * frame});
        }
        p->engine->Step(1.0 / 30);
      }
      ASSERT_TRUE(whole.renderer->ReadRgb(&a) && changes.renderer->ReadRgb(&b));
      ASSERT_EQ(a.width, b.width);
      ASSERT_EQ(a.height, b.height);
      size_t differing = 0, first = 0;
      for (size_t i = 0; i < a.pixels.size(); ++i)
        if (a.pixels[i] != b.pixels[i] && differing++ == 0) first = i / 3;
      ASSERT_EQ(differing, 0u) << "frame " << frame << ", first at x " << first % a.width << " y " << first / a.width;
    }
  }
}

}  // namespace
