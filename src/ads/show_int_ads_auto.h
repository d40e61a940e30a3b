// SPDX-License-Identifier: MIT
#pragma once
// Shows an interstitial 177 s after its scene starts, then every 150 s while the scene runs.
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class ShowIntAdsAuto : public eng::Behaviour {
 public:
  void Start() override;
  void ShowAds();
  static void Describe(eng::TypeBuilder<ShowIntAdsAuto>& t) { t.Handler("ShowAds", &ShowIntAdsAuto::ShowAds); }
};

}  // namespace bibo
