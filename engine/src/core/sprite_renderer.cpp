// SPDX-License-Identifier: MIT
#include "engine/sprite_renderer.h"

namespace eng {

// Names the renderer's fields for the type builder and works out the pivot in effect.
void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite_);
  t.Field("color", &SpriteRenderer::color_);
  t.Field("sortingOrder", &SpriteRenderer::sortingOrder_);
  t.Field("pivot", &SpriteRenderer::pivot_);
}

Vec2 SpriteRenderer::pivot() const {
  // Only x is compared with kSpritePivot; when it matches, pivot_.y is ignored.
  if (pivot_.x != kSpritePivot) return pivot_;
  return sprite_ ? Vec2{sprite_->pivotX, sprite_->pivotY} : Vec2{0.5f, 0.5f};
}

}  // namespace eng
