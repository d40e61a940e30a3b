// The wardrobe on the stage: what the character wears, the shop and song canvases, the shop's pose.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_bibo.h"
#include "support/stage_script.h"


namespace {

using bibo_test::Call;
using bibo_test::RunResult;
using bibo_test::RunStage;

const std::vector<std::pair<std::string, int>> kCategories = {
    {"base/Body/Head/HatAnchor/Hat", 12},
    {"base/Body/Head/GlassesAnchor/Glasses", 8},
    {"base/Body/Head/HairAnchor/Hair", 7},
    {"base/Body/ScarfAnchor/Scarf", 12}};

/// Indexes of the shown objects of one accessory list.
std::vector<int> Shown(const RunResult& r, const std::string& prefix, int count) {
  std::vector<int> shown;
  for (int i = 0; i < count; ++i) {
    auto o = r.Object(prefix + std::to_string(i));
    EXPECT_FALSE(o.is_null()) << prefix << i;
    if (!o.is_null() && o["active"].get<bool>()) shown.push_back(i);
  }
  return shown;
}

TEST(WardrobeTest, OpeningAndClosingTheShopSwapsTheCanvasesAndStrikesAPose) {
  struct Case {
    std::vector<std::string> script;
    bool shop, stage, songs;
    float speed;
    const char* state;
  };
  const Case cases[] = {
      {{Call(2.0, "OpenCloseShop", "OpenShop.OpenShop1")}, true, false, false, -1, "Admire"},
      {{Call(2.0, "OpenCloseShop", "OpenShop.OpenShop1"), Call(2.5, "OpenCloseShop", "OpenShop.CloseShop")},
       false, true, false, -1, "Admire"},  // "Speed" is left as it was
      {{Call(2.0, "OpenCloseShop", "OpenShop.OpenSongList")}, false, false, true, 1, "Idle"},
      {{Call(2.0, "OpenCloseShop", "OpenShop.OpenSongList"), Call(2.5, "OpenCloseShop", "OpenShop.CloseShop")},
       false, true, false, 1, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script.back());
    RunResult r = RunStage(c.script, 3);
    EXPECT_EQ(r.Object("ShopUI")["active"], c.shop);
    EXPECT_EQ(r.Object("StageUI")["active"], c.stage);
    EXPECT_EQ(r.Object("SongsUI")["active"], c.songs);
    EXPECT_FLOAT_EQ(r.Object("base")["animator"]["Speed"].get<float>(), c.speed);
    std::string last;
    for (auto& e : r.Events("state"))
      if (e["object"] == "base") last = e["name"];
    EXPECT_EQ(last.empty() ? std::string("Idle") : last, c.state);
  }
}

TEST(WardrobeTest, AStageWithoutTheTalkBackControllerStartsWithNoAccessoryAndNoneValuesStored) {
  RunResult r = RunStage({}, 1);
  for (auto& [prefix, count] : kCategories) EXPECT_TRUE(Shown(r, prefix, count).empty()) << prefix;
  const std::pair<const char*, int> none[] = {{"HatIndex", 12}, {"hatIndex", 12}, {"GlassesIndex", 8},
                                              {"glassesIndex", 8}, {"HairIndex", 7}, {"hairIndex", 7},
                                              {"ScarfIndex", 12}, {"scarfIndex", 12}};
  for (auto& [key, value] : none) EXPECT_EQ(r.store[key], value) << key;
}

TEST(WardrobeTest, TheTabsShowOneShopAtATimeAndLockTheirOwnTab) {
  const char* tabs[] = {"HatTab", "GlassesTab", "HairTab", "ScarfTab"};
  const char* shops[] = {"HatShop", "GlassesShop", "HairShop", "ScarfShop"};
  for (int pick = 0; pick < 4; ++pick) {
    SCOPED_TRACE(tabs[pick]);
    RunResult r = RunStage({Call(2.0, "OpenCloseShop", "OpenShop.OpenShop1"),
                            bibo_test::Do(2.2, "click", std::string("ShopUI/") + tabs[pick])},
                           2.5);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(r.Object(std::string("ShopUI/") + shops[i])["active"], i == pick) << shops[i];
      EXPECT_EQ(r.Object(std::string("ShopUI/") + tabs[i])["interactable"], i != pick) << tabs[i];
    }
  }
}

/// Opens the shop (or the song list) `count` times, closing it in between, with the advert preloaded.
RunResult OpenRepeatedly(const std::string& open, const std::string& preload, int count) {
  std::vector<std::string> script = {Call(0.5, "AdService", "AdmobAds." + preload)};
  for (int i = 0; i < count; ++i) {
    script.push_back(Call(2.0 + i, "OpenCloseShop", "OpenShop." + open));
    script.push_back(Call(2.5 + i, "OpenCloseShop", "OpenShop.CloseShop"));
  }
  return RunStage(script, 2.0 + count);
}

TEST(WardrobeTest, EveryFourthOpeningAsksForAnAdvert) {
  struct Case {
    const char* open;
    const char* preload;
    const char* kind;
  };
  for (Case c : {Case{"OpenShop1", "RequestRewardInterAd", "rewardedInterstitial"},
                 Case{"OpenSongList", "requestInterstital", "interstitial"}}) {
    SCOPED_TRACE(c.open);
    for (int count : {3, 4, 5}) {
      RunResult r = OpenRepeatedly(c.open, c.preload, count);
      std::vector<double> shows;
      for (auto& e : r.Events("ad"))
        if (e["action"] == "show" && e["kind"] == c.kind) shows.push_back(e["time"].get<double>());
      ASSERT_EQ(shows.size(), count >= 4 ? 1u : 0u) << count;
      if (!shows.empty()) EXPECT_NEAR(shows[0], 2.0 + 3, 1.0 / 30 + 1e-6);  // at the 4th opening
    }
  }
}

}  // namespace
