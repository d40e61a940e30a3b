// SPDX-License-Identifier: MIT
#pragma once
// Marks a panel that opens over a scene (the grown-ups' corner, the parental gate, the rating
// dialog, the share sheet): while it is open the banners go out of sight, so none lies over it or
// takes a tap meant for it.
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class CoversBanners : public eng::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(eng::TypeBuilder<CoversBanners>&) {}

 private:
  bool covering_ = false;  // counted by the service
};

}  // namespace bibo
