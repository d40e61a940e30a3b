// SPDX-License-Identifier: MIT
#include "core/first_touch.h"

#include "engine/camera.h"

namespace bibo {

// Turns the screen position of touch 0 into a world point without its z; both outputs are written
// only after the checks pass.
bool ReadFirstTouch(eng::Engine& engine, eng::Touch* touch, eng::Vec2* world) {
  eng::Input& input = engine.input();
  eng::Camera* camera = engine.mainCamera();
  if (input.touchCount() == 0 || !camera) return false;
  *touch = input.GetTouch(0);
  eng::Vec3 point = camera->ScreenToWorldPoint(touch->position);
  *world = {point.x, point.y};
  return true;
}

}  // namespace bibo
