#include "engine/sprite_renderer.h"

namespace eng {

void SpriteRenderer::Describe(TypeBuilder<SpriteRenderer>& t) {
  t.Field("sprite", &SpriteRenderer::sprite_);
  t.Field("color", &SpriteRenderer::color_);
  t.Field("sortingOrder", &SpriteRenderer::sortingOrder_);
}

}  // namespace eng
