// SPDX-License-Identifier: MIT
// The ad service, its triggers and the house network, through the runner and its "ad" trace events.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio_clip.h"
#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/stage_script.h"

namespace {

using bibo_test::At;
using bibo_test::Call;
using bibo_test::Click;
using bibo_test::Gate;
using bibo_test::RunBibo;
using bibo_test::RunOptions;
using bibo_test::RunResult;

std::string Service(double t, const std::string& handler) {
  return At(t, "\"do\": \"call\", \"object\": \"AdService\", \"handler\": \"AdmobAds." + handler + "\"");
}
std::string Viewer(double t, const std::string& kind, const std::string& action) {
  return At(t, "\"do\": \"ad\", \"kind\": \"" + kind + "\", \"action\": \"" + action + "\"");
}

// The exit code is checked with EXPECT, so a failed run is reported and the result still comes
// back to the caller. The long runs pass 10 fps, which makes a frame 0.1 s long and sets how exact
// their times can be.
RunResult RunAds(const std::string& scene, std::vector<std::string> script, double seconds,
              std::vector<std::string> extra = {}, int fps = 30) {
  RunOptions o;
  o.scene = scene;
  o.seconds = seconds;
  o.script = std::move(script);
  o.extra = std::move(extra);
  o.fps = fps;
  RunResult r = RunBibo(o);
  EXPECT_EQ(r.exitCode, 0) << r.stderrText;
  return r;
}

// "ad" events with this action (and kind, when given).
std::vector<nlohmann::json> Ads(const RunResult& r, const std::string& action, const std::string& kind = "") {
  // An empty kind matches every advert. value() falls back to "" where an event has no such key,
  // so events of another shape are passed over. Trace order is kept, which the tests rely on when
  // they index the result.
  std::vector<nlohmann::json> out;
  for (auto& e : r.Events("ad"))
    if (e.value("action", "") == action && (kind.empty() || e.value("kind", "") == kind)) out.push_back(e);
  return out;
}

// Banner views alive at the end, per slot.
std::map<std::string, int> LiveBanners(const RunResult& r) {
  // Adds one per create and takes one off per destroy. A slot whose views are all gone stays in
  // the map with 0, so comparing the whole map also catches a slot that was emptied or one that
  // was not expected.
  std::map<std::string, int> alive;
  for (auto& e : Ads(r, "create", "banner")) ++alive[e["slot"]];
  for (auto& e : Ads(r, "destroy", "banner")) --alive[e["slot"]];
  return alive;
}

// Keeps the log order, so comparing the whole vector checks the sequence and also that no other
// info line came in between.
std::vector<std::string> Infos(const RunResult& r) {
  std::vector<std::string> out;
  for (auto& [level, text] : r.log)
    if (level == "info") out.push_back(text);
  return out;
}

TEST(AdsTest, ASecondServiceRemovesItselfAndTheFirstKeepsItsBanners) {
  // MainMenu1 creates the service and its banners; MainMenu2 brings a second service and asks again.
  RunResult r = RunAds("MainMenu1", {At(2, R"("do": "call", "object": "Navigator", "handler": "LoadScene.Menu")")}, 4);
  int services = 0;
  for (auto& o : r.scene) services += o["name"] == "AdService";
  EXPECT_EQ(services, 1);
  EXPECT_EQ(Ads(r, "initialize").size(), 1u);
  EXPECT_EQ(Ads(r, "create", "banner").size(), 4u);  // both slots, in both scenes
  // Two creates and one live view per slot mean that each slot's first view was destroyed when the
  // second scene asked again.
  EXPECT_EQ(LiveBanners(r), (std::map<std::string, int>{{"bottom", 1}, {"top", 1}}));
  for (auto& e : Ads(r, "request")) {  // every request is child-directed and G-rated
    EXPECT_EQ(e["childDirected"], true);
    EXPECT_EQ(e["maxAdContentRating"], "G");
  }
}

TEST(AdsTest, TwoTopBannerRequestsLeaveOneTopView) {
  // Both calls fall at 0.5 s, so the second request comes while the first view is still loading.
  RunResult r = RunAds("Game", {Service(0.5, "reqBannerAd"), Service(0.5, "reqBannerAd")}, 2);
  EXPECT_EQ(LiveBanners(r)["top"], 1);
  EXPECT_EQ(Ads(r, "loaded", "banner").size(), 1u);  // the replaced view's load never reports
  EXPECT_EQ(r.CountLog("info", "Ad Loaded"), 1);
}

// The last case shows the rule with numbers: the video stores 50, then the rewarded interstitial
// stores 10, and the end value is 10 where adding would give 60.
TEST(AdsTest, RewardsArePendingCoinsOverwrittenNotAdded) {
  // Both rewarded kinds are asked for at 0.1 s, which leaves them 0.9 s to load before the first
  // show at 1 s.
  std::vector<std::string> preload = {Service(0.1, "loadRewardVideo"), Service(0.1, "RequestRewardInterAd")};
  struct Case {
    const char* name;
    std::vector<std::string> script;
    int pending;  // "coinsNumberReward" at the end; -1: never written
    // Expected number of "get coins" lines. The rewarded interstitial logs one; the video stores
    // its 50 without it.
    int getCoins;
  } cases[] = {
      {"video watched", {Service(1, "showVideoAd"), Viewer(2, "video", "complete")}, 50, 0},
      {"video closed early", {Service(1, "showVideoAd"), Viewer(2, "video", "close")}, -1, 0},
      {"rewarded interstitial watched",
       {Service(1, "ShowRewardedInterstitialAd"), Viewer(2, "rewardedInterstitial", "complete")}, 10, 1},
      {"video then rewarded interstitial",
       {Service(1, "showVideoAd"), Viewer(2, "video", "complete"), Service(3, "ShowRewardedInterstitialAd"),
        Viewer(4, "rewardedInterstitial", "complete")},
       10, 1},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> script = preload;
    script.insert(script.end(), c.script.begin(), c.script.end());
    RunResult r = RunAds("MainMenu1", script, 5);  // no coin wallet here: the reward stays pending
    // A video closed early must leave the key absent, which is stricter than finding a 0 there.
    if (c.pending < 0)
      EXPECT_FALSE(r.store.contains("coinsNumberReward"));
    else
      EXPECT_EQ(r.store["coinsNumberReward"], c.pending);
    EXPECT_EQ(r.CountLog("info", "get coins"), c.getCoins);
  }
}

TEST(AdsTest, ShowsBeforeAnyLoad) {
  RunResult r = RunAds("Game",
                    {Service(0.5, "showVideoAd"), Service(0.5, "ShowRewardedInterstitialAd"),
                     Service(0.5, "ShowInterstitialAd"), Service(0.5, "hideBanner"),
                     At(0.5, R"("do": "call", "object": "AdService", "handler": "AdmobAds.showVideoAd")")},
                    2);
  // The script calls showVideoAd twice, once through Service and once spelled out, and each call
  // logs one line. Since the whole log is compared, this also proves that the rewarded
  // interstitial, the interstitial and hideBanner stay silent when nothing is loaded.
  EXPECT_EQ(Infos(r), (std::vector<std::string>{"Rewarded Video ad not loaded", "Rewarded Video ad not loaded"}));
  // A show that finds nothing must not start a load by itself.
  EXPECT_TRUE(Ads(r, "request").empty());
  EXPECT_TRUE(Ads(r, "show").empty());
  EXPECT_FALSE(r.store.contains("coinsNumberReward"));
}

TEST(AdsTest, GameManagerStoresTheButtonBeforeAskingForTheVideo) {
  for (auto [handler, state] : {std::pair{"showrewardedAd", 1}, std::pair{"showrewardedAd1", 2}}) {
    // No video is ever loaded here, so the show is bound to fail. The stored state therefore
    // cannot depend on the advert opening, and no reward may appear. The std::string around the
    // literal is needed because handler is a plain char pointer.
    RunResult r = RunAds("MainMenu1",
                      {At(0.5, std::string(R"("do": "call", "object": "GameManager", "handler": "GameManager.)") +
                                   handler + "\"")},
                      1);
    EXPECT_EQ(r.store["state"], state);
    EXPECT_EQ(r.CountLog("info", "Rewarded Video ad not loaded"), 1);
    EXPECT_FALSE(r.store.contains("coinsNumberReward"));
  }
}

TEST(AdsTest, TheMenusWatchVideoButtonShowsOnlyWhileAVideoIsReady) {
  struct Case {
    const char* scene;
    std::vector<std::string> extra;
    bool loadVideo;
    bool shown;
  };
  for (const Case& c : std::vector<Case>{{"MainMenu1", {}, true, true},
                                         {"MainMenu2", {}, true, true},
                                         {"MainMenu1", {}, false, false},  // nothing asked for yet
                                         {"MainMenu1", {"--ads", "off"}, true, false},
                                         {"MainMenu2", {"--ads", "nofill"}, true, false}}) {
    std::vector<std::string> script;
    if (c.loadVideo) script.push_back(Service(0.2, "loadRewardVideo"));
    // The click comes 1.3 s after the load request, so a video that can arrive has arrived by
    // then.
    script.push_back(At(1.5, R"("do": "click", "object": "UI/WatchVideo")"));
    RunResult r = RunAds(c.scene, script, 2, c.extra);
    // Every non-empty extra here is an option followed by its value, so index 1 is the advert
    // mode, such as "off" or "nofill".
    SCOPED_TRACE(std::string(c.scene) + (c.extra.empty() ? "" : " " + c.extra[1]));
    // the button that stays hidden cannot be tapped, so no video is asked for in vain
    EXPECT_EQ(r.CountLog("info", "Rewarded Video ad not loaded"), 0);
    EXPECT_EQ(Ads(r, "show", "video").size(), c.shown ? 1u : 0u);
    // The button's handler writes "state" before it asks for the video, so a missing key shows
    // that the click on the hidden button ran nothing.
    EXPECT_EQ(r.store.contains("state"), c.shown);
  }
}

TEST(AdsTest, AFailedLoadLogsTheMessageAppendedDirectly) {
  // The text after "fail:" becomes the error message. The load fails at about 0.1 + 0.2 = 0.3 s,
  // and a retry one second later would fall after the end of the run, so one failure is expected.
  RunResult r = RunAds("Game", {Service(0.1, "reqBannerAd")}, 1, {"--ads", "fail:Network timeout", "--ad-latency", "0.2"});
  // The message follows "ad" with no space or colon between them, and the expected text keeps that
  // form.
  EXPECT_EQ(r.CountLog("info", "couldnt load adNetwork timeout"), 1);
  auto failed = Ads(r, "failed", "banner");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0]["message"], "Network timeout");
}

