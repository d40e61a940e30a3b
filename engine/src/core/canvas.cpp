// SPDX-License-Identifier: MIT
#include "engine/canvas.h"

#include <cmath>
#include <vector>

#include "engine/object.h"
#include "engine/ui.h"

namespace eng {

void Canvas::Describe(TypeBuilder<Canvas>& t) {
  t.Field("sortingOrder", &Canvas::sortingOrder_);
  t.Field("rightToLeft", &Canvas::rightToLeft_);
}

Vec2 DesignSize(ScreenOrientation orientation) {
  return orientation == ScreenOrientation::Portrait ? Vec2{1080, 1920} : Vec2{1920, 1080};
}

Canvas* CanvasOf(const Object& object) {
  for (Object* p = object.parent(); p; p = p->parent())
    if (auto* c = p->GetComponent<Canvas>()) return c;
  return nullptr;
}

CanvasPlacement PlaceOnCanvas(const Object& object, const Canvas& canvas, Vec2 screenSize) {
  // Walk up to the canvas, then apply the chain from the top down: a parent's scale also scales the
  // offsets of its children, as a transform does.
  std::vector<const Object*> chain;
  // The walk stops below the canvas, so the canvas object's own position and scale are left out.
  for (const Object* o = &object; o && o != &canvas.object(); o = o->parent()) chain.push_back(o);
  Vec2 center = screenSize * 0.5f;
  Vec2 scale{1, 1};
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    Vec3 p = (*it)->localPosition();
    Vec3 s = (*it)->localScale();
    // The offset uses the scale of the ancestors only: under a parent scaled by 2, a child at x 10
    // moves the centre by 20.
    center = center + Vec2{p.x * scale.x, p.y * scale.y};
    scale = {scale.x * s.x, scale.y * s.y};
  }
  return {center, scale};
}

ScreenRect ImageRect(const Image& image, const CanvasPlacement& placement) {
  Vec2 size = image.size();
  // A zero in either dimension replaces both with the sprite's size.
  if ((size.x == 0 || size.y == 0) && image.sprite()) size = {image.sprite()->width, image.sprite()->height};
  float w = std::fabs(size.x * placement.scale.x);
  float h = std::fabs(size.y * placement.scale.y);
  return {placement.center.x - w / 2, placement.center.y - h / 2, w, h};
}

}  // namespace eng
