// SPDX-License-Identifier: MIT
#pragma once
// What a child sees and hears of the camera: the shutter and a white flash as the picture is taken, the
// picture shrinking onto the share sheet, and what became of it (saved, mailed, copied) as a tick or a
// cross.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

/// On a copy of the camera's template: plays its audio source (the shutter), fades `flash` out and flies
/// `preview` (the picture in its frame, the size of the screen) down to `previewTo` at `previewScale`,
/// where it stays until the copy goes.
class CameraFlash : public eng::Behaviour {
 public:
  eng::ObjectRef flash;    ///< a white image over the screen
  eng::ObjectRef preview;  ///< the frame, moved and scaled
  eng::ObjectRef picture;  ///< the image in the frame that shows the picture
  eng::Vec2 previewTo;     ///< where the preview lands, design px from the middle
  float previewScale = 0.2f;

  /// The picture the preview shows: a PNG file of `width` x `height` px.
  void ShowPicture(const std::string& file, int width, int height);

  void Start() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<CameraFlash>& t);

 private:
  float age_ = 0;
};

/// On a copy of the result's template: shows `done` or `failed`, pops it in and shrinks it away, then
/// removes the copy.
class ShareResultBadge : public eng::Behaviour {
 public:
  eng::ObjectRef done;
  eng::ObjectRef failed;

  void Show(bool shared);

  void Update() override;

  static void Describe(eng::TypeBuilder<ShareResultBadge>& t);

 private:
  eng::Object* shown_ = nullptr;
  float age_ = 0;
};

}  // namespace bibo