TEST(AdsTest, OpeningTheVideoLoadsTheNextOneExactlyOnce) {
  // The calls at 0.2 s and 1 s must add no request, because a video is already loading or held by
  // then. The show at 2 s uses it up and sets off the second load.
  RunResult r = RunAds("Game",
                    {Service(0.1, "loadRewardVideo"), Service(0.2, "loadRewardVideo"), Service(1, "loadRewardVideo"),
                     Service(2, "showVideoAd")},
                    4);
  auto requests = Ads(r, "request", "video");
  ASSERT_EQ(requests.size(), 2u);  // the first load, then one at the opening
  EXPECT_GE(requests[1]["time"].get<double>(), 2.0);
  // Only the load asked for by the handler logs "Video Loading"; the one made at the opening does
  // not. Both log "Video Loaded" once they arrive, hence 1 and 2.
  EXPECT_EQ(r.CountLog("info", "Video Loading"), 1);
  EXPECT_EQ(r.CountLog("info", "Video Loaded"), 2);
}

TEST(AdsTest, AClosedInterstitialIsRequestedAgain) {
  RunResult r = RunAds("Game",
                    {Service(0.1, "requestInterstital"), Service(1, "ShowInterstitialAd"),
                     Viewer(2, "interstitial", "close")},
                    3);
  // The exact order shows that the second load follows the close. The script asks for an
  // interstitial only once, so the second request is the service's own.
  EXPECT_EQ(Infos(r), (std::vector<std::string>{"Ad Loaded", "HandleAdOpened event received", "Ad Closed",
                                                 "Ad Loaded"}));
  EXPECT_EQ(Ads(r, "request", "interstitial").size(), 2u);
}

