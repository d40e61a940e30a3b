// SPDX-License-Identifier: MIT
// The wardrobe on the stage: what the character wears, the shop and song canvases, the shop's pose.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/stage_script.h"


namespace {

using bibo_test::Call;
using bibo_test::RunResult;
using bibo_test::RunStage;

// Opens the shop and the song list by scripted calls and clicks, then checks which canvases, tabs
// and accessories are active, what is stored, and where pixels and adverts appear. Shown turns one
// accessory list into the indexes worn, and OpenRepeatedly builds the open and close rounds behind
// the advert count. Events give the order and time of what happened, while the object dump gives
// only the end state. Each entry here pairs the prefix of a list's object names with its number of
// items, so the valid indexes run from 0 to one below that number.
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
    // An object that isn't found is a failure in itself; otherwise a renamed path would look like
    // an accessory that isn't worn, and a test expecting none would pass.
    EXPECT_FALSE(o.is_null()) << prefix << i;
    if (!o.is_null() && o["active"].get<bool>()) shown.push_back(i);
  }
  return shown;
}

// Closing is tested after both openings because it restores the canvases but not the animator:
// after the shop "Speed" stays at -1, after the song list it is 1.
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
    // Each state event overwrites the one before, leaving the latest. An empty name means the
    // animator never changed state, which is read as Idle.
    std::string last;
    for (auto& e : r.Events("state"))
      if (e["object"] == "base") last = e["name"];
    EXPECT_EQ(last.empty() ? std::string("Idle") : last, c.state);
  }
}

// The none value equals the number of items, one past the last index: 12 for hats, 7 for hair.
// Each category is stored under two keys that differ only in their first letter's case, and both
// must hold it.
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
  // tabs[i] and shops[i] belong together, so the two arrays must keep the same order. Each pick
  // gets a run of its own and checks all four pairs, which also catches a shop left open or a
  // second tab left locked.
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

// The hat is clicked without choosing a tab first, so this relies on the hat shop being the one in
// front when the shop opens.
TEST(WardrobeTest, TheCharacterWearsOneItemOfEachCategoryBesideTheShopPanel) {
  bibo_test::TempDir dir;
  // Tried on in the open shop: the crown, round red glasses, pink curls and the red striped scarf. The
  // shop's pose turns the character and is straight again after one 3.2 s turn.
  std::vector<std::string> script = {Call(2.0, "OpenCloseShop", "OpenShop.OpenShop1"),
                                     bibo_test::Do(2.2, "click", "ShopUI/HatShop/Content/ShopEntry[1]/Picture"),
                                     bibo_test::Do(2.3, "click", "ShopUI/GlassesTab"),
                                     bibo_test::Do(2.4, "click", "ShopUI/GlassesShop/Content/ShopEntry[0]/Picture"),
                                     bibo_test::Do(2.5, "click", "ShopUI/HairTab"),
                                     bibo_test::Do(2.6, "click", "ShopUI/HairShop/Content/ShopEntry[4]/Picture"),
                                     bibo_test::Do(2.7, "click", "ShopUI/ScarfTab"),
                                     bibo_test::Do(2.8, "click", "ShopUI/ScarfShop/Content/ShopEntry[0]/Picture")};
  std::string shot = dir / "dressed.png";
  // The shop opens at 2.0 s and the turn takes 3.2 s, so 5.2 s is when the character is straight
  // again. An earlier picture would have the sampled points in other places.
  RunStage(script, 5.5, "", "silence", {"--screenshot", "5.2:" + shot});
  bibo_test::Picture picture(shot);
  ASSERT_TRUE(picture.ok());
  auto near = [](bibo_test::Rgb a, bibo_test::Rgb b) {
    // Adds up the differences of the three channels. The closest two colours below, pink and
    // cream, are 64 + 101 + 15 apart at most by channel order, well beyond the limit of 60.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 60;
  };
  const bibo_test::Rgb gold{255, 200, 61}, red{255, 79, 94}, pink{255, 143, 199}, cream{255, 244, 214};
  EXPECT_PRED2(near, picture.At(1010, 794), gold);  // the crown
  EXPECT_PRED2(near, picture.At(873, 604), red);    // the left glasses frame
  EXPECT_PRED2(near, picture.At(860, 726), pink);   // a curl beside the crown
  EXPECT_PRED2(near, picture.At(1000, 450), red);   // the scarf round the neck, between two stripes
  EXPECT_PRED2(near, picture.At(1500, 300), cream);  // the shop panel
}

