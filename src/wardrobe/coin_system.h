// SPDX-License-Identifier: MIT
#pragma once
// The wallet on the stage: shows the balance, farms 10 coins after every 31 online one-second ticks,
// credits pending advert rewards, and opens the reward offer and connection panels.
#include "engine/assets.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/particle_system.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace bibo {

class CoinSystem : public eng::Behaviour {
 public:
  eng::Ref<eng::Button> addCoinButton;
  eng::Ref<eng::Button> closeRewardPanalButton;
  eng::Ref<eng::Button> watchVedioButton;
  eng::Ref<eng::Button> openConnectionButton;  ///< shown only while offline
  eng::Ref<eng::Button> closeConnectionButton;
  eng::ObjectRef rewardPanal;
  eng::ObjectRef connectionPanal;
  eng::Ref<eng::Slider> coinSlider;  ///< farming progress, 0..30
  eng::Ref<eng::Text> coinText;
  eng::Ref<eng::ParticleSystem> coinParticleSystem;
  eng::ClipPtr coinSound;  ///< played with the particles on every credit (optional)
  int t = 0;               ///< farming ticks of the running cycle

  void AddCoins(int coins);
  void SetCoins();
  void OpenRewardPanal();
  void CloseRewardPanal();
  void WatchRewardVedio();
  void OpenConnectionPanal();
  void CloseConnectionPanal();

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<CoinSystem>& t);

 private:
  void FarmCoins();
  eng::Routine WaitTime();
  long videoAskedFrame_ = -1;  ///< the frame in which the watch button asked for a video
};

}  // namespace bibo