TEST(AdsTest, NoInterstitialOnTheFirstScreen) {
  RunResult r = RunAds("Start", {Service(0.1, "requestInterstital"), Service(1, "ShowInterstitialAd")}, 2);
  auto shows = Ads(r, "show", "interstitial");
  // ShowInterstitialAd without an earlier request leaves no "show" event, so the single event here
  // means the service did try and was refused. The missing opened line then confirms that nothing
  // came up.
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0]["result"], "refused");
  EXPECT_EQ(r.CountLog("info", "HandleAdOpened event received"), 0);
}

TEST(AdsTest, TheTimerShowsInterstitialsAt177Then150SecondsApart) {
  // MainMenu1 holds ShowIntAdsAuto; every try shows up as a "show" event (refused while one is up).
  RunResult r = RunAds("MainMenu1", {Service(0.1, "requestInterstital")}, 600, {}, 10);
  std::vector<double> times;
  for (auto& e : Ads(r, "show", "interstitial")) times.push_back(e["time"]);
  // The tries fall at 177, 327 and 477 s; a fourth would come at 627 s, after the run has ended.
  ASSERT_EQ(times.size(), 3u);
  // The tolerance of 0.11 s is just over one frame at 10 fps.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(times[i], 177 + 150 * i, 0.11);

  // Leaving after 176 s and coming back starts the count again.
  RunResult again = RunAds("MainMenu1",
                        {Service(0.1, "requestInterstital"),
                         At(176, R"("do": "call", "object": "Navigator", "handler": "LoadScene.MainMenuScene")")},
                        360, {}, 10);
  auto shows = Ads(again, "show", "interstitial");
  // A count that survived the scene change would give a try at 177 s. Started afresh it gives one
  // at 176 + 177 = 353 s, shortly before the run ends at 360 s.
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_NEAR(shows[0]["time"].get<double>(), 176 + 177, 0.25);
}