/// The worn index of each place as the character shows it: the one shown object, or the none value.
std::vector<int> Wearing(const RunResult& r) {
  std::vector<int> out;
  for (auto& [prefix, count] : kCategories) {
    std::vector<int> shown = Shown(r, prefix, count);
    EXPECT_LE(shown.size(), 1u) << prefix;
    out.push_back(shown.empty() ? count : shown[0]);
  }
  return out;
}

TEST(WardrobeTest, WhatTheChildChoseIsKeptAcrossTheEarButtonStageLoadsAndRestarts) {
  using bibo_test::Do;
  bibo_test::TempDir dir;
  const std::string store = bibo_test::SeedStore(dir / "s.db", {{"coins", 100}});
  const std::string ear = "StageUI/TalkBackButton";
  // The child buys hat 4 (30 coins) and takes the glasses off; hair and scarf are never chosen.
  const std::vector<std::string> shop = {Call(2.0, "OpenCloseShop", "OpenShop.OpenShop1"),
                                         Do(2.2, "click", "ShopUI/HatShop/Content/ShopEntry[4]/Buy"),
                                         Do(2.3, "click", "ShopUI/GlassesTab"),
                                         Do(2.4, "click", "ShopUI/GlassesShop/NoneButton"),
                                         Do(2.5, "click", "ShopUI/CloseShop")};
  struct Case {
    const char* what;
    std::vector<std::string> script;
    double seconds;
    bool randomScarf;  ///< the talk-back mode's random outfit is on the scarf's place
  };
  auto then = [&](std::vector<std::string> more) {
    std::vector<std::string> script = shop;
    script.insert(script.end(), more.begin(), more.end());
    return script;
  };
  const Case cases[] = {
      {"the ear button dresses only the places never chosen", then({Do(3.0, "click", ear)}), 3.5, true},
      {"out to the menu and back", then({Do(3.0, "click", ear), Do(3.2, "click", "StageUI/MenuButton"),
                                         Do(3.6, "click", "UI/GameScene")}), 4.5, false},
      {"the next run, ear button and all", {Do(2.0, "click", ear)}, 2.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunResult r = RunStage(c.script, c.seconds, store);
    std::vector<int> wearing = Wearing(r);
    EXPECT_EQ(wearing[0], 4);  // the hat bought
    EXPECT_EQ(wearing[1], 8);  // no glasses: taken off with the none button
    EXPECT_EQ(wearing[2], 7);  // hair: the random outfit never picks it
    if (c.randomScarf) EXPECT_LT(wearing[3], 12);
    else EXPECT_EQ(wearing[3], 12);
    EXPECT_EQ(r.store["HatIndex"], 4);
    EXPECT_EQ(r.store["GlassesIndex"], 8);
    EXPECT_EQ(r.store["coins"], 70);
  }
  // The shop knows what is worn: hat 4 carries the mark, so tapping it offers no select button.
  RunResult open = RunStage({Call(2.0, "OpenCloseShop", "OpenShop.OpenShop1"),
                             Do(2.2, "click", "ShopUI/HatShop/Content/ShopEntry[4]/Picture")},
                            2.5, store);
  std::vector<int> marked;
  int entry = 0;
  for (auto& o : open.scene) {
    if (o["path"] != "ShopUI/HatShop/Content/ShopEntry/Mark") continue;
    if (o["active"].get<bool>()) marked.push_back(entry);
    ++entry;
  }
  EXPECT_EQ(marked, std::vector<int>{4});
  EXPECT_FALSE(open.Object("ShopUI/HatShop/SelectButton")["active"].get<bool>());
}

TEST(WardrobeTest, TryingOnStartsFromWhatTheCharacterWears) {
  using bibo_test::Do;
  bibo_test::TempDir dir;
  // Bought and chosen in an earlier run: hat 7. The ear button adds a random pair of glasses and scarf.
  const std::string store = bibo_test::SeedStore(dir / "s.db", {{"HatItem7", 1}, {"HatIndex", 7}, {"HatChosen", 1}});
  RunResult before = RunStage({Do(2.0, "click", "StageUI/TalkBackButton")}, 2.5, store);
  const std::vector<int> worn = Wearing(before);
  ASSERT_EQ(worn[0], 7);
  ASSERT_LT(worn[1], 8);
  RunResult open = RunStage({Do(2.0, "click", "StageUI/TalkBackButton"), Do(2.2, "click", "StageUI/TalkBackButton"),
                             Call(2.4, "OpenCloseShop", "OpenShop.OpenShop1"),
                             Do(2.6, "click", "ShopUI/ScarfTab"),
                             Do(2.7, "click", "ShopUI/ScarfShop/Content/ShopEntry[2]/Picture")},
                            3.0, store);
  ASSERT_TRUE(open.Object("ShopUI")["active"].get<bool>());
  std::vector<int> trying = Wearing(open);
  EXPECT_EQ(trying[0], worn[0]);
  EXPECT_EQ(trying[1], worn[1]);
  EXPECT_EQ(trying[2], 7);
  EXPECT_EQ(trying[3], 2);  // only the scarf tapped changes
}

/// Opens the shop (or the song list) `count` times, closing it in between, with the advert preloaded.
RunResult OpenRepeatedly(const std::string& open, const std::string& preload, int count) {
  // The advert is requested 1.5 s before the first opening, so that one can be ready to show when
  // it is asked for.
  std::vector<std::string> script = {Call(0.5, "AdService", "AdmobAds." + preload)};
  // Opens on the whole seconds and closes half a second later: a count of 4 opens at 2, 3, 4 and 5
  // s, and the run ends at 6 s.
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
      if (!shows.empty()) {
        EXPECT_NEAR(shows[0], 2.0 + 3, 1.0 / 30 + 1e-6);  // at the 4th opening
      }
    }
  }
}

