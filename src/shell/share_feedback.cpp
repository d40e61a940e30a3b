// SPDX-License-Identifier: MIT
#include "shell/share_feedback.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/assets.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace bibo {

namespace {
// Runs two short animations from frame time: the camera's flash with its flying picture, and the
// badge that tells the result. Each component adds up its own age and works out colour, position
// and scale from that age alone, so a slow frame skips ahead but does not change the path.
// ShowPicture and Show supply what is displayed, and Update does the rest.
constexpr float kFlashHold = 0.1f, kFlashFade = 0.3f;  // s: full white, then fading
constexpr float kFlightStart = 0.1f, kFlightSeconds = 0.5f;  // the picture shows through the flash, then flies
constexpr float kPopSeconds = 0.2f, kBadgeSeconds = 1.4f, kShrinkSeconds = 0.25f;

// Cubic ease-out for f in 0..1: fast at first, slow at the end. Halfway in time, f = 0.5 gives 1 -
// 0.125 = 0.875 of the way.
float EaseOut(float f) { return 1 - (1 - f) * (1 - f) * (1 - f); }
}  // namespace

void CameraFlash::Describe(eng::TypeBuilder<CameraFlash>& t) {
  t.Field("flash", &CameraFlash::flash);
  t.Field("preview", &CameraFlash::preview);
  t.Field("picture", &CameraFlash::picture);
  t.Field("previewTo", &CameraFlash::previewTo);
  t.Field("previewScale", &CameraFlash::previewScale);
}

void CameraFlash::ShowPicture(const std::string& file, int width, int height) {
  auto* image = picture ? picture->GetComponent<eng::Image>() : nullptr;
  if (!image) return;
  auto sprite = std::make_shared<eng::Sprite>();
  // The sprite is described by path and size only; the pixels are not handed over here, so the
  // file must already be written.
  sprite->path = file;
  sprite->name = std::filesystem::path(file).filename().string();
  sprite->width = static_cast<float>(width);
  sprite->height = static_cast<float>(height);
  image->SetSprite(std::move(sprite));
}

void CameraFlash::Start() {
  if (auto* shutter = GetComponent<eng::AudioSource>()) shutter->Play();
}

void CameraFlash::Update() {
  // Unscaled time, so the effect keeps its pace when game time is slowed or stopped.
  age_ += engine().time().unscaledDeltaTime();
  if (auto* white = flash ? flash->GetComponent<eng::Image>() : nullptr) {
    eng::Color c = white->color();
    // At age 0.25 this is 1 - 0.15 / 0.3 = 0.5. Before 0.1 s the value is above 1, and the clamp
    // holds it at full white.
    c.a = std::clamp(1 - (age_ - kFlashHold) / kFlashFade, 0.0f, 1.0f);
    white->SetColor(c);
    // The exact comparison works because the clamp returns 0 itself once the fade is over.
    if (c.a == 0) flash->SetActive(false);
  }
  if (!preview) return;
  const float f = EaseOut(std::clamp((age_ - kFlightStart) / kFlightSeconds, 0.0f, 1.0f));
  preview->SetLocalPosition({previewTo.x * f, previewTo.y * f, 0});
  // Goes from 1 to previewScale: with 0.2 and f = 0.875 it is 1 - 0.8 * 0.875 = 0.3.
  const float scale = 1 + (previewScale - 1) * f;
  preview->SetLocalScale({scale, scale, 1});
}

void ShareResultBadge::Describe(eng::TypeBuilder<ShareResultBadge>& t) {
  t.Field("done", &ShareResultBadge::done);
  t.Field("failed", &ShareResultBadge::failed);
}

void ShareResultBadge::Show(bool shared) {
  shown_ = shared ? done.get() : failed.get();
  if (done) done->SetActive(shared);
  if (failed) failed->SetActive(!shared);
  age_ = 0;
}

void ShareResultBadge::Update() {
  age_ += engine().time().unscaledDeltaTime();
  if (age_ >= kBadgeSeconds) {
    engine().Destroy(&object());
    return;
  }
  // Without a mark to scale, the copy still reaches its age limit above and is removed.
  if (!shown_) return;
  // Pops in a little past its size, settles, and shrinks away at the end.
  float scale = age_ < kPopSeconds ? 1.15f * EaseOut(age_ / kPopSeconds)
                : age_ < kPopSeconds + 0.1f ? 1.15f - 0.15f * (age_ - kPopSeconds) / 0.1f
                                             : 1.0f;
  const float left = kBadgeSeconds - age_;
  // Multiplies the curve above: with 0.125 s left the mark is at half size.
  if (left < kShrinkSeconds) scale *= left / kShrinkSeconds;
  shown_->SetLocalScale({scale, scale, 1});
}

ENG_REGISTER_COMPONENT(CameraFlash)
ENG_REGISTER_COMPONENT(ShareResultBadge)

}  // namespace bibo