std::string Mouse(double t, const char* button, double x, double y) {
  return At(t, std::string("\"do\": \"mouse\", \"button\": \"") + button + "\", \"x\": " + std::to_string(x) +
                   ", \"y\": " + std::to_string(y));
}

TEST(AdsTest, TheTimersAdvertWaitsForAQuietMomentAndStillShows) {
  struct Case {
    const char* what;
    const char* scene;
    std::vector<std::string> script;
    const char* reason;  ///< of the deferral; nullptr: shown on time
    double shownFrom;    ///< the show comes in [shownFrom, shownFrom + 0.2]
  };
  // Taps on an empty spot of the menu; the last one lifts at 180.05 s.
  std::vector<std::string> taps;
  for (double t : {175.0, 176.5, 178.0, 180.0}) {
    taps.push_back(Mouse(t, "down", 0, -1));
    taps.push_back(Mouse(t + 0.05, "up", 0, -1));
  }
  const Case cases[] = {
      {"nothing going on", "MainMenu1", {}, nullptr, 177},
      {"taps until 180 s", "MainMenu1", taps, "the child is touching the screen", 182.05},
      {"the grown-ups' corner open until 185 s (its close button is a tap too)", "MainMenu1",
       {Click(170, "ParentsButton"), Gate(170.1, "right"), Click(185, "CloseParents")}, "a grown-ups' panel is open", 187},
      {"the wardrobe open until 185 s", "Game",
       {Call(170, "OpenCloseShop", "OpenShop.OpenShop1"), Call(185, "OpenCloseShop", "OpenShop.CloseShop")},
       "a panel is open", 185},
      {"the song list open until 185 s", "Game",
       {Call(170, "OpenCloseShop", "OpenShop.OpenSongList"), Call(185, "OpenCloseShop", "OpenShop.CloseShop")},
       "a panel is open", 185},
      // Held from 175 s to 180 s: the goodbye of the playback comes at 180 + 5 - 0.2 s.
      {"a recording, then Bibo saying it back", "Game",
       {Call(175, "base", "RecordVoice.RecordButtonDown"), Call(180, "base", "RecordVoice.PlayButtonUp")},
       "the child is talking with Bibo", 184.8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> script = {Service(0.1, "requestInterstital")};
    script.insert(script.end(), c.script.begin(), c.script.end());
    RunResult r = RunAds(c.scene, script, 200, {}, 10);
    auto deferred = Ads(r, "deferred", "interstitial");
    auto shows = Ads(r, "show", "interstitial");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["result"], "shown");
    EXPECT_GE(shows[0]["time"].get<double>(), c.shownFrom - 1e-6);
    EXPECT_LE(shows[0]["time"].get<double>(), c.shownFrom + 0.2 + 1e-6);
    if (!c.reason) {
      EXPECT_TRUE(deferred.empty());
      continue;
    }
    ASSERT_EQ(deferred.size(), 1u);
    EXPECT_NEAR(deferred[0]["time"].get<double>(), 177, 0.11);
    EXPECT_EQ(deferred[0]["reason"], c.reason);
  }
}

