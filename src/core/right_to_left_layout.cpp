// SPDX-License-Identifier: MIT
#include "core/right_to_left_layout.h"

#include "core/texts.h"
#include "engine/canvas.h"
#include "engine/object.h"

namespace bibo {

namespace {
// Flips the local x of everything below an object, at every depth, when the language reads right
// to left. Awake leaves the object itself in place and then turns its canvas, if it has one.
void Mirror(eng::Object& o) {
  for (eng::Object* child : o.children()) {
    eng::Vec3 p = child->localPosition();
    // Flipping twice restores the old place (30, -30, 30), so each object must be mirrored only
    // once.
    child->SetLocalPosition({-p.x, p.y, p.z});
    Mirror(*child);
  }
}
}  // namespace

void RightToLeftLayout::Awake() {
  if (!RightToLeft()) return;
  Mirror(object());
  if (auto* canvas = GetComponent<eng::Canvas>()) canvas->SetRightToLeft(true);
}

ENG_REGISTER_COMPONENT(RightToLeftLayout)

}  // namespace bibo
