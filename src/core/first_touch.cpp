// SPDX-License-Identifier: MIT
#include "core/first_touch.h"

#include "engine/camera.h"

namespace bibo {

bool ReadFirstTouch(eng::Engine& engine, eng::Touch* touch, eng::Vec2* world) {
  eng::Input& input = engine.input();
  if (input.touchCount() == 0) return false;
  *touch = input.GetTouch(0);
  eng::Camera* camera = engine.mainCamera();
  if (!camera) return false;
  eng::Vec3 point = camera->ScreenToWorldPoint(touch->position);
  *world = {point.x, point.y};
  return true;
}

}  // namespace bibo