TEST(AdsTest, TheTimerKeepsItsTimesAfterAWait) {
  // Taps around the first show delay it; the next one still comes 150 s after the first was due.
  RunResult r = RunAds("MainMenu1", {Service(0.1, "requestInterstital"), Mouse(176.5, "down", 0, -1),
                                     Mouse(178, "up", 0, -1), Viewer(185, "interstitial", "close")},
                       330, {}, 10);
  std::vector<double> times;
  for (auto& e : Ads(r, "show", "interstitial")) times.push_back(e["time"]);
  ASSERT_EQ(times.size(), 2u);
  EXPECT_NEAR(times[0], 180, 0.11);
  EXPECT_NEAR(times[1], 327, 0.11);
}

TEST(AdsTest, AnAdvertATapAsksForNeverShowsOverAGrownUpsPanel) {
  // Adverts asked for while the grown-ups' corner is open over the menu are refused; once it is closed
  // the same asks show.
  struct Case {
    const char* handler;
    const char* kind;
  };
  for (Case c : {Case{"GameManager.showinterstitalAd", "interstitial"}, Case{"GameManager.showrewardedAd", "video"}}) {
    SCOPED_TRACE(c.handler);
    std::vector<std::string> script = {Service(0.1, "requestInterstital"), Service(0.1, "loadRewardVideo"),
                                       Click(1, "ParentsButton"), Gate(1.1, "right"), Call(2, "GameManager", c.handler),
                                       Click(2.5, "CloseParents"), Call(3, "GameManager", c.handler)};
    RunResult r = RunAds("MainMenu1", script, 3.5);
    auto shows = Ads(r, "show", c.kind);
    ASSERT_EQ(shows.size(), 2u);
    EXPECT_EQ(shows[0]["result"], "refused");
    EXPECT_EQ(shows[0]["reason"], "a grown-ups' panel is open");
    EXPECT_NEAR(shows[0]["time"].get<double>(), 2, 1e-6);
    EXPECT_EQ(shows[1]["result"], "shown");
    EXPECT_TRUE(r.Object("AdOverlay/FullScreen")["active"].get<bool>());
  }
}

TEST(AdsTest, RetriesOfAFailingNetworkArePaced) {
  // The script is empty, so every request counted below comes from the game itself.
  RunResult r = RunAds("MainMenu1", {}, 600, {"--ads", "fail:offline", "--ad-latency", "0.1"}, 10);
  auto top = Ads(r, "request", "banner");
  int topRequests = 0;
  std::vector<double> times;
  for (auto& e : top)
    if (e["slot"] == "top") {
      ++topRequests;
      times.push_back(e["time"]);
    }
  // 1 s doubling to 60 s: retries at about 1, 3, 7, 15, 31, 63, 123, 183 ... 543 s after the first failure.
  EXPECT_GE(topRequests, 12);
  // The list above holds 14 retries (1, 3, 7, 15 and 31 s, then nine from 63 to 543 s), which with
  // the first request makes 15. The bounds leave three either way for latency and frame rounding.
  EXPECT_LE(topRequests, 18);
  // Each gap must be at least as long as the one before, less 0.3 s for rounding to 0.1 s frames.
  // Two gaps need three times, so the loop starts at 2.
  for (size_t i = 2; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], times[i - 1] - times[i - 2] - 0.3);
  EXPECT_LE(Ads(r, "request", "interstitial").size(), topRequests);
  EXPECT_LE(Ads(r, "request", "video").size(), topRequests);
  EXPECT_EQ(Ads(r, "request", "banner").size() - topRequests, 1u);  // the bottom banner is not retried
}

TEST(AdsTest, TheInterstitialAndTheVideoCountdownOnScreen) {
  RunOptions o;
  o.scene = "MainMenu1";
  o.seconds = 9;
  bibo_test::TempDir dir;
  o.script = {Service(0.1, "requestInterstital"), Service(0.1, "loadRewardVideo"), Service(1, "ShowInterstitialAd"),
              Viewer(2.5, "interstitial", "close"), Service(3, "showVideoAd")};
  o.extra = {"--screenshot", "1.04:" + (dir / "inter.png"), "--screenshot", "8:" + (dir / "video.png")};
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  bibo_test::Picture inter(dir / "inter.png"), video(dir / "video.png");
  ASSERT_TRUE(inter.ok() && video.ok());
  // The close button (white disc with a dark cross) at the card's top-right from the first frame.
  EXPECT_EQ(inter.At(960 + 560 + 30, 540 + 340), (bibo_test::Rgb{255, 255, 255}));
  EXPECT_EQ(inter.At(960 + 560, 540 + 340).r < 80, true);
  EXPECT_EQ(video.At(960 + 560 + 30, 540 + 340), (bibo_test::Rgb{255, 255, 255}));
  // The countdown of the video (seconds left) on its yellow disc at the card's top-left corner, the close
  // button's twin: dark digits on yellow.
  int dark = 0, yellow = 0;
  for (int x = 960 - 590; x < 960 - 530; ++x)
    for (int y = 540 + 315; y < 540 + 365; ++y) {
      bibo_test::Rgb c = video.At(x, y);
      dark += c.r < 100;
      yellow += c.r > 230 && c.g > 180 && c.b < 120;
    }
  EXPECT_GT(dark, 150);
  EXPECT_GT(yellow, 300);
}

