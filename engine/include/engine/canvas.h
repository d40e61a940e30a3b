// SPDX-License-Identifier: MIT
#pragma once
// Screen-space user interface: a Canvas marks an object whose descendants are UI. Their local
// positions are design px relative to the screen centre (y up), accumulated through their parents;
// the canvas object's own transform is not used, the canvas is the whole screen.
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace eng {

class Image;

class Canvas : public Component {
 public:
  /// Canvases draw in rising sorting order, above the world.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// Its buttons are read right to left (the key focus's order), as a right-to-left language's screen is.
  bool rightToLeft() const { return rightToLeft_; }
  void SetRightToLeft(bool rightToLeft) { rightToLeft_ = rightToLeft; }

  static void Describe(TypeBuilder<Canvas>& t);

 private:
  int sortingOrder_ = 0;
  bool rightToLeft_ = false;
};

/// Design resolution in px: 1920x1080 in landscape, 1080x1920 in portrait.
Vec2 DesignSize(ScreenOrientation orientation);

/// The nearest ancestor of `object` (never the object itself) carrying a Canvas; nullptr: not UI.
Canvas* CanvasOf(const Object& object);

/// Where a UI object sits on the screen.
struct CanvasPlacement {
  Vec2 center;  ///< screen px (origin bottom-left, y up)
  Vec2 scale;   ///< product of the local scales from the canvas's child down to the object
};
/// Placement of a UI object below `canvas` on a screen of `screenSize` design px.
CanvasPlacement PlaceOnCanvas(const Object& object, const Canvas& canvas, Vec2 screenSize);

/// An axis-aligned screen rectangle in px (origin bottom-left, y up).
struct ScreenRect {
  float x = 0, y = 0;  ///< bottom-left corner
  float width = 0, height = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};
/// The Image's rectangle: its size (or its sprite's px size; 0 without either) times the scale,
/// centred on the object.
ScreenRect ImageRect(const Image& image, const CanvasPlacement& placement);

}  // namespace eng
