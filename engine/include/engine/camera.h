// SPDX-License-Identifier: MIT
#pragma once
// The orthographic 2D camera: world units to screen pixels of the design resolution.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace eng {

class Camera : public Component {
 public:
  /// Half the visible height in world units.
  float orthographicSize() const { return orthographicSize_; }
  /// Design resolution in px (the window letterboxes to it).
  Vec2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vec2 size) { screenSize_ = size; }
  Color background() const { return background_; }
  /// Screen px (origin bottom-left, y up) to a world point at depth 0.
  Vec3 ScreenToWorldPoint(Vec2 screen) const;
  Vec2 WorldToScreenPoint(Vec3 world) const;
  float pixelsPerUnit() const { return screenSize_.y / (2 * orthographicSize_); }

  static void Describe(TypeBuilder<Camera>& t);

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  float orthographicSize_ = 5;
  Vec2 screenSize_{1920, 1080};
  Color background_{0.55f, 0.8f, 0.95f, 1};
};

}  // namespace eng