TEST(AdsTest, TheRewardedVideoIsBiboDancingToOurSongWithItsCountdownAndCloseButtonFromTheStart) {
  bibo_test::TempDir dir;
  RunOptions o;
  o.scene = "Spin Spinner";  // a scene of no music of its own: the speakers hold the video's song alone
  o.seconds = 18;
  // Watched to its end once; a second video, shown at 17 s, is closed a moment later.
  o.script = {Service(0.1, "loadRewardVideo"), Service(1, "showVideoAd"), Service(17, "showVideoAd"),
              Viewer(17.5, "video", "close")};
  o.extra = {"--audio-out", dir / "speakers.wav"};
  for (double t : {1.0, 1.12, 1.24})
    o.extra.insert(o.extra.end(), {"--screenshot", std::to_string(t) + ":" + (dir / (std::to_string(t) + ".png"))});
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // The song starts with the video and stops with each.
  auto plays = r.Events("play", "Clip");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0]["clip"], "song11.ogg");
  EXPECT_DOUBLE_EQ(plays[0]["time"].get<double>(), Ads(r, "show", "video")[0]["time"].get<double>());
  auto stops = r.Events("stop", "Clip");
  ASSERT_EQ(stops.size(), 2u);
  EXPECT_NEAR(stops[0]["time"].get<double>(), 16, 0.05);
  EXPECT_NEAR(stops[1]["time"].get<double>(), 17.5, 0.05);
  // From its first frame: the close button, the countdown at 15 and Bibo on the stage; a pose later he
  // has moved.
  bibo_test::Picture first(dir / (std::to_string(1.0) + ".png"));
  ASSERT_TRUE(first.ok());
  EXPECT_EQ(first.At(960 + 560 + 30, 540 + 340), (bibo_test::Rgb{255, 255, 255}));
  EXPECT_EQ(r.Object("AdOverlay/FullScreen/Countdown")["text"], "15");  // as the second video closed
  auto changed = [&](double a, double b) {
    bibo_test::Picture p(dir / (std::to_string(a) + ".png")), q(dir / (std::to_string(b) + ".png"));
    int n = 0;
    for (int x = 960 - 220; x < 960 + 220; x += 4)
      for (int y = 540 - 140; y < 540 + 260; y += 4) n += p.At(x, y) != q.At(x, y);
    return n;
  };
  EXPECT_GT(changed(1.0, 1.12), 100);
  EXPECT_GT(changed(1.12, 1.24), 100);
  // What the speakers play: the song while the video runs, then nothing.
  eng::ClipPtr speakers = eng::LoadAudioClip(dir / "speakers.wav");
  ASSERT_NE(speakers, nullptr);
  auto rms = [&](double from, double to) {
    const int rate = speakers->frequency(), ch = speakers->channels();
    double sum = 0;
    int n = 0;
    for (int i = static_cast<int>(from * rate); i < static_cast<int>(to * rate); ++i, ++n)
      sum += speakers->data()[i * ch] * speakers->data()[i * ch];
    return std::sqrt(sum / n);
  };
  EXPECT_LT(rms(0.2, 0.9), 1e-4);
  EXPECT_GT(rms(1.5, 14.5), 0.05);
  EXPECT_LT(rms(16.1, 16.9), 1e-4);
  EXPECT_LT(rms(17.6, 17.9), 1e-4);
}

