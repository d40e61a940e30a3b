// SPDX-License-Identifier: MIT
// The four accessory shops on the stage, used as a child would: try on, buy, select, none, not enough coins.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/stage_script.h"

namespace {

using bibo_test::Call;
using bibo_test::Do;
using bibo_test::RunResult;
using bibo_test::RunStage;
using bibo_test::SeedStore;
using bibo_test::TempDir;

constexpr double kOpen = 2.0;  // the shop opens; its list is built in the next frame
constexpr double kTap = 2.2;

std::string Entry(const std::string& shop, int i, const std::string& part) {
  return "ShopUI/" + shop + "/Content/ShopEntry[" + std::to_string(i) + "]" + (part.empty() ? "" : "/" + part);
}

/// The shop opened at kOpen, then the clicks, one frame apart from kTap on.
RunResult Shop(std::vector<std::string> clicks, std::string store = "", double extra = 0.3) {
  std::vector<std::string> script = {Call(kOpen, "OpenCloseShop", "OpenShop.OpenShop1")};
  double at = kTap;
  for (auto& c : clicks) {
    script.push_back(c.rfind("{", 0) == 0 ? c : Do(at, "click", c));
    at += 0.1;
  }
  return RunStage(script, at + extra, std::move(store));
}

/// Part `part` of item i's entry in the dump, where every entry has the same path: the i-th of them.
nlohmann::json Item(const RunResult& r, const std::string& shop, int i, const std::string& part) {
  const std::string path = "ShopUI/" + shop + "/Content/ShopEntry/" + part;
  int seen = 0;
  for (auto& o : r.scene)
    if (o["path"] == path && seen++ == i) return o;
  return nullptr;
}

bool Active(const nlohmann::json& o) {
  EXPECT_FALSE(o.is_null());
  return !o.is_null() && o["active"].get<bool>();
}

bool Active(const RunResult& r, const std::string& path) {
  auto o = r.Object(path);
  EXPECT_FALSE(o.is_null()) << path;
  return !o.is_null() && o["active"].get<bool>();
}

TEST(AccessoryShopTest, ItemsBoughtInAnEarlierRunStartPurchasedWithNoMark) {
  TempDir dir;
  RunResult r = Shop({}, SeedStore(dir / "s.db", {{"HatItem2", 1}, {"HatItem5", 1}, {"HatItem5InUse", 1}}));
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    bool bought = i == 2 || i == 5;
    EXPECT_EQ(Item(r, "HatShop", i, "Buy")["interactable"], !bought);
    EXPECT_EQ(Item(r, "HatShop", i, "Buy/Label")["text"], bought ? "PURCHASED" : "BUY");
    EXPECT_FALSE(Active(Item(r, "HatShop", i, "Mark")));
    EXPECT_EQ(r.store["HatItem" + std::to_string(i) + "InUse"], 0);
    EXPECT_EQ(r.CountLog("info", "I==" + std::to_string(i)), bought ? 1 : 0);
  }
  EXPECT_EQ(Item(r, "HatShop", 11, "Price/Value")["text"], "120");
}

TEST(AccessoryShopTest, BuyingNeedsTheFullPriceAndWearsTheItemAtOnce) {
  // Hat 4 costs 30 coins.
  struct Case {
    int coins;
    bool buys;
  };
  for (Case c : {Case{30, true}, Case{29, false}, Case{100, true}}) {
    SCOPED_TRACE(c.coins);
    TempDir dir;
    RunResult r = Shop({Entry("HatShop", 4, "Buy")}, SeedStore(dir / "s.db", {{"coins", c.coins}}));
    EXPECT_EQ(r.store["coins"], c.buys ? c.coins - 30 : c.coins);
    EXPECT_EQ(r.store.value("HatItem4", 0), c.buys ? 1 : 0);
    EXPECT_EQ(r.CountLog("info", "You don't have enough coins!!"), c.buys ? 0 : 1);
    EXPECT_EQ(r.Events("trigger", "NoCoins").size(), c.buys ? 0u : 1u);
    EXPECT_EQ(Active(r, "CoinUI/RewardPanel"), !c.buys);
    if (!c.buys) continue;
    EXPECT_EQ(r.store["HatIndex"], 4);
    EXPECT_EQ(r.store["hatIndex"], 4);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(r.store["HatItem" + std::to_string(i) + "InUse"], i == 4 ? 1 : 0) << i;
    EXPECT_TRUE(Active(Item(r, "HatShop", 4, "Mark")));
    EXPECT_FALSE(Active(r, "ShopUI/HatShop/SelectButton"));
    EXPECT_EQ(Item(r, "HatShop", 4, "Buy/Label")["text"], "PURCHASED");
    EXPECT_TRUE(Active(r, "base/Body/Head/HatAnchor/Hat4"));
  }
}