// Takes two runs: the first finds where the close button lies with both strips up, and the second
// repeats the script and taps that spot. A mouse tap is used instead of a click on the named
// object, so that a strip covering the button could take it.
TEST(WardrobeTest, WithBothAdvertStripsUpATapOnTheCloseButtonClosesTheShopAndOpensNoAdvert) {
  // The strips come with the first menu and stay when the stage comes back.
  std::vector<std::string> script = {bibo_test::Do(3.0, "click", "StageUI/MenuButton"),
                                     bibo_test::Do(4.0, "click", "UI/GameScene"),
                                     Call(6.0, "OpenCloseShop", "OpenShop.OpenShop1")};
  RunResult open = RunStage(script, 6.5);
  auto banners = open.Events("ad");
  ASSERT_EQ(std::count_if(banners.begin(), banners.end(),
                          [](auto& e) { return e["action"] == "loaded" && e["kind"] == "banner"; }),
            2);
  auto at = open.Object("ShopUI/CloseShop")["position"];
  // Stops here if the button has no position, since the indexing below needs an array.
  ASSERT_TRUE(at.is_array());
  // The stage camera shows 10 world units over the 1,080 design px of the screen's height.
  const double x = at[0].get<double>() / 108, y = at[1].get<double>() / 108;
  for (const char* phase : {"down", "up"})
    script.push_back(bibo_test::At(std::string(phase) == "down" ? 7.0 : 7.1,
                                   std::string("\"do\": \"mouse\", \"button\": \"") + phase + "\", \"x\": " +
                                       std::to_string(x) + ", \"y\": " + std::to_string(y)));
  RunResult r = RunStage(script, 7.5);
  EXPECT_FALSE(r.Object("ShopUI")["active"].get<bool>());
  EXPECT_TRUE(r.Object("StageUI")["active"].get<bool>());
  // The tap must not reach a strip as well, so no advert of either run's kinds may report a click.
  for (auto& e : r.Events("ad")) EXPECT_NE(e["action"], "click") << e.dump();
}

}  // namespace
