#pragma once
// A sprite drawn in the world at its object's transform, ordered by sorting order.
#include "engine/assets.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace eng {

class SpriteRenderer : public Component {
 public:
  SpritePtr sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  static void Describe(TypeBuilder<SpriteRenderer>& t);

 private:
  SpritePtr sprite_;
  Color color_;
  int sortingOrder_ = 0;
};

}  // namespace eng