TEST(AccessoryShopTest, TryingOnSelectingAndTheNoneButton) {
  TempDir dir;
  auto seeded = [&](const char* name) {
    return SeedStore(dir / name, {{"GlassesItem1", 1}, {"GlassesItem6", 1}});
  };
  // An unbought item: tried on, the select button greyed, the worn key untouched.
  RunResult tap = Shop({"ShopUI/GlassesTab", Entry("GlassesShop", 3, "Picture")}, seeded("a.db"));
  EXPECT_EQ(tap.store["glassesIndex"], 3);
  EXPECT_EQ(tap.store["GlassesIndex"], 8);
  EXPECT_TRUE(Active(tap, "ShopUI/GlassesShop/SelectButton"));
  EXPECT_FALSE(tap.Object("ShopUI/GlassesShop/SelectButton")["interactable"].get<bool>());
  EXPECT_TRUE(Active(tap, "base/Body/Head/GlassesAnchor/Glasses3"));

  // Bought items: the select button wears the one tapped last.
  RunResult select = Shop({"ShopUI/GlassesTab", Entry("GlassesShop", 1, "Picture"), Entry("GlassesShop", 6, "Picture"),
                           "ShopUI/GlassesShop/SelectButton"},
                          seeded("b.db"));
  EXPECT_EQ(select.store["GlassesIndex"], 6);
  EXPECT_EQ(select.store["GlassesItem6InUse"], 1);
  EXPECT_EQ(select.store["GlassesItem1InUse"], 0);
  EXPECT_TRUE(Active(Item(select, "GlassesShop", 6, "Mark")));
  EXPECT_FALSE(Active(Item(select, "GlassesShop", 1, "Mark")));
  EXPECT_FALSE(Active(select, "ShopUI/GlassesShop/SelectButton"));

  // The none button takes the category off at once and for good.
  RunResult none = Shop({"ShopUI/HairTab", "ShopUI/HairShop/NoneButton", "ShopUI/CloseShop"},
                        SeedStore(dir / "c.db", {{"HairItem2", 1}}));
  EXPECT_EQ(none.store["hairIndex"], 7);
  EXPECT_EQ(none.store["HairIndex"], 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(none.store["HairItem" + std::to_string(i) + "InUse"], 0);
    EXPECT_FALSE(Active(none, "base/Body/Head/HairAnchor/Hair" + std::to_string(i)));
  }
}

TEST(AccessoryShopTest, ClosingAfterATryOnBringsBackWhatIsWorn) {
  TempDir dir;
  // Hat 7 bought and worn, hat 5 only tried on: after closing, hat 7 is back on.
  RunResult r = Shop({Entry("HatShop", 7, "Buy"), Entry("HatShop", 5, "Picture"), "ShopUI/CloseShop"},
                     SeedStore(dir / "s.db", {{"coins", 60}}));
  EXPECT_EQ(r.store["HatIndex"], 7);
  EXPECT_EQ(r.store["hatIndex"], 7);
  EXPECT_TRUE(Active(r, "base/Body/Head/HatAnchor/Hat7"));
  EXPECT_FALSE(Active(r, "base/Body/Head/HatAnchor/Hat5"));
  EXPECT_FALSE(Active(r, "ShopUI"));
}

TEST(AccessoryShopTest, APurchaseIsStillThereInTheNextRun) {
  TempDir dir;
  std::string store = SeedStore(dir / "s.db", {{"coins", 25}});
  RunResult first = Shop({"ShopUI/ScarfTab", Entry("ScarfShop", 3, "Buy")}, store);
  EXPECT_EQ(first.store["coins"], 5);
  RunResult second = Shop({"ShopUI/ScarfTab"}, store);
  EXPECT_EQ(second.store["coins"], 5);
  EXPECT_EQ(second.store["ScarfItem3"], 1);
  EXPECT_EQ(Item(second, "ScarfShop", 3, "Buy/Label")["text"], "PURCHASED");
  EXPECT_FALSE(Item(second, "ScarfShop", 3, "Buy")["interactable"].get<bool>());
  EXPECT_EQ(second.CountLog("info", "I==3"), 1);
}

