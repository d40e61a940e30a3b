// SPDX-License-Identifier: MIT
#include "wardrobe/coin_system.h"

#include <string>

#include "ads/admob_ads.h"
#include "core/keys.h"
#include "core/saturating.h"
#include "engine/engine.h"

namespace bibo {

namespace {
// Keeps the coin display and the stored balance in step, with the store as the only place the
// balance lives. Awake binds the buttons and starts a chain of one-second waits: WaitTime calls
// FarmCoins, which starts the next WaitTime. Update looks for a pending reward in the store,
// credits it through AddCoins and clears it. The reward and connection panels replace each other,
// and the watch button picks between a video and the connection panel.
constexpr float kTickSeconds = 1;
constexpr int kTicksPerCredit = 31;
constexpr int kFarmedCoins = 10;

void Show(eng::Object* o, bool visible) {
  if (o) o->SetActive(visible);
}

// A button the scene leaves unset is skipped, so every panel button is optional.
void Bind(eng::Ref<eng::Button>& button, const eng::Component& owner, std::function<void()> handler) {
  if (button) button->AddListener(owner, std::move(handler));
}
}  // namespace

void CoinSystem::Describe(eng::TypeBuilder<CoinSystem>& t) {
  t.Field("addCoinButton", &CoinSystem::addCoinButton);
  t.Field("closeRewardPanalButton", &CoinSystem::closeRewardPanalButton);
  t.Field("watchVedioButton", &CoinSystem::watchVedioButton);
  t.Field("openConnectionButton", &CoinSystem::openConnectionButton);
  t.Field("closeConnectionButton", &CoinSystem::closeConnectionButton);
  t.Field("rewardPanal", &CoinSystem::rewardPanal);
  t.Field("connectionPanal", &CoinSystem::connectionPanal);
  t.Field("coinSlider", &CoinSystem::coinSlider);
  t.Field("coinText", &CoinSystem::coinText);
  t.Field("coinParticleSystem", &CoinSystem::coinParticleSystem);
  t.Field("coinSound", &CoinSystem::coinSound);
  t.Handler("AddCoins", &CoinSystem::AddCoins);
  t.Handler("SetCoins", &CoinSystem::SetCoins);
  t.Handler("OpenRewardPanal", &CoinSystem::OpenRewardPanal);
  t.Handler("CloseRewardPanal", &CoinSystem::CloseRewardPanal);
  t.Handler("WatchRewardVedio", &CoinSystem::WatchRewardVedio);
  t.Handler("OpenConnectionPanal", &CoinSystem::OpenConnectionPanal);
  t.Handler("CloseConnectionPanal", &CoinSystem::CloseConnectionPanal);
}

void CoinSystem::Awake() {
  Bind(addCoinButton, *this, [this] { OpenRewardPanal(); });
  Bind(closeRewardPanalButton, *this, [this] { CloseRewardPanal(); });
  Bind(watchVedioButton, *this, [this] { WatchRewardVedio(); });
  Bind(openConnectionButton, *this, [this] { OpenConnectionPanal(); });
  Bind(closeConnectionButton, *this, [this] { CloseConnectionPanal(); });
  SetCoins();
  // Started once only: each call begins a chain that renews itself, and a second one would farm at
  // double speed.
  StartRoutine(WaitTime());
}

void CoinSystem::Update() {
  auto& settings = engine().settings();
  if (settings.GetInt(keys::kCoinsNumberReward) >= 1) {
    AddCoins(settings.GetInt(keys::kCoinsNumberReward));
    // Cleared in the same frame as the credit, or the next Update would pay it again. With 100
    // coins and a pending 50, the balance becomes 150 once.
    settings.SetInt(keys::kCoinsNumberReward, 0);
    CloseRewardPanal();  // the offer has been paid: the child sees the coins arrive, not the offer again
  }
  // Redrawn every frame because others, such as Game::UseCoins, change the stored balance without
  // telling this component.
  SetCoins();
}

eng::Routine CoinSystem::WaitTime() {
  co_await eng::WaitForSeconds{kTickSeconds};
  FarmCoins();
}

// One tick of farming. Offline ticks leave t as it is, so a cycle broken off at 12 goes on with 13
// once the network is back.
void CoinSystem::FarmCoins() {
  eng::Object* offlineButton = openConnectionButton ? &openConnectionButton->object() : nullptr;
  if (engine().reachability() == eng::Reachability::NotReachable) {
    Show(offlineButton, true);
  } else {
    Show(offlineButton, false);
    ++t;
    // Ticks 1 to 30 move the slider; the 31st pays 10 coins and sets both t and the slider back to
    // 0.
    if (t >= kTicksPerCredit) {
      AddCoins(kFarmedCoins);
      t = 0;
      if (coinSlider) coinSlider->SetValue(0);
    } else if (coinSlider) {
      coinSlider->SetValue(static_cast<float>(t));
    }
  }
  // Renews the wait on both paths, offline too; without it farming would end for good at the first
  // tick.
  StartRoutine(WaitTime());
}

// Adds to the stored value, not to a cached one, so spending done elsewhere is kept. The sum
// saturates instead of wrapping round.
void CoinSystem::AddCoins(int coins) {
  auto& settings = engine().settings();
  settings.SetInt(keys::kCoins, SaturatingAdd(settings.GetInt(keys::kCoins), coins));
  if (coinParticleSystem) coinParticleSystem->Play();
  // The audio source is looked up on this object only when a clip is set; without either the
  // credit is silent.
  if (auto* source = coinSound ? GetComponent<eng::AudioSource>() : nullptr) source->PlayOneShot(coinSound, 1);
  SetCoins();
}

void CoinSystem::SetCoins() {
  if (coinText) coinText->SetText(std::to_string(engine().settings().GetInt(keys::kCoins)));
}

void CoinSystem::OpenRewardPanal() {
  Show(rewardPanal.get(), true);
  Show(connectionPanal.get(), false);
}

void CoinSystem::CloseRewardPanal() { Show(rewardPanal.get(), false); }

void CoinSystem::WatchRewardVedio() {
  // Taps that reach the button in the frame it asked for the video are that same tap: the video covers
  // the button from then on, and it is no longer "loaded" once it shows.
  const long frame = engine().time().frameCount();
  // The field starts at -1, which no frame count equals, so the first tap gets through.
  if (frame == videoAskedFrame_) return;
  if (AdmobAds::instance && AdmobAds::instance->IsRewardedVideoLoaded()) {
    // Noted before the video is asked for, so a repeated call in this frame already finds it.
    videoAskedFrame_ = frame;
    AdmobAds::instance->showVideoAd();
    return;
  }
  // Without a loaded rewarded video the child is told to connect instead.
  Show(rewardPanal.get(), false);
  Show(connectionPanal.get(), true);
}

void CoinSystem::OpenConnectionPanal() {
  Show(connectionPanal.get(), true);
  Show(rewardPanal.get(), false);
}

void CoinSystem::CloseConnectionPanal() { Show(connectionPanal.get(), false); }

ENG_REGISTER_COMPONENT(CoinSystem)

}  // namespace bibo
