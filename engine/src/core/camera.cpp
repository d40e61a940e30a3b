// SPDX-License-Identifier: MIT
#include "engine/camera.h"

#include "engine/engine.h"
#include "engine/object.h"

namespace eng {

// Converts between screen pixels and world units, matching the middle of screenSize_ to the
// object's position, and keeps the camera listed with the Engine while attached.
void Camera::Describe(TypeBuilder<Camera>& t) {
  t.Field("orthographicSize", &Camera::orthographicSize_);
  t.Field("screenSize", &Camera::screenSize_);
  t.Field("background", &Camera::background_);
}

void Camera::OnAttach() { engine().RegisterCamera(this); }
void Camera::OnDetach() { engine().UnregisterCamera(this); }

// With the object at x 2, a screen 1920 wide and 100 pixels per unit, screen x 1160 gives 2 +
// (1160 - 960) / 100 = 4.
Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
  Vec3 c = object().position();
  float ppu = pixelsPerUnit();
  return {c.x + (screen.x - screenSize_.x / 2) / ppu, c.y + (screen.y - screenSize_.y / 2) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = object().position();
  float ppu = pixelsPerUnit();
  return {(world.x - c.x) * ppu + screenSize_.x / 2, (world.y - c.y) * ppu + screenSize_.y / 2};
}

}  // namespace eng
