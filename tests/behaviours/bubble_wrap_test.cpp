// SPDX-License-Identifier: MIT
// The bubble wrap of the toy carousel ("fidget") through the bibo binary: bubbles pop once under a touch
// or a click, stay pressed, and come back when the carousel asks for a refresh; and DestroyMe.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/toy_script.h"

namespace {

using namespace bibo_test;
using nlohmann::json;

// Bubbles of the first sheet: rows of seven, 1.75 apart, the top row at y 2.4.
constexpr double kTopY = 2.4, kStep = 1.75;

// Counts by sprite, so it measures what is drawn at the end of the run, whatever sounds were
// played.
int Pressed(const RunResult& r) {
  int n = 0;
  for (auto& b : Dumped(r, "Bubble", true)) n += b["sprite"] == "bubble_pressed.svg";
  return n;
}

struct PopCase {
  const char* name;
  std::vector<std::string> script;
  size_t pops;     // popping sounds
  int pressedEnd;  // pressed bubbles at the end
  int refreshEnd;  // stored "refresh" at the end (-1: never written)
};

// Joins the parts in the order given and does not sort them, so the cases list them by time. A
// single ClickButton is one string and needs its own braces to count as a part.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (auto& p : parts) Append(out, p);
  return out;
}

class BubblePopTest : public ::testing::TestWithParam<PopCase> {};

TEST_P(BubblePopTest, BubblesPopOncePerRefresh) {
  const PopCase& c = GetParam();
  RunResult r = RunScene("fidget", 40, c.script);
  auto pops = r.Events("oneshot");
  EXPECT_EQ(pops.size(), c.pops);
  for (auto& p : pops) EXPECT_EQ(p["clip"], "bubble.wav");
  EXPECT_EQ(Pressed(r), c.pressedEnd);
  // The fallback of -1 keeps "never written" apart from a stored 0.
  EXPECT_EQ(r.store.value("refresh", -1), c.refreshEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, BubblePopTest,
    ::testing::Values(
        PopCase{"OneTouch", Tap(0.1, 0, kTopY), 1, 1, 0},
        PopCase{"OneClick", MouseClick(0.1, 0, kTopY), 1, 1, 0},
        PopCase{"TwoBubbles", Join({Tap(0.1, 0, kTopY), MouseClick(0.3, kStep, kTopY - kStep)}), 2, 2, 0},
        PopCase{"APressedBubbleIgnoresTouchesAndClicks",
                Join({Tap(0.1, 0, kTopY), Tap(0.3, 0.2, kTopY), MouseClick(0.5, 0, kTopY)}), 1, 1, 0},
        PopCase{"RefreshBringsThemBackAndTheyPopAgain",
                Join({Tap(0.1, 0, kTopY), Tap(0.2, kStep, kTopY), {Click(0.4, "Refresh")},
                      Tap(0.6, 0, kTopY), Tap(0.8, 0, kTopY)}),
                3, 1, 0},
        PopCase{"ACarouselRoundTripRefreshesToo",
                Join({Tap(0.1, 0, kTopY), {Click(0.3, "Next"), Click(0.5, "Previous")}}), 1, 0, 1},
        PopCase{"ATouchBesideABubbleThenSlidingOntoIt",
                {At(0.1, R"("do": "touch", "phase": "began", "x": 0.875, "y": 2.4)"),
                 At(0.2, R"("do": "touch", "phase": "moved", "x": 0, "y": 2.4)"),
                 At(0.3, R"("do": "touch", "phase": "ended", "x": 0, "y": 2.4)")},
                0, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BubbleScreenTest, APressedBubbleLooksDifferentAndComesBackAfterRefresh) {
  TempDir out;
  std::vector<std::string> script = Tap(0.1, 0, kTopY);
  script.push_back(Click(0.6, "Refresh"));
  RunScene("fidget", 30, script, {"--screenshot", "0.01:" + (out / "a.png"), "--screenshot", "0.4:" + (out / "b.png"),
                         "--screenshot", "0.9:" + (out / "c.png")});
  Picture before(out / "a.png"), pressed(out / "b.png"), back(out / "c.png");
  ASSERT_TRUE(before.ok() && pressed.ok() && back.ok());
  // The gloss spot on the upper left of an unpressed bubble.
  const int x = PixelX(-26 / 108.0), y = PixelY(kTopY + 28 / 108.0);
  EXPECT_NE(before.At(x, y), pressed.At(x, y));
  EXPECT_EQ(before.At(x, y), back.At(x, y));
  EXPECT_EQ(before.At(PixelX(kStep) + 0, y), pressed.At(PixelX(kStep), y)) << "its neighbour is untouched";
}

TEST(DestroyMeTest, TheHandlerRemovesItsObjectAndItsChildren) {
  TempDir data;
  WriteFile(data.path() / "build.json", R"({"scenes": ["S"]})");
  WriteFile(data.path() / "scenes/S.json", R"({"objects": [
    {"name": "Toy", "components": [{"type": "DestroyMe"}], "children": [{"name": "Part"}]},
    {"name": "Other"}]})");
  RunOptions o;
  o.data = data.path().string();
  o.frames = 5;
  // The handler is called at 0.05 s, early enough for the removal to show within the 5 frames of
  // the run.
  o.script = {At(0.05, R"("do": "call", "object": "Toy", "handler": "DestroyMe.Destroy")")};
  RunResult r = RunBibo(o);
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  // A path that is no longer in the final scene gives null. Part has no DestroyMe of its own, so
  // it can only go with its parent, and Other shows that the rest of the scene is still there.
  EXPECT_TRUE(r.Object("Toy").is_null());
  EXPECT_TRUE(r.Object("Toy/Part").is_null());
  EXPECT_FALSE(r.Object("Other").is_null());
}

}  // namespace