TEST(AdsTest, ShowinterAdShowsOnlyWhatTheServiceHolds) {
  // Opened first, MainMenu2 has no interstitial yet; reached from MainMenu1 after one has loaded, it shows it.
  RunResult first = RunAds("MainMenu2", {}, 2);
  EXPECT_TRUE(Ads(first, "show").empty());
  RunResult later = RunAds("MainMenu1",
                           {Service(0.1, "requestInterstital"),
                            At(1, R"("do": "call", "object": "Navigator", "handler": "LoadScene.Menu")")},
                           2);
  auto shows = Ads(later, "show", "interstitial");
  // The script never calls ShowInterstitialAd, so this one show comes from the menu that was
  // opened. It works because the service and its loaded advert outlive the scene change.
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0]["result"], "shown");
  EXPECT_EQ(later.CountLog("info", "HandleAdOpened event received"), 1);
}

TEST(AdsTest, AClickOnAnAdvertLeadsToItsPromotion) {
  const std::string store = "https://play.google.com/store/apps/details?id=com.bibo.roadcross";
  struct Case {
    const char* what;
    std::vector<std::string> before, after;
    std::string grownUps;  // the settings file
    const char* promo;
    std::vector<std::string> links;
    int scenes;    // scene loads after the first
    int leaving;   // "HandleAdLeavingApplication event received"
    bool gate;     // the parental gate was asked
  } cases[] = {
      // The banners take the first two promotions; the second interstitial gets the fourth, another app.
      {"Bibo's own letters", {}, {}, "", "Letters with Bibo", {}, 1, 0, false},
      {"another app, past the gate", {Service(1, "requestInterstital")}, {Gate(2.6, "right")}, "",
       "Road Cross: cars and lanes", {store}, 0, 1, true},
      {"another app, the gate cancelled", {Service(1, "requestInterstital")}, {Gate(2.6, "cancel")}, "",
       "Road Cross: cars and lanes", {}, 0, 0, true},
      {"another app, the gate turned off", {Service(1, "requestInterstital")}, {}, "parental-gate = off\n",
       "Road Cross: cars and lanes", {store}, 0, 1, false},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> script = c.before;
    script.push_back(Service(0.1, "requestInterstital"));
    script.push_back(Service(2, "ShowInterstitialAd"));
    script.push_back(Viewer(2.5, "interstitial", "click"));
    script.insert(script.end(), c.after.begin(), c.after.end());
    std::stable_sort(script.begin(), script.end());  // "at" first, so text order is time order here
    RunOptions o;
    o.scene = "MainMenu1";
    o.seconds = 3.5;
    o.script = script;
    o.grownUps = c.grownUps;
    RunResult r = RunBibo(o);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto clicks = Ads(r, "click", "interstitial");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0]["promo"], c.promo);
    std::vector<std::string> links;
    for (auto& e : r.Events("link")) links.push_back(e["url"]);
    EXPECT_EQ(links, c.links);
    EXPECT_EQ(static_cast<int>(r.Events("scene").size()) - 1, c.scenes);
    EXPECT_EQ(r.CountLog("info", "HandleAdLeavingApplication event received"), c.leaving);
    EXPECT_EQ(r.CountLog("info", "Ad Closed"), 1);  // the advert closes either way
    EXPECT_EQ(!r.Events("gate").empty(), c.gate);
  }
}

TEST(AdsTest, AdvertsTurnedOffShowNothingAndOfferNoReward) {
  RunResult r = RunAds("MainMenu1",
                       {Service(0.1, "requestInterstital"), Service(0.1, "loadRewardVideo"),
                        Service(0.1, "RequestRewardInterAd"), Service(2, "ShowInterstitialAd"),
                        Service(2, "showVideoAd"), Service(2, "ShowRewardedInterstitialAd")},
                       120, {"--ads", "off"}, 10);
  EXPECT_TRUE(Ads(r, "loaded").empty());
  // Tries may still be traced while adverts are off, but each one must be refused.
  for (auto& e : Ads(r, "show")) EXPECT_EQ(e["result"], "refused");
  EXPECT_EQ(r.CountLog("info", "Rewarded Video ad not loaded"), 1);
  EXPECT_FALSE(r.store.contains("coinsNumberReward"));
  // Failed loads are retried, so the number of these lines depends on the length of the run; at
  // least one is enough.
  EXPECT_GT(r.CountLog("info", "couldnt load adAdverts are turned off"), 0);
}

