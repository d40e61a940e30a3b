// SPDX-License-Identifier: MIT
// The coin wallet on the stage: farming while online, pending advert rewards, the panels, the keeper.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_bibo.h"
#include "support/stage_script.h"

namespace {

using bibo_test::Do;
using bibo_test::Network;
using bibo_test::RunResult;
using bibo_test::RunStage;
using bibo_test::SeedStore;
using bibo_test::TempDir;

float Slider(const RunResult& r) { return r.Object("CoinUI/Farming")["slider"].get<float>(); }

/// Counts the coin particles' plays.
int Bursts(const RunResult& r) {
  int n = 0;
  for (auto& e : r.Events("particles"))
    if (e["object"] == "CoinParticles" && e["action"] == "play") ++n;
  return n;
}

TEST(WalletTest, TenCoinsArriveOnTheThirtyFirstOnlineTick) {
  struct Case {
    double seconds;
    float slider;
    int coins;
  };
  // Ticks come at 1, 2, ... s of the wallet's life; the dump is taken after the last frame.
  for (Case c : {Case{1.05, 1, 0}, Case{30.05, 30, 0}, Case{31.05, 0, 10}, Case{62.05, 0, 20}}) {
    SCOPED_TRACE(c.seconds);
    RunResult r = RunStage({}, c.seconds);
    EXPECT_FLOAT_EQ(Slider(r), c.slider);
    EXPECT_EQ(r.store.value("coins", 0), c.coins);
    EXPECT_EQ(r.Object("CoinUI/Balance")["text"], std::to_string(c.coins));
    EXPECT_EQ(Bursts(r), c.coins / 10);
  }
}

TEST(WalletTest, OfflineTicksNeitherCountNorResetTheCycle) {
  // Offline from 20.5 s to 25.5 s: the ticks at 21..25 do not count and show the offline button.
  std::vector<std::string> script = {Network(20.5, false), Network(25.5, true)};
  RunResult during = RunStage(script, 24.05);
  EXPECT_FLOAT_EQ(Slider(during), 20);
  EXPECT_TRUE(during.Object("CoinUI/Offline")["active"].get<bool>());
  RunResult after = RunStage(script, 26.05);
  EXPECT_FLOAT_EQ(Slider(after), 21);
  EXPECT_FALSE(after.Object("CoinUI/Offline")["active"].get<bool>());
  RunResult credit = RunStage(script, 36.05);
  EXPECT_EQ(credit.store.value("coins", 0), 10);
}

TEST(WalletTest, APendingRewardIsCreditedOnceAndOnlyWhenPositive) {
  struct Case {
    int pending, coinsAfter, pendingAfter, bursts;
  };
  for (Case c : {Case{50, 57, 0, 1}, Case{10, 17, 0, 1}, Case{0, 7, 0, 0}, Case{-5, 7, -5, 0}}) {
    SCOPED_TRACE(c.pending);
    TempDir dir;
    RunResult r = RunStage({}, 0.5, SeedStore(dir / "settings.db", {{"coins", 7}, {"coinsNumberReward", c.pending}}));
    EXPECT_EQ(r.store["coins"], c.coinsAfter);
    EXPECT_EQ(r.store["coinsNumberReward"], c.pendingAfter);
    EXPECT_EQ(r.Object("CoinUI/Balance")["text"], std::to_string(c.coinsAfter));
    EXPECT_EQ(Bursts(r), c.bursts);
    int credits = 0;
    for (auto& e : r.Events("store"))
      if (e["key"] == "coins") ++credits;
    EXPECT_EQ(credits, c.bursts);
  }
}

TEST(WalletTest, ThePanelsNeverShowTogether) {
  struct Case {
    std::vector<std::string> clicks;
    bool reward, connection;
  };
  const Case cases[] = {
      {{"CoinUI/AddCoins"}, true, false},
      {{"CoinUI/AddCoins", "CoinUI/RewardPanel/Close"}, false, false},
      // No rewarded video can be had here: the offer gives way to the connection notice.
      {{"CoinUI/AddCoins", "CoinUI/RewardPanel/WatchVideo"}, false, true},
      {{"CoinUI/AddCoins", "CoinUI/RewardPanel/WatchVideo", "CoinUI/ConnectionPanel/Close"}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks.back());
    std::vector<std::string> script;
    for (size_t i = 0; i < c.clicks.size(); ++i) script.push_back(Do(0.5 + 0.2 * i, "click", c.clicks[i]));
    RunResult r = RunStage(script, 0.5 + 0.2 * c.clicks.size());
    EXPECT_EQ(r.Object("CoinUI/RewardPanel")["active"], c.reward);
    EXPECT_EQ(r.Object("CoinUI/ConnectionPanel")["active"], c.connection);
  }
}

TEST(WalletTest, AWatchedVideoBringsFiftyCoinsOnce) {
  // A video is loaded; the child opens the offer, watches to the end, and the wallet credits it.
  std::vector<std::string> script = {bibo_test::Call(0.5, "AdService", "AdmobAds.loadRewardVideo"),
                                     Do(2.0, "click", "CoinUI/AddCoins"),
                                     Do(2.2, "click", "CoinUI/RewardPanel/WatchVideo"),
                                     bibo_test::At(3.0, R"("do": "ad", "kind": "video", "action": "complete")")};
  RunResult r = RunStage(script, 3.5);
  EXPECT_EQ(r.store["coins"], 50);
  EXPECT_EQ(r.store["coinsNumberReward"], 0);
  EXPECT_EQ(Bursts(r), 1);
  EXPECT_FALSE(r.Object("CoinUI/RewardPanel")["active"].get<bool>());  // paid: the offer closes
  EXPECT_FALSE(r.Object("CoinUI/ConnectionPanel")["active"].get<bool>());
  // Closed before its end, the video pays nothing and the offer stays for another try.
  script.back() = bibo_test::At(3.0, R"("do": "ad", "kind": "video", "action": "close")");
  RunResult closed = RunStage(script, 3.5);
  EXPECT_EQ(closed.store.value("coins", 0), 0);
  EXPECT_TRUE(closed.Object("CoinUI/RewardPanel")["active"].get<bool>());
}

TEST(WalletTest, OneTapOnWatchAVideoHasOneOutcome) {
  // Two taps that reach the button in one frame show the video once, and no connection notice behind it.
  for (int taps : {1, 2}) {
    SCOPED_TRACE(taps);
    std::vector<std::string> script = {bibo_test::Call(0.5, "AdService", "AdmobAds.loadRewardVideo"),
                                       Do(2.0, "click", "CoinUI/AddCoins")};
    for (int i = 0; i < taps; ++i) script.push_back(Do(2.2, "click", "CoinUI/RewardPanel/WatchVideo"));
    RunResult r = RunStage(script, 2.5);
    int shown = 0;
    for (auto& e : r.Events("ad")) shown += e["action"] == "show" && e["kind"] == "video";
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(r.Object("CoinUI/RewardPanel")["active"].get<bool>());
    EXPECT_FALSE(r.Object("CoinUI/ConnectionPanel")["active"].get<bool>());
    EXPECT_TRUE(r.Object("AdOverlay/FullScreen")["active"].get<bool>());
  }
}

TEST(WalletTest, WhileAnOfferPanelIsOpenTheStageBehindTakesNoTouchesAndATapBesideClosesIt) {
  struct Case {
    std::vector<std::string> open;
    std::string panel;
  };
  const Case cases[] = {
      {{Do(2.0, "click", "CoinUI/AddCoins")}, "CoinUI/RewardPanel"},
      {{Do(2.0, "click", "CoinUI/AddCoins"), Do(2.1, "click", "CoinUI/RewardPanel/WatchVideo")},
       "CoinUI/ConnectionPanel"},  // no video here: the connection notice
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    // A touch on the heart at the stage's lower left, beside the panel.
    std::vector<std::string> script = c.open;
    script.push_back(bibo_test::At(2.5, R"("do": "touch", "phase": "began", "x": -5.6, "y": -1.2)"));
    script.push_back(bibo_test::At(2.6, R"("do": "touch", "phase": "ended", "x": -5.6, "y": -1.2)"));
    RunResult r = RunStage(script, 3.0);
    EXPECT_TRUE(r.Events("particles", "Hearts").empty());
    EXPECT_FALSE(r.Object(c.panel)["active"].get<bool>());
    EXPECT_TRUE(r.Object("StageUI")["active"].get<bool>());
  }
}

TEST(WalletTest, TheCoinKeeperSurvivesASceneChangeAndALaterKeeperRemovesItself) {
  // Out to the menu and back to the stage: the first keeper stays, the stage's new one goes.
  RunResult r = RunStage({Do(2.0, "click", "StageUI/MenuButton"), Do(2.5, "click", "UI/GameScene")}, 3.0);
  auto scenes = r.Events("scene");
  ASSERT_EQ(scenes.size(), 3u);
  EXPECT_EQ(scenes[2]["name"], "Game");
  int keepers = 0;
  for (auto& o : r.scene) keepers += o["name"] == "CoinKeeper";
  EXPECT_EQ(keepers, 1);
}

}  // namespace
