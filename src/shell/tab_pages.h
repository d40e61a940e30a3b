// SPDX-License-Identifier: MIT
#pragma once
// Pages of a panel shown one at a time by their tabs: the chosen tab's picture is `onSprite`, the others'
// `offSprite`. The first page shows whenever the panel opens.
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class TabPages : public eng::Behaviour {
 public:
  std::vector<eng::ObjectRef> pages;
  std::vector<eng::ObjectRef> tabs;  ///< one per page, each with an Image
  eng::SpritePtr onSprite;
  eng::SpritePtr offSprite;

  void OnEnable() override { Show(0); }
  void Show(int page);

  static void Describe(eng::TypeBuilder<TabPages>& t);
};

}  // namespace bibo