TEST(AccessoryShopTest, CoinsCreditedJustBeforeABuyAreSpentNotLost) {
  TempDir dir;
  // 50 coins of a finished video wait in the store; the wallet credits them in the first frame and the
  // child buys hat 6 (50 coins) in the second, before the keeper's own frame has seen the new balance.
  std::vector<std::string> script = {Call(0.01, "OpenCloseShop", "OpenShop.OpenShop1"),
                                     Do(0.04, "click", Entry("HatShop", 6, "Buy"))};
  RunResult r = RunStage(script, 0.3, SeedStore(dir / "s.db", {{"coins", 0}, {"coinsNumberReward", 50}}));
  EXPECT_EQ(r.store["HatItem6"], 1);
  EXPECT_EQ(r.store["coins"], 0);
  EXPECT_EQ(r.CountLog("info", "You don't have enough coins!!"), 0);
}

TEST(AccessoryShopTest, TwoBuysInOneFrameNeverSpendMoreThanTheBalance) {
  TempDir dir;
  // Hats 3 and 4 cost 30 each; both buttons are pressed in the same frame with 30 coins.
  std::vector<std::string> script = {Call(kOpen, "OpenCloseShop", "OpenShop.OpenShop1"),
                                     Do(kTap, "click", Entry("HatShop", 3, "Buy")),
                                     Do(kTap, "click", Entry("HatShop", 4, "Buy"))};
  RunResult r = RunStage(script, kTap + 0.3, SeedStore(dir / "s.db", {{"coins", 30}}));
  EXPECT_EQ(r.store["coins"], 0);
  EXPECT_EQ(r.store.value("HatItem3", 0) + r.store.value("HatItem4", 0), 1);
  EXPECT_EQ(r.CountLog("info", "You don't have enough coins!!"), 1);
}

TEST(AccessoryShopTest, APurchaseCheersWithASoundAndStarsBurstingOverTheItem) {
  struct Case {
    const char* what;
    std::vector<std::string> script;
    int coins;
    bool cheers;
  } cases[] = {
      {"a hat", {Call(kOpen, "OpenCloseShop", "OpenShop.OpenShop1"), Do(kTap, "click", Entry("HatShop", 4, "Buy"))}, 30,
       true},
      {"too few coins", {Call(kOpen, "OpenCloseShop", "OpenShop.OpenShop1"), Do(kTap, "click", Entry("HatShop", 4, "Buy"))},
       29, false},
      {"a friend", {Do(kOpen, "click", "CharacterShop/Content/FriendsButton"),
                    Do(kTap, "click", "CharacterShop/Content/Panel/Content/ShopEntry[1]/Buy")}, 100, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string soon = std::to_string(kTap + 0.15) + ":" + (dir / "soon.png");
    const std::string later = std::to_string(kTap + 1.2) + ":" + (dir / "later.png");
    RunResult r = RunStage(c.script, kTap + 1.3, SeedStore(dir / "s.db", {{"coins", c.coins}}), "silence",
                           {"--screenshot", soon, "--screenshot", later});
    int cheers = 0;
    for (auto& e : r.Events("play", "Sparkle")) cheers += e["clip"] == "cheer.wav";
    EXPECT_EQ(cheers, c.cheers ? 1 : 0);
    EXPECT_EQ(r.Events("trigger", "Sparkle").size(), c.cheers ? 1u : 0u);
    if (std::string(c.what) != "a hat") continue;
    // Gold stars over hat 4's entry (the middle of the shop's second row), gone a second later.
    auto gold = [&](const std::string& file) {
      bibo_test::Picture p(file);
      EXPECT_TRUE(p.ok());
      int n = 0;
      for (int x = 1440; x < 1680; x += 2)
        for (int row = 300; row < 545; row += 2) {  // from the top
          bibo_test::Rgb px = p.At(x, 1079 - row);
          n += px.r > 230 && px.g > 180 && px.b < 110;
        }
      return n;
    };
    EXPECT_GT(gold(dir / "soon.png"), gold(dir / "later.png") + 300);
  }
}

}  // namespace
