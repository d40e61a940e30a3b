// SPDX-License-Identifier: MIT
// The character shop, the profile of bought characters and the stage character wearing the chosen look.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/stage_script.h"

namespace {

using bibo_test::Do;
using bibo_test::Picture;
using bibo_test::Rgb;
using bibo_test::RunResult;
using bibo_test::RunStage;
using bibo_test::SeedStore;
using bibo_test::TempDir;

// Plays the game with timed clicks and checks what the run hands back: the dumped scene, the saved
// store, the events and log, and a screenshot for the fur colour. A store seeded beforehand sets
// coins, owned friends and in-use flags. Handing the same store path to a later run acts as a
// restart, so the order of such runs matters. The position in this list ties the parts together:
// shop entry i, "PlayerIndex" i and portrait i mean the same friend, while a place among the
// profile's avatars counts only owned friends.
const std::vector<std::string> kLooks = {"Bibo", "Rosy", "Mint", "Sunny", "Grape", "Choco"};
const std::string kEntries = "CharacterShop/Content/Panel/Content/ShopEntry";

// Click paths carry the index, so Entry(1, "Buy") ends in "ShopEntry[1]/Buy". The dump has no such
// index, which is why reading an entry back goes through Item instead.
std::string Entry(int i, const std::string& part) { return kEntries + "[" + std::to_string(i) + "]/" + part; }

/// Part of entry i in the dump, where all entries share one path.
nlohmann::json Item(const RunResult& r, const std::string& prefix, int i, const std::string& part) {
  // The && stops at the path test, so the counter moves only on a matching object: for i = 1 the
  // first match raises it from 0 to 1 and the second is returned. This relies on the dump listing
  // the entries in shop order.
  int seen = 0;
  for (auto& o : r.scene)
    if (o["path"] == prefix + "/" + part && seen++ == i) return o;
  // Becomes a JSON null. A text comparison on it then simply fails, while get<bool>() on one of
  // its fields throws, so a missing entry cannot pass as an unmarked one.
  return nullptr;
}

// Reads the marks from the scene and not from the stored flags, so a test can hold one against the
// other. The result is in ascending order, and more than one element means that several friends
// are marked at once.
std::vector<int> Marked(const RunResult& r) {
  std::vector<int> marked;
  for (int i = 0; i < 6; ++i)
    if (Item(r, kEntries, i, "Mark")["active"].get<bool>()) marked.push_back(i);
  return marked;
}

/// The friends panel opened at 2 s, then the clicks a frame apart.
RunResult Friends(const std::vector<std::string>& clicks, const std::string& store) {
  std::vector<std::string> script = {Do(2.0, "click", "CharacterShop/Content/FriendsButton")};
  double at = 2.2;
  // The time is advanced before it is used, so the clicks fall at 2.3, 2.4, 2.5 and so on. Three
  // clicks end the run at 2.8; with none it ends at 2.5, with the panel just opened.
  for (auto& c : clicks) script.push_back(Do(at += 0.1, "click", c));
  return RunStage(script, at + 0.3, store);
}

TEST(CharacterShopTest, TheFirstStartSeedsTheInUseFlagsOnceAndMarksTheLowestFlaggedCharacter) {
  TempDir dir;
  struct Case {
    std::vector<std::pair<std::string, int>> stored;
    // Must hold at least one index, as the flag check below reads its first element.
    std::vector<int> marked;
    int playerIndex;
  };
  const Case cases[] = {
      {{}, {0}, 0},  // a fresh install: Bibo is the one in use
      // Seeded already: the stored flags hold, and of two flags only the lower index stays.
      {{{"isRead", 1}, {"BiboInUse", 0}, {"RosyInUse", 1}, {"MintInUse", 1}}, {1}, 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    // Every case gets its own database (s0.db, s1.db) in the shared folder, so flags written by
    // one run cannot leak into the next.
    RunResult r = Friends({}, SeedStore(dir / ("s" + std::to_string(n++) + ".db"), c.stored));
    EXPECT_EQ(Marked(r), c.marked);
    EXPECT_EQ(r.store["PlayerIndex"], c.playerIndex);
    EXPECT_EQ(r.store["isRead"], 1);
    // Checks the flags that must be cleared as well as the one that stays: in the second case Mint
    // was seeded with 1 and has to be written back as 0.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(r.store[kLooks[i] + "InUse"], i == c.marked[0] ? 1 : 0) << kLooks[i];
  }
}

TEST(CharacterShopTest, BuyingOffersTheNewFriendAndTheSelectButtonChoosesTheOneTappedLast) {
  TempDir dir;
  // All three runs below share this store. The 260 coins become 160 after Rosy is bought, which is
  // then too little for the last run's purchase.
  std::string store = SeedStore(dir / "s.db", {{"coins", 260}, {"Mint", 1}});
  // Buy Rosy (100) and tap Mint then Rosy: Bibo stays marked until select is pressed.
  RunResult bought = Friends({Entry(1, "Buy"), Entry(2, "Picture"), Entry(1, "Picture")}, store);
  EXPECT_EQ(bought.store["coins"], 160);
  EXPECT_EQ(bought.store["Rosy"], 1);
  EXPECT_EQ(Marked(bought), std::vector<int>{0});
  EXPECT_TRUE(bought.Object("CharacterShop/Content/Panel/SelectButton")["active"].get<bool>());
  EXPECT_EQ(Item(bought, kEntries, 1, "Buy/Label")["text"], "PURCHASED");

  // Nothing is bought here, as Rosy is already owned from the run before. Mint is tapped first so
  // that a select button that took the first tap would mark 2 and fail.
  RunResult chosen = Friends({Entry(2, "Picture"), Entry(1, "Picture"), "CharacterShop/Content/Panel/SelectButton"},
                             store);
  EXPECT_EQ(Marked(chosen), std::vector<int>{1});
  EXPECT_EQ(chosen.store["PlayerIndex"], 1);
  EXPECT_FALSE(chosen.Object("CharacterShop/Content/Panel/SelectButton")["active"].get<bool>());

  RunResult poor = Friends({Entry(5, "Buy")}, store);  // Choco costs 300
  EXPECT_EQ(poor.store["coins"], 160);
  // A friend never bought may have no key at all, so a missing one counts as 0.
  EXPECT_EQ(poor.store.value("Choco", 0), 0);
  EXPECT_EQ(poor.CountLog("info", "You don't have enough coins!!"), 1);
  EXPECT_EQ(poor.Events("trigger", "NoCoins").size(), 1u);
}

TEST(CharacterShopTest, TheFreeFriendIsOwnedFromTheFirstStartAndStandsFirstInTheProfile) {
  struct Case {
    std::vector<std::pair<std::string, int>> seeded;
    std::vector<std::string> avatars;  // pictures in the profile
  };
  const Case cases[] = {
      {{}, {"portrait0.svg"}},                                         // a fresh install
      {{{"isRead", 1}, {"Rosy", 1}}, {"portrait0.svg", "portrait1.svg"}},  // an install from before
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.avatars.size());
    TempDir dir;
    std::string store = SeedStore(dir / "s.db", c.seeded);
    RunResult r = RunStage({Do(2.0, "click", "StageUI/ProfileButton")}, 2.5, store);
    // Holds for the second case too, where "isRead" is already 1 but no "Bibo" key was seeded:
    // ownership of him must not depend on the first-start seeding.
    EXPECT_EQ(r.store["Bibo"], 1);
    EXPECT_EQ(Item(r, kEntries, 0, "Buy/Label")["text"], "PURCHASED");
    EXPECT_FALSE(Item(r, kEntries, 0, "Buy")["interactable"].get<bool>());
    // Two expected avatars mean that Rosy was seeded as owned, so the avatar count also decides
    // her label.
    EXPECT_EQ(Item(r, kEntries, 1, "Buy/Label")["text"], c.avatars.size() > 1 ? "PURCHASED" : "BUY");
    std::vector<std::string> avatars;
    for (auto& o : r.scene)
      if (o["path"] == "ProfileUI/Avatars/AvatarEntry/Picture") avatars.push_back(o["sprite"]);
    EXPECT_EQ(avatars, c.avatars);
    EXPECT_EQ(r.Object("ProfileUI/Name")["text"], "Bibo");
    EXPECT_EQ(r.store.value("coins", 0), 0);  // owning him cost nothing
  }
}

TEST(CharacterShopTest, TheProfileShowsFriendsBoughtAndChosenInTheShopDuringTheSameVisit) {
  struct Case {
    std::vector<std::string> after;  // clicks once Rosy is bought and chosen in the shop
    std::string name;                // the friend shown large, and the only one highlighted
    // The position counts owned friends, the look counts all six. They agree here only because
    // Bibo and Rosy are the first two.
    int position, look;
  };
  const std::string profile = "StageUI/ProfileButton", bibo = "ProfileUI/Avatars/AvatarEntry[0]",
                    close = "ProfileUI/Close";
  // The second case closes and reopens the profile after choosing Bibo, so the highlight is
  // checked on a panel shown anew.
  const Case cases[] = {
      {{profile}, "Rosy", 1, 1},
      {{profile, bibo, close, profile}, "Bibo", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after.size());
    TempDir dir;
    std::string store = SeedStore(dir / "s.db", {{"coins", 500}});
    // No picture is tapped between buying and selecting: the purchase alone must make Rosy the one
    // that the select button takes.
    std::vector<std::string> script = {Do(2.0, "click", "CharacterShop/Content/FriendsButton"),
                                       Do(2.2, "click", Entry(1, "Buy")),
                                       Do(2.4, "click", "CharacterShop/Content/Panel/SelectButton"),
                                       Do(2.6, "click", "CharacterShop/Content/Panel/Close")};
    double at = 2.8;
    for (auto& click : c.after) script.push_back(Do(at += 0.2, "click", click));
    RunResult r = RunStage(script, at + 0.3, store);
    std::vector<std::string> pictures;
    std::vector<bool> lit;
    for (auto& o : r.scene) {
      if (o["path"] == "ProfileUI/Avatars/AvatarEntry/Picture") pictures.push_back(o["sprite"]);
      // White is the plain tint, so any other colour counts as highlighted.
      if (o["path"] == "ProfileUI/Avatars/AvatarEntry") lit.push_back(o["color"] != nlohmann::json{1, 1, 1, 1});
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"portrait0.svg", "portrait1.svg"}));
    EXPECT_EQ(lit, (std::vector<bool>{c.position == 0, c.position == 1}));
    EXPECT_EQ(r.Object("ProfileUI/Name")["text"], c.name);
    EXPECT_EQ(r.store["PlayerIndexInList"], c.position);
    EXPECT_EQ(r.store["PlayerIndex"], c.look);
    EXPECT_EQ(r.store["coins"], 400);
  }
}

