// SPDX-License-Identifier: MIT
#include <algorithm>

#include "engine/backend.h"

namespace eng {

// The smaller ratio wins, so the whole design fits and the spare room is halved: 100x50 in 200x200
// gives scale 2, offset (0, 50).
Letterbox Letterbox::Fit(Vec2 design, Vec2 window) {
  Letterbox box;
  box.design = design;
  if (design.x <= 0 || design.y <= 0 || window.x <= 0 || window.y <= 0) return box;
  box.scale = std::min(window.x / design.x, window.y / design.y);
  box.offset = {(window.x - design.x * box.scale) / 2, (window.y - design.y * box.scale) / 2};
  return box;
}

// Undoes DesignToWindow; y is flipped because design y grows upwards.
Vec2 Letterbox::WindowToDesign(Vec2 window) const {
  return {(window.x - offset.x) / scale, design.y - (window.y - offset.y) / scale};
}

Vec2 Letterbox::DesignToWindow(Vec2 p) const { return {offset.x + p.x * scale, offset.y + (design.y - p.y) * scale}; }

}  // namespace eng
