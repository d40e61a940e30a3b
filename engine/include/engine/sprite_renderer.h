// SPDX-License-Identifier: MIT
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
  /// The point of the sprite placed at the object's position, 0..1 from the left and from the bottom:
  /// the "pivot" field, else the sprite's own pivot (the centre without a sprite).
  Vec2 pivot() const;
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }

  static void Describe(TypeBuilder<SpriteRenderer>& t);

 private:
  SpritePtr sprite_;
  Color color_;
  int sortingOrder_ = 0;
  Vec2 pivot_{kSpritePivot, kSpritePivot};
  // Marks a pivot that was not set: the sprite's own applies.
  static constexpr float kSpritePivot = -1;
};

}  // namespace eng
