// SPDX-License-Identifier: MIT
#pragma once
// Button handlers that reach the ad service from any scene: banners, the interstitial and the
// rewarded video (noting which of the two reward buttons was pressed under "state").
#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class GameManager : public eng::Behaviour {
 public:
  /// The last one created.
  static GameManager* GMinstance;

  void Awake() override;
  void OnDestroy() override;
  void showBannerAd();
  void showinterstitalAd();
  void showrewardedAd();
  void showrewardedAd1();

  static void Describe(eng::TypeBuilder<GameManager>& t);
};

}  // namespace bibo
