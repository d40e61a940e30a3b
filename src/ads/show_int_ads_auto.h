// SPDX-License-Identifier: MIT
#pragma once
// Asks for an interstitial 177 s after its scene starts, then every 150 s while the scene runs. A show
// that falls while the child is busy (talking with Bibo, a panel of the scene open, a grown-ups' panel
// over it, a touch in the last 2 s) waits for the first quiet moment instead; waiting shows merge.
#include <vector>

#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "stage/stage_mode.h"

namespace bibo {

class ShowIntAdsAuto : public eng::Behaviour {
 public:
  std::vector<eng::ObjectRef> waitWhileShown;  ///< panels of the scene the child uses (shops, lists)
  eng::Ref<StageMode> stageMode;               ///< on the stage: recordings and talk-back count as busy

  void Start() override;
  void Update() override;
  void ShowAds();
  static void Describe(eng::TypeBuilder<ShowIntAdsAuto>& t);

 private:
  /// Why the child must not be interrupted now, or nullptr.
  const char* Busy() const;
  bool waiting_ = false;             // a show is deferred
  long pointerEvents_ = 0;           // the input's count when last seen
  double lastTouch_ = -1e9;          // unscaled s
};

}  // namespace bibo