TEST(CharacterShopTest, ATapBesideTheFriendsOrProfilePanelClosesItAndReachesNoStageButton) {
  struct Case {
    std::string open, panel;
  };
  for (const Case& c : {Case{"CharacterShop/Content/FriendsButton", "CharacterShop/Content/Panel"},
                        Case{"StageUI/ProfileButton", "ProfileUI"}}) {
    SCOPED_TRACE(c.open);
    // A mouse press where the menu button shows (design px -840, 430; 108 px per world unit).
    std::vector<std::string> script = {Do(2.0, "click", c.open)};
    // The press is given by position instead of by object path, so what lies on top there decides
    // who gets it. The pixels are divided by 108 to give world units: about -7.78 and 3.98.
    for (auto [at, button] : {std::pair{2.5, "down"}, std::pair{2.6, "up"}})
      script.push_back(bibo_test::At(at, std::string("\"do\": \"mouse\", \"button\": \"") + button +
                                             "\", \"x\": " + std::to_string(-840 / 108.0) +
                                             ", \"y\": " + std::to_string(430 / 108.0)));
    RunResult r = RunStage(script, 3.0);
    // Reaching the menu button would load another scene and add a second event.
    EXPECT_EQ(r.Events("scene").size(), 1u);  // still on the stage
    EXPECT_FALSE(r.Object(c.panel)["active"].get<bool>());
    EXPECT_TRUE(r.Object("StageUI")["active"].get<bool>());
  }
}

