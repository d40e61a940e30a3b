// SPDX-License-Identifier: MIT
#include "minigames/pointer_pick.h"

#include "engine/camera.h"

namespace bibo {

namespace {

// One answer per engine, frame and point.
struct Pick {
  // Null at first, so the first lookup misses whatever the frame and point are.
  const eng::Engine* engine = nullptr;
  long frame = -1;
  eng::Vec2 point;
  eng::Collider2D* hit = nullptr;
};

// Lets many objects ask about the same point in a frame at the cost of one overlap test. A miss is
// remembered as well, as a null hit.
eng::Collider2D* PickAt(eng::Engine& engine, Pick& cache, eng::Vec2 screen) {
  eng::Camera* camera = engine.mainCamera();
  if (!camera) return nullptr;
  long frame = engine.time().frameCount();
  // The engine is part of the key because the caches are static and can outlive an engine.
  if (cache.engine != &engine || cache.frame != frame || !(cache.point == screen)) {
    eng::Vec3 world = camera->ScreenToWorldPoint(screen);
    cache = {&engine, frame, screen, eng::OverlapPoint(engine, {world.x, world.y})};
  }
  return cache.hit;
}

}  // namespace

eng::Collider2D* ColliderUnderNewTouch(eng::Engine& engine) {
  static Pick cache;
  eng::Input& input = engine.input();
  if (input.touchCount() == 0) return nullptr;
  eng::Touch touch = input.GetTouch(0);
  // Only the frame in which the touch at index 0 begins counts, so a finger sliding onto a
  // collider does not pick it.
  if (touch.phase != eng::TouchPhase::Began) return nullptr;
  return PickAt(engine, cache, touch.position);
}

eng::Collider2D* ColliderUnderMouseDown(eng::Engine& engine) {
  // Separate from the touch cache, so a touch and a click at different points in one frame do not
  // overwrite each other's answer.
  static Pick cache;
  eng::Input& input = engine.input();
  if (!input.GetMouseButtonDown(0)) return nullptr;
  return PickAt(engine, cache, input.mousePosition());
}

}  // namespace bibo