TEST(AdsTest, ARewardedInterstitialRequestIsLoggedOnlyWhenOneIsMade) {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    std::vector<std::string> extra;
  };
  const Case cases[] = {
      {"one request", {Service(0.1, "RequestRewardInterAd")}, {}},
      {"a second ask while the first load is in flight", {Service(0.1, "RequestRewardInterAd"),
                                                           Service(0.2, "RequestRewardInterAd")}, {}},
      {"adverts off", {Service(0.1, "RequestRewardInterAd")}, {"--ads", "off"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r = RunAds("CS_StartMenu", c.script, 1, c.extra);
    EXPECT_EQ(r.CountLog("info", "request rewarded inter ad"),
              static_cast<int>(Ads(r, "request", "rewardedInterstitial").size()));
  }
  EXPECT_EQ(RunAds("CS_StartMenu", {Service(0.1, "RequestRewardInterAd")}, 1).CountLog("info", "request rewarded inter ad"),
            1);
}

TEST(AdsTest, BannersShowOnlyInScenesThatKeepTheirStripsFree) {
  // The menus hold Hide_Bannar; the stage's buttons sit where the banners would be.
  RunResult r = RunAds("MainMenu1", {At(1, R"("do": "call", "object": "Navigator", "handler": "LoadScene.GameScene")")},
                       2);
  std::vector<bool> shown;
  for (auto& e : Ads(r, "banners")) shown.push_back(e["shown"]);
  // One entry per change of visibility: hidden at the start, shown in the menu, hidden again on
  // the stage.
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(LiveBanners(r), (std::map<std::string, int>{{"bottom", 1}, {"top", 1}}));  // loaded, out of sight
  EXPECT_EQ(r.Object("AdOverlay/TopBanner")["active"], false);
  EXPECT_EQ(r.Object("AdOverlay/BottomBanner")["active"], false);
  RunResult menu = RunAds("MainMenu1", {}, 1);
  EXPECT_EQ(menu.Object("AdOverlay/TopBanner")["active"], true);
  EXPECT_EQ(menu.Object("AdOverlay/BottomBanner")["active"], true);
}

TEST(AdsTest, NoBannerShowsWhileAPanelIsOpenOverTheMenu) {
  // The grown-ups' corner, then the parental gate over it; the banners come back when both are closed.
  RunResult r = RunAds("MainMenu1",
                       {At(1, R"("do": "click", "object": "ParentsButton")"),
                        Gate(1.1, "right"),
                        At(1.3, R"("do": "click", "object": "AppsTab")"),
                        // past the visit's minute the link asks again
                        At(62, R"("do": "click", "object": "GroupButton")"),
                        // a tap where the top banner was reaches no advert
                        At(62.2, R"("do": "mouse", "button": "down", "x": 0, "y": 4.5)"),
                        At(62.3, R"("do": "mouse", "button": "up", "x": 0, "y": 4.5)"),
                        At(62.5, R"("do": "click", "object": "ParentalGate/Cancel")"),
                        At(63, R"("do": "click", "object": "CloseParents")")},
                       64, {}, 10);
  std::vector<bool> shown;
  for (auto& e : Ads(r, "banners")) shown.push_back(e["shown"]);
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(r.Events("gate").size(), 4u);  // the corner's question, passed; the link's, cancelled
  EXPECT_TRUE(Ads(r, "click").empty());
  EXPECT_EQ(r.Events("scene").size(), 1u);
  EXPECT_EQ(r.Object("AdOverlay/TopBanner")["active"], true);
}

TEST(AdsTest, AdvertsTurnedBackOnAreAskedForAgain) {
  // Off and on again in the grown-ups' corner: the menu gets its banners and a video back at once.
  RunResult r = RunAds("MainMenu1",
                       {At(0.2, R"("do": "click", "object": "ParentsButton")"), Gate(0.3, "right"),
                        At(1, R"("do": "click", "object": "AdvertsSwitch")"),
                        At(1.5, R"("do": "click", "object": "AdvertsSwitch")"),
                        At(2, R"("do": "click", "object": "CloseParents")")},
                       3);
  std::vector<std::string> changes;
  for (auto& e : r.Events("setting")) changes.push_back(e["name"].get<std::string>() + " " + e["value"].get<std::string>());
  EXPECT_EQ(changes, (std::vector<std::string>{"adverts off", "adverts on"}));
  EXPECT_EQ(LiveBanners(r), (std::map<std::string, int>{{"bottom", 1}, {"top", 1}}));
  EXPECT_EQ(r.Object("AdOverlay/TopBanner")["active"], true);
  EXPECT_EQ(r.Object("UI/WatchVideo")["active"], true);
}

}  // namespace