TEST(CharacterShopTest, TheProfileListsBoughtFriendsAndATapChoosesOne) {
  TempDir dir;
  // Bought: Bibo, Mint, Grape -> avatars 0, 1, 2; avatar 2 is Grape (number 4).
  std::string store = SeedStore(dir / "s.db", {{"Bibo", 1}, {"Mint", 1}, {"Grape", 1}});
  std::vector<std::string> script = {Do(2.0, "click", "StageUI/ProfileButton"),
                                     Do(2.2, "click", "ProfileUI/Avatars/AvatarEntry[2]")};
  RunResult r = RunStage(script, 2.5, store);
  std::vector<nlohmann::json> entries;
  for (auto& o : r.scene)
    if (o["path"] == "ProfileUI/Avatars/AvatarEntry") entries.push_back(o);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]["color"], (nlohmann::json{1, 1, 1, 1}));
  EXPECT_EQ(entries[1]["color"], (nlohmann::json{1, 1, 1, 1}));
  // The highlight is recognised by its blue channel, compared with a tolerance because it is a
  // float.
  EXPECT_NEAR(entries[2]["color"][2].get<float>(), 0.25f, 1e-6);
  // The two numbers differ on purpose: Grape is third among the owned friends but number 4 of all
  // six, so mixing up the indices shows here.
  EXPECT_EQ(r.store["PlayerIndexInList"], 2);
  EXPECT_EQ(r.store["PlayerIndex"], 4);
  EXPECT_EQ(r.Object("ProfileUI/Name")["text"], "Grape");
  EXPECT_EQ(r.Object("ProfileUI/Current")["sprite"], "portrait4.svg");
}

TEST(CharacterShopTest, TheStageCharacterWearsTheChosenLook) {
  TempDir dir;
  const Rgb blue{71, 181, 255}, pink{255, 143, 199};
  // Sums the differences of the three channels. Blue and pink lie 184 + 38 + 56 = 278 apart, so
  // with a limit of 60 no pixel can pass for both.
  auto near = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 60; };
  struct Case {
    int playerIndex;
    Rgb fur;
  };
  // 99 names no friend, and the stage must then fall back to the blue look of number 0.
  for (Case c : {Case{0, blue}, Case{1, pink}, Case{99, blue}}) {
    SCOPED_TRACE(c.playerIndex);
    std::string shot = dir / ("stage" + std::to_string(c.playerIndex) + ".png");
    // As a run that chose the friend left it: the shop's in-use flag agrees with "PlayerIndex".
    std::vector<std::pair<std::string, int>> stored = {{"isRead", 1}, {"PlayerIndex", c.playerIndex}};
    // Keeps 99 from indexing past the end of the six names; that case is stored without an in-use
    // flag.
    if (c.playerIndex < 6) stored.push_back({kLooks[c.playerIndex] + "InUse", 1});
    RunStage({}, 1, SeedStore(dir / ("s" + std::to_string(c.playerIndex) + ".db"), stored), "silence",
             {"--screenshot", "0.5:" + shot});
    Picture picture(shot);
    // Stops the test before a pixel is read from a picture that did not load.
    ASSERT_TRUE(picture.ok());
    EXPECT_PRED2(near, picture.At(870, 640), c.fur);  // the head, left of the face
  }
}

TEST(CharacterShopTest, TheFriendChosenLastInEitherPanelIsOnStageAfterARestart) {
  const std::string profile = "StageUI/ProfileButton", closeProfile = "ProfileUI/Close",
                    friends = "CharacterShop/Content/FriendsButton", select = "CharacterShop/Content/Panel/SelectButton",
                    closeShop = "CharacterShop/Content/Panel/Close";
  // Takes the place among owned friends. With Bibo and Rosy owned, 0 and 1 happen to equal their
  // look numbers.
  auto avatar = [](int k) { return "ProfileUI/Avatars/AvatarEntry[" + std::to_string(k) + "]"; };
  const Rgb blue{71, 181, 255}, pink{255, 143, 199};
  auto near = [](Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 60; };
  struct Case {
    const char* what;
    std::vector<std::string> clicks;
    int look;
    Rgb fur;
  };
  // Bibo and Rosy are both the child's; Bibo is in use from the first start.
  const Case cases[] = {
      {"Rosy in the shop, then Bibo in the profile",
       {friends, Entry(1, "Picture"), select, closeShop, profile, avatar(0), closeProfile}, 0, blue},
      {"Rosy in the profile", {profile, avatar(1), closeProfile}, 1, pink},
      {"Rosy in the profile, then Bibo in the shop",
       {profile, avatar(1), closeProfile, friends, Entry(0, "Picture"), select, closeShop}, 0, blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // Only Rosy is seeded, since Bibo is owned from the first start without a key.
    std::string store = SeedStore(dir / "s.db", {{"Rosy", 1}});
    std::vector<std::string> script;
    double at = 2.0;
    // Clicks start at 2.2 and come 0.2 s apart; the seven of the first case end at 3.4 and the run
    // at 3.7.
    for (auto& click : c.clicks) script.push_back(Do(at += 0.2, "click", click));
    RunResult first = RunStage(script, at + 0.3, store);
    EXPECT_EQ(first.store["PlayerIndex"], c.look);
    // The next run: the stage, the shop's mark and the profile all name the same friend.
    std::string shot = dir / "stage.png";
    // The picture is taken at 1.0, before the first click at 2.0, so no panel opened by the script
    // can cover the character. None of these clicks chooses a friend, so what is checked comes
    // from the store the first run left.
    RunResult next = RunStage({Do(2.0, "click", friends), Do(2.2, "click", closeShop), Do(2.4, "click", profile)}, 2.7,
                              store, "silence", {"--screenshot", "1.0:" + shot});
    EXPECT_EQ(next.store["PlayerIndex"], c.look);
    EXPECT_EQ(Marked(next), std::vector<int>{c.look});
    EXPECT_EQ(next.Object("ProfileUI/Name")["text"], kLooks[c.look]);
    Picture picture(shot);
    ASSERT_TRUE(picture.ok());
    EXPECT_PRED2(near, picture.At(870, 640), c.fur);
  }
}

TEST(CharacterShopTest, TheShopStaysForTheWholeRunAndShowsOnlyOnTheStage) {
  std::vector<std::string> out = {Do(2.0, "click", "StageUI/MenuButton")};
  RunResult menu = RunStage(out, 2.5);
  EXPECT_FALSE(menu.Object("CharacterShop/Content")["active"].get<bool>());
  // Back on the stage, its button comes with the stage's interface, 1.5 s after the load.
  RunResult back = RunStage({out[0], Do(2.5, "click", "UI/GameScene")}, 4.2);
  int shops = 0;
  // Counted over the whole dump, as a second shop made on the way back would show up as another
  // object of the same name.
  for (auto& o : back.scene) shops += o["name"] == "CharacterShop";
  EXPECT_EQ(shops, 1);
  EXPECT_TRUE(back.Object("CharacterShop/Content")["active"].get<bool>());
  int built = 0;
  for (auto& o : back.scene) built += o["path"] == kEntries;
  EXPECT_EQ(built, 6);  // built once, not again on the way back
  RunResult wardrobe = RunStage({bibo_test::Call(2.0, "OpenCloseShop", "OpenShop.OpenShop1")}, 2.5);
  EXPECT_FALSE(wardrobe.Object("CharacterShop/Content")["active"].get<bool>());  // not over the wardrobe
}

}  // namespace
